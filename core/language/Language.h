#pragma once
// The program's two interface languages: the one type that holds a language, the only place
// their codes are written, and the one way to pick a text for a language. No Qt.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

enum class Language : unsigned char { Chinese, English };

inline constexpr std::array<Language, 2> kLanguages{Language::Chinese, Language::English};

// What a window shows before anything chose a language, and what an empty locale means.
inline constexpr Language kDefaultLanguage = Language::Chinese;

// A text in both languages; `in` is how every caller picks one. No default texts: a pair
// written without a text for some language is a -Wmissing-field-initializers warning.
template <class T>
struct Bilingual {
    T zh;
    T en;
    constexpr const T& in(Language language) const { return language == Language::English ? en : zh; }
    constexpr T& in(Language language) { return language == Language::English ? en : zh; }
    friend constexpr bool operator==(const Bilingual&, const Bilingual&) = default;
};
template <class T>
Bilingual(T, T) -> Bilingual<T>;

// The code a language goes by on the command line, in the settings and in file names.
constexpr std::string_view CodeOf(Language language) {
    return Bilingual<std::string_view>{"zh-CN", "en-US"}.in(language);
}

// The language of a code; nothing for any other text (codes are matched exactly).
constexpr std::optional<Language> LanguageOfCode(std::string_view code) {
    for (Language language : kLanguages)
        if (CodeOf(language) == code) return language;
    return std::nullopt;
}

// The language a locale name ("zh_TW.UTF-8", "en_GB") is in: the one whose code begins with
// the same first part ("zh", "en"), letters in any case. Nothing for other locales ("de_DE", "C").
constexpr std::optional<Language> LanguageOfLocaleName(std::string_view locale) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (Language language : kLanguages) {
        const std::string_view code = CodeOf(language);
        const std::string_view part = code.substr(0, code.find('-'));
        if (locale.size() < part.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < part.size(); ++i) same = same && lower(locale[i]) == part[i];
        if (same) return language;
    }
    return std::nullopt;
}

// Every code, in order, joined for help and error texts: "zh-CN or en-US".
inline std::string LanguageCodesText(std::string_view separator = " or ") {
    std::string text;
    for (Language language : kLanguages) {
        if (!text.empty()) text += separator;
        text += CodeOf(language);
    }
    return text;
}

}  // namespace qv
