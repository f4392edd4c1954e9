#include "app/platform/WindowMessageSink.h"

#include <QCoreApplication>
#include <QEvent>

namespace qv {
namespace {

const QEvent::Type kWindowMessageEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class WindowMessageEvent : public QEvent {
public:
    WindowMessageEvent(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam)
        : QEvent(kWindowMessageEvent), msg_(msg), wParam_(wParam), lParam_(lParam) {}
    unsigned msg_;
    std::uintptr_t wParam_;
    std::intptr_t lParam_;
};

}  // namespace

WindowMessageSink::WindowMessageSink(Handler handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)) {
    handle_ = hwi::RegisterWindow([this](unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
        // postEvent is thread-safe and keeps the posting order per receiver.
        QCoreApplication::postEvent(this, new WindowMessageEvent(msg, wParam, lParam));
    });
}

WindowMessageSink::~WindowMessageSink() {
    // After this returns no poster reaches us; QObject's destructor drops what is queued.
    hwi::UnregisterWindow(handle_);
}

bool WindowMessageSink::event(QEvent* event) {
    if (event->type() == kWindowMessageEvent) {
        auto* message = static_cast<WindowMessageEvent*>(event);
        if (handler_) handler_(message->msg_, message->wParam_, message->lParam_);
        return true;
    }
    return QObject::event(event);
}

}  // namespace qv
