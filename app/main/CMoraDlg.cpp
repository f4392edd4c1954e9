/*
 * The main keyboard window: it shows each key's assignment on the chosen layer, turns clicks into
 * commands, and hosts the tray and profile handling. The constructor computes the UI scale, caches
 * each key's English caption and creates the undo history. Run then opens the keyboard through
 * Initialise, resets the view and starts the modal loop. Clicks go through OnItemClicked, which
 * captures the document state, calls Act and records an undo step. Key settings can apply to every
 * key in selection_. doc_.LoadGuard blocks clicks, drags and menus for a short time after a
 * profile is opened.
 */
#include "app/main/CMoraDlg.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <utility>

#include "app/backlight/BacklightSettingsWindow.h"
#include "app/progress/FirmwareWindow.h"
#include "core/jobs/JobCore.h"
#include "core/layout/Layouts.h"
#include "app/keysettings/KeyMapSettingsWindow.h"
#include "app/main/HelpFile.h"
#include "app/main/InfoText.h"
#include "app/main/LayerMenu.h"
#include "app/main/MainContextMenu.h"
#include "app/main/MainContextMenuKeymap.h"
#include "app/main/TrayMenu.h"
#include "app/main/UndoHistory.h"
#include "app/main/ProfileCommands.h"
#include "core/model/ConfigDocument.h"
#include "core/model/DocumentState.h"
#include "core/model/KeyEdits.h"
#include "app/platform/PlatformServices.h"
#include "app/platform/QtTranslations.h"
#include "app/skin/QtText.h"
#include "hwi/Models.h"
#include "app/skin/ProgramNames.h"
#include "app/skin/UiScale.h"

namespace qv {
namespace {

// The language button shows the other language's name and is checked while English shows.
constexpr bool LanguageButtonChecked(Language language) { return Bilingual{false, true}.in(language); }

// The main window is the first window: it computes the scale every window then uses.
ConfigDocument& PrepareScale(ConfigDocument& doc) {
    // The primary screen can be absent, and a height of 0 is then passed to ComputeUiScale.
    const QScreen* screen = QGuiApplication::primaryScreen();
    doc.UiScale = skin::ComputeUiScale(screen ? screen->geometry().height() : 0);
    return doc;
}

// The undo step an item's click may make, or none when its click changes no
// configuration (opening a profile records its own step, the start-up profile too).
std::optional<UndoStepName> StepOfClick(int id) {
    switch (id) {
    // Only these three commands and the key items get a named undo step. Any id from kFirstKey
    // upwards counts as a key, so for example language or save clicks record nothing.
    case CMoraDlg::kDefaults: return UndoStepName{"默认", "Default"};
    case CMoraDlg::kReadAll: return UndoStepName{"读取键盘", "Read from keyboard"};
    case CMoraDlg::kBacklight: return UndoStepName{"背光设置", "Backlight"};
    default: break;
    }
    if (id >= CMoraDlg::kFirstKey) return UndoStepName{"按键设置", "Key settings"};
    return std::nullopt;
}

}  // namespace

// PrepareScale runs as the base class's argument, so doc.UiScale is set before the SkinWindow
// constructor receives the document.
CMoraDlg::CMoraDlg(ConfigDocument& doc, skin::SkinImages images, QWidget* parent)
    : SkinWindow(layout::WindowId::Main, PrepareScale(doc), std::move(images), parent),
      doc_(doc) {
    setObjectName("CMoraDlg");
    setWindowTitle(ModelTitle(doc.DeviceModel));
    ApplyQtTranslations(doc.Language);
    // keyCaptions_ is indexed directly by key index. When several interactive items share a key
    // index, the first one's English caption is kept.
    keyCaptions_.resize(kKeyIndexCount);
    for (const auto& item : Items())
        if (item.interactive() && item.keyIndex >= kFirstKeyIndex && item.keyIndex <= kLastKeyIndex &&
            keyCaptions_[static_cast<std::size_t>(item.keyIndex)].empty())
            keyCaptions_[static_cast<std::size_t>(item.keyIndex)] = item.caption(Language::English).toStdWString();

    infoBox_ = TextBox(kInfoBoxId);
    SetControlName(kInfoBoxId, {QStringLiteral("信息"), QStringLiteral("Information")});
    // The callback repaints the window after each undo or redo.
    history_ = std::make_unique<UndoHistory>(doc_, [this] { update(); });
    history_->InstallShortcuts(this);
}

CMoraDlg::~CMoraDlg() {
    // The guard timer may still be pending if the window closes right after a profile was opened.
    Platform().killTimer(this, kGuardTimer);
    Platform().removeTrayIcon();
}

void CMoraDlg::SetProgramIcon(const QIcon& icon) {
    icon_ = icon;
    setWindowIcon(icon);
}

bool CMoraDlg::Initialise() {
    // If the keyboard cannot be opened, Run returns Accepted without ever showing the window.
    if (!OpenKeyboard()) return false;
    PrepareView();
    StartWatchingDevices();
    return true;
}

void CMoraDlg::PrepareView() {
    SetChecked(kNoFnLabel, true);
    SetChecked(kNoFnLayer, true);
    SetChecked(kLeftFnLabel, false);
    SetChecked(kRightFnLabel, false);
    SetChecked(kLeftFnLayer, false);
    SetChecked(kRightFnLayer, false);
    // The No-Fn layer's button and label are the only ones checked, matching CurrentLayer.
    // Modified is cleared after the defaults are loaded, so Exit does not treat them as unwritten
    // changes.
    doc_.CurrentLayer = NoneFN;
    doc_.ResetToDefaults();
    doc_.Modified = 0;
    doc_.LoadGuard = 0;

    UpdateInfoText();
}

int CMoraDlg::Run() {
    if (!Initialise()) return QDialog::Accepted;  // ended as if confirmed
    // The language may start as English (remembered, the desktop's, the command line).
    SetChecked(kLanguage, LanguageButtonChecked(doc_.Language));
    if (!startupProfile_.isEmpty())
        QTimer::singleShot(0, this, [this] { OpenProfileFrom(startupProfile_); });
    return Platform().runModal(this);
}

// --- The keyboard view ---------------------------------------------------------------------

int CMoraDlg::CategoryOf(int keyIndex) const {
    // Returns 0 (unassigned) for a key out of range, an invalid layer or an invalid stored kind.
    // SlotOf maps key and layer to the index in Categories.
    if (keyIndex < kFirstKeyIndex || keyIndex > kLastKeyIndex || !IsValidLayer(doc_.CurrentLayer)) return 0;
    const int kind = doc_.Categories[static_cast<std::size_t>(SlotOf(keyIndex, doc_.CurrentLayer))];
    return IsValidCategory(kind) ? kind : 0;
}

void CMoraDlg::BeforePaint() {
    for (auto& item : Items())
        if (item.id >= kFirstKey) item.checked = CategoryOf(item.keyIndex) > 0 || IsSelected(item.keyIndex);
}

void CMoraDlg::PaintItemExtras(QPainter& canvas, const skin::SkinItem& item) {
    if (item.keyIndex <= 0 || item.textOnly) return;
    if (IsSelected(item.keyIndex)) {
        // Assigned keys already wear the checked look: a selected one adds the accent's edge.
        canvas.save();
        canvas.setRenderHint(QPainter::Antialiasing);
        canvas.setPen(QPen(QColor::fromRgb(skin::kTextFieldText), 3));
        canvas.setBrush(Qt::NoBrush);
        const float s = Scale();
        // Item rectangles are divided by Scale() to get the painter's units, then inset by 3 on
        // every side for the accent's rounded edge.
        canvas.drawRoundedRect(QRectF(item.rect.left / s, item.rect.top / s, (item.rect.right - item.rect.left) / s,
                                      (item.rect.bottom - item.rect.top) / s)
                                   .adjusted(3, 3, -3, -3),
                               5, 5);
        canvas.restore();
    }
    const int kind = CategoryOf(item.keyIndex);
    // Kinds 0 and 1 get no bar, and each higher kind gets its colour from KindColour.
    if (kind <= 1) return;
    // A bar about 14 design pixels wide and 4 high along the key's lower edge, centred.
    const float s = Scale();
    const auto& r = item.rect;
    // For example, a key 48 units wide gives a margin of (48 - 14) / 2 = 17, so the bar runs from
    // left + 17 to right - 17 and is 14 units wide.
    const int margin = (static_cast<int>(static_cast<float>(r.right - r.left) / s) - 14) / 2;
    const int left = static_cast<int>(static_cast<float>(r.left) / s + static_cast<float>(margin));
    const int top = static_cast<int>(static_cast<float>(r.bottom) / s - 4.0f);
    const int right = static_cast<int>(static_cast<float>(r.right) / s - static_cast<float>(margin));
    const int bottom = static_cast<int>(static_cast<float>(r.bottom) / s);
    const layout::Rgb rgb = layout::KindColour(kind);
    canvas.fillRect(QRect(left, top, right - left, bottom - top), QColor::fromRgb(rgb));
}

bool CMoraDlg::AddPaintState(std::size_t& seed) const {
    // The key bars: each key's kind on the layer showing.
    for (const auto& item : Items())
        if (item.keyIndex > 0 && !item.textOnly) seed = qHash(CategoryOf(item.keyIndex), seed);
    // Selected key indexes are mixed in with an offset of 1000, so a change in either the key
    // kinds or the selection gives a different seed.
    for (const int key : selection_) seed = qHash(key + 1000, seed);
    return true;
}

bool CMoraDlg::CanDragItem(const skin::SkinItem& item) const {
    // Only real key items can be dragged, and never while the load guard is on.
    return item.id >= kFirstKey && item.keyIndex >= kFirstKeyIndex && !item.textOnly && !doc_.LoadGuard;
}

void CMoraDlg::OnItemDropped(const skin::SkinItem& dragged, const skin::SkinItem& target,
                             Qt::KeyboardModifiers modifiers) {
    if (doc_.LoadGuard) return;
    // Ctrl on the drop copies the dragged key's assignment onto the target; otherwise the two keys
    // trade assignments. Modified is set only when CopyKey or SwapKeys reports a change.
    const bool copy = modifiers & Qt::ControlModifier;
    const DocumentState before = DocumentState::Capture(doc_);
    const bool changed = copy ? CopyKey(doc_, doc_.CurrentLayer, dragged.keyIndex, target.keyIndex)
                              : SwapKeys(doc_, doc_.CurrentLayer, dragged.keyIndex, target.keyIndex);
    if (changed) doc_.Modified = 1;
    history_->RecordSince(before, copy ? UndoStepName{"复制按键", "Copy key"} : UndoStepName{"交换按键", "Swap keys"});
    update();
}

bool CMoraDlg::IsSelected(int keyIndex) const {
    return std::find(selection_.begin(), selection_.end(), keyIndex) != selection_.end();
}

void CMoraDlg::ToggleSelected(int keyIndex) {
    const auto at = std::find(selection_.begin(), selection_.end(), keyIndex);
    // The selection keeps keys in the order they were first selected; a second Ctrl+click removes
    // a key.
    if (at == selection_.end()) selection_.push_back(keyIndex);
    else selection_.erase(at);
    update();
}

void CMoraDlg::ClearSelection() {
    if (selection_.empty()) return;
    selection_.clear();
    update();
}

void CMoraDlg::keyPressEvent(QKeyEvent* e) {
    // Escape first lets go of a selection; with none it asks to exit as before.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && !selection_.empty()) {
        ClearSelection();
        e->accept();
        return;
    }
    // Ctrl+1, 2 and 3 choose the layers as the layer buttons do; Ctrl+S and Ctrl+O save and open.
    static constexpr std::pair<int, int> kShortcuts[] = {{Qt::Key_1, kNoFnLayer}, {Qt::Key_2, kLeftFnLayer},
                                                         {Qt::Key_3, kRightFnLayer}, {Qt::Key_S, kSaveProfile},
                                                         {Qt::Key_O, kOpenProfile}};
    // The keypad flag is masked out, so Ctrl with a keypad digit matches too. Any other added
    // modifier, such as Shift, stops the shortcut from matching.
    if ((e->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier)
        for (const auto& [key, id] : kShortcuts)
            if (e->key() == key) {
                // The shortcut activates the button's item, so it runs the same command as that
                // button.
                ActivateItem(FindItemById(id));
                e->accept();
                return;
            }
    SkinWindow::keyPressEvent(e);
}

int CMoraDlg::InitialFocusItem() const { return FindItemById(kFirstKey); }

QString CMoraDlg::AccessibleName(const skin::SkinItem& item) const {
    const QString name = SkinWindow::AccessibleName(item);
    if (item.id < kFirstKey || item.textOnly) return name;
    // A key: its name and what it does on the layer shown, in the info text's words.
    const std::wstring meaning = mainwin::KeyOnLayerText(doc_, item.keyIndex, doc_.CurrentLayer);
    return meaning.empty() ? name : name + QStringLiteral(", ") + QString::fromStdWString(meaning);
}

// While the load guard is on, every item reports itself unavailable.
bool CMoraDlg::ItemAvailable(const skin::SkinItem&) const { return !doc_.LoadGuard; }

void CMoraDlg::EditLayer(int command) {
    const std::optional<LayerMenuEdit> edit = LayerEditOf(command, doc_.CurrentLayer);
    if (!edit) return;
    // The state is captured before the edit, so undo restores the layer as it was.
    const DocumentState before = DocumentState::Capture(doc_);
    if (ApplyLayerEdit(doc_, *edit, doc_.CurrentLayer)) doc_.Modified = 1;
    history_->RecordSince(before, edit->name);
    update();
}

// The info text is refreshed after every paint, so hover and focus changes reach it.
void CMoraDlg::AfterPaint() { UpdateInfoText(); }

const std::wstring* CMoraDlg::EnglishCaptionOfKey(int keyIndex) const {
    if (keyIndex < kFirstKeyIndex || keyIndex > kLastKeyIndex) return nullptr;
    // The returned pointer points into keyCaptions_, which is never resized after construction;
    // out-of-range keys give null.
    return &keyCaptions_[static_cast<std::size_t>(keyIndex)];
}

void CMoraDlg::UpdateInfoText() {
    std::wstring text = mainwin::InfoBaseText(doc_.DeviceModel, doc_.Language,
                                              mainwin::PressedKeyName(EnglishCaptionOfKey(doc_.MostPressedKey)),
                                              mainwin::PressedKeyName(EnglishCaptionOfKey(doc_.LeastPressedKey)));
    const QPoint point = LastMousePoint();
    // The key the keyboard's ring is on, else the one under the pointer.
    const int focused = FocusShown() ? FocusItem() : -1;
    const skin::SkinItem* ringed = focused >= 0 ? &Items()[static_cast<std::size_t>(focused)] : nullptr;
    if (ringed && ringed->id >= kFirstKey && !ringed->textOnly) text += mainwin::HoveredKeyText(doc_, ringed->keyIndex);
    else
        for (const auto& item : Items())
            if (item.id >= kFirstKey && !item.textOnly && item.rect.contains(point.x(), point.y()))
                text += mainwin::HoveredKeyText(doc_, item.keyIndex);
    if (text == infoText_) return;  // the box is written only when its text changes
    infoText_ = text;
    QString shown = QString::fromStdWString(text);
    // Windows line breaks are turned into plain newlines before the text goes to the box.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    infoBox_->setPlainText(shown);
}

// --- Commands --------------------------------------------------------------------------------

void CMoraDlg::Click(int id) { ClickItem(id); }

void CMoraDlg::OnItemClicked(const skin::SkinItem& item) {
    // Clicks are ignored for a moment after a profile was opened.
    if (doc_.LoadGuard) return;
    const bool isKey = item.id >= kFirstKey && item.keyIndex >= kFirstKeyIndex;
    // A Ctrl+click on a key only toggles it in the selection; no command runs and no undo step is
    // made.
    if (isKey && (ClickModifiers() & Qt::ControlModifier)) return ToggleSelected(item.keyIndex);
    // A plain click anywhere but on the selection lets go of it.
    if (!isKey || !IsSelected(item.keyIndex)) ClearSelection();
    const std::optional<UndoStepName> step = StepOfClick(item.id);
    if (!step) return Act(item);
    // The state is captured before Act and recorded under the click's step name afterwards.
    const DocumentState before = DocumentState::Capture(doc_);
    Act(item);
    history_->RecordSince(before, *step);
}

void CMoraDlg::OnItemRightClicked(const skin::SkinItem&, QPoint global) {
    if (doc_.LoadGuard) return;
    std::vector<MenuEntry> entries = MainMenuEntries(*history_, doc_.Language, doc_.DeviceModel);
    entries.push_back(LayerMenuEntry(doc_.CurrentLayer, doc_.Language));
    const int command = Platform().popupMenu(this, global, entries);
    // Layer-edit commands are tested first, because their numbers are resolved against the layer
    // currently shown.
    if (LayerEditOf(command, doc_.CurrentLayer)) return EditLayer(command);
    switch (command) {
    case kMenuUndo: history_->Undo(); break;
    case kMenuRedo: history_->Redo(); break;
    case kMenuCompare: CompareWithKeyboard(); break;
    case kMenuPressHeatmap: ShowPressHeatmap(); break;
    case kMenuExportPressCounts: ExportPressCounts(); break;
    case kMenuExportKeymap: ExportKeymapFromMenu(this, doc_, profileName_, false); break;
    case kMenuExportKeymapColours: ExportKeymapFromMenu(this, doc_, profileName_, true); break;
    default: break;
    }
}

void CMoraDlg::Act(const skin::SkinItem& item) {
    const int id = item.id;
    switch (id) {
    case kLanguage: ToggleLanguage(); break;
    case kReadCounters: RunJob(jobs::kJobReadCounters, false); break;
    case kHelp: OpenHelp(); break;
    case kHide: HideToTray(); break;
    case kExit: Exit(); break;
    case kSaveProfile: SaveProfileAs(); break;
    case kOpenProfile: OpenProfile(); break;
    case kDefaults:
        // The defaults are loaded without asking, and the change stays undoable through the
        // click's "Default" step.
        doc_.ResetToDefaults();
        update();
        break;
    case kWriteKeys: RunJob(jobs::kJobWriteKeys, true); break;
    case kBacklight:
        CMoraDialogBkLightSettings::Run(doc_, this);
        update();
        break;
    case kReadAll: RunJob(jobs::kJobReadAll, true); break;
    case kFirmware:
        CMoraDialogFirmwareUpdate::Run(doc_, this);
        // Closed while the keyboard was away after a download: as any unplug, that ends here.
        if (!doc_.Device.DetectDevice()) EndUnplugged();
        update();
        break;
    case kLeftFnLayer:
    case kNoFnLayer:
    case kRightFnLayer: SelectLayer(id); break;
    default:
        // Every id from kFirstKey upwards is a key and opens its settings.
        if (id >= kFirstKey) OpenKeySettings(item.keyIndex);
        break;
    }
}

void CMoraDlg::ToggleLanguage() {
    // Checked, English shows: the click goes back to Chinese.
    doc_.Language = IsChecked(kLanguage) ? Language::Chinese : Language::English;
    SetChecked(kLanguage, LanguageButtonChecked(doc_.Language));
    ApplyQtTranslations(doc_.Language);
    // The choice is stored so the next start can open in the same language.
    Platform().rememberLanguage(doc_.Language);
    ApplyControlNames();
    update();
}

void CMoraDlg::SelectLayer(int buttonId) {
    // Clicking the layer already shown does nothing. Otherwise, for example, choosing Left Fn sets
    // CurrentLayer to LeftFN and checks that layer's button and label, unchecking both for the
    // other two layers.
    if (IsChecked(buttonId)) return;
    struct Layer {
        int button, label, layer;
    };
    static constexpr Layer kLayers[] = {
        {kNoFnLayer, kNoFnLabel, NoneFN},
        {kLeftFnLayer, kLeftFnLabel, LeftFN},
        {kRightFnLayer, kRightFnLabel, RightFN},
    };
    for (const Layer& layer : kLayers) {
        const bool chosen = layer.button == buttonId;
        if (chosen) doc_.CurrentLayer = layer.layer;
        SetChecked(layer.button, chosen);
        SetChecked(layer.label, chosen);
    }
    update();
}

void CMoraDlg::OpenHelp() { Platform().openDocument(HelpDocumentPath(doc_.Language)); }

void CMoraDlg::HideToTray() {
    if (Platform().showTrayIcon(Handle(), icon_, ModelTitle(doc_.DeviceModel))) {
        HideKeepingModalRun();
        return;
    }
    // Without a notification area the window could not be brought back: minimise instead.
    showMinimized();
}

void CMoraDlg::HideKeepingModalRun() {
    // The flag is raised only for the duration of hide(), so the setVisible override takes the
    // plain widget path instead of ending the modal run.
    hidingToTray_ = true;
    hide();
    hidingToTray_ = false;
    hiddenToTray_ = true;
}

void CMoraDlg::ShowAfterHide() {
    hiddenToTray_ = false;
    showNormal();
    raise();
    activateWindow();
}

void CMoraDlg::setVisible(bool visible) {
    // A dialog that hides ends its modal run; hiding to the notification area must not.
    if (!visible && hidingToTray_) {
        QWidget::setVisible(false);
        return;
    }
    SkinWindow::setVisible(visible);
}

void CMoraDlg::Exit() {
    // Answering No to unwritten changes keeps the program running. After that a second question
    // offers to save the profile, and then the window closes with Accepted either way.
    if (doc_.Modified && !Ask({"配置未写入，是否继续退出??", "Configuration don't be writted,continue to exit??"}))
        return;
    if (Ask({"是否保存按键配置文件??", "Save configuration file of key??"})) {
        SaveProfileAs();
    }
    Platform().removeTrayIcon();
    done(QDialog::Accepted);
}

void CMoraDlg::SaveProfileAs() {
    const auto path = Platform().saveFileName(this, FileKind::Profile);
    if (path) {
        QString error;
        // On failure the error text is shown under the message. On success the file name is kept
        // in profileName_, which the keymap export commands receive.
        if (!SaveProfileFile(doc_, *path, &error))
            Platform().showMessage(this, {ModelTitle(doc_.DeviceModel),
                                          QtText({"配置文件保存失败！", "The profile could not be saved."}, doc_.Language) +
                                              QStringLiteral("\n\n") + error,
                                          MessageButtons::Ok, MessageIcon::Warning});
        else
            profileName_ = QFileInfo(*path).fileName();
    }
    update();
}

void CMoraDlg::OpenProfile() { OpenProfileFrom(Platform().openFileName(this, FileKind::Profile)); }

void CMoraDlg::OpenProfileFrom(const std::optional<QString>& path) {
    if (path) {
        QString error;
        const DocumentState before = DocumentState::Capture(doc_);
        // The undo step is recorded whether or not the load succeeded.
        const bool loaded = LoadProfileFile(doc_, *path, &error);
        history_->RecordSince(before, UndoStepName{"打开配置文件", "Open profile"});
        if (!loaded)
            Platform().showMessage(
                this, {ModelTitle(doc_.DeviceModel),
                       QtText({"无法读取配置文件，当前配置未改变。", "The profile could not be read; the configuration is unchanged."}, doc_.Language) +
                           QStringLiteral("\n\n") + error,
                       MessageButtons::Ok, MessageIcon::Warning});
        else {
            profileName_ = QFileInfo(*path).fileName();
            Platform().rememberRecentProfile(QFileInfo(*path).absoluteFilePath());
        }
    }
    update();
    // Clicks are held off for a moment, whether or not a file was chosen.
    doc_.LoadGuard = 1;
    Platform().setTimer(this, kGuardTimer, kGuardMilliseconds, [this] {
        doc_.LoadGuard = 0;
        Platform().killTimer(this, kGuardTimer);
    });
}

void CMoraDlg::OpenKeySettings(int keyIndex) {
    doc_.CurrentKey = keyIndex;
    // Clicking a key that belongs to the selection edits the whole selection. For example, with
    // {5, 9, 12} selected, clicking 9 opens the window for 3 keys, and after OK key 9's assignment
    // is copied to 5, 9 and 12.
    const std::vector<int> keys = IsSelected(keyIndex) ? selection_ : std::vector<int>{keyIndex};
    const int result = CMoraDialogKeyMapSettings::Run(doc_, this, static_cast<int>(keys.size()));
    // If the keyboard was unplugged while the key settings were open, nothing more is changed or
    // repainted.
    if (endedByUnplug_) return;
    if (result == QDialog::Accepted) {
        doc_.Modified = 1;
        // The key the window was opened from now holds the assignment; the others get a copy.
        for (const int key : keys) CopyKey(doc_, doc_.CurrentLayer, keyIndex, key);
        ClearSelection();
    }
    update();
}

void CMoraDlg::Confirm(const QString& text) {
    // Whether the message shows an icon depends on the device model's messageIcons flag.
    const bool icon = hwi::ModelByValue(doc_.DeviceModel).messageIcons;
    Platform().showMessage(this, {ModelTitle(doc_.DeviceModel), text, MessageButtons::Ok,
                                  icon ? MessageIcon::Exclamation : MessageIcon::None});
}

bool CMoraDlg::Ask(const Bilingual<const char*>& question) {
    const bool icon = hwi::ModelByValue(doc_.DeviceModel).messageIcons;
    return Platform().showMessage(this, {ModelTitle(doc_.DeviceModel), QtText(question, doc_.Language),
                                         MessageButtons::YesNo, icon ? MessageIcon::Question : MessageIcon::None}) ==
           MessageResult::Yes;
}

// --- Messages ---------------------------------------------------------------------------------

void CMoraDlg::OnWindowMessage(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
    // Tray notifications are handled here, and every other message goes to the base window.
    if (msg == hwi::WM_TRAY_NOTIFY) OnTrayNotify(wParam, lParam);
    else SkinWindow::OnWindowMessage(msg, wParam, lParam);
}

void CMoraDlg::OnTrayNotify(std::uintptr_t iconId, std::intptr_t mouseMessage) {
    // Only notifications from this window's own tray icon are handled.
    if (iconId != kTrayIconId) return;
    // Some trays report only single activations: either brings the window back.
    if (mouseMessage == kTrayDoubleClick || mouseMessage == kTrayLeftButtonUp) {
        RestoreFromTray();
    } else if (mouseMessage == kTrayRightButtonUp) {
        const tray::Choice choice = tray::RunMenu(this, doc_.Language);
        using Action = tray::Choice::Action;
        switch (choice.action) {
        // Writing a profile is left to whoever listens to ProfileChosen; the chosen path goes with
        // the signal.
        case Action::WriteProfile: emit ProfileChosen(choice.path); break;
        case Action::OpenProfilesFolder: Platform().openDocument(choice.path); break;
        case Action::Show: RestoreFromTray(); break;
        case Action::Exit:
            // The dialog's cancel: the program ends at once, without the questions of Exit.
            Platform().removeTrayIcon();
            EndProgram(QDialog::Rejected);
            break;
        case Action::None: break;
        }
    }
}

void CMoraDlg::RestoreFromTray() {
    // The window is shown first, and the tray icon is removed after that.
    ShowAfterHide();
    Platform().removeTrayIcon();
}

void CMoraDlg::ShowFromElsewhere() {
    if (hiddenToTray_) RestoreFromTray();
    else ShowAfterHide();
}

void CMoraDlg::reject() {
    // While a window runs on top of this one (a job, the key settings) it has the say.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this) return;
    Exit();
}

void CMoraDlg::EndProgram(int result) {
    // Windows opened on top of this one end first (a running job is cancelled and waited
    // for by its window), then this window's modal run, and with it the program.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        // Each other visible dialog is rejected before this window's own done(), so the windows
        // stacked on top end first.
        if (dialog && dialog != this && dialog->isVisible()) dialog->reject();
    }
    Platform().removeTrayIcon();
    done(result);
}

}  // namespace qv
