// Hook messages with chosen clock values, decoded as the key settings window decodes them
// (Shift side, keypad Enter, the delay since the previous message) and handed to the
// recorders, as a table of message sequences and the items they make.
#include <gtest/gtest.h>

#include <map>

#include "core/keyedit/HookDecoder.h"
#include "core/keyedit/ComboRecorder.h"
#include "core/keyedit/EmulationRecorder.h"
#include "core/keyedit/MacroRecorder.h"
#include "core/model/ConfigDocument.h"

namespace {

using Names = std::vector<std::wstring>;
using qv::keysettings::DecodeHookMessage;

struct Message {
    int vk;
    bool release;
    long long atMs;
    bool extended = false;
};

// Plays messages through the decoder with a key-state table the way the capture keeps it,
// and feeds every decoded key to the three recorders.
struct Recording {
    ConfigDocument doc;
    ActionList macro, combo, emulation;
    qv::keys::MacroRecorder macroRecorder;
    qv::keys::EmulationRecorder emulationRecorder;

    explicit Recording(bool fixedInterval = false) {
        BuildKeyTables(doc);
        macro.SizeOfView = emulation.SizeOfView = 9;
        combo.SizeOfView = 6;
        macro.IsAutoInterval = fixedInterval;
        macroRecorder.Start(macro);
        emulationRecorder.Start(emulation);
        qv::keys::ComboRecorder::Start(combo);
    }

    void Play(const std::vector<Message>& messages, const std::map<int, int>& shiftSides = {}) {
        // Side-specific key states as the desktop keeps them: bit 15 while down, bit 0
        // toggled by every press.
        std::map<int, std::int16_t> state;
        auto query = [&state](int vk) { return state.count(vk) ? state[vk] : std::int16_t{0}; };
        std::int64_t lastNs = 0;
        int lastCode = -1;
        for (const Message& m : messages) {
            // A generic Shift message comes with the side's state already updated.
            if (m.vk == 16) {
                std::int16_t& side = state[shiftSides.at(static_cast<int>(m.atMs))];
                const int toggle = (side & 1) ^ (m.release ? 0 : 1);
                side = static_cast<std::int16_t>((m.release ? 0 : 0x8000) | toggle);
            }
            const std::uintptr_t wParam = static_cast<std::uintptr_t>(m.vk) | (m.release ? 0x80000000u : 0u);
            const std::intptr_t lParam = m.extended ? (1 << 24) : 0;
            const std::int64_t nowNs = m.atMs * 1000000 + 1;  // never 0: 0 means no message yet
            const auto key = DecodeHookMessage({wParam, lParam, nowNs, lastNs}, doc.ShiftStates, query, query);
            const qv::keys::HookStep step{key.code, lastCode, key.elapsedMs};
            macroRecorder.Consume(step, macro, doc);
            emulationRecorder.Consume(step, emulation, doc);
            qv::keys::ComboRecorder::Consume(step, combo, doc);
            lastNs = nowNs;
            lastCode = key.code;
        }
        macroRecorder.ReleaseHeldKeys(macro, doc);
        qv::keys::MacroRecorder::AppendClosingDelay(macro);
    }
};

TEST(HookMessagesToRecorders, DecodedAndRecorded) {
    struct Case {
        const char* what;
        std::vector<Message> messages;
        std::map<int, int> shiftSides;  // message time -> the side whose state changes
        Names macro;
        Names combo;
    };
    const Case cases[] = {
        {"A pressed and released: three items and the closing delay",
         {{65, false, 1000}, {65, true, 1120}}, {},
         {L"A Down", L"<120 ms>", L"A UP", L"<50 ms>"}, {L"A"}},
        {"a held key repeats: the release is timed from the last repeat",
         {{65, false, 0}, {65, false, 500}, {65, false, 533}, {65, true, 600}}, {},
         {L"A Down", L"<67 ms>", L"A UP", L"<50 ms>"}, {L"A"}},
        {"the keypad Enter carries the extended flag, the main Enter not",
         {{13, false, 0, true}, {13, true, 10, true}, {13, false, 30}, {13, true, 70}}, {},
         {L"(Enter) Down", L"<10 ms>", L"(Enter) UP", L"<20 ms>", L"ENTER Down", L"<40 ms>", L"ENTER UP", L"<50 ms>"},
         {L"(Enter)", L"ENTER"}},
        {"a generic Shift takes its side from the key states",
         {{16, false, 0}, {16, true, 40}, {16, false, 100}, {16, true, 180}},
         {{0, 160}, {40, 160}, {100, 161}, {180, 161}},
         {L"LSHIFT Down", L"<40 ms>", L"LSHIFT UP", L"<60 ms>", L"RSHIFT Down", L"<80 ms>", L"RSHIFT UP", L"<50 ms>"},
         {L"LSHIFT", L"RSHIFT"}},
        {"the first message has no delay before it, even a dropped release",
         {{66, true, 0}, {65, false, 3000}, {65, true, 3010}}, {},
         {L"A Down", L"<10 ms>", L"A UP", L"<50 ms>"}, {L"A"}},
    };
    for (const auto& c : cases) {
        Recording r;
        r.Play(c.messages, c.shiftSides);
        EXPECT_EQ(r.macro.Names(), c.macro) << c.what;
        EXPECT_EQ(r.combo.Names(), c.combo) << c.what;
        EXPECT_EQ(r.emulation.Names(), c.combo) << c.what;  // no repeats or re-presses here
    }
}

TEST(HookMessagesToRecorders, FixedIntervalKeepsKeysAndSixKeysAtMost) {
    Recording r(true);
    std::vector<Message> messages;
    for (int k = 0; k < 8; ++k) {
        messages.push_back({65 + k, false, 100 * k});
        messages.push_back({65 + k, true, 100 * k + 50});
    }
    r.Play(messages);
    ASSERT_EQ(r.macro.ItemCount(), 16);
    EXPECT_EQ(r.macro.NameAt(0), L"A Down");
    EXPECT_EQ(r.macro.NameAt(15), L"H UP");
    EXPECT_EQ(r.combo.Names(), (Names{L"A", L"B", L"C", L"D", L"E", L"F"}));
    EXPECT_EQ(r.emulation.Names(), (Names{L"A", L"B", L"C", L"D", L"E", L"F"}));
}

}  // namespace
