#include "app/progress/FirmwareWindow.h"

#include <thread>
#include <utility>

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>

#include "app/progress/KeyboardWrites.h"
#include "core/jobs/BorrowedDocument.h"
#include "app/progress/ProgressWindow.h"
#include "app/skin/ProgramNames.h"
#include "app/skin/RunSkinned.h"
#include "core/model/Utf8Text.h"
#include "core/model/ConfigDocument.h"
#include "app/platform/PlatformServices.h"
#include "app/skin/QtText.h"
#include "hwi/Models.h"

namespace qv {
namespace ids = layout::firmware_ids;
namespace {

// Labels of commands that wait while a download runs.
constexpr layout::Rgb kWaitingCaption = 0x5A5A5A;

// The version and file boxes only show text: no caret, no typing, no menu.
void MakeDisplayOnly(QLineEdit* box) {
    if (!box) return;
    box->setReadOnly(true);
    box->setFrame(false);
    box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    box->setFocusPolicy(Qt::NoFocus);
    box->setContextMenuPolicy(Qt::NoContextMenu);
    skin::StyleTextField(box);
}

}  // namespace

template <typename Work>
auto CMoraDialogFirmwareUpdate::OffThread(Work work) {
    // A backup or restore reads and writes the whole keyboard, with its pauses: seconds in which
    // the windows still paint. It works on a document of its own that borrows the connection,
    // so the program's document (and its unwritten edits) is never touched meanwhile. Input
    // waits; closing waits too (reject checks busy_).
    busy_ = true;
    decltype(work(std::declval<ConfigDocument&>())) result{};
    {
        jobs::BorrowedDocument job(doc_);
        QEventLoop loop;
        std::thread worker([&] {
            result = work(job.doc());
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        worker.join();
    }
    busy_ = false;
    return result;
}

CMoraDialogFirmwareUpdate::CMoraDialogFirmwareUpdate(ConfigDocument& doc, skin::SkinImages images, QWidget* parent)
    : SkinWindow(layout::WindowId::Firmware, doc, std::move(images), parent), doc_(doc) {
    setObjectName("CMoraDialogFirmwareUpdate");
    setWindowTitle(ProgramName());
    MakeDisplayOnly(Edit(ids::kVersionBox));
    MakeDisplayOnly(Edit(ids::kFileBox));
    SetControlName(ids::kVersionBox, {QStringLiteral("键盘固件版本"), QStringLiteral("Keyboard firmware version")});
    SetControlName(ids::kFileBox, {QStringLiteral("固件文件"), QStringLiteral("Firmware file")});
    SetControlName(ids::kBar, {QStringLiteral("下载进度"), QStringLiteral("Download progress")});
}

CMoraDialogFirmwareUpdate::~CMoraDialogFirmwareUpdate() {
    Platform().killTimer(this, kReturnTimer);
    if (doc_.ProgressWindow == Handle()) doc_.ProgressWindow = 0;
}

int CMoraDialogFirmwareUpdate::Run(ConfigDocument& doc, QWidget* owner) {
    jobs::KeyboardTurn turn(jobs::KeyboardUser::Window);
    if (!TakeKeyboardTurn(turn, doc, owner)) return QDialog::Rejected;
    // The window ends as cancelled whatever happened in it.
    skin::RunSkinned(
        layout::WindowId::Firmware, doc, owner, QDialog::Rejected,
        [&](skin::SkinImages images) { return CMoraDialogFirmwareUpdate(doc, std::move(images), owner); },
        [](CMoraDialogFirmwareUpdate& window) { window.Initialise(); });
    return QDialog::Rejected;
}

void CMoraDialogFirmwareUpdate::Initialise() {
    if (initialised_) return;
    initialised_ = true;
    idle_ = true;
    percent_ = 0;
    doc_.ProgressWindow = Handle();
    ReadVersion();
}

int CMoraDialogFirmwareUpdate::exec() {
    Initialise();
    return QDialog::exec();
}

void CMoraDialogFirmwareUpdate::Tell(const QString& title, const QString& text, bool warning) {
    if (text.isEmpty()) return;
    Platform().showMessage(this, {title, text, MessageButtons::Ok, warning ? MessageIcon::Warning : MessageIcon::None});
}

QString CMoraDialogFirmwareUpdate::VersionText() const { return Edit(ids::kVersionBox)->text(); }
QString CMoraDialogFirmwareUpdate::FileText() const { return Edit(ids::kFileBox)->text(); }
QString CMoraDialogFirmwareUpdate::FileTip() const { return Edit(ids::kFileBox)->toolTip(); }

void CMoraDialogFirmwareUpdate::ShowForPreview(const QString& path, int percent) {
    Edit(ids::kFileBox)->setText(path);
    percent_ = percent;
    update();
}

void CMoraDialogFirmwareUpdate::OnItemClicked(const skin::SkinItem& item) {
    switch (item.id) {
    case ids::kGetVersion:
        // The version exchange would interleave with the firmware records: not meanwhile.
        if (!downloading_) ReadVersion();
        break;
    case ids::kOpen:
        // A new file now would let Update start a second download beside the running one.
        if (!downloading_) OpenFile();
        break;
    case ids::kUpdate: StartUpdate(); break;
    case ids::kClose:
    case ids::kCancel: reject(); break;
    default: break;
    }
}

void CMoraDialogFirmwareUpdate::ReadVersion() {
    wchar_t version[64] = {};
    if (doc_.Device.ReadKeyboardVersion(version)) {
        Edit(ids::kVersionBox)->setText(QString::fromWCharArray(version));
        return;
    }
    Tell(ProgramName(), QtText({"读取键盘版本失败", "Failed on reading keyboard version infomation"}, CurrentLanguage()), false);
}

void CMoraDialogFirmwareUpdate::OpenFile() {
    const auto chosen = Platform().openFileName(this, FileKind::Firmware);
    if (!chosen) return;
    const QString name = QFileInfo(*chosen).fileName();
    const hwi::ModelInfo& model = hwi::ModelByValue(doc_.DeviceModel);
    if (jobs::FirmwareFileNameMatches(name.toStdString(), doc_.DeviceModel)) {
        fileName_ = name;
        filePath_ = *chosen;
        Edit(ids::kFileBox)->setText(filePath_);
        // What the file is, to tell it from another of the same name: size, records, SHA-256.
        const jobs::FirmwareFileCheck checked = jobs::CheckFirmwareFile(QFile::encodeName(filePath_).toStdString());
        Edit(ids::kFileBox)->setToolTip(QString::fromStdString(jobs::FirmwareSummaryText(checked, doc_.Language)));
        idle_ = true;
        return;
    }
    const QString modelName = QString::fromUtf8(model.firmwareName.data(), static_cast<int>(model.firmwareName.size()));
    const QString text = QtText({"固件不匹配，请选择", "The firmware does not match,please select "}, CurrentLanguage()) + modelName;
    Tell(modelName, text, true);
}

void CMoraDialogFirmwareUpdate::StartUpdate() {
    const hwi::ModelInfo& model = hwi::ModelByValue(doc_.DeviceModel);
    if (fileName_.isEmpty() || !jobs::FirmwareFileNameMatches(fileName_.toStdString(), doc_.DeviceModel)) {
        Tell(QString::fromUtf8(model.firmwareName.data(), static_cast<int>(model.firmwareName.size())),
             QStringLiteral("The firmware does not match"), true);
        return;
    }
    if (!idle_ || downloading_) return;
    if (!BackUpFirst()) return;
    idle_ = false;
    doc_.FirmwarePath = filePath_.toStdWString();
    // A worker still being joined from the last download is done by now: its completion came.
    downloader_.join();
    if (!downloader_.start(doc_.Device, std::filesystem::path(QFile::encodeName(filePath_).toStdString()),
                           Handle()))
        return;
    downloading_ = true;
    percent_ = 1;
    update();
}

bool CMoraDialogFirmwareUpdate::BackUpFirst() {
    // The keyboard keeps the only copy of its keys; a download may reset them.
    wchar_t version[64] = {};
    versionBefore_ = doc_.Device.ReadKeyboardVersion(version) ? ToUtf8(version) : VersionText().toStdString();
    promised_ = jobs::PromisedVersion(fileName_.toStdString(), doc_.DeviceModel);
    outcome_.reset();
    watching_ = false;
    Platform().killTimer(this, kReturnTimer);
    const auto now = std::chrono::system_clock::now();
    const jobs::JobSettings settings = CMoraDialogProgress::Settings();
    backup_ = OffThread(
        [&](ConfigDocument& job) { return jobs::BackUpKeyboard(job, versionBefore_, jobs::BackupDirectory(), settings, now); });
    if (!backup_.ok) {
        const MessageResult answer = Platform().showMessage(
            this, {ProgramName(), QString::fromStdString(jobs::BackupFailedQuestion(backup_, doc_.Language)),
                   MessageButtons::YesNo, MessageIcon::Question});
        if (answer != MessageResult::Yes) return false;
    }
    watch_ = std::make_unique<jobs::ReturnWatch>(doc_.Device, doc_.DeviceModel);
    return true;
}

void CMoraDialogFirmwareUpdate::OnDeviceChange(const DeviceChange& change) {
    if (watch_ && change.removal()) watch_->noteLeft();
    if (watching_) CheckReturn();
}

void CMoraDialogFirmwareUpdate::CheckReturn() {
    if (!watch_ || !watching_ || !watch_->check()) return;
    watching_ = false;
    Platform().killTimer(this, kReturnTimer);
    Edit(ids::kVersionBox)->setText(QString::fromStdString(watch_->version()));
    ShowOutcome(jobs::JudgeReturn(watch_->version(), versionBefore_, promised_));
    if (backup_.ok) OfferRestore();
}

void CMoraDialogFirmwareUpdate::ShowOutcome(jobs::ReturnOutcome outcome) {
    outcome_ = outcome;
    const std::string text = jobs::ReturnText(outcome, versionBefore_, watch_ ? watch_->version() : std::string(),
                                              promised_, backup_.ok ? backup_.path : std::filesystem::path(),
                                              doc_.Language);
    Tell(ProgramName(), QString::fromStdString(text), outcome != jobs::ReturnOutcome::Updated);
}

void CMoraDialogFirmwareUpdate::OfferRestore() {
    const jobs::JobSettings settings = CMoraDialogProgress::Settings();
    const auto differences =
        OffThread([&](ConfigDocument& job) { return jobs::CountDifferencesFromBackup(job, backup_.keyboard, settings); });
    if (!differences || *differences == 0) return;
    const MessageResult answer = Platform().showMessage(
        this, {ProgramName(), QString::fromStdString(jobs::RestoreQuestion(*differences, backup_.path, doc_.Language)),
               MessageButtons::YesNo, MessageIcon::Question});
    if (answer != MessageResult::Yes) return;
    const jobs::RestoreResult restored =
        OffThread([&](ConfigDocument& job) { return jobs::RestoreBackup(job, backup_.keyboard, settings); });
    // Even a restore that failed halfway may have changed the keys.
    KeyboardWrites::Instance().Tell();
    Tell(ProgramName(), QString::fromStdString(jobs::RestoreResultText(restored, backup_.path, doc_.Language)), !restored.ok);
}

void CMoraDialogFirmwareUpdate::reject() {
    if (busy_) return;  // a backup or restore ends first; the keyboard must not be left halfway
    if (downloading_) {
        // A keyboard still present must receive the whole image: closing now could leave it
        // unusable. One that is gone fails the download at its next report anyway.
        if (doc_.Device.DetectDevice()) {
            Tell(ProgramName(),
                 QtText({"固件正在下载，请等待下载完成，期间请勿拔下键盘。",
                            "The firmware is being downloaded. Please wait until it has finished and keep "
                            "the keyboard connected."}, CurrentLanguage()),
                 true);
            return;
        }
        downloader_.cancel();
    }
    CloseWindow();
}

void CMoraDialogFirmwareUpdate::CloseWindow() {
    idle_ = true;
    percent_ = 0;
    done(QDialog::Rejected);
}

void CMoraDialogFirmwareUpdate::done(int result) {
    // However the window ends, its download ends first: cancelled at the next report when
    // still running (only when the keyboard is gone or the program ends), then waited for.
    if (downloading_) downloader_.cancel();
    downloader_.join();
    downloading_ = false;
    QDialog::done(result);
}

void CMoraDialogFirmwareUpdate::OnWindowMessage(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
    if (msg == hwi::WM_TRANSFER_PROGRESS) {
        const int value = static_cast<int>(std::min<std::uintptr_t>(wParam, 150));
        percent_ = value * 100 / 150;
        idle_ = false;
        update();
    } else if (msg == hwi::WM_JOB_DONE) {
        OnDownloadDone(static_cast<int>(wParam & 0xFF));
    } else {
        SkinWindow::OnWindowMessage(msg, wParam, lParam);
    }
}

void CMoraDialogFirmwareUpdate::OnDownloadDone(int code) {
    const jobs::FirmwareFileCheck result = downloader_.join();
    downloading_ = false;
    update();
    switch (code) {
    case jobs::kFirmwareDone:
        idle_ = true;
        Tell(ProgramName(),
             QtText({"固件下载完成。\r\n请勿插拔USB直至三个状态指示灯同时闪烁则固件更新完成，请拔下USB重新上电。",
                        "The Firmware is downloaded successfully.\r\nPlease keep the USB plug in until three "
                        "indicator lights flash simultaneously.\r\nThen firmware updated completely,pleased "
                        "unplug the USB and plug in."}, CurrentLanguage()),
             false);
        // No handshake ends a download: whether it took shows when the keyboard comes back.
        watching_ = true;
        Platform().setTimer(this, kReturnTimer, kReturnWaitMs, [this] {
            Platform().killTimer(this, kReturnTimer);
            if (watching_) ShowOutcome(jobs::ReturnOutcome::NotBack);
        });
        CheckReturn();
        break;
    case jobs::kFirmwareFailed: {
        idle_ = true;
        QString text = QtText({"固件下载失败!", "Firmware download failed."}, CurrentLanguage());
        if (backup_.ok)
            text += QStringLiteral("\r\n") + QString::fromStdString(jobs::BackupSavedText(backup_.path, doc_.Language));
        Tell(ProgramName(), text, false);
        break;
    }
    case jobs::kFirmwareUnreadable:
        Tell(ProgramName(), QtText({"打开固件文件失败", "Can't open firmware file"}, CurrentLanguage()), false);
        break;
    case jobs::kFirmwareNotAFile:
    case jobs::kFirmwareTooLarge: {
        // Nothing was opened or sent: Update stays ready for the same file once it is fixed.
        idle_ = true;
        const std::string text = jobs::FirmwareFileText(result, filePath_.toStdString(), doc_.Language);
        Tell(ProgramName(), QString::fromStdString(text), true);
        break;
    }
    case jobs::kFirmwareCorrupt: {
        idle_ = true;
        const QString lead =
            QtText({"固件文件有误，未发送任何数据：", "The firmware file is corrupt, nothing was sent: "}, CurrentLanguage());
        Tell(ProgramName(), lead + QString::fromStdString(jobs::FirmwareFaultText(result.check, doc_.Language)), true);
        break;
    }
    default: break;
    }
}

void CMoraDialogFirmwareUpdate::BeforePaint() {
    for (auto& item : Items())
        if (item.textOnly && (item.id == ids::kGetVersionLabel || item.id == ids::kOpenLabel))
            item.textColour = downloading_ ? kWaitingCaption : layout::kCaptionColour;
}

void CMoraDialogFirmwareUpdate::PaintOverlay(QPainter& canvas) { PaintBar(canvas, ids::kBar, percent_); }

}  // namespace qv
