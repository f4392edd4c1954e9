// Edits of many assignments: a key's kind, code and content travel together, layers move whole,
// and edits that change nothing (or name no key or layer) say so.
#include <gtest/gtest.h>

#include <memory>

#include "core/model/ConfigDocument.h"
#include "core/model/DocumentState.h"
#include "core/model/KeyEdits.h"

namespace {

// These are key indexes, not key numbers, and the edit calls take them as such.
constexpr int kKeyA = 31, kKeyC = 46, kKeyEsc = 1;

// A copy of one slot's category, key number and step names; the defaulted == compares all three.
struct Slot {
    int kind, hw;
    std::vector<std::wstring> steps;
    bool operator==(const Slot&) const = default;
};

// Copies the step names, so later edits to the document leave an earlier snapshot as it was.
Slot At(const ConfigDocument& doc, int key, int layer) {
    const auto i = static_cast<std::size_t>(SlotOf(key, layer));
    Slot slot{doc.Categories[i], doc.AssignedHw[i], {}};
    for (int row = 0; row < doc.KeyActions[i].ItemCount(); ++row) slot.steps.push_back(doc.KeyActions[i].NameAt(row));
    return slot;
}

// Turns a slot into a two-step macro with key number 0, giving it content that a plain key
// assignment lacks.
void GiveMacro(ConfigDocument& doc, int key, int layer) {
    const auto i = static_cast<std::size_t>(SlotOf(key, layer));
    doc.Categories[i] = static_cast<int>(ActionCategory::Macro);
    doc.AssignedHw[i] = 0;
    doc.KeyActions[i].AppendItem(L"A Down");
    doc.KeyActions[i].AppendItem(L"<50 ms>");
}

// Swapping and copying move the category, key number and steps together, and only on the named
// layer. Each call returns true when it changed something.
TEST(KeyEdits, SwapAndCopyMoveKindCodeAndContentOnOneLayer) {
    auto doc = NewDefaultDocument(1);
    GiveMacro(*doc, kKeyA, RightFN);
    const Slot macro = At(*doc, kKeyA, RightFN), c = At(*doc, kKeyC, RightFN);
    const Slot aNoFn = At(*doc, kKeyA, NoneFN);

    EXPECT_TRUE(SwapKeys(*doc, RightFN, kKeyA, kKeyC));
    EXPECT_EQ(At(*doc, kKeyC, RightFN), macro);
    EXPECT_EQ(At(*doc, kKeyA, RightFN), c);
    EXPECT_EQ(At(*doc, kKeyA, NoneFN), aNoFn);  // other layers stay

    EXPECT_TRUE(CopyKey(*doc, RightFN, kKeyC, kKeyEsc));
    EXPECT_EQ(At(*doc, kKeyEsc, RightFN), macro);
    EXPECT_EQ(At(*doc, kKeyC, RightFN), macro);
    // A deep copy: changing one leaves the other.
    doc->KeyActions[static_cast<std::size_t>(SlotOf(kKeyEsc, RightFN))].Clear();
    EXPECT_EQ(At(*doc, kKeyC, RightFN), macro);
}

// Swapping two layers twice restores the document. CopyLayer and ClearLayer return false when the
// target already holds what they would write, and a cleared slot has category 0, key number 0 and
// no steps.
TEST(KeyEdits, LayerCopySwapAndClear) {
    auto doc = NewDefaultDocument(1);
    GiveMacro(*doc, kKeyA, LeftFN);
    const auto before = DocumentState::Capture(*doc);
    const Slot leftA = At(*doc, kKeyA, LeftFN), noneA = At(*doc, kKeyA, NoneFN);

    EXPECT_TRUE(SwapLayers(*doc, NoneFN, LeftFN));
    EXPECT_EQ(At(*doc, kKeyA, NoneFN), leftA);
    EXPECT_EQ(At(*doc, kKeyA, LeftFN), noneA);
    EXPECT_TRUE(SwapLayers(*doc, LeftFN, NoneFN));
    EXPECT_TRUE(DocumentState::Capture(*doc).SameConfiguration(before));

    EXPECT_TRUE(CopyLayer(*doc, LeftFN, RightFN));
    for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key)
        EXPECT_EQ(At(*doc, key, RightFN), At(*doc, key, LeftFN)) << key;
    EXPECT_FALSE(CopyLayer(*doc, LeftFN, RightFN));  // already equal

    EXPECT_TRUE(ClearLayer(*doc, RightFN));
    for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key) EXPECT_EQ(At(*doc, key, RightFN), (Slot{0, 0, {}})) << key;
    // A second clear finds nothing left to change.
    EXPECT_FALSE(ClearLayer(*doc, RightFN));
    EXPECT_EQ(At(*doc, kKeyA, LeftFN), leftA);
    // Slot 0 belongs to no key and is never touched.
    EXPECT_EQ(At(*doc, 0, RightFN), (Slot{before.Categories[SlotOf(0, RightFN)], before.AssignedHw[SlotOf(0, RightFN)], {}}));
}

// Every edit here returns false and the captured state shows nothing changed. The refused inputs
// are key indexes 0, 67 and negative ones; layers 3, 7 and -1; a key swapped with itself; and a
// layer copied onto itself.
TEST(KeyEdits, OutOfRangeOrSelfEditsChangeNothing) {
    auto doc = NewDefaultDocument(2);
    const auto before = DocumentState::Capture(*doc);
    EXPECT_FALSE(SwapKeys(*doc, NoneFN, kKeyA, kKeyA));
    EXPECT_FALSE(SwapKeys(*doc, NoneFN, 0, kKeyA));
    EXPECT_FALSE(SwapKeys(*doc, NoneFN, kKeyA, 67));
    EXPECT_FALSE(SwapKeys(*doc, 3, kKeyA, kKeyC));
    EXPECT_FALSE(CopyKey(*doc, -1, kKeyA, kKeyC));
    EXPECT_FALSE(CopyKey(*doc, NoneFN, -5, kKeyC));
    EXPECT_FALSE(CopyLayer(*doc, NoneFN, NoneFN));
    EXPECT_FALSE(CopyLayer(*doc, NoneFN, 7));
    EXPECT_FALSE(SwapLayers(*doc, -1, LeftFN));
    EXPECT_FALSE(ClearLayer(*doc, 3));
    EXPECT_TRUE(DocumentState::Capture(*doc).SameConfiguration(before));
}

}  // namespace
