// A simulated keyboard's first-run state: the default map, the colour pattern, counters.
#include <algorithm>

#include "core/jobs/Conversion.h"
#include "core/jobs/FactoryState.h"
#include "tests/jobs/JobsFixture.h"
#include "hwi/Models.h"

namespace jobs::test {
namespace {

class FactoryState : public ::testing::TestWithParam<int> {};

TEST_P(FactoryState, KeyboardHoldsTheDefaultsAndEveryKeyIsLitAndPressed) {
    const int model = GetParam();
    auto keyboard = std::make_shared<hwi::VirtualKeyboard>(model);
    hwi::test::ScopedHidBackend backend(keyboard);
    ASSERT_TRUE(WriteFactoryKeysAndColours(model));

    auto doc = NewDefaultDocument(model);
    const auto categories = doc->Categories;
    const auto codes = doc->AssignedHw;
    doc->Categories.fill(0);
    ASSERT_TRUE(doc->Device.__createDev());
    ASSERT_TRUE(conversion::ReadKeyTable(*doc, 0));
    ASSERT_TRUE(conversion::ReadLightColours(*doc));
    EXPECT_EQ(doc->Categories, categories);
    EXPECT_EQ(doc->AssignedHw, codes);
    for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key) {
        EXPECT_EQ(doc->LightColours[key], FactoryColour(key)) << key;
        EXPECT_GT(*std::max_element(doc->LightColours[key].begin(), doc->LightColours[key].end()), 0) << key;
    }

    const auto counts = FactoryPressCounts(model);
    EXPECT_EQ(std::count(counts.begin(), counts.end(), 0u), 0);
    // The space bar (key 60 on every model) is the most pressed, as on any keyboard used for text.
    EXPECT_EQ(std::max_element(counts.begin(), counts.end()) - counts.begin(), 60 - 1);
}

INSTANTIATE_TEST_SUITE_P(Models, FactoryState, ::testing::ValuesIn(hwi::ModelValues()));

}  // namespace
}  // namespace jobs::test
