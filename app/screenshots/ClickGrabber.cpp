/*
 * Saves the window on top as numbered pictures in a folder, starting at grab-0.png: once 1.5
 * seconds after creation and 300 ms after each mouse release a window object sees.
 */
#include "app/screenshots/ClickGrabber.h"

#include <utility>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace qv {

ClickGrabber::ClickGrabber(QString directory) : directory_(std::move(directory)) {
    QDir().mkpath(directory_);
    QTimer::singleShot(1500, this, [this] { Grab(); });
}

bool ClickGrabber::eventFilter(QObject* watched, QEvent* event) {
    // Every click reaches the window first, then its widgets: count it once.
    if (event->type() == QEvent::MouseButtonRelease && watched->isWindowType())
        QTimer::singleShot(300, this, [this] { Grab(); });
    return false;
}

void ClickGrabber::Grab() {
    QWidget* top = QApplication::activeModalWidget();
    // With no modal or active window, the loop below keeps the last visible top-level widget.
    if (!top) top = QApplication::activeWindow();
    if (!top) {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible()) top = widget;
    }
    if (!top) return;
    top->grab().save(QDir(directory_).filePath(QStringLiteral("grab-%1.png").arg(count_++)));
}

}  // namespace qv
