// The device watcher: a burst of device events from any thread arrives as one change on the
// user interface thread, and the virtual keyboard's plugging is one of its sources.
#include <gtest/gtest.h>

#include <thread>

#include <QElapsedTimer>
#include <QThread>

#include "app/platform/UdevDeviceWatcher.h"
#include "ui/ProgramFixture.h"

namespace qvtest {
namespace {

void Spin(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(DeviceWatcher, ABurstFromAnotherThreadIsOneChangeOnTheUiThread) {
    Application();
    std::function<void()> raise;
    qv::UdevDeviceWatcher watcher({[&raise](std::function<void()> notify) { raise = std::move(notify); }}, 30);
    int changes = 0;
    bool onUiThread = true;
    watcher.start([&] {
        ++changes;
        onUiThread = onUiThread && QThread::currentThread() == qApp->thread();
    });
    ASSERT_TRUE(raise);
    std::thread poster([&raise] {
        for (int i = 0; i < 5; ++i) raise();
    });
    poster.join();
    Spin(200);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(onUiThread);
}

TEST(DeviceWatcher, VirtualKeyboardPluggingIsAChangeAndOutlivingTheWatcherIsSafe) {
    Application();
    auto keyboard = std::make_shared<hwi::VirtualKeyboard>(2);
    int changes = 0;
    {
        qv::UdevDeviceWatcher watcher(
            {[keyboard](std::function<void()> notify) { keyboard->setDeviceChangeListener(std::move(notify)); }}, 20);
        watcher.start([&changes] { ++changes; });
        keyboard->unplug();
        Spin(150);
        EXPECT_EQ(changes, 1);
    }
    keyboard->replug();  // the watcher is gone: nothing is called
    Spin(60);
    EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace qvtest
