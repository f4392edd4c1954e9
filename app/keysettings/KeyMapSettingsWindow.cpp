/*
 * Runs the key settings dialog. Opening copies the document's combo, macro and emulation libraries
 * into the WorkingSet, moves the key's own library to its action, lets every controller take its
 * state and shows the page of the key's category. A click goes first to the showing controllers'
 * BeforeClick, then to every capturing controller, and then either to the window's own buttons or
 * to the showing controllers in MakePages order. Keyboard hook messages are decoded and handed to
 * the first capturing controller. OK writes the showing page's choice and its library back to the
 * document.
 */
#include "app/keysettings/KeyMapSettingsWindow.h"

#include <algorithm>
#include <chrono>

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "app/skin/RunSkinned.h"
#include "core/keyedit/HookDecoder.h"
#include "core/layout/ItemIds.h"
#include "core/layout/Layouts.h"
#include "core/model/ConfigDocument.h"
#include "core/model/DefaultKeymap.h"
#include "app/platform/PlatformServices.h"
#include "app/platform/QtKeyboardHook.h"
#include "app/skin/QtText.h"
#include "hwi/KeyboardHook.h"

namespace qv {

namespace ids = layout::ks_ids;
using keysettings::WorkingSet;

namespace {

// The list pages: the library a category's content comes from and goes back to.
struct LibraryPage {
    ActionCategory category;
    int page;
    // Pointers to members let one loop handle all three libraries: library is the document's list,
    // and list and content are the working copies.
    ActionList ConfigDocument::*library;
    ActionList WorkingSet::*list;
    ActionList WorkingSet::*content;
    // Rows the working list shows at once; it is set on the copy at each opening.
    int sizeOfView;
};
// Page numbers here must agree with PageOfCategory and MakePages, because ApplyAssignment picks
// the entry by the page showing.
constexpr LibraryPage kLibraryPages[] = {
    {ActionCategory::Combo, 1, &ConfigDocument::ComboLibrary, &WorkingSet::comboList, &WorkingSet::comboContent, 6},
    {ActionCategory::Macro, 2, &ConfigDocument::MacroLibrary, &WorkingSet::macroList, &WorkingSet::macroContent, 9},
    {ActionCategory::Emulation, 3, &ConfigDocument::EmulationLibrary, &WorkingSet::emuList, &WorkingSet::emuContent, 9},
};

// The page a category opens on; Single, NotSet and the unknown open page 1.
int PageOfCategory(int category) {
    // The int is an ActionCategory value; for example, Macro gives page 2.
    switch (static_cast<ActionCategory>(category)) {
    case ActionCategory::Macro: return 2;
    case ActionCategory::Emulation: return 3;
    case ActionCategory::Multimedia: return 4;
    case ActionCategory::Mouse: return 5;
    case ActionCategory::Function: return 6;
    case ActionCategory::Power: return 7;
    default: return 1;
    }
}

// Steady-clock nanoseconds, the same scale as WorkingSet::lastHookTime, so the decoder can measure
// the gap since the previous hook message.
std::int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int16_t KeyState(int vk) {
    const QtKeyboardHook* hook = ActiveKeyboardHook();
    // Without an active hook every key reads as state 0.
    return hook ? hook->keyState(vk) : 0;
}

}  // namespace

CMoraDialogKeyMapSettings::CMoraDialogKeyMapSettings(ConfigDocument& doc, skin::SkinImages images, QWidget* parent)
    : SkinWindow(layout::WindowId::KeySettings, doc, std::move(images), parent) {
    setObjectName("CMoraDialogKeyMapSettings");
    SetDoubleClickPolicy(skin::DoubleClickPolicy::OneClick);
    SetShowsTips(true);
    // The filter is installed only on the edits the skin has; eventFilter swallows Enter on two of
    // them.
    for (int id : {ids::kValueEdit, ids::kIntervalEdit, ids::kRowEditor})
        if (QWidget* edit = Control(id)) edit->installEventFilter(this);
    // The pages must exist before OpenFromDocument, which calls their Open and switches to a page.
    pages_ = keysettings::MakePages(*this);
    OpenFromDocument();
}

CMoraDialogKeyMapSettings::~CMoraDialogKeyMapSettings() { StopCapture(); }

int CMoraDialogKeyMapSettings::Run(ConfigDocument& doc, QWidget* owner, int keyCount) {
    return skin::RunSkinned(
        layout::WindowId::KeySettings, doc, owner, QDialog::Rejected,
        [&](skin::SkinImages images) { return CMoraDialogKeyMapSettings(doc, std::move(images), owner); },
        [&](CMoraDialogKeyMapSettings& window) {
            // The title shows a count only above one key; with one key the skin's title stays.
            if (keyCount > 1)
                window.setWindowTitle(
                    QtText({"按键设置（%1 个按键）", "Key settings (%1 keys)"}, window.CurrentLanguage()).arg(keyCount));
        });
}

void CMoraDialogKeyMapSettings::OpenFromDocument() {
    ConfigDocument& doc = Document();
    // Working copies of the libraries, each with its content at the cursor.
    for (const LibraryPage& lib : kLibraryPages) {
        ActionList& list = work_.*lib.list;
        list.Assign(doc.*lib.library);
        list.SizeOfView = lib.sizeOfView;
        // Each content starts as the child at the library's saved cursor.
        work_.*lib.content = list.ChildAtRow(list.CursorPos);
    }
    const int slot = SlotOf(doc.CurrentKey, doc.CurrentLayer);
    // The slot is computed even for an invalid key or layer but read only when slotValid.
    // Otherwise the category falls back to 0 and no controller's Open runs.
    const bool slotValid = IsValidKeyIndex(doc.CurrentKey) && IsValidLayer(doc.CurrentLayer);
    const int category = slotValid ? doc.Categories[static_cast<std::size_t>(slot)] : 0;
    for (const LibraryPage& lib : kLibraryPages) {
        if (category != static_cast<int>(lib.category)) continue;
        ActionList& list = work_.*lib.list;
        // Only the library of the key's category moves to the key's action: SelectOrAdd selects it
        // in the working list, adding it when absent, and the content is re-read at the new
        // cursor.
        ActionList::SelectOrAdd(list, doc.KeyActions[static_cast<std::size_t>(slot)]);
        work_.*lib.content = list.ChildAtRow(list.CursorPos);
    }
    // Every controller sees the slot, and their answers are not used here; the page comes from
    // PageOfCategory.
    if (slotValid)
        for (auto& page : pages_) page->Open(doc, category, slot);
    SwitchPage(PageOfCategory(category));
}

void CMoraDialogKeyMapSettings::SwitchPage(int page) {
    // An out-of-range number is clamped; for example, 0 shows page 1.
    page = std::clamp(page, 1, layout::kKeySettingsPages);
    skin::SkinImages images;
    QString error;
    // When the page's artwork fails to load, the current images stay and the page still switches.
    if (skin::Artwork::Instance().ImagesFor(layout::WindowId::KeySettings, Model(), &images, &error, page))
        SetImages(std::move(images));
    SetPage(page);
    // The tab of the page showing is lit.
    for (int tab = ids::kFirstTab; tab <= ids::kLastTab; ++tab) SetChecked(tab, tab - ids::kFirstTab + 1 == page);
    // This runs after SetPage, so Showing() already returns the new page's controllers.
    for (keysettings::Page* controller : Showing()) controller->Shown();
    update();
}

std::vector<keysettings::Page*> CMoraDialogKeyMapSettings::Showing() const {
    std::vector<keysettings::Page*> out;
    for (const auto& page : pages_)
        if (page->Number() == Page()) out.push_back(page.get());
    return out;
}

void CMoraDialogKeyMapSettings::StopCapture() {
    for (auto& page : pages_)
        if (page->Capturing()) page->Stop();
}

void CMoraDialogKeyMapSettings::done(int result) {
    // However the window ends (OK, Cancel, close box, Escape, the keyboard unplugged), no
    // capture outlives it and the keyboard grab is released.
    StopCapture();
    SkinWindow::done(result);
}

void CMoraDialogKeyMapSettings::OnItemClicked(const skin::SkinItem& item) {
    const int id = item.id;
    // An open row editor commits here. A controller answering false ends the click before any
    // capture is stopped.
    for (keysettings::Page* controller : Showing())
        if (!controller->BeforeClick(id)) {
            update();
            return;
        }
    // Every capturing controller decides, even one on another page. For example, SingleKeyPage
    // stops and lets only OK and Cancel go on.
    for (auto& page : pages_)
        if (page->Capturing() && !page->StopForClick(id)) {
            update();
            return;
        }
    switch (id) {
    case ids::kDefault: Default(); break;
    case ids::kClear: Clear(); break;
    // It returns without update because ApplyAssignment updates and closes the window itself.
    case ids::kOk: ApplyAssignment(); return;
    case ids::kCancel:
    case ids::kClose: done(QDialog::Rejected); return;
    default:
        if (id >= ids::kFirstTab && id <= ids::kLastTab) {
            // A tab id maps to a page by its offset from kFirstTab.
            SwitchPage(id - ids::kFirstTab + 1);
            break;
        }
        // The first controller that acts on the item ends the offer, so MakePages' order decides
        // between page 1's two halves.
        for (keysettings::Page* controller : Showing())
            if (controller->Click(item)) break;
        // However it was started, by mouse too, the ring shows where the keys now go.
        if (Capturing()) SetFocusItemById(id, true);
        break;
    }
    update();
}

bool CMoraDialogKeyMapSettings::Capturing() const {
    return std::any_of(pages_.begin(), pages_.end(), [](const auto& page) { return page->Capturing(); });
}

void CMoraDialogKeyMapSettings::OnItemDoubleClicked(const skin::SkinItem& item) {
    for (keysettings::Page* controller : Showing())
        if (controller->DoubleClick(item)) break;
    update();
}

void CMoraDialogKeyMapSettings::OnItemRightClicked(const skin::SkinItem& item, QPoint global) {
    for (keysettings::Page* controller : Showing())
        if (controller->RightClick(item, global)) break;
    update();
}

void CMoraDialogKeyMapSettings::OnWindowMessage(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
    if (msg != hwi::WM_HOOK_KEY) return SkinWindow::OnWindowMessage(msg, wParam, lParam);
    const std::int64_t now = NowNs();
    // The decoder gets the previous message's time, which is 0 when no event has come since the
    // start, together with the key states.
    const keysettings::HookKey key = keysettings::DecodeHookMessage({wParam, lParam, now, work_.lastHookTime},
                                                                    Document().ShiftStates, KeyState, KeyState);
    // Only the first capturing controller in MakePages order receives the key.
    for (auto& page : pages_)
        if (page->Capturing()) {
            page->HookKeyEvent(key);
            break;
        }
    // Every message, also one nobody took, restarts the delay and becomes the last code.
    work_.lastHookTime = now;
    work_.lastHookCode = key.code;
}

void CMoraDialogKeyMapSettings::BeforePaint() {
    for (keysettings::Page* controller : Showing()) controller->Refresh();
}

bool CMoraDialogKeyMapSettings::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the number fields would end the window: it is swallowed there. The row
    // editor's Enter is its page's (it commits the edit).
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && (watched == Control(ids::kValueEdit) || watched == Control(ids::kIntervalEdit))) return true;
    }
    return SkinWindow::eventFilter(watched, event);
}

void CMoraDialogKeyMapSettings::ApplyAssignment() {
    ConfigDocument& doc = Document();
    // An invalid key or layer closes the window as Cancel, with nothing written.
    if (!IsValidKeyIndex(doc.CurrentKey) || !IsValidLayer(doc.CurrentLayer)) return done(QDialog::Rejected);
    const int slot = SlotOf(doc.CurrentKey, doc.CurrentLayer);
    const auto i = static_cast<std::size_t>(slot);
    // The slot is set to NotSet first, so a showing page that stores nothing leaves the key
    // unassigned. A controller's Apply sets its own category.
    doc.Categories[i] = static_cast<int>(ActionCategory::NotSet);
    for (keysettings::Page* controller : Showing()) controller->Apply(doc, slot);
    // The list pages: the content becomes the key's (page 1 only in combo mode) when it holds
    // a key item, and only the library of the page showing is written back.
    for (const LibraryPage& lib : kLibraryPages) {
        // With OK on page 2 only the macro library is written back; the combo and emulation
        // working copies are dropped.
        if (lib.page != Page()) continue;
        const ActionList& content = work_.*lib.content;
        // On page 1 in single mode the combo content is not put on the key, but the combo library
        // is still written back.
        const bool applies = lib.page != 1 || !work_.singleMode;
        if (applies && content.HasKeyItem()) {
            doc.KeyActions[i].Assign(content);
            doc.Categories[i] = static_cast<int>(lib.category);
            // AssignedHw is zeroed when a list action takes the key.
            doc.AssignedHw[i] = 0;
        }
        (doc.*lib.library).Assign(work_.*lib.list);
    }
    update();
    done(QDialog::Accepted);
}

void CMoraDialogKeyMapSettings::Default() {
    ConfigDocument& doc = Document();
    if (!IsValidKeyIndex(doc.CurrentKey) || !IsValidLayer(doc.CurrentLayer)) return;
    // v is the factory value for this key and layer. The first controller whose TakeDefault
    // accepts v sets its state and its page is shown. If none accepts, nothing changes.
    const int v = DefaultKeymap(doc.DeviceModel)[static_cast<std::size_t>(doc.CurrentKey)]
                                                 [static_cast<std::size_t>(doc.CurrentLayer)];
    for (auto& page : pages_)
        if (page->TakeDefault(v)) {
            SwitchPage(page->Number());
            return;
        }
}

void CMoraDialogKeyMapSettings::Clear() {
    StopCapture();
    // Clear resets only page 1's single key and mode. Choices on pages 4..7 and the working
    // libraries stay as they are.
    work_.singleKey = -1;
    work_.singleMode = true;
    SetChecked(ids::kSingleRadio, true);
    SetChecked(ids::kSingleLabel, true);
    SetChecked(ids::kComboRadio, false);
    SetChecked(ids::kComboLabel, false);
    SwitchPage(1);
}

}  // namespace qv
