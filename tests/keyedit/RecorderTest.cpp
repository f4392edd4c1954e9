// The three recorders fed with key events at chosen times.
#include <gtest/gtest.h>

#include "core/keyedit/ComboRecorder.h"
#include "core/keyedit/EmulationRecorder.h"
#include "core/keyedit/LibraryRecorder.h"
#include "core/keyedit/MacroRecorder.h"
#include "keyedit/KeyEditFixture.h"

using namespace keyedit_test;
using qv::keys::ComboRecorder;
using qv::keys::EmulationRecorder;
using qv::keys::MacroRecorder;
using qv::keys::ActionLibrary;
using qv::keys::LibraryKind;
using qv::keys::LibraryRecorder;
using Names = std::vector<std::wstring>;

namespace {

// Each case starts from a macro that already holds items and settings. This shows what Start
// clears and what it keeps.
class MacroRecording : public KeyTablesTest {
protected:
    // Records the events into a cleared macro and stops as the window does: releases of
    // held keys, then the closing delay.
    Names Record(const std::vector<Event>& events, bool autoInterval = false) {
        content = ListOf({L"old", L"<5 ms>", L"items"});
        content.Cycles = 7;
        content.PlayMode = 2;
        content.Delay = 90;
        content.IsAutoInterval = autoInterval;
        // Start empties the items but leaves Cycles, PlayMode and Delay as they were.
        recorder.Start(content);
        // Steps times each event from the one before it, so the recorded delays come from the
        // event times in ms.
        Steps steps;
        for (const auto& e : events) recorder.Consume(steps.Next(e), content, doc);
        // The releases come first, so the closing delay follows the last of them.
        recorder.ReleaseHeldKeys(content, doc);
        MacroRecorder::AppendClosingDelay(content);
        return Items(content);
    }
    ActionList content;
    MacroRecorder recorder;
};

TEST_F(MacroRecording, RecordsPressesReleasesAndTheTimeBetween) {
    struct Case {
        const char* what;
        std::vector<Event> events;
        Names expected;
    };
    // With key repeat, the repeats add no item but still move the clock. So the release at 600 is
    // timed from the repeat at 560, giving 40 ms. For the keys held at the stop, B's release at 30
    // is followed by A's and then LSHIFT's, with "<0 ms>" between them.
    const Case cases[] = {
        {"a press and release, then the closing delay",
         {{kA, 1000}, {kA + kUp, 1120}},
         {L"A Down", L"<120 ms>", L"A UP", L"<50 ms>"}},
        {"key repeat: one press, the release timed from the last repeat",
         {{kA, 0}, {kA, 500}, {kA, 530}, {kA, 560}, {kA + kUp, 600}},
         {L"A Down", L"<40 ms>", L"A UP", L"<50 ms>"}},
        {"keypad and main Enter",
         {{kKeypadEnterCode, 0}, {kKeypadEnterCode + kUp, 10}, {kEnter, 30}, {kEnter + kUp, 70}},
         {L"(Enter) Down", L"<10 ms>", L"(Enter) UP", L"<20 ms>", L"ENTER Down", L"<40 ms>",
          L"ENTER UP", L"<50 ms>"}},
        {"left and right Shift around a key",
         {{kLeftShift, 0}, {kRightShift, 5}, {kA, 7}, {kA + kUp, 9}, {kRightShift + kUp, 11},
          {kLeftShift + kUp, 13}},
         {L"LSHIFT Down", L"<5 ms>", L"RSHIFT Down", L"<2 ms>", L"A Down", L"<2 ms>", L"A UP",
          L"<2 ms>", L"RSHIFT UP", L"<2 ms>", L"LSHIFT UP", L"<50 ms>"}},
        {"a release whose press came before the start is dropped, and the first item has no delay",
         {{kB + kUp, 0}, {kA, 300}, {kA + kUp, 310}},
         {L"A Down", L"<10 ms>", L"A UP", L"<50 ms>"}},
        {"a long pause is capped",
         {{kA, 0}, {kA + kUp, 100000}},
         {L"A Down", L"<65535 ms>", L"A UP", L"<50 ms>"}},
        {"keys still down at the stop are released, last pressed first",
         {{kLeftShift, 0}, {kA, 10}, {kB, 20}, {kB + kUp, 30}},
         {L"LSHIFT Down", L"<10 ms>", L"A Down", L"<10 ms>", L"B Down", L"<10 ms>", L"B UP",
          L"<0 ms>", L"A UP", L"<0 ms>", L"LSHIFT UP", L"<50 ms>"}},
        // A recording without a key item is empty: a lone delay would be no macro.
        {"nothing recorded: no closing delay", {}, {}},
        {"only releases of keys pressed before the start", {{kB + kUp, 0}, {kC + kUp, 40}}, {}},
    };
    for (const auto& c : cases) {
        const Names got = Record(c.events);
        EXPECT_EQ(got, c.expected) << c.what;
        // Starting keeps the macro's settings.
        EXPECT_EQ(content.Cycles, 7) << c.what;
        EXPECT_EQ(content.PlayMode, 2) << c.what;
        EXPECT_EQ(content.Delay, 90) << c.what;
        // The view follows the last item with the cursor on it.
        if (content.ItemCount() > 0) {
            // CursorPos is counted from ViewStartAt, so their sum is the index of the last item,
            // which is 3 for a four-item macro. An empty macro has no last item and is skipped.
            EXPECT_EQ(content.ViewStartAt + content.CursorPos, content.ItemCount() - 1) << c.what;
        }
    }
}

// With the fixed interval, neither the gaps nor the closing delay are recorded. B, still down at
// the stop, still gets its release.
TEST_F(MacroRecording, FixedIntervalRecordsKeysOnly) {
    EXPECT_EQ(Record({{kA, 0}, {kA + kUp, 200}, {kB, 400}}, true),
              (Names{L"A Down", L"A UP", L"B Down", L"B UP"}));
}

// Fills the macro by pressing and releasing keys until nothing more is taken.
int FillToLimit(MacroRecorder& recorder, ActionList& content, const ConfigDocument& doc, int heldFirst) {
    Steps steps;
    // t advances 1 ms per message. The held keys B, C, D, ... (kB + k) are pressed and never
    // released.
    long long t = 0;
    // Hold some keys first, then type A over and over.
    for (int k = 0; k < heldFirst; ++k) recorder.Consume(steps.Next({kB + k, t++}), content, doc);
    // 2000 press and release pairs make far more items than either limit, so the recorder has to
    // stop taking them.
    for (int i = 0; i < 2000; ++i) {
        recorder.Consume(steps.Next({kA, t++}), content, doc);
        recorder.Consume(steps.Next({kA + kUp, t++}), content, doc);
    }
    return content.ItemCount();
}

TEST_F(MacroRecording, AFullMacroTakesNoMoreAndStillReleasesEveryKey) {
    struct Case {
        bool autoInterval;
        int heldFirst;
        int limit;
    };
    // The limits are those of the editor test: 799 items with delays and 1600 without.
    for (const Case c : {Case{false, 0, 799}, Case{true, 0, 1600}, Case{false, 3, 799}, Case{true, 5, 1600}}) {
        content.IsAutoInterval = c.autoInterval;
        recorder.Start(content);
        const int filled = FillToLimit(recorder, content, doc, c.heldFirst);
        EXPECT_LE(filled, c.limit);
        // Room is kept only for the releases of the held keys and of one more key.
        const int perKey = c.autoInterval ? 1 : 2;
        // This is the lower bound. With 3 keys held and delays it is 799 - (3 + 2) * 2 = 789
        // items.
        EXPECT_GE(filled, c.limit - (c.heldFirst + 2) * perKey);
        recorder.ReleaseHeldKeys(content, doc);
        MacroRecorder::AppendClosingDelay(content);
        // The releases of the held keys and the closing delay fit in the room that was kept for
        // them.
        EXPECT_LE(content.ItemCount(), c.limit);
        // Every press has its release, and delays and keys alternate.
        int down = 0;
        for (int i = 0; i < content.ItemCount(); ++i) {
            const std::wstring& item = content.NameAt(i);
            if (!c.autoInterval) {
                // With delays, every odd index is a delay and every even index a key, even after
                // the releases and the closing delay.
                EXPECT_EQ(IsDelayItem(item), i % 2 == 1) << i;
            }
            if (item.ends_with(L" Down")) ++down;
            if (item.ends_with(L" UP")) --down;
        }
        // Each Down item is matched by an UP item, the held keys' included.
        EXPECT_EQ(down, 0) << c.heldFirst;
    }
}

// Here the room kept for the releases is filled by hand. So B's release, C's release at the stop
// and the closing delay must all be dropped rather than go past the limit.
TEST_F(MacroRecording, ReleasesNeverGoPastTheLimit) {
    for (const bool autoInterval : {false, true}) {
        const int limit = autoInterval ? 1600 : 799;
        content = ListOf({});
        content.IsAutoInterval = autoInterval;
        recorder.Start(content);
        Steps steps;
        recorder.Consume(steps.Next({kB, 0}), content, doc);
        recorder.Consume(steps.Next({kC, 1}), content, doc);
        // The room kept for their releases is taken another way (another entry's content).
        while (content.ItemCount() < limit) content.AppendItem(L"A Down");
        recorder.Consume(steps.Next({kB + kUp, 2}), content, doc);
        EXPECT_EQ(content.ItemCount(), limit) << autoInterval;
        recorder.ReleaseHeldKeys(content, doc);
        MacroRecorder::AppendClosingDelay(content);
        EXPECT_EQ(content.ItemCount(), limit) << autoInterval;
    }
}

TEST_F(KeyTablesTest, ComboAndEmulationTakeSixKeysAndAHeldKeyOnce) {
    struct Case {
        const char* what;
        std::vector<Event> events;
        Names combo;
        Names emulation;
    };
    const Case cases[] = {
        {"held key repeats count once",
         {{kA, 0}, {kA, 500}, {kA, 530}, {kA + kUp, 600}, {kB, 700}},
         {L"A", L"B"},
         {L"A", L"B"}},
        {"the same key again after its release counts again",
         {{kA, 0}, {kA + kUp, 1}, {kA, 2}, {kA + kUp, 3}},
         {L"A", L"A"},
         {L"A", L"A"}},
        {"six keys at most",
         {{65, 0}, {66, 1}, {67, 2}, {68, 3}, {69, 4}, {70, 5}, {71, 6}, {72, 7}},
         {L"A", L"B", L"C", L"D", L"E", L"F"},
         {L"A", L"B", L"C", L"D", L"E", L"F"}},
        {"keypad Enter and Shift sides keep their names",
         {{kKeypadEnterCode, 0}, {kLeftShift, 1}, {kRightShift, 2}},
         {L"(Enter)", L"LSHIFT", L"RSHIFT"},
         {L"(Enter)", L"LSHIFT", L"RSHIFT"}},
        // A combo takes presses as they come; an emulation only presses of keys that were up.
        {"a key pressed twice without its release in between",
         {{kA, 0}, {kB, 1}, {kA, 2}},
         {L"A", L"B", L"A"},
         {L"A", L"B"}},
    };
    for (const auto& c : cases) {
        // Each list starts with one old item, which Start removes. The combo list has a 6-row
        // view.
        ActionList combo = ListOf({L"old"}, 6);
        ActionList emulation = ListOf({L"old"});
        emulation.Delay = 120;
        EmulationRecorder emuRecorder;
        ComboRecorder::Start(combo);
        emuRecorder.Start(emulation);
        Steps steps;
        // Both recorders get the same step, whose lastCode is the code before it. A repeat of A
        // follows A, while a new press of A follows A's release (A + 512).
        for (const auto& e : c.events) {
            const auto step = steps.Next(e);
            ComboRecorder::Consume(step, combo, doc);
            emuRecorder.Consume(step, emulation, doc);
        }
        EXPECT_EQ(Items(combo), c.combo) << c.what;
        EXPECT_EQ(Items(emulation), c.emulation) << c.what;
        EXPECT_EQ(emulation.Delay, 120) << c.what;  // the interval survives the start
    }
}

// LibraryRecorder ties a recorder to a library page. Start needs an entry, Consume feeds it steps,
// and Stop finishes the macro and stores it into the entry.
TEST_F(KeyTablesTest, RecordingNeedsAnEntryAndStoresIntoIt) {
    Lists lists;
    ActionLibrary macros(LibraryKind::Macro, lists.list, lists.content);
    LibraryRecorder recorder(macros);
    EXPECT_FALSE(recorder.Start());  // an empty library has nothing to record into
    EXPECT_FALSE(recorder.Recording());

    ActionList library = ListOf({L"first", L"second"});
    ActionList entry = ListOf({L"old"});
    entry.Cycles = 3;
    entry.IsAutoInterval = false;
    library.SetChildAtRow(0, entry);
    macros.Open(library);
    // With no cursor set, the recording goes into the first entry, as the check after Stop shows.
    ASSERT_TRUE(recorder.Start());
    EXPECT_FALSE(recorder.Start());  // already running
    // Start empties the content but keeps the entry's repeat count.
    EXPECT_EQ(macros.Content().ItemCount(), 0);
    EXPECT_EQ(macros.Content().Cycles, 3);
    Steps steps;
    // The result is 1 after A and 2 after B, and it stays 2 over A's release. The items meanwhile
    // number 1, 3 and 5, so the result does not count items.
    EXPECT_EQ(recorder.Consume(steps.Next({kA, 0}), doc), 1);
    EXPECT_EQ(recorder.Consume(steps.Next({kB, 30}), doc), 2);
    EXPECT_EQ(recorder.Consume(steps.Next({kA + kUp, 40}), doc), 2);
    // Stop releases B, which is still down, and then adds the closing delay.
    recorder.Stop(doc);
    EXPECT_FALSE(recorder.Recording());
    // The "<0 ms>" sits between the release at 40 and the release made at the stop.
    const Names made{L"A Down", L"<30 ms>", L"B Down", L"<10 ms>", L"A UP", L"<0 ms>", L"B UP", L"<50 ms>"};
    EXPECT_EQ(Items(macros.Content()), made);
    // The entry is what the key gets, closing delay included.
    EXPECT_TRUE(ActionList::SameContent(macros.List().ChildAt(0), macros.Content()));
    EXPECT_EQ(recorder.Consume(steps.Next({kC, 50}), doc), 0);  // stopped

    Lists emuLists;
    // An emulation page opened on the same library also records into its first entry, as bare key
    // names.
    ActionLibrary emulations(LibraryKind::Emulation, emuLists.list, emuLists.content);
    LibraryRecorder emuRecorder(emulations);
    emulations.Open(library);
    ASSERT_TRUE(emuRecorder.Start());
    Steps emuSteps;  // a start forgets the last code
    emuRecorder.Consume(emuSteps.Next({kC, 60}), doc);
    emuRecorder.Stop(doc);
    // The stored entry and the shown content hold the same single key.
    EXPECT_EQ(Items(emulations.List().ChildAt(0)), (Names{L"C"}));
    EXPECT_EQ(Items(emulations.Content()), (Names{L"C"}));
}

}  // namespace
