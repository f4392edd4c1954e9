// Captions of the action categories, indexed by ActionCategory.
#include "core/model/KeyTableData.h"

namespace {

// Position i holds the caption of category i, Chinese first and English second. Reordering either
// array without the enum shifts every caption lookup.
constexpr qv::Bilingual<std::array<std::wstring_view, kCategoryCount>> kCategoryNames{
    {L"未设置", L"单键", L"组合键", L"宏键", L"模拟击键", L"多媒体键", L"鼠标键", L"操控键", L"电源键"},
    {L"Not set", L"Single", L"Combo", L"Macro", L"Emulation", L"Multimedia", L"Mouse", L"Function", L"Power"},
};

}  // namespace

const qv::Bilingual<std::array<std::wstring_view, kCategoryCount>>& CategoryNameData() {
    return kCategoryNames;
}
