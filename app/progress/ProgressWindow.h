#pragma once
// The small modal window that runs one device job on a worker thread, shows its progress as
// a bar and closes with OK when the job succeeded. Cancel stops the transfer at the next
// report boundary and waits for the worker before the window closes, so no job outlives its
// window; a job whose transfer failed closes the window with kJobFailed, never with OK.
#include "core/jobs/JobCore.h"
#include "core/jobs/KeyboardLock.h"
#include "core/layout/ItemIds.h"
#include "app/skin/SkinWindow.h"

class ConfigDocument;

namespace qv {

class CMoraDialogProgress : public skin::SkinWindow {
    Q_OBJECT
public:
    // Modal results besides QDialog::Accepted (job done) and QDialog::Rejected (cancelled,
    // or not a job).
    static constexpr int kJobFailed = 2;

    CMoraDialogProgress(ConfigDocument& doc, int job, skin::SkinImages images, QWidget* parent = nullptr);
    ~CMoraDialogProgress() override;

    // Creates the window for the document's model, runs it through the platform services and
    // returns its result. Without the window's artwork the job does not run (kJobFailed).
    // keys: the key table the caller checked, sent by the key write (else built anew).
    static int Run(ConfigDocument& doc, int job, QWidget* owner, const conversion::BuiltKeyTable* keys = nullptr);

    // The pauses of the jobs; tests shorten them.
    static jobs::JobSettings& Settings();

    int Job() const { return job_; }
    int Percent() const { return percent_; }
    // The bar's width in design pixels: its full 230 x percent / 100.
    int BarWidth() const { return ControlRect(layout::progress_ids::kBar).width() * percent_ / 100; }

    // Shows a bar without running a job (screenshots).
    void ShowProgressForPreview(int percent) { percent_ = percent; update(); }

    int exec() override;
    void done(int result) override;

protected:
    void OnItemClicked(const skin::SkinItem& item) override;
    void OnWindowMessage(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) override;
    void PaintOverlay(QPainter& canvas) override;

private:
    void StopWorker();

    ConfigDocument& doc_;
    int job_;
    const conversion::BuiltKeyTable* keys_ = nullptr;
    int percent_ = 1;
    jobs::JobRunner runner_;
};

// Whether turn holds the keyboard; when a script's job has it, the user is told so in a
// message and the window's job does not start.
bool TakeKeyboardTurn(jobs::KeyboardTurn& turn, const ConfigDocument& doc, QWidget* owner);

}  // namespace qv
