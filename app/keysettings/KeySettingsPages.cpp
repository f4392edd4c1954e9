// The controllers of the key settings window. A page kind added later registers here.
#include "app/keysettings/ChoicePage.h"
#include "app/keysettings/ComboLibraryPage.h"
#include "app/keysettings/EmulationLibraryPage.h"
#include "app/keysettings/MacroLibraryPage.h"
#include "app/keysettings/KeySettingsPage.h"
#include "app/keysettings/SingleKeyPage.h"

namespace qv::keysettings {

// The tests run in order, so each later test sees only values the earlier ones let through. For
// example, 130 is not 76, not below 108 and not above 125, so it lands on page 5. 204 returns 1
// before the 199 test, and 200 ends at 0.
int PageOfFactoryValue(int hw) {
    if (hw == 76) return 7;  // Sleep; the other single codes are keys
    if (hw < 108 || hw == 204) return 1;
    if (hw <= 125) return 4;
    if (hw <= 134 || hw == 157 || hw == 158 || hw == 173) return 5;
    if (hw >= 199) return 0;
    return 6;
}

// Order matters: clicks are offered in this order, and Default stops at the first controller whose
// TakeDefault accepts.
std::vector<std::unique_ptr<Page>> MakePages(PageHost& host) {
    std::vector<std::unique_ptr<Page>> pages;
    pages.push_back(std::make_unique<SingleKeyPage>(host));
    pages.push_back(std::make_unique<ComboLibraryPage>(host));
    pages.push_back(std::make_unique<MacroLibraryPage>(host));
    pages.push_back(std::make_unique<EmulationLibraryPage>(host));
    pages.push_back(std::make_unique<ChoicePage>(host, 4, ActionCategory::Multimedia));
    pages.push_back(std::make_unique<ChoicePage>(host, 5, ActionCategory::Mouse));
    pages.push_back(std::make_unique<ChoicePage>(host, 6, ActionCategory::Function));
    pages.push_back(std::make_unique<ChoicePage>(host, 7, ActionCategory::Power));
    return pages;
}

}  // namespace qv::keysettings
