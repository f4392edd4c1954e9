#pragma once
// The main window: the keyboard picture with its 66 keys, the Fn layer buttons, the command
// buttons, the colour legend and the info text. It runs modally for the program's whole life;
// every other window is opened from here.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QIcon>

#include "core/layout/ItemIds.h"
#include "app/skin/ProgramNames.h"
#include "app/skin/SkinWindow.h"

class ConfigDocument;
struct DocumentState;
class QPlainTextEdit;

namespace qv {

class DeviceWatcher;
class UndoHistory;
struct DeviceChange;

class CMoraDlg : public skin::SkinWindow {
    Q_OBJECT
public:
    // Item ids of the window (named in the layout).
    enum ItemId {
        kLanguage = layout::main_ids::kLanguage, kReadCounters = layout::main_ids::kReadCounters,
        kHelp = layout::main_ids::kHelp, kHide = layout::main_ids::kHide, kExit = layout::main_ids::kExit,
        kSaveProfile = layout::main_ids::kSaveProfile, kOpenProfile = layout::main_ids::kOpenProfile,
        kDefaults = layout::main_ids::kDefaults, kWriteKeys = layout::main_ids::kWriteKeys,
        kBacklight = layout::main_ids::kBacklight, kReadAll = layout::main_ids::kReadAll,
        kFirmware = layout::main_ids::kFirmware, kLeftFnLayer = layout::main_ids::kLeftFnLayer,
        kNoFnLayer = layout::main_ids::kNoFnLayer, kRightFnLayer = layout::main_ids::kRightFnLayer,
        kFirstKey = layout::main_ids::kFirstKey, kNoFnLabel = layout::main_ids::kNoFnLabel,
        kLeftFnLabel = layout::main_ids::kLeftFnLabel, kRightFnLabel = layout::main_ids::kRightFnLabel,
        kLanguageLabel = layout::main_ids::kLanguageLabel,
    };
    static constexpr int kInfoBoxId = layout::main_ids::kInfoBox;
    static constexpr int kTrayIconId = 128;
    static constexpr int kGuardTimer = 1;
    static constexpr int kGuardMilliseconds = 500;

    // The document's UiScale is computed here, before the window is sized.
    CMoraDlg(ConfigDocument& doc, skin::SkinImages images, QWidget* parent = nullptr);
    ~CMoraDlg() override;

    // The dialog's initialisation: opens the keyboard and reads its version (either failure
    // is told in a message box and answers false: the window must not be shown), then lays
    // out the window and resets the configuration.
    bool Initialise();
    // The steps of Initialise: opening the keyboard (with its messages), then the view and
    // the configuration, then watching for device changes. The screenshot mode runs only
    // the second.
    bool OpenKeyboard();
    void PrepareView();
    void StartWatchingDevices();
    // Initialise, then run modally until the window ends. The modal result.
    int Run();
    // A profile Run opens once the window is up, exactly as Open would (command line).
    void SetStartupProfile(const QString& path) { startupProfile_ = path; }

    // The info text as it stands after the last paint ("\r\n" line breaks).
    const std::wstring& InfoText() const { return infoText_; }
    // Recomputes the info text for the pointer position last seen, as a paint does.
    void UpdateInfoText();
    QPlainTextEdit* InfoBox() const { return infoBox_; }

    // Why the program ended: the keyboard was unplugged while it ran.
    bool EndedByUnplug() const { return endedByUnplug_; }
    // How often the keyboard was opened again after being pulled and plugged back.
    int Reopens() const { return reopens_; }
    // Hidden for the notification area (the modal run goes on).
    bool HiddenToTray() const { return hiddenToTray_; }

    void SetProgramIcon(const QIcon& icon);

    // Undo and redo of the configuration edits made in this window and the windows it opens.
    UndoHistory& History() { return *history_; }

    // Runs an item's action as a click on it would (LoadGuard included).
    void Click(int id);

    // The keys chosen with Ctrl+click, in the order chosen; the key settings window opened
    // from one of them applies its OK to all.
    const std::vector<int>& SelectedKeys() const { return selection_; }
    void ClearSelection();

    // Escape and the window manager's close go through Exit and its questions, so unwritten
    // key assignments are never dropped without asking.
    void reject() override;

    // Another program wrote written to the keyboard: the configuration becomes it as one undo
    // step named name (unwritten edits come back with Undo) and the window repaints.
    void FollowKeyboardWrite(const DocumentState& written, const Bilingual<const char*>& name);
    // Brings the window to the front, from the notification area too.
    void ShowFromElsewhere();

signals:
    // The keyboard was opened (at start, or again after it came back), or went away for good.
    void KeyboardOpened(int model);
    void KeyboardGone();
    // A profile was chosen in the notification icon's menu, to be written to the keyboard.
    void ProfileChosen(const QString& path);

protected:
    void OnItemClicked(const skin::SkinItem& item) override;
    void OnItemRightClicked(const skin::SkinItem& item, QPoint global) override;
    void OnWindowMessage(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) override;
    void BeforePaint() override;
    void PaintItemExtras(QPainter& canvas, const skin::SkinItem& item) override;
    bool AddPaintState(std::size_t& seed) const override;
    bool CanDragItem(const skin::SkinItem& item) const override;
    void OnItemDropped(const skin::SkinItem& dragged, const skin::SkinItem& target,
                       Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* e) override;
    int InitialFocusItem() const override;
    QString AccessibleName(const skin::SkinItem& item) const override;
    bool ItemAvailable(const skin::SkinItem& item) const override;
    void AfterPaint() override;
    void setVisible(bool visible) override;

private:
    void Act(const skin::SkinItem& item);
    void ToggleLanguage();
    void SelectLayer(int buttonId);
    void RunJob(int job, bool confirmSuccess);
    // A keymap that would lock a Fn layer away is named; true when the user writes anyway.
    bool ConfirmFnLockouts();
    // Reads the keyboard and lists where it differs from the configuration, which stays.
    void CompareWithKeyboard();
    // The press counters as a heatmap or a CSV file; when they were never read, the user
    // is offered to read them first.
    bool EnsurePressCountsRead();
    void ShowPressHeatmap();
    void ExportPressCounts();
    void OpenHelp();
    void HideToTray();
    void Exit();
    void SaveProfileAs();
    void OpenProfile();
    // Open's work once a file was chosen (or not): load, tell a failure, hold clicks off.
    void OpenProfileFrom(const std::optional<QString>& path);
    void OpenKeySettings(int keyIndex);
    bool IsSelected(int keyIndex) const;
    void ToggleSelected(int keyIndex);
    // Copies, swaps or clears the layer shown as the right-click menu's command asks.
    void EditLayer(int command);
    void OnTrayNotify(std::uintptr_t iconId, std::intptr_t mouseMessage);
    void OnDeviceChange(const DeviceChange& change);
    // The keyboard went away and came back within one burst of device events: close the dead
    // connection and open the keyboard again, keeping the configuration. False when that
    // failed or another model came back.
    bool ReopenKeyboard();
    void EndUnplugged();
    // Hides the window for the notification area without ending its modal run, and back.
    void HideKeepingModalRun();
    void ShowAfterHide();
    void RestoreFromTray();
    void EndProgram(int result);
    void Confirm(const QString& text);
    bool Ask(const Bilingual<const char*>& question);
    int CategoryOf(int keyIndex) const;
    const std::wstring* EnglishCaptionOfKey(int keyIndex) const;

    ConfigDocument& doc_;
    QString profileName_;  // file name of the profile last opened or saved, for the keymap
    QPlainTextEdit* infoBox_ = nullptr;
    std::wstring infoText_;
    std::unique_ptr<DeviceWatcher> watcher_;
    QIcon icon_;
    bool endedByUnplug_ = false;
    int reopens_ = 0;
    bool hidingToTray_ = false;
    bool hiddenToTray_ = false;
    std::vector<std::wstring> keyCaptions_;  // English caption per key index
    QString startupProfile_;
    std::unique_ptr<UndoHistory> history_;
    std::vector<int> selection_;
};

}  // namespace qv
