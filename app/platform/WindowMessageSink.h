#pragma once
// Gives a window a handle that the device library and the workers can post messages to.
// Posting may happen on any thread; the handler always runs on the user interface thread,
// in posting order. Messages still queued when the sink is destroyed are dropped.
#include <cstdint>
#include <functional>

#include <QObject>

#include "hwi/WindowMessages.h"

namespace qv {

class WindowMessageSink : public QObject {
public:
    using Handler = std::function<void(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam)>;
    explicit WindowMessageSink(Handler handler, QObject* parent = nullptr);
    ~WindowMessageSink() override;
    WindowMessageSink(const WindowMessageSink&) = delete;
    WindowMessageSink& operator=(const WindowMessageSink&) = delete;

    hwi::WindowHandle handle() const { return handle_; }

protected:
    bool event(QEvent* event) override;

private:
    Handler handler_;
    hwi::WindowHandle handle_ = 0;
};

}  // namespace qv
