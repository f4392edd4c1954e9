#pragma once
// The firmware update window: the keyboard's version, the chosen file (its name must carry
// the model's prefix), and the download on a worker thread with a bar. While a download runs
// the window cannot be closed and asks the keyboard nothing else, so no other report ever
// interleaves with the firmware records and no download outlives the window.
#include <QString>
#include <memory>
#include <optional>

#include "core/jobs/JobCoreBackup.h"
#include "core/jobs/JobCoreFirmware.h"
#include "core/jobs/JobCoreReturn.h"
#include "core/layout/ItemIds.h"
#include "app/skin/SkinWindow.h"

class ConfigDocument;

namespace qv {

struct DeviceChange;

// How long after a download the window waits for the keyboard before it says it is not back.
inline constexpr int kReturnWaitMs = 60000;
inline constexpr int kReturnTimer = 1;

class CMoraDialogFirmwareUpdate : public skin::SkinWindow {
    Q_OBJECT
public:
    CMoraDialogFirmwareUpdate(ConfigDocument& doc, skin::SkinImages images, QWidget* parent = nullptr);
    ~CMoraDialogFirmwareUpdate() override;

    // Creates the window for the document's model and runs it modally; always cancel.
    static int Run(ConfigDocument& doc, QWidget* owner);

    // The dialog's initialisation: the text boxes and the first version read. Run and exec
    // call it; tests and screenshots that never exec call it themselves.
    void Initialise();
    int exec() override;
    void reject() override;
    void done(int result) override;

    bool Idle() const { return idle_; }
    // From Update until the worker's completion has been handled.
    bool Downloading() const { return downloading_; }
    int Percent() const { return percent_; }
    // The bar's width in design pixels: its full 290 x percent / 100.
    int BarWidth() const { return ControlRect(layout::firmware_ids::kBar).width() * percent_ / 100; }
    QString VersionText() const;
    QString FileText() const;
    QString FileTip() const;  // size, records and SHA-256 of the chosen file
    // A device change while the window is open: the keyboard leaving and coming back after
    // a download is how the window learns that it restarted (the main window hands it over).
    void OnDeviceChange(const DeviceChange& change);
    // After a download, until the keyboard is back (also after saying it is not back yet).
    bool WatchingForReturn() const { return watching_; }
    std::optional<jobs::ReturnOutcome> Outcome() const { return outcome_; }
    const jobs::BackupResult& Backup() const { return backup_; }
    // Shows a chosen file and a bar without a download (screenshots).
    void ShowForPreview(const QString& path, int percent);

protected:
    void OnItemClicked(const skin::SkinItem& item) override;
    void OnWindowMessage(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) override;
    void BeforePaint() override;
    void PaintOverlay(QPainter& canvas) override;

private:
    void ReadVersion();
    void OpenFile();
    void StartUpdate();
    void CloseWindow();
    void OnDownloadDone(int code);
    bool BackUpFirst();
    // Runs work on a worker while the window keeps painting; returns its result.
    template <typename Work>
    auto OffThread(Work work);
    void CheckReturn();
    void ShowOutcome(jobs::ReturnOutcome outcome);
    void OfferRestore();
    void Tell(const QString& title, const QString& text, bool warning);

    ConfigDocument& doc_;
    bool initialised_ = false;
    bool idle_ = true;
    bool downloading_ = false;
    bool busy_ = false;  // a backup, comparison or restore runs (OffThread)
    int percent_ = 0;
    QString fileName_;
    QString filePath_;
    jobs::FirmwareDownloader downloader_;
    jobs::BackupResult backup_;
    std::string versionBefore_;
    std::string promised_;
    std::unique_ptr<jobs::ReturnWatch> watch_;
    bool watching_ = false;
    std::optional<jobs::ReturnOutcome> outcome_;
};

}  // namespace qv
