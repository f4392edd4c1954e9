// The window tables: every window's items must be consistent with each other and with the
// artwork they are painted on.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/layout/Layouts.h"
#include "hwi/Models.h"

using namespace qv::layout;

namespace {

// KeySettings is split into pages 1 to kKeySettingsPages; every other window is checked as page 1
// only.
std::vector<int> PagesOf(const WindowLayout& l) {
    if (l.window != WindowId::KeySettings) return {1};
    std::vector<int> pages;
    for (int p = 1; p <= kKeySettingsPages; ++p) pages.push_back(p);
    return pages;
}

}  // namespace

// Checks every window for every model value and every page.
TEST(SkinLayout, EveryWindowIsConsistentForEveryModel) {
    for (const WindowLayout* l : AllLayouts()) {
        for (int model : hwi::ModelValues()) {
            for (int page : PagesOf(*l)) {
                SCOPED_TRACE(std::string(l->name) + " model " + std::to_string(model) + " page " + std::to_string(page));
                const auto items = ItemsForPage(l->window, model, page);
                // The list must fit the window's fixed array of arraySize records.
                EXPECT_LE(static_cast<int>(items.size()), l->arraySize);
                std::set<int> interactiveIds;
                for (const ItemSpec& item : items) {
                    EXPECT_GT(item.id, 0);
                    // Inside the artwork, non-empty.
                    EXPECT_GE(item.rect.left, 0) << item.id;
                    EXPECT_GE(item.rect.top, 0) << item.id;
                    // Right and bottom may equal the design size, so they act as exclusive edges.
                    EXPECT_LE(item.rect.right, l->designWidth) << item.id;
                    EXPECT_LE(item.rect.bottom, l->designHeight) << item.id;
                    EXPECT_GT(item.rect.width(), 0) << item.id;
                    EXPECT_GT(item.rect.height(), 0) << item.id;
                    EXPECT_GE(item.fontIndex, 0);
                    EXPECT_LT(item.fontIndex, 50);
                    // Only Label items are text-only; every other kind takes the pointer.
                    EXPECT_EQ(item.textOnly(), item.kind == ItemKind::Label) << item.id;
                    if (!item.textOnly()) {
                        // Ids must be unique among the pointer-taking items of one page; labels
                        // are left out of this check.
                        EXPECT_TRUE(interactiveIds.insert(item.id).second) << "duplicate id " << item.id;
                    } else {
                        // Captions come in both languages or in none (filled at run time).
                        EXPECT_EQ(item.zh.empty(), item.en.empty()) << item.id;
                    }
                }
            }
        }
    }
}

// Runs over every model value, then checks model 1's colours and text formats and that unknown
// model values fall back to it.
TEST(SkinLayout, MainWindowKeysAndModelDifferences) {
    for (int model : hwi::ModelValues()) {
        const auto items = ItemsFor(WindowId::Main, model);
        std::map<int, const ItemSpec*> byId;
        std::set<int> keys;
        for (const ItemSpec& item : items) {
            if (item.kind == ItemKind::Key) {
                // Key ids are 99 plus the key index, so index 1 is id 100 and index 66 is id 165.
                EXPECT_EQ(item.id, 99 + item.keyIndex);
                EXPECT_EQ(item.zh, item.en);
                keys.insert(item.keyIndex);
            }
            if (!item.textOnly()) byId[item.id] = &item;
        }
        // With 66 distinct indices whose lowest is 1 and highest is 66, every index from 1 to 66
        // is present once.
        EXPECT_EQ(keys.size(), 66u);
        EXPECT_EQ(*keys.begin(), 1);
        EXPECT_EQ(*keys.rbegin(), 66);
        // Buttons first, then keys, then labels.
        EXPECT_EQ(items.front().kind, ItemKind::Button);
        EXPECT_TRUE(items.back().textOnly());
        // Models with a backlight have its button; the others' buttons close up to the left.
        const bool model1 = (hwi::ModelByValue(model).features & hwi::kModelBacklight) != 0;
        EXPECT_EQ(byId.count(94), model1 ? 1u : 0u);
        // Without the backlight button, button 95 starts at 460 instead of 564, and button 85
        // starts at 773 instead of 880 and is narrower.
        EXPECT_EQ(byId.at(95)->rect, model1 ? (Rect{564, 92, 654, 128}) : (Rect{460, 92, 550, 128}));
        EXPECT_EQ(byId.at(85)->rect, model1 ? (Rect{880, 92, 1007, 128}) : (Rect{773, 92, 864, 128}));
    }
    const auto items = ItemsFor(WindowId::Main, 1);
    for (const ItemSpec& item : items) {
        if (item.id >= 77 && item.id <= 79) {
            EXPECT_EQ(item.checkedTextColour, 0x00FF00u);
        }
        if (item.id >= 55 && item.id <= 61 && item.textOnly()) {
            EXPECT_EQ(item.textFormat, unsigned{kTextLeft});
        }
    }
    // Unknown models and "no keyboard" get model 1's layout.
    EXPECT_EQ(ItemsFor(WindowId::Main, 0).size(), items.size());
    EXPECT_EQ(ItemsFor(WindowId::Main, 7).size(), items.size());
}

// Key ids must run consecutively from 100 in list order, with the key index strictly rising.
TEST(SkinLayout, VirtualKeyboardKeysAscendByKeyNumber) {
    const auto items = ItemsFor(WindowId::VirtualKeyboard, 1);
    int expectedId = 100;
    int lastHw = 0;
    std::set<int> hw;
    for (const ItemSpec& item : items) {
        if (item.kind != ItemKind::Key) continue;
        EXPECT_EQ(item.id, expectedId++);
        EXPECT_GT(item.keyIndex, lastHw);
        lastHw = item.keyIndex;
        hw.insert(item.keyIndex);
    }
    // The key index is positive and strictly rising, reaching 107 with 104 distinct values and 75
    // to 77 absent. Together these mean every other index from 1 to 107 appears exactly once.
    EXPECT_EQ(hw.size(), 104u);
    for (int missing : {75, 76, 77}) EXPECT_EQ(hw.count(missing), 0u);
    EXPECT_EQ(*hw.rbegin(), 107);
}

// Each case names the window's normal, hover and checked artwork ids. Several models share a
// page's hover and checked images and differ only in the normal one.
TEST(SkinLayout, ArtworkIdsPerWindowAndModel) {
    struct Case {
        WindowId window;
        int model;
        int page;
        ArtIds ids;
    };
    const Case cases[] = {
        {WindowId::Main, 1, 1, {101, 102, 103}},
        {WindowId::Main, 0, 1, {101, 102, 103}},
        {WindowId::Main, 2, 1, {146, 147, 145}},
        {WindowId::Main, 3, 1, {149, 150, 148}},
        {WindowId::KeySettings, 1, 1, {107, 108, 109}},
        {WindowId::KeySettings, 1, 6, {122, 123, 124}},
        {WindowId::KeySettings, 2, 6, {151, 123, 124}},
        {WindowId::KeySettings, 3, 6, {152, 123, 124}},
        {WindowId::KeySettings, 3, 7, {125, 126, 127}},
        {WindowId::Firmware, 2, 1, {128, 129, 130}},
        {WindowId::Backlight, 1, 1, {131, 132, 0}},
        {WindowId::Progress, 1, 1, {139, 140, 141}},
        {WindowId::MultiKey, 1, 1, {142, 143, 143}},
        {WindowId::VirtualKeyboard, 1, 1, {154, 155, 153}},
    };
    for (const Case& c : cases) {
        const ArtIds a = ArtOf(c.window, c.model, c.page);
        EXPECT_EQ(a.normal, c.ids.normal);
        EXPECT_EQ(a.hover, c.ids.hover);
        EXPECT_EQ(a.checked, c.ids.checked);
    }
    // The full list of artwork ids must contain the scroll bar skin, every id from 107 to 132, and
    // every id from 138 to 155 except 144.
    const auto all = AllArtIds();
    const std::set<int> ids(all.begin(), all.end());
    EXPECT_EQ(ids.count(kScrollBarSkinId), 1u);
    for (int id = 107; id <= 132; ++id) EXPECT_EQ(ids.count(id), 1u) << id;
    for (int id = 138; id <= 155; ++id)
        if (id != 144) {
            EXPECT_EQ(ids.count(id), 1u) << id;
        }
}

// KindColour gives an RGB value with red in the high byte; kinds 0, 1 and 9 have no colour of
// their own and give 0.
TEST(SkinLayout, KindColours) {
    EXPECT_EQ(KindColour(0), 0u);
    EXPECT_EQ(KindColour(1), 0u);
    EXPECT_EQ(KindColour(3), 0x00FF00u);  // macro green
    EXPECT_EQ(KindColour(6), 0x0A0AFFu);  // mouse blue
    EXPECT_EQ(KindColour(8), 0xFF0000u);  // power red
    EXPECT_EQ(KindColour(9), 0u);
}
