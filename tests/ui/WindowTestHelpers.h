#pragma once
// Small helpers for the child window tests: waiting for posted work, and a HID backend that
// holds the firmware records back until the test lets them through.
#include <QCoreApplication>
#include <QElapsedTimer>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "hwi/HidBackend.h"

namespace qvtest {

// Processes events until the condition holds; false after timeoutMs.
inline bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 10000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Passes everything to another backend, except that firmware reports (payload 00 3A) wait
// while the gate is closed: a download can be held in the middle, deterministically.
class GatedBackend : public hwi::HidBackend {
public:
    explicit GatedBackend(std::shared_ptr<hwi::HidBackend> inner) : inner_(std::move(inner)) {}

    void close() {
        std::lock_guard lock(state_->mutex);
        state_->open = false;
    }
    void open() {
        std::lock_guard lock(state_->mutex);
        state_->open = true;
        state_->changed.notify_all();
    }
    // Firmware reports that have reached the gate (passed or waiting).
    int arrived() const {
        std::lock_guard lock(state_->mutex);
        return state_->arrived;
    }

    bool enumerate(std::vector<hwi::HidInterfaceInfo>& out) override { return inner_->enumerate(out); }
    std::unique_ptr<hwi::HidConnection> open(const std::string& path) override {
        return std::make_unique<Connection>(inner_->open(path), state_);
    }

private:
    struct State {
        mutable std::mutex mutex;
        std::condition_variable changed;
        bool open = true;
        int arrived = 0;
    };
    class Connection : public hwi::HidConnection {
    public:
        Connection(std::unique_ptr<hwi::HidConnection> inner, std::shared_ptr<State> state)
            : inner_(std::move(inner)), state_(std::move(state)) {}
        bool write(const unsigned char* report, std::size_t length) override {
            if (length > 2 && report[2] == 0x3A) {
                std::unique_lock lock(state_->mutex);
                ++state_->arrived;
                state_->changed.wait(lock, [this] { return state_->open; });
            }
            return inner_->write(report, length);
        }
        bool read(unsigned char* buffer, std::size_t capacity, std::size_t* received, int timeoutMs) override {
            return inner_->read(buffer, capacity, received, timeoutMs);
        }

    private:
        std::unique_ptr<hwi::HidConnection> inner_;
        std::shared_ptr<State> state_;
    };

    std::shared_ptr<hwi::HidBackend> inner_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace qvtest
