// The main window and its keyboard: opening it, the jobs that read and write it, the
// comparison and the press counters, following another program's write, and the keyboard
// going away and coming back.
#include "app/main/CMoraDlg.h"

#include <QApplication>
#include <optional>

#include "app/main/CompareList.h"
#include "app/main/PressCountsFile.h"
#include "app/main/PressHeatmapWindow.h"
#include "app/main/UndoHistory.h"
#include "app/platform/PlatformServices.h"
#include "app/progress/FirmwareWindow.h"
#include "app/progress/ProgressWindow.h"
#include "app/skin/ProgramNames.h"
#include "app/skin/QtText.h"
#include "core/jobs/Conversion.h"
#include "core/jobs/JobCore.h"
#include "core/model/ConfigDocument.h"
#include "core/model/DocumentState.h"
#include "core/model/FnLockout.h"
#include "core/model/PressCounts.h"

namespace qv {
namespace {

const char* kUdevHint =
    "To let your user open the keyboard, install the udev rule 70-39qv-keyboard.rules "
    "(see the README) and re-plug the keyboard.";

}  // namespace

bool CMoraDlg::OpenKeyboard() {
    if (!doc_.Device.__createDev()) {
        Platform().showMessage(nullptr, {ProgramName(), QStringLiteral("Keyboard is not connected!"),
                                         MessageButtons::Ok, MessageIcon::None});
        return false;
    }
    wchar_t version[64] = {};
    if (!doc_.Device.ReadKeyboardVersion(version)) {
        // Usually another program holds the device, or the user may not open its node.
        const DeviceOpenFailure& failure = doc_.Device.LastOpenFailure();
        QString text = QStringLiteral("Keyboard has be occupied!");
        if (failure.occupied) {
            // Another program holds the keyboard: say which, not how to set up permissions.
            text += QStringLiteral("\n\n%1 is %2.")
                        .arg(QString::fromStdString(failure.path), QString::fromStdString(failure.reason));
        } else if (!failure.reason.empty() || !failure.path.empty()) {
            text += QStringLiteral("\n\n");
            if (!failure.reason.empty()) text += QString::fromStdString(failure.reason);
            if (!failure.path.empty()) text += QStringLiteral(" (%1)").arg(QString::fromStdString(failure.path));
            text += QStringLiteral("\n") + QString::fromUtf8(kUdevHint);
        }
        Platform().showMessage(nullptr, {ProgramName(), text, MessageButtons::Ok, MessageIcon::None});
        return false;
    }
    emit KeyboardOpened(doc_.DeviceModel);
    return true;
}

void CMoraDlg::StartWatchingDevices() {
    watcher_ = Platform().createDeviceWatcher();
    watcher_->start([this](const DeviceChange& change) { OnDeviceChange(change); });
}

void CMoraDlg::RunJob(int job, bool confirmSuccess) {
    const int reopensBefore = reopens_;
    // A key the keyboard cannot carry refuses the write before anything is sent; the user
    // learns which key, on which layer, and what the limit is (Modified stays set). The table
    // checked is the one the job sends.
    std::optional<conversion::BuiltKeyTable> keys;
    if (job == jobs::kJobWriteKeys) {
        keys = conversion::BuildKeyTable(doc_);
        if (const auto& refusal = keys->refusal) {
            Platform().showMessage(this, {ModelTitle(doc_.DeviceModel),
                                          QString::fromStdWString(conversion::DescribeRefusal(doc_, *refusal, doc_.Language)),
                                          MessageButtons::Ok, MessageIcon::Warning});
            update();
            return;
        }
        if (!ConfirmFnLockouts()) return;
    }
    const int result = CMoraDialogProgress::Run(doc_, job, this, keys ? &*keys : nullptr);
    if (endedByUnplug_) return;
    if (reopens_ != reopensBefore) {
        // The keyboard was pulled out during the job and opened again: the job was cut short.
        Confirm(QStringLiteral("Failed!"));
    } else if (result == QDialog::Accepted) {
        if (job == jobs::kJobWriteKeys) doc_.Modified = 0;
        if (confirmSuccess) Confirm(QStringLiteral("OK!!"));
    } else if (result == CMoraDialogProgress::kJobFailed) {
        // The transfer failed: say so instead of staying silent (Modified stays set).
        Confirm(QStringLiteral("Failed!"));
    }
    update();
}

bool CMoraDlg::ConfirmFnLockouts() {
    const std::vector<FnLockout> lockouts = FindFnLockouts(doc_);
    if (lockouts.empty()) return true;
    QString text;
    for (const std::wstring& line : DescribeFnLockouts(doc_, lockouts, doc_.Language))
        text += QString::fromStdWString(line) + QStringLiteral("\n\n");
    text += QtText({"仍然写入键盘？", "Write to the keyboard anyway?"}, doc_.Language);
    return Platform().showMessage(this, {ModelTitle(doc_.DeviceModel), text, MessageButtons::YesNo,
                                         MessageIcon::Warning}) == MessageResult::Yes;
}

void CMoraDlg::CompareWithKeyboard() {
    // The read goes through the document like Read all, then the configuration is put back
    // as it was: comparing changes nothing, not even Modified.
    const DocumentState mine = DocumentState::Capture(doc_);
    const int result = CMoraDialogProgress::Run(doc_, jobs::kJobReadAll, this);
    const DocumentState held = DocumentState::Capture(doc_);
    mine.Restore(doc_);
    update();
    if (endedByUnplug_) return;
    if (result != QDialog::Accepted) {
        Confirm(QStringLiteral("Failed!"));
        return;
    }
    Platform().showMessage(this, {ModelTitle(doc_.DeviceModel), CompareListText(doc_, mine, held), MessageButtons::Ok,
                                  MessageIcon::None});
}

bool CMoraDlg::EnsurePressCountsRead() {
    if (PressCountsRead(doc_)) return true;
    // Nothing to show yet: offer the read the ReadCounter button does.
    if (!Ask({"尚未读取敲击次数，现在从键盘读取吗？", "The press counters have not been read yet. Read them from the keyboard now?"}))
        return false;
    RunJob(jobs::kJobReadCounters, false);
    return !endedByUnplug_ && PressCountsRead(doc_);
}

void CMoraDlg::ShowPressHeatmap() {
    if (EnsurePressCountsRead()) PressHeatmapWindow::Run(doc_, this);
}

void CMoraDlg::ExportPressCounts() {
    if (!EnsurePressCountsRead()) return;
    const auto path = Platform().saveFileName(this, FileKind::PressCounts);
    if (!path) return;
    QString error;
    if (!SavePressCountsFile(doc_, *path, &error))
        Platform().showMessage(this, {ModelTitle(doc_.DeviceModel),
                                      QtText({"敲击次数无法保存。", "The press counts could not be saved."}, doc_.Language) +
                                          QStringLiteral("\n\n") + error,
                                      MessageButtons::Ok, MessageIcon::Warning});
}

void CMoraDlg::FollowKeyboardWrite(const DocumentState& written, const Bilingual<const char*>& name) {
    const DocumentState before = DocumentState::Capture(doc_);
    written.Restore(doc_);
    doc_.Modified = 0;  // the keyboard holds it now
    history_->RecordSince(before, name);
    UpdateInfoText();
    update();
}

void CMoraDlg::OnDeviceChange(const DeviceChange& change) {
    if (endedByUnplug_) return;
    // The firmware window owns the keyboard while it is open: after a download the keyboard
    // restarts, and leaving is then expected, not the end of the program.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* firmware = qobject_cast<CMoraDialogFirmwareUpdate*>(widget);
        if (firmware && firmware->isVisible()) {
            firmware->OnDeviceChange(change);
            return;
        }
    }
    if (!doc_.Device.DetectDevice()) {
        EndUnplugged();
        return;
    }
    // Present again after our interface was removed (a quick unplug and replug): the connection
    // we hold is dead. Open the keyboard afresh rather than end and lose unwritten assignments;
    // another device going away leaves it alone.
    if (!change.mayHaveRemoved(doc_.Device.LastOpenFailure().path)) return;
    if (!ReopenKeyboard()) EndUnplugged();
    // What was undone or redone described the keyboard that went away.
    history_->Clear();
}

bool CMoraDlg::ReopenKeyboard() {
    // A job on the old connection fails anyway; its window stops and waits for its worker,
    // so nothing touches the device while it is reopened.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* progress = qobject_cast<CMoraDialogProgress*>(widget);
        if (progress && progress->isVisible()) progress->reject();
    }
    doc_.Device.__closeDev();
    wchar_t version[64] = {};
    if (doc_.Device.DetectDeviceType() != doc_.DeviceModel || !doc_.Device.__createDev() ||
        !doc_.Device.ReadKeyboardVersion(version))
        return false;
    ++reopens_;
    emit KeyboardOpened(doc_.DeviceModel);
    return true;
}

void CMoraDlg::EndUnplugged() {
    endedByUnplug_ = true;
    emit KeyboardGone();
    Platform().showMessage(isVisible() ? this : nullptr, {ProgramName(), QStringLiteral("Keyboard is not connected"),
                                                           MessageButtons::Ok, MessageIcon::None});
    EndProgram(QDialog::Rejected);
}

}  // namespace qv
