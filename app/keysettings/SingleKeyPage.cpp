/*
 * Runs page 1's single-key half: the single and combo mode radios, capturing one key through the
 * keyboard hook, picking one on the virtual keyboard, and writing the key on OK. The key is kept
 * in WorkingSet::singleKey as a KeyCode and converted to and from the document's HW codes with
 * HwOfCode and CodeOfHw. StartCapture installs the hook, and while capturing_ is set the window
 * forwards decoded messages to HookKeyEvent. Stop uninstalls the hook. Refresh also fills the
 * combo rows and the combo text box shown on page 1.
 */
#include "app/keysettings/SingleKeyPage.h"

#include <QPlainTextEdit>

#include "core/layout/ItemIds.h"
#include "app/keysettings/VirtualKeyWindow.h"
#include "core/model/ConfigDocument.h"
#include "app/platform/PlatformServices.h"
#include "app/skin/SkinWindow.h"
#include "hwi/KeyboardHook.h"

namespace qv::keysettings {

namespace ids = layout::ks_ids;

namespace {
void SetCaption(skin::SkinItem& item, const std::wstring& text) {
    const QString caption = QString::fromStdWString(text);
    // Both caption states get the same text.
    item.captions = {caption, caption};
}
}  // namespace

// Destruction releases the hook if a capture is still running.
SingleKeyPage::~SingleKeyPage() { Stop(); }

bool SingleKeyPage::Open(const ConfigDocument& doc, int category, int slot) {
    const auto i = static_cast<std::size_t>(slot);
    switch (static_cast<ActionCategory>(category)) {
    case ActionCategory::Single: {
        const int hw = doc.AssignedHw[i];
        // A negative HW code means no key.
        host_.Work().singleKey = hw < 0 ? -1 : CodeOfHw(doc, hw);
        SetMode(true);
        return true;
    }
    case ActionCategory::Combo: SetMode(false); return true;
    default:
        // NotSet, and the categories of other pages: page 1 waits in single mode.
        SetMode(true);
        // The answer is true only for Single, Combo and NotSet, so only those make this the
        // opening controller.
        return category == static_cast<int>(ActionCategory::NotSet);
    }
}

void SingleKeyPage::SetMode(bool single) {
    host_.Work().singleMode = single;
    skin::SkinWindow& w = host_.Skin();
    // Each radio is lit together with its label.
    w.SetChecked(ids::kSingleRadio, single);
    w.SetChecked(ids::kSingleLabel, single);
    w.SetChecked(ids::kComboRadio, !single);
    w.SetChecked(ids::kComboLabel, !single);
}

void SingleKeyPage::Shown() {
    if (skin::CSkinScrollBar* bar = host_.Skin().ScrollBar(ids::kListScrollBar)) {
        const int entries = host_.Work().comboList.ItemCount();
        bar->SetScrollInfo({0, entries + ids::kComboRows - 1, ids::kComboRows, 0, -1},
                           skin::CSkinScrollBar::kRange | skin::CSkinScrollBar::kPage | skin::CSkinScrollBar::kPos);
    }
}

void SingleKeyPage::Refresh() {
    skin::SkinWindow& w = host_.Skin();
    const WorkingSet& work = host_.Work();
    const ConfigDocument& doc = w.Document();
    // All items are scanned, whichever page they belong to; only the key name and the combo rows
    // are touched.
    for (skin::SkinItem& item : w.Items()) {
        if (item.id == ids::kSingleKeyName) SetCaption(item, KeyNameOf(doc, work.singleKey, false));
        const int row = item.id - ids::kFirstComboRow;
        if (!item.textOnly && row >= 0 && row < ids::kComboRows) {
            SetCaption(item, work.comboList.NameAtRow(row));
            // Only the cursor row is checked, and only when it shows an entry. With ViewStartAt 3
            // and 4 entries only row 0 holds one, so a CursorPos of 1 lights nothing.
            item.checked = row == work.comboList.CursorPos && row + work.comboList.ViewStartAt < work.comboList.ItemCount();
        }
    }
    std::wstring joined;
    // Names are joined with " + "; for example, Ctrl, Alt and Del give "Ctrl + Alt + Del".
    for (const std::wstring& name : work.comboContent.Names()) joined += (joined.empty() ? L"" : L" + ") + name;
    if (QPlainTextEdit* box = w.TextBox(ids::kComboText); box && box->toPlainText().toStdWString() != joined)
        box->setPlainText(QString::fromStdWString(joined));
}

bool SingleKeyPage::Click(const skin::SkinItem& item) {
    WorkingSet& work = host_.Work();
    switch (item.id) {
    case ids::kSingleRadio:
        // A click on the radio in force switches to the other mode.
        SetMode(!host_.Skin().IsChecked(ids::kSingleRadio));
        return true;
    case ids::kComboRadio:
        SetMode(host_.Skin().IsChecked(ids::kComboRadio));
        return true;
    case ids::kCaptureKey:
        // Outside single mode the click is still taken, so no later controller acts on it.
        if (work.singleMode) StartCapture();
        return true;
    case ids::kVirtualSingle: {
        if (!work.singleMode || capturing_) return true;
        ConfigDocument& doc = host_.Skin().Document();
        // PickedKey carries the current key into the virtual keyboard and the pick back out, with
        // -1 for none. Cancel leaves singleKey unchanged.
        doc.PickedKey = work.singleKey == -1 ? -1 : HwOfCode(doc, work.singleKey & kKeyCodeMask);
        if (MoraDialogVirtual::Run(doc, MoraDialogVirtual::kSingleKey, &host_.Skin()) == QDialog::Accepted)
            work.singleKey = doc.PickedKey < 0 ? -1 : CodeOfHw(doc, doc.PickedKey);
        return true;
    }
    default: return false;
    }
}

void SingleKeyPage::ShowCaptureButton(bool capturing) {
    skin::SkinWindow& w = host_.Skin();
    w.SetChecked(ids::kCaptureKey, capturing);
    w.SetVisible(ids::kCaptureCaption, !capturing);
    w.SetVisible(ids::kCaptureStopCaption, capturing);
    // The capture item is repainted at once, because the checked and visible flags alone do not
    // redraw it.
    if (const skin::SkinItem* item = w.ItemById(ids::kCaptureKey)) w.InvalidateItem(*item);
}

void SingleKeyPage::StartCapture() {
    WorkingSet& work = host_.Work();
    // These resets keep a stale code from blocking the first press and restart the decoder's
    // timing, since lastHookTime 0 means no event yet.
    work.keyDown.fill(0);
    work.lastHookCode = -1;
    work.lastHookTime = 0;
    capturing_ = true;
    ShowCaptureButton(true);
    // The hook is installed on the window's handle, so its messages reach OnWindowMessage.
    InstallHook(host_.Skin().Handle());
}

bool SingleKeyPage::StopForClick(int id) {
    // The virtual key input leaves the capture running (and does nothing while it runs).
    if (id == ids::kVirtualSingle) return false;
    Stop();
    // Any other click stops the capture and is then consumed; only OK and Cancel go on to their
    // action.
    return id == ids::kOk || id == ids::kCancel;
}

void SingleKeyPage::Stop() {
    // A second Stop, as from done() and then the destructor, does nothing.
    if (!capturing_) return;
    UninstallHook();
    capturing_ = false;
    host_.Work().lastHookTime = 0;
    ShowCaptureButton(false);
}

void SingleKeyPage::HookKeyEvent(const HookKey& key) {
    WorkingSet& work = host_.Work();
    // The window sets lastHookCode after each message, so repeats of a held key, which give the
    // same code, are skipped.
    if (key.released || key.code == work.lastHookCode) return;  // presses of a new key only
    skin::SkinWindow& w = host_.Skin();
    const ConfigDocument& doc = w.Document();
    const int hw = HwOfCode(doc, key.code & kKeyCodeMask);
    // The code goes through HW and back, so singleKey holds the code the document maps the key to.
    work.singleKey = CodeOfHw(doc, hw);
    // When the round trip gives another code, a message box shows the hook code, the HW code and
    // the stored code.
    if (key.code != work.singleKey)
        Platform().showMessage(&w, {w.windowTitle(),
                                    QString::asprintf("a=%d, b=%d, c=%d", key.code, hw, work.singleKey),
                                    MessageButtons::Ok, MessageIcon::None});
    w.update();
}

void SingleKeyPage::Apply(ConfigDocument& doc, int slot) {
    const WorkingSet& work = host_.Work();
    // Nothing is written in combo mode, without a key, or when the key has no positive HW code, so
    // the window's NotSet stays.
    if (!work.singleMode || work.singleKey < 0) return;
    const int hw = HwOfCode(doc, work.singleKey & kKeyCodeMask);
    if (hw <= 0) return;
    doc.AssignedHw[static_cast<std::size_t>(slot)] = hw;
    doc.Categories[static_cast<std::size_t>(slot)] = static_cast<int>(ActionCategory::Single);
}

bool SingleKeyPage::TakeDefault(int hw) {
    // Only factory values that belong to page 1 are taken; any capture is stopped first and single
    // mode is set.
    if (PageOfFactoryValue(hw) != 1) return false;
    Stop();
    host_.Work().singleKey = CodeOfHw(host_.Skin().Document(), hw);
    SetMode(true);
    return true;
}

}  // namespace qv::keysettings
