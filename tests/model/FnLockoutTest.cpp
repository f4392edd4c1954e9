// The Fn lockout check on keymaps: the factory ones are safe; losing the key that reaches a
// layer, and an Fn key set on only some layers, are found and named.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/model/ConfigDocument.h"
#include "core/model/FnLockout.h"
#include "hwi/Models.h"

namespace {

constexpr int kLeftFnKey = 57, kRightFnKey = 61;  // where model 1 has them
// 43 is the key number that the name "A UP" reads back to, so slots set to it hold an A.
constexpr int kHwA = 43;

// Writes only the category and key number of one slot; the slot's action list is left as it was.
void Set(ConfigDocument& doc, int key, int layer, ActionCategory kind, int hw) {
    doc.Categories[static_cast<std::size_t>(SlotOf(key, layer))] = static_cast<int>(kind);
    doc.AssignedHw[static_cast<std::size_t>(SlotOf(key, layer))] = hw;
}

void SetAllLayers(ConfigDocument& doc, int key, ActionCategory kind, int hw) {
    for (int layer = 0; layer < kLayerCount; ++layer) Set(doc, key, layer, kind, hw);
}

// Every model's factory document must give no lockouts; the streamed model number names a failing
// one.
TEST(FnLockout, FactoryKeymapsAreSafe) {
    for (int model : hwi::ModelValues()) EXPECT_TRUE(FindFnLockouts(*NewDefaultDocument(model)).empty()) << model;
}

// Each case edits a fresh model 1 document, then compares the findings in order by kind, Fn layer,
// listed layers and first key. Reachability is judged from the NoneFN layer. Losing the left Fn
// key there makes the LeftFN layer unreachable even when the other layers keep it, while moving
// the function whole to key 20 keeps the layer reachable.
TEST(FnLockout, FindsEachWayOfLosingALayer) {
    using Kind = FnLockout::Kind;
    struct Case {
        const char* name;
        std::function<void(ConfigDocument&)> edit;
        std::vector<FnLockout> want;  // keys of an unreachable layer: only the first is checked
    };
    const Case cases[] = {
        {"left Fn key made an A", [](ConfigDocument& d) { SetAllLayers(d, kLeftFnKey, ActionCategory::Single, kHwA); },
         {{Kind::UnreachableLayer, LeftFN, {1}, {}}}},
        {"right Fn half set", [](ConfigDocument& d) { Set(d, kRightFnKey, LeftFN, ActionCategory::Single, kHwA); },
         {{Kind::HalfSetFnKey, RightFN, {kRightFnKey}, {LeftFN}}}},
        {"left Fn only on its base layer",
         [](ConfigDocument& d) {
             // With the Fn key kept on NoneFN the layer can still be reached, so only the half-set
             // key is reported, listing both layers where it is missing.
             Set(d, kLeftFnKey, RightFN, ActionCategory::NotSet, 0);
             Set(d, kLeftFnKey, LeftFN, ActionCategory::NotSet, 0);
         },
         {{Kind::HalfSetFnKey, LeftFN, {kLeftFnKey}, {RightFN, LeftFN}}}},
        {"left Fn only off its base layer: unreachable and half set",
         [](ConfigDocument& d) { Set(d, kLeftFnKey, NoneFN, ActionCategory::Single, kHwA); },
         {{Kind::UnreachableLayer, LeftFN, {1}, {}}, {Kind::HalfSetFnKey, LeftFN, {kLeftFnKey}, {NoneFN}}}},
        {"left Fn moved whole to another key", [](ConfigDocument& d) {
             SetAllLayers(d, kLeftFnKey, ActionCategory::Single, kHwA);
             SetAllLayers(d, 20, ActionCategory::Function, kLeftFnHw);
         }, {}},
        {"an empty layer needs no key", [](ConfigDocument& d) {
             // Clearing every key of the RightFN layer except the left Fn key leaves nothing there
             // to reach. Giving key 61 an A on the other two layers, so it is Fn on no layer, then
             // reports nothing.
             for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key)
                 if (key != kLeftFnKey) Set(d, key, RightFN, ActionCategory::NotSet, 0);
             Set(d, kRightFnKey, NoneFN, ActionCategory::Single, kHwA);
             Set(d, kRightFnKey, LeftFN, ActionCategory::Single, kHwA);
         }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = NewDefaultDocument(1);
        c.edit(*doc);
        const auto found = FindFnLockouts(*doc);
        // ASSERT stops the case before the loop could index past the expected list.
        ASSERT_EQ(found.size(), c.want.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].kind, c.want[i].kind);
            EXPECT_EQ(found[i].fnLayer, c.want[i].fnLayer);
            EXPECT_EQ(found[i].layers, c.want[i].layers);
            ASSERT_FALSE(found[i].keys.empty());
            EXPECT_EQ(found[i].keys.front(), c.want[i].keys.front());
        }
    }
}

// With the left Fn key gone and the right one lost on LeftFN, the English texts come out half set
// first and then the unreachable layer. That second text lists the layer's first assignments and
// then a count of the rest.
TEST(FnLockout, MessagesNameTheKeysAndLayers) {
    auto doc = NewDefaultDocument(1);
    SetAllLayers(*doc, kLeftFnKey, ActionCategory::Single, kHwA);
    Set(*doc, kRightFnKey, NoneFN, ActionCategory::Function, kRightFnHw);
    Set(*doc, kRightFnKey, LeftFN, ActionCategory::Single, kHwA);
    const auto lockouts = FindFnLockouts(*doc);
    const auto en = DescribeFnLockouts(*doc, lockouts, qv::Language::English);
    ASSERT_EQ(en.size(), 2u);
    EXPECT_EQ(en[0], L"key 61 (RightFN) is RightFN but not on LeftFN: an Fn key must be set on all three layers.");
    // rfind from position 0 returning 0 is a starts-with check; the text is copied to a narrow
    // string only for the failure message.
    EXPECT_EQ(en[1].rfind(L"The LeftFN layer holds assignments (key 1 (ESC), key 2 (1), ", 0), 0u) << std::string(en[1].begin(), en[1].end());
    EXPECT_NE(en[1].find(L" more) but no key on the NoneFN layer is set to LeftFN: it cannot be reached."), std::wstring::npos);
    const auto zh = DescribeFnLockouts(*doc, lockouts, qv::Language::Chinese);
    EXPECT_EQ(zh[0], L"按键 61 (RightFN)设为RightFN，但左FN层不是RightFN：按键的3个层须同时设置。");
}

}  // namespace
