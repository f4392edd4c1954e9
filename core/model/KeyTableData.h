#pragma once
// The key tables as constant data; BuildKeyTables copies them into the document.
#include <array>
#include <span>
#include <string_view>

#include "core/model/KeyCodes.h"

struct KeyNameEntry {
    int code;
    std::wstring_view name;
};

struct CodeHwEntry {
    int code;
    int hw;
};

// Every named KeyCode, in ascending code order.
std::span<const KeyNameEntry> KeyNameData();
// Every KeyCode that has a HWCode, in HWCode order.
std::span<const CodeHwEntry> CodeHwData();
// Captions of the nine categories, in both languages, indexed by ActionCategory.
const qv::Bilingual<std::array<std::wstring_view, kCategoryCount>>& CategoryNameData();
