/*
 * Keeps one icon choice per page in WorkingSet::choice, indexed by the page number. Open loads it
 * from the document when the key's category is the page's, Click sets or clears it and re-checks
 * the icons through Refresh, and Apply writes a positive choice back with the page's category.
 * TakeDefault sets it from a factory value that belongs to this page.
 */
#include "app/keysettings/ChoicePage.h"

#include "core/model/ConfigDocument.h"
#include "app/skin/SkinWindow.h"

namespace qv::keysettings {

namespace {
// Apply writes these two Function codes to every layer of the key.
constexpr int kRightFnCode = 156;
constexpr int kLeftFnCode = 166;

bool IsChoiceOf(const skin::SkinItem& item, int page) {
    // Icons of this page carrying a positive code are its choices.
    return item.interactive() && item.page == page && item.actionCode > 0;
}
}  // namespace

ChoicePage::ChoicePage(PageHost& host, int page, ActionCategory category) : Page(host, page), category_(category) {}

int ChoicePage::Choice() const { return host_.Work().choice[static_cast<std::size_t>(page_)]; }

bool ChoicePage::Open(const ConfigDocument& doc, int category, int slot) {
    // A slot of another category leaves the stored choice as it is and reports false.
    if (category != static_cast<int>(category_)) return false;
    host_.Work().choice[static_cast<std::size_t>(page_)] = doc.AssignedHw[static_cast<std::size_t>(slot)];
    return true;
}

void ChoicePage::Refresh() {
    // A choice no icon of this model carries shows nothing checked and is still stored by OK.
    for (skin::SkinItem& item : host_.Skin().Items())
        if (IsChoiceOf(item, page_)) item.checked = item.actionCode == Choice();
}

bool ChoicePage::Click(const skin::SkinItem& item) {
    if (!IsChoiceOf(item, page_)) return false;
    int& choice = host_.Work().choice[static_cast<std::size_t>(page_)];
    // Clicking the checked icon clears the choice to -1; any other icon becomes the choice.
    choice = item.checked ? -1 : item.actionCode;
    Refresh();
    return true;
}

void ChoicePage::Apply(ConfigDocument& doc, int slot) {
    const int choice = Choice();
    // A cleared or zero choice writes nothing, so the document keeps the key's current assignment.
    if (choice <= 0) return;
    const bool bothFn = category_ == ActionCategory::Function && (choice == kRightFnCode || choice == kLeftFnCode);
    // If kLayerCount is 3, slot 7 gives key 2. The left and right Fn codes go to SlotOf(key,
    // layer) for every layer; any other choice goes to the slot itself, and the loop ends after
    // one pass.
    const int key = slot / kLayerCount;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        const int target = bothFn ? SlotOf(key, layer) : slot;
        doc.AssignedHw[static_cast<std::size_t>(target)] = choice;
        doc.Categories[static_cast<std::size_t>(target)] = static_cast<int>(category_);
        if (!bothFn) break;
    }
}

bool ChoicePage::TakeDefault(int hw) {
    // A factory value that belongs to another page is left for that page.
    if (PageOfFactoryValue(hw) != page_) return false;
    host_.Work().choice[static_cast<std::size_t>(page_)] = hw;
    return true;
}

}  // namespace qv::keysettings
