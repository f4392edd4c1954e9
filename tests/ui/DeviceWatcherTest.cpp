// The device watcher: a burst of device events from any thread arrives as one change on the
// user interface thread, and the virtual keyboard's plugging is one of its sources.
#include <gtest/gtest.h>

#include <thread>

#include <QElapsedTimer>
#include <QThread>

#include "app/platform/UdevDeviceWatcher.h"
#include "app/platform/VirtualKeyboardSource.h"
#include "tests/ui/ProgramFixture.h"

namespace qvtest {
namespace {

void Spin(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(DeviceWatcher, ABurstFromAnotherThreadIsOneChangeOnTheUiThread) {
    Application();
    std::function<void(bool)> raise;
    qv::UdevDeviceWatcher watcher({[&raise](std::function<void(bool)> notify) { raise = std::move(notify); }}, 30);
    int changes = 0;
    bool onUiThread = true;
    bool removal = true;
    watcher.start([&](const qv::DeviceChange& change) {
        ++changes;
        removal = change.removal();
        onUiThread = onUiThread && QThread::currentThread() == qApp->thread();
    });
    ASSERT_TRUE(raise);
    std::thread poster([&raise] {
        for (int i = 0; i < 5; ++i) raise(false);
    });
    poster.join();
    Spin(200);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(removal);  // arrivals only
    EXPECT_TRUE(onUiThread);
}

TEST(DeviceWatcher, AKeyboardPulledAndPluggedBackInsideTheDebounceIsARemoval) {
    Application();
    auto keyboard = std::make_shared<hwi::VirtualKeyboard>(1);
    qv::UdevDeviceWatcher watcher({qv::VirtualKeyboardDeviceSource(keyboard)}, 250);
    std::vector<bool> removals;
    watcher.start([&removals](const qv::DeviceChange& change) { removals.push_back(change.removal()); });
    keyboard->unplug();
    Spin(30);
    keyboard->replug();  // back well inside the 250 ms
    Spin(400);
    EXPECT_TRUE(keyboard->pluggedIn());
    EXPECT_EQ(removals, std::vector<bool>{true});  // one change, and it says something went away
    keyboard->setDeviceChangeListener(nullptr);
}

TEST(DeviceWatcher, VirtualKeyboardPluggingIsAChangeAndOutlivingTheWatcherIsSafe) {
    Application();
    auto keyboard = std::make_shared<hwi::VirtualKeyboard>(2);
    int changes = 0;
    {
        qv::UdevDeviceWatcher watcher({qv::VirtualKeyboardDeviceSource(keyboard)}, 20);
        watcher.start([&changes](const qv::DeviceChange&) { ++changes; });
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
