// Key capture: desktop key events become key event records with Windows virtual-key codes,
// the extended flag and the message the hook procedure expects, and are swallowed.
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "app/platform/KeyTranslation.h"
#include "app/platform/QtKeyboardHook.h"
#include "tests/ui/ProgramFixture.h"

namespace qvtest {
namespace {

// One hook callback as it was seen: the message number and a copy of the key event record.
struct Seen {
    std::uintptr_t message;
    hwi::KeyEventRecord record;
};
// Shared between Record and the tests. SetUp and each loop pass clear it, so its indices count
// only the events sent since then.
std::vector<Seen> g_seen;

// This is the hook procedure that SetUp installs. It copies *event into g_seen rather than keeping
// the pointer, and returns 1.
long Record(int, std::uintptr_t message, const hwi::KeyEventRecord* event) {
    g_seen.push_back({message, *event});
    return 1;
}

constexpr quint32 kX11 = 8;  // X keycodes are evdev codes + 8

// The native scan code is evdev + 8, so evdev 30 becomes 38. Evdev 0 leaves the scan code at 0,
// and the hook must then rely on qtKey, as the F5 case does.
QKeyEvent Key(QEvent::Type type, quint32 evdev, int qtKey = 0, bool autoRepeat = false) {
    return QKeyEvent(type, qtKey, Qt::NoModifier, evdev ? evdev + kX11 : 0, 0, 0, QString(), autoRepeat);
}

class KeyCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application();
        g_seen.clear();
        handle = hook.install(&Record);
        ASSERT_NE(handle, 0u);
    }
    // Every event is expected to be swallowed, so deliver must return true while the hook is
    // installed.
    void Send(QEvent::Type type, quint32 evdev, int qtKey = 0, bool autoRepeat = false) {
        EXPECT_TRUE(hook.deliver(Key(type, evdev, qtKey, autoRepeat)));
    }
    qv::QtKeyboardHook hook;
    std::uintptr_t handle = 0;
};

TEST_F(KeyCaptureTest, PressesAndReleasesCarryCodeFlagAndMessage) {
    struct Case {
        quint32 evdev;
        std::uint32_t vk;
        std::uint32_t extended;
    };
    // Evdev 29 and 97 (left and right Ctrl) give different codes, and only 97 sets the extended
    // bit. Evdev 28 and 96 both give 0x0D and differ only in that bit.
    for (const Case& c : {Case{30, 0x41, 0}, Case{97, 0xA3, 1}, Case{29, 0xA2, 0}, Case{96, 0x0D, 1},
                          Case{28, 0x0D, 0}, Case{54, 0xA1, 0}, Case{103, 0x26, 1}, Case{82, 0x60, 0}}) {
        SCOPED_TRACE(c.evdev);
        g_seen.clear();
        Send(QEvent::KeyPress, c.evdev);
        Send(QEvent::KeyRelease, c.evdev);
        ASSERT_EQ(g_seen.size(), 2u);
        // 256 is the key-down message and 257 is key-up.
        EXPECT_EQ(g_seen[0].message, 256u);
        EXPECT_EQ(g_seen[1].message, 257u);
        EXPECT_EQ(g_seen[0].record.vkCode, c.vk);
        EXPECT_EQ(g_seen[0].record.flags & 1u, c.extended);
    }
}

TEST_F(KeyCaptureTest, AltMakesSystemKeysAndAutoRepeatIsRepeatedPresses) {
    Send(QEvent::KeyPress, 56);   // left Alt
    Send(QEvent::KeyPress, 30);   // A while Alt is held
    Send(QEvent::KeyRelease, 30);
    Send(QEvent::KeyRelease, 56);
    Send(QEvent::KeyPress, 68);   // F10 alone
    Send(QEvent::KeyPress, 31);
    Send(QEvent::KeyRelease, 31, 0, true);  // the platform's auto-repeat release
    Send(QEvent::KeyPress, 31, 0, true);
    std::vector<std::uintptr_t> messages;
    for (const auto& s : g_seen) messages.push_back(s.message);
    // Alt and anything pressed while it is held go as 260/261, and so does F10 alone. The
    // auto-repeat release yields no message, and the repeat press is a plain 256.
    EXPECT_EQ(messages, (std::vector<std::uintptr_t>{260, 260, 261, 261, 260, 256, 256}));
}

TEST_F(KeyCaptureTest, ShiftStateAndUninstall) {
    Send(QEvent::KeyPress, 42);
    // Bit 15 set means the key is down. Only the left Shift (0xA0) reports it.
    EXPECT_EQ(static_cast<std::uint16_t>(hook.keyState(0xA0)), 0x8000u);
    EXPECT_EQ(hook.keyState(0xA1), 0);
    Send(QEvent::KeyRelease, 42);
    EXPECT_EQ(hook.keyState(0xA0), 0);
    // Without a scan code the Qt key decides.
    g_seen.clear();
    Send(QEvent::KeyPress, 0, Qt::Key_F5);
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].record.vkCode, 0x74u);

    hook.uninstall(handle);
    EXPECT_FALSE(hook.installed());
    // Once uninstalled, the hook no longer swallows events.
    EXPECT_FALSE(hook.deliver(Key(QEvent::KeyPress, 30)));
}

TEST(KeyTranslationTable, EveryKeyOfTheLayoutHasOneCode) {
    // The 104-key block: letters, digits, F1..F12, modifiers, navigation and keypad.
    int found = 0;
    // Evdev 0 must map to no code in either table.
    for (quint32 evdev = 1; evdev <= 127; ++evdev)
        if (qv::VirtualKeyFromEvdev(evdev)) ++found;
    EXPECT_GE(found, 104);
    EXPECT_FALSE(qv::VirtualKeyFromEvdev(0));
    EXPECT_FALSE(qv::VirtualKeyFromQtKey(0));
}

}  // namespace
}  // namespace qvtest
