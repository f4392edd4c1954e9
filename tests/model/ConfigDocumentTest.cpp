/*
 * Checks the document model's starting state and its reset to factory keymaps. A default-built
 * ConfigDocument holds sentinel values until ResetToDefaults fills its AssignedHw and Categories
 * slots from DefaultKeymap for its DeviceModel. SlotOf turns a (key, layer) pair into the flat
 * index that those arrays and KeyActions share. The tests compare the per-model keymaps cell by
 * cell and pin which fields a reset clears and which it keeps. They also check that TheDocument is
 * one shared instance whose built tables serve the lookups that take no document argument.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "core/model/ConfigDocument.h"
#include "core/model/DefaultKeymap.h"
#include "hwi/Models.h"

namespace {

using Entry = std::tuple<int, int>;  // key, layer

// Scans every key and layer cell of two tables and returns the cells that differ. An empty set
// means the tables match, and the ordered set lets a test compare against an expected set whatever
// the scan order.
std::set<Entry> Differences(const KeymapTable& a, const KeymapTable& b) {
    std::set<Entry> out;
    for (int key = 0; key < kKeyIndexCount; ++key)
        for (int layer = 0; layer < kLayerCount; ++layer)
            if (a[static_cast<std::size_t>(key)][static_cast<std::size_t>(layer)] !=
                b[static_cast<std::size_t>(key)][static_cast<std::size_t>(layer)])
                out.insert({key, layer});
    return out;
}

// Negative press counts and -1 for the most and least pressed key mean there are no counts yet.
// KeyActions has 201 entries, so slot 200 is the last valid index.
TEST(ConfigDocument, ConstructionValues) {
    const ConfigDocument doc;
    EXPECT_EQ(doc.Language, qv::kDefaultLanguage);
    EXPECT_EQ(doc.DeviceModel, 0);
    EXPECT_EQ(doc.Modified, 0);
    EXPECT_EQ(doc.UiScale, 0.0f);
    EXPECT_TRUE(doc.KeyNames.empty());
    for (int pressCount : doc.PressCounts) EXPECT_LT(pressCount, 0);
    EXPECT_EQ(doc.MostPressedKey, -1);
    EXPECT_EQ(doc.LeastPressedKey, -1);
    EXPECT_EQ(doc.KeyActions.size(), 201u);
    EXPECT_EQ(doc.KeyActions[200].SizeOfView, 0);
    EXPECT_EQ(doc.Categories[100], 0);
    EXPECT_EQ(doc.ProgressWindow, 0u);
    EXPECT_FALSE(doc.Device.IsConnected());
}

// Model 2 differs from model 1 only at keys 2 to 7 on layer 1 and at keys 60, 64 and 65 on layers
// 1 and 2. Model 3 has all of model 2's differences plus keys 9 to 12 on layer 1 and keys 35 and
// 48 on layers 1 and 2.
TEST(DefaultKeymap, ModelsDifferOnlyWhereTheyShould) {
    const KeymapTable& m1 = DefaultKeymap(1);
    std::set<Entry> model2;
    for (int key = 2; key <= 7; ++key) model2.insert({key, 1});
    // The comma operator inserts both the layer 1 and the layer 2 cell of each key in one
    // statement.
    for (int key : {60, 64, 65}) model2.insert({key, 1}), model2.insert({key, 2});
    EXPECT_EQ(Differences(m1, DefaultKeymap(2)), model2);

    std::set<Entry> model3 = model2;
    for (int key = 9; key <= 12; ++key) model3.insert({key, 1});
    for (int key : {35, 48}) model3.insert({key, 1}), model3.insert({key, 2});
    EXPECT_EQ(Differences(m1, DefaultKeymap(3)), model3);

    // On those layer 1 cells the stored key number equals the key index, so key 5 holds 5.
    for (int key = 2; key <= 7; ++key) EXPECT_EQ(DefaultKeymap(2)[static_cast<std::size_t>(key)][1], key);
    for (int key = 9; key <= 12; ++key) EXPECT_EQ(DefaultKeymap(3)[static_cast<std::size_t>(key)][1], key);
    // No keyboard found and unknown models use model 1's map.
    EXPECT_EQ(&DefaultKeymap(0), &m1);
    EXPECT_EQ(&DefaultKeymap(-3), &m1);
    // One past the highest model value counts as unknown. Comparing addresses shows that model 1's
    // own table is returned, not another table with equal contents.
    EXPECT_EQ(&DefaultKeymap(hwi::ModelValues().back() + 1), &m1);
    // Key 0 holds 0 on all three layers.
    EXPECT_EQ(m1[0], (KeymapRow{0, 0, 0}));
}

// One expectation: after a reset with DeviceModel set to model, the slot of key on layer holds hw
// and the category, which is stored as an int.
struct SlotCase {
    int model, key, layer, hw;
    ActionCategory category;
};

// Each case uses a fresh document, so no earlier reset leaks in. Model 0 rows match model 1, so
// key 2 on layer 1 gives 136 as a Function. Models 2 and 3 give that key its own index 2 as a
// Single.
TEST(ResetToDefaults, SlotsOfEveryModel) {
    const SlotCase cases[] = {
        {1, 1, 1, 150, ActionCategory::Function}, {1, 57, 0, 166, ActionCategory::Function},
        {1, 14, 1, 0, ActionCategory::NotSet},    {1, 18, 1, 128, ActionCategory::Mouse},
        {1, 19, 1, 157, ActionCategory::Mouse},   {1, 1, 0, 1, ActionCategory::Single},
        {1, 2, 1, 136, ActionCategory::Function}, {1, 27, 1, 174, ActionCategory::Function},
        {1, 24, 1, 78, ActionCategory::Single},   {1, 0, 0, 0, ActionCategory::NotSet},
        {0, 57, 2, 166, ActionCategory::Function}, {0, 2, 1, 136, ActionCategory::Function},
        {2, 2, 1, 2, ActionCategory::Single},     {2, 60, 1, 0, ActionCategory::NotSet},
        {2, 65, 2, 0, ActionCategory::NotSet},    {2, 1, 1, 150, ActionCategory::Function},
        {3, 35, 1, 0, ActionCategory::NotSet},    {3, 9, 1, 9, ActionCategory::Single},
        {3, 2, 1, 2, ActionCategory::Single},     {3, 64, 1, 0, ActionCategory::NotSet},
    };
    for (const auto& c : cases) {
        ConfigDocument doc;
        doc.DeviceModel = c.model;
        doc.ResetToDefaults();
        const auto slot = static_cast<std::size_t>(SlotOf(c.key, c.layer));
        // The streamed model, key and layer name the failing case.
        EXPECT_EQ(doc.AssignedHw[slot], c.hw) << c.model << " " << c.key << " " << c.layer;
        EXPECT_EQ(doc.Categories[slot], static_cast<int>(c.category)) << c.model << " " << c.key << " " << c.layer;
    }
}

// Besides matching DefaultKeymap cell by cell, each slot's category must equal CategoryOfHw of its
// key number, so the two arrays agree after every reset.
TEST(ResetToDefaults, EveryModelGetsItsWholeMapAndConsistentCategories) {
    std::vector<int> models{hwi::kNoModel};  // nothing found: the first model's map
    for (int model : hwi::ModelValues()) models.push_back(model);
    for (int model : models) {
        ConfigDocument doc;
        doc.DeviceModel = model;
        doc.ResetToDefaults();
        const KeymapTable& map = DefaultKeymap(model);
        for (int key = 0; key < kKeyIndexCount; ++key)
            for (int layer = 0; layer < kLayerCount; ++layer) {
                const auto slot = static_cast<std::size_t>(SlotOf(key, layer));
                EXPECT_EQ(doc.AssignedHw[slot], map[static_cast<std::size_t>(key)][static_cast<std::size_t>(layer)]);
                EXPECT_EQ(doc.Categories[slot], static_cast<int>(CategoryOfHw(doc.AssignedHw[slot])));
            }
        // Fn keys carry their function on all three layers.
        for (int layer = 0; layer < kLayerCount; ++layer) {
            // Key 57 holds 166 (LeftFN) and key 61 holds 156 (RightFN) for every model, including
            // the no-model case.
            EXPECT_EQ(doc.AssignedHw[static_cast<std::size_t>(SlotOf(57, layer))], 166);
            EXPECT_EQ(doc.AssignedHw[static_cast<std::size_t>(SlotOf(61, layer))], 156);
        }
    }
}

// A reset empties the macro and combo libraries and restores fixed library settings: macro view 9
// rows and delay 30, combo view 6, emulation view 9 with auto interval off. It turns every light
// colour black and empties each key's action list with play mode 0. The device, language, flags,
// selections, press counts, light selection and key names keep their values.
TEST(ResetToDefaults, ClearsLibrariesContentsAndLightButNothingElse) {
    ConfigDocument doc;
    // Building the key tables fills KeyNames, so the test can show that the reset keeps its 254
    // entries.
    BuildKeyTables(doc);
    doc.DeviceModel = 2;
    doc.Language = qv::Language::English;
    doc.Modified = 1;
    doc.LoadGuard = 1;
    doc.CurrentKey = 12;
    doc.CurrentLayer = 2;
    doc.PressCounts[5] = 42;
    doc.MostPressedKey = 5;
    doc.PickedKey = 43;
    doc.PickedCount = 2;
    doc.LightSelection[3] = 1;
    // Gives the libraries and one key's action list content and non-default settings that the
    // reset must undo.
    doc.MacroLibrary.SetNameOrAppend(kAppendRow, L"New Macro 1");
    doc.MacroLibrary.Delay = 100;
    doc.ComboLibrary.SetNameOrAppend(kAppendRow, L"New Combo 1");
    doc.EmulationLibrary.IsAutoInterval = true;
    doc.LightColours[7] = {255, 10, 0};
    // A reference to the slot of key 4 on layer 0, read again after the reset to see what happened
    // to that slot.
    ActionList& content = doc.KeyActions[static_cast<std::size_t>(SlotOf(4, 0))];
    content.SizeOfView = 9;
    content.AppendItem(L"A Down");
    content.PlayMode = 1;

    doc.ResetToDefaults();

    EXPECT_EQ(doc.MacroLibrary.ItemCount(), 0);
    EXPECT_EQ(doc.MacroLibrary.SizeOfView, 9);
    EXPECT_EQ(doc.MacroLibrary.Delay, 30);
    EXPECT_EQ(doc.ComboLibrary.ItemCount(), 0);
    EXPECT_EQ(doc.ComboLibrary.SizeOfView, 6);
    EXPECT_EQ(doc.EmulationLibrary.SizeOfView, 9);
    EXPECT_FALSE(doc.EmulationLibrary.IsAutoInterval);
    for (const auto& colour : doc.LightColours) EXPECT_EQ(colour, (RgbColour{0, 0, 0}));
    EXPECT_EQ(content.ItemCount(), 0);
    EXPECT_EQ(content.PlayMode, 0);
    EXPECT_EQ(content.SizeOfView, 9);  // the view size stays

    EXPECT_EQ(doc.DeviceModel, 2);
    EXPECT_EQ(doc.Language, qv::Language::English);
    EXPECT_EQ(doc.Modified, 1);
    EXPECT_EQ(doc.LoadGuard, 1);
    EXPECT_EQ(doc.CurrentKey, 12);
    EXPECT_EQ(doc.CurrentLayer, 2);
    EXPECT_EQ(doc.PressCounts[5], 42);
    EXPECT_EQ(doc.MostPressedKey, 5);
    EXPECT_EQ(doc.PickedKey, 43);
    EXPECT_EQ(doc.PickedCount, 2);
    EXPECT_EQ(doc.LightSelection[3], 1);
    EXPECT_EQ(doc.KeyNames.size(), 254u);

    // Press counts are left to ResetPressCounts, which returns every count to a negative value and
    // MostPressedKey to -1.
    doc.ResetPressCounts();
    for (int pressCount : doc.PressCounts) EXPECT_LT(pressCount, 0);
    EXPECT_EQ(doc.MostPressedKey, -1);
}

// TheDocument hands back the same object on every call. Once its tables are built, the lookups
// that take no document argument resolve names through it, such as key number 1 to ESC and back.
TEST(TheDocument, IsOneProgramWideInstance) {
    EXPECT_EQ(&TheDocument(), &TheDocument());
    ConfigDocument& doc = TheDocument();
    BuildKeyTables(doc);
    EXPECT_EQ(KeyNameOf(65, true), L"A Down");
    EXPECT_EQ(KeyNameOfHw(1), L"ESC");
    EXPECT_EQ(HwFromStepText(L"ESC"), 1);
}

}  // namespace
