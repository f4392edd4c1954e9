// The interface languages: codes both ways, exact matching, and the one way to pick a text.
#include <gtest/gtest.h>

#include <set>

#include "core/language/Language.h"

namespace {

using qv::Language;

TEST(Language, EveryLanguageHasItsOwnCodeThatReadsBack) {
    std::set<std::string_view> codes;
    for (Language language : qv::kLanguages) {
        codes.insert(qv::CodeOf(language));
        EXPECT_EQ(qv::LanguageOfCode(qv::CodeOf(language)), language);
    }
    EXPECT_EQ(codes.size(), qv::kLanguages.size());
    // Settings files and manuals are named by these codes: they must not change.
    EXPECT_EQ(qv::CodeOf(Language::Chinese), "zh-CN");
    EXPECT_EQ(qv::CodeOf(Language::English), "en-US");
    EXPECT_EQ(qv::LanguageCodesText(), "zh-CN or en-US");
}

TEST(Language, OtherTextIsNoLanguage) {
    for (const char* text : {"", "zh", "en", "zh-cn", "EN-US", "zh-CN ", "fr-FR", "zh_CN"})
        EXPECT_EQ(qv::LanguageOfCode(text), std::nullopt) << text;
}

TEST(Language, BilingualPicksTheLanguagesText) {
    constexpr qv::Bilingual text{"中文", "English"};
    static_assert(std::string_view(text.in(Language::Chinese)) == "中文");
    EXPECT_STREQ(text.in(Language::English), "English");
    qv::Bilingual<int> counts{1, 2};
    counts.in(Language::English) = 5;
    EXPECT_EQ(counts, (qv::Bilingual<int>{1, 5}));
}

}  // namespace
