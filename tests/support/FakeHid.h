#pragma once
// A scripted HID backend built from plain data, for tests of the device library.
// It lists the interfaces it was given, answers reads from a queue of reports, records
// every written report, and fails the test (ADD_FAILURE) on anything nobody scripted:
// opening an unknown path, or a read with no answer queued and no silence scripted.
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "hwi/HidBackend.h"
#include "hwi/WindowMessages.h"

namespace hwi::test {

using Report = std::vector<unsigned char>;

// A 65-byte report (id 0) whose payload starts with the given bytes; the rest is zero.
inline Report PayloadReport(std::initializer_list<unsigned char> payloadStart) {
    Report r(65, 0);
    std::copy(payloadStart.begin(), payloadStart.end(), r.begin() + 1);
    return r;
}

struct FakeHidState {
    std::mutex mutex;
    std::vector<HidInterfaceInfo> interfaces;
    bool enumerateFails = false;
    // path -> reason; an open of such a path yields an unusable connection.
    std::vector<std::pair<std::string, std::string>> refusedOpens;
    std::vector<std::string> opened;   // every path open() was asked for, in order
    std::vector<Report> written;       // every report written, in order
    std::vector<Report> answers;       // queued reads (report id + payload)
    std::size_t nextAnswer = 0;
    bool silent = false;               // reads with nothing queued time out quietly
    int failWriteAt = 0;               // 1-based index of a write that fails; 0: none
    std::vector<int> readTimeouts;     // the timeout of every read, in ms
    std::vector<std::size_t> drains;   // writes made before each discardPending(), in order
    std::function<void(std::size_t writeCount)> onWrite;  // called after a recorded write
};

class FakeHidConnection : public HidConnection {
public:
    FakeHidConnection(std::shared_ptr<FakeHidState> state, std::string error)
        : state_(std::move(state)), error_(std::move(error)) {}

    bool write(const unsigned char* report, std::size_t length) override {
        if (!error_.empty()) return false;
        std::function<void(std::size_t)> hook;
        std::size_t count = 0;
        {
            std::lock_guard lock(state_->mutex);
            const int index = static_cast<int>(state_->written.size()) + 1;
            if (state_->failWriteAt != 0 && index == state_->failWriteAt) return false;
            state_->written.emplace_back(report, report + length);
            count = state_->written.size();
            hook = state_->onWrite;
        }
        if (hook) hook(count);
        return true;
    }

    bool read(unsigned char* buffer, std::size_t capacity, std::size_t* received,
              int timeoutMs) override {
        if (!error_.empty()) return false;
        std::lock_guard lock(state_->mutex);
        state_->readTimeouts.push_back(timeoutMs);
        if (state_->nextAnswer >= state_->answers.size()) {
            if (!state_->silent) ADD_FAILURE() << "FakeHid: read with no answer scripted";
            return false;
        }
        const Report& r = state_->answers[state_->nextAnswer++];
        const std::size_t n = std::min(capacity, r.size());
        std::copy(r.begin(), r.begin() + static_cast<std::ptrdiff_t>(n), buffer);
        if (received) *received = n;
        return true;
    }

    std::string openError() const override { return error_; }

    // Scripted answers stand for what the keyboard sends after the next request, so
    // nothing is dropped; the call is recorded.
    std::size_t discardPending() override {
        std::lock_guard lock(state_->mutex);
        state_->drains.push_back(state_->written.size());
        return 0;
    }

private:
    std::shared_ptr<FakeHidState> state_;
    std::string error_;
};

class FakeHid : public HidBackend {
public:
    explicit FakeHid(std::vector<HidInterfaceInfo> interfaces = {})
        : state_(std::make_shared<FakeHidState>()) {
        state_->interfaces = std::move(interfaces);
    }

    // Interfaces listed by identity alone: the path is "/dev/fake<i>".
    static std::shared_ptr<FakeHid> WithIdentities(const std::vector<std::string>& identities) {
        std::vector<HidInterfaceInfo> list;
        for (std::size_t i = 0; i < identities.size(); ++i)
            list.push_back({"/dev/fake" + std::to_string(i), identities[i]});
        return std::make_shared<FakeHid>(std::move(list));
    }

    bool enumerate(std::vector<HidInterfaceInfo>& out) override {
        std::lock_guard lock(state_->mutex);
        if (state_->enumerateFails) return false;
        out = state_->interfaces;
        return true;
    }

    std::unique_ptr<HidConnection> open(const std::string& path) override {
        std::lock_guard lock(state_->mutex);
        state_->opened.push_back(path);
        const bool known = std::any_of(state_->interfaces.begin(), state_->interfaces.end(),
                                       [&](const HidInterfaceInfo& i) { return i.path == path; });
        if (!known) ADD_FAILURE() << "FakeHid: open of unlisted path " << path;
        std::string error = known ? "" : "no such device";
        for (const auto& [p, reason] : state_->refusedOpens)
            if (p == path) error = reason;
        return std::make_unique<FakeHidConnection>(state_, error);
    }

    // Scripting
    void failEnumerate() { std::lock_guard l(state_->mutex); state_->enumerateFails = true; }
    void refuseOpen(const std::string& path, const std::string& reason) {
        std::lock_guard l(state_->mutex);
        state_->refusedOpens.emplace_back(path, reason);
    }
    void queueAnswer(Report report) {
        std::lock_guard l(state_->mutex);
        state_->answers.push_back(std::move(report));
    }
    void beSilent() { std::lock_guard l(state_->mutex); state_->silent = true; }
    void failWriteAt(int oneBasedIndex) {
        std::lock_guard l(state_->mutex);
        state_->failWriteAt = oneBasedIndex;
    }
    void onWrite(std::function<void(std::size_t)> hook) {
        std::lock_guard l(state_->mutex);
        state_->onWrite = std::move(hook);
    }

    // Records
    std::vector<Report> written() const { std::lock_guard l(state_->mutex); return state_->written; }
    std::vector<std::string> opened() const { std::lock_guard l(state_->mutex); return state_->opened; }
    std::vector<int> readTimeouts() const {
        std::lock_guard l(state_->mutex);
        return state_->readTimeouts;
    }
    std::vector<std::size_t> drains() const {
        std::lock_guard l(state_->mutex);
        return state_->drains;
    }
    std::size_t unreadAnswers() const {
        std::lock_guard l(state_->mutex);
        return state_->answers.size() - state_->nextAnswer;
    }

private:
    std::shared_ptr<FakeHidState> state_;
};

// Installs a backend for one test and puts the previous one back afterwards.
class ScopedHidBackend {
public:
    explicit ScopedHidBackend(std::shared_ptr<HidBackend> backend) : previous_(CurrentHidBackend()) {
        SetHidBackend(std::move(backend));
    }
    ~ScopedHidBackend() { SetHidBackend(previous_); }
    ScopedHidBackend(const ScopedHidBackend&) = delete;
    ScopedHidBackend& operator=(const ScopedHidBackend&) = delete;

private:
    std::shared_ptr<HidBackend> previous_;
};

// A window that records every message posted to it.
struct PostedMessage {
    unsigned msg;
    std::uintptr_t wParam;
    std::intptr_t lParam;
    bool operator==(const PostedMessage&) const = default;
};

class RecordingWindow {
public:
    RecordingWindow()
        : handle_(RegisterWindow([this](unsigned m, std::uintptr_t w, std::intptr_t l) {
              std::lock_guard lock(mutex_);
              messages_.push_back({m, w, l});
              changed_.notify_all();
          })) {}
    ~RecordingWindow() { UnregisterWindow(handle_); }
    RecordingWindow(const RecordingWindow&) = delete;
    RecordingWindow& operator=(const RecordingWindow&) = delete;

    WindowHandle handle() const { return handle_; }
    std::vector<PostedMessage> messages() const {
        std::lock_guard lock(mutex_);
        return messages_;
    }
    // The wParams of every message of one kind, in posting order.
    std::vector<std::uintptr_t> wParams(unsigned msg) const {
        std::lock_guard lock(mutex_);
        std::vector<std::uintptr_t> out;
        for (const auto& m : messages_)
            if (m.msg == msg) out.push_back(m.wParam);
        return out;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<PostedMessage> messages_;
    WindowHandle handle_;
};

}  // namespace hwi::test
