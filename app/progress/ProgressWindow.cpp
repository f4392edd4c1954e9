/*
 * Runs one device job in a modal window. Run takes the keyboard turn, builds the skinned window
 * and gives it the caller's key table. exec then starts the worker with this window's handle and
 * enters the dialog loop. The worker reports through window messages: progress redraws the bar,
 * and completion closes the window with OK or kJobFailed. Every close goes through done, which
 * cancels an unfinished job and joins the worker.
 */
#include "app/progress/ProgressWindow.h"

#include <QPainter>

#include "app/progress/KeyboardWrites.h"
#include "app/skin/ProgramNames.h"
#include "app/skin/RunSkinned.h"
#include "core/layout/ItemIds.h"
#include "core/model/ConfigDocument.h"
#include "app/platform/PlatformServices.h"
#include "app/skin/QtText.h"
#include "core/jobs/KeyboardLock.h"

namespace qv {
namespace ids = layout::progress_ids;

// Shared by every progress window, so a test's shorter pauses apply to each job run after it
// changes them.
jobs::JobSettings& CMoraDialogProgress::Settings() {
    static jobs::JobSettings settings;
    return settings;
}

CMoraDialogProgress::CMoraDialogProgress(ConfigDocument& doc, int job, skin::SkinImages images,
                                         QWidget* parent)
    : SkinWindow(layout::WindowId::Progress, doc, std::move(images), parent),
      doc_(doc),
      job_(job) {
    setObjectName("CMoraDialogProgress");
    SetControlName(ids::kBar, {QStringLiteral("进度"), QStringLiteral("Progress")});
}

CMoraDialogProgress::~CMoraDialogProgress() { StopWorker(); }

// Only the turn's state decides. The warning uses the document's language, and false tells the
// caller not to start its job.
bool TakeKeyboardTurn(jobs::KeyboardTurn& turn, const ConfigDocument& doc, QWidget* owner) {
    if (turn.held()) return true;
    Platform().showMessage(owner, {ProgramName(),
                                   QtText({"键盘正忙于另一个程序（qvctl）的请求，请在它完成后再试。",
                                           "The keyboard is busy with a request from another program (qvctl); "
                                           "try again when it has finished."},
                                          doc.Language),
                                   MessageButtons::Ok, MessageIcon::Warning});
    return false;
}

int CMoraDialogProgress::Run(ConfigDocument& doc, int job, QWidget* owner, const conversion::BuiltKeyTable* keys) {
    // A script's job through the program has the keyboard: the two never interleave.
    jobs::KeyboardTurn turn(jobs::KeyboardUser::Window);
    if (!TakeKeyboardTurn(turn, doc, owner)) return QDialog::Rejected;
    const int result = skin::RunSkinned(
        layout::WindowId::Progress, doc, owner, kJobFailed,
        [&](skin::SkinImages images) { return CMoraDialogProgress(doc, job, std::move(images), owner); },
        [&](CMoraDialogProgress& window) { window.keys_ = keys; });
    // Only accepted key or light writes announce a change; reads, cancels and failures send
    // nothing.
    if (result == QDialog::Accepted && (job == jobs::kJobWriteKeys || job == jobs::kJobWriteLight))
        KeyboardWrites::Instance().Tell();
    return result;
}

int CMoraDialogProgress::exec() {
    // The bar restarts at 1 percent on each run, whatever a preview left in it.
    percent_ = 1;
    // A code that is not a job closes the window at once with cancel.
    if (!jobs::IsDeviceJob(job_)) return QDialog::Rejected;
    // The document holds this window's handle only while the job runs; both return paths below set
    // it back to 0.
    doc_.ProgressWindow = Handle();
    if (!runner_.start(job_, doc_, Handle(), Settings(), keys_)) {
        doc_.ProgressWindow = 0;
        return kJobFailed;
    }
    const int result = QDialog::exec();
    doc_.ProgressWindow = 0;
    return result;
}

void CMoraDialogProgress::done(int result) {
    // However the window closes (button, Escape, program end), the worker is stopped and
    // waited for first, so it never races the next job.
    if (result != QDialog::Accepted && runner_.running() && !runner_.finished()) runner_.cancel();
    StopWorker();
    QDialog::done(result);
}

void CMoraDialogProgress::StopWorker() {
    // Both done and the destructor come here; only a running worker is joined.
    if (runner_.running()) runner_.join();
}

void CMoraDialogProgress::OnItemClicked(const skin::SkinItem& item) {
    if (item.id == ids::kClose || item.id == ids::kCancel) {
        percent_ = 0;
        done(QDialog::Rejected);
    }
}

void CMoraDialogProgress::OnWindowMessage(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
    if (msg == hwi::WM_TRANSFER_PROGRESS) {
        // Only the low 16 bits carry the count. Key jobs reach 100 percent at 150 and the others
        // at 75, so a value of 75 gives 50 or 100.
        const int value = static_cast<int>(wParam & 0xFFFF);
        const bool keyJob = job_ == jobs::kJobWriteKeys || job_ == jobs::kJobReadAll;
        percent_ = keyJob ? value * 100 / 150 : value * 200 / 150;
        update();
    } else if (msg == hwi::WM_JOB_DONE) {
        // A nonzero lParam marks success; anything else closes with kJobFailed rather than cancel.
        done(lParam != 0 ? QDialog::Accepted : kJobFailed);
    }
}

void CMoraDialogProgress::PaintOverlay(QPainter& canvas) { PaintBar(canvas, ids::kBar, percent_); }

}  // namespace qv
