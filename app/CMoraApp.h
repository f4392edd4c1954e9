#pragma once
// The application object: its start-up routine is the whole life of the program. It detects
// the keyboard model, loads the artwork library and checks every image, creates the text
// field brush and the font table, builds the key tables, runs the main window modally and
// releases everything when that window ends.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QBrush>
#include <QFont>
#include <QIcon>
#include <QString>

#include "app/StartOptions.h"

class ConfigDocument;
class QObject;

namespace qv {

class CMoraDlg;

class CMoraApp {
public:
    static constexpr int kFontCount = 50;
    static constexpr const char* kArtworkLibrary = "39QV(XRGB)BleRES";

    explicit CMoraApp(ConfigDocument& doc);
    ~CMoraApp();
    CMoraApp(const CMoraApp&) = delete;
    CMoraApp& operator=(const CMoraApp&) = delete;

    // The whole life of the program; the process exit code: 0 after the main window ended
    // (also when no keyboard was found: the user was told), 1 when the artwork is missing.
    int InitInstance();

    // Start-up steps, also run one by one by tests and the screenshot mode.
    // Loads the artwork library (a bare name, or a path) and checks every image the windows
    // draw; false with the reason when something is missing.
    bool LoadArtwork(const QString& library, QString* error);
    void CreateBrushAndFonts();

    // The artwork library InitInstance loads (a bare name or a path).
    void SetArtworkLibrary(const QString& library) { artworkLibrary_ = library; }
    // The language the main window starts in; without one, the key tables' default.
    void SetStartLanguage(Language language) { startLanguage_ = language; }
    // A profile the main window opens once it is up, as Open would.
    void SetStartupProfile(const QString& path) { startupProfile_ = path; }
    // Made for the main window before it runs and ended just after it (the bus service).
    using WindowCompanion = std::function<std::unique_ptr<QObject>(CMoraDlg&)>;
    void SetWindowCompanion(WindowCompanion companion) { companion_ = std::move(companion); }

    const QFont& Font(int index) const;
    const QBrush& EditBrush() const { return editBrush_; }
    // Drawn just after the main window first painted; null until then.
    const QIcon& ProgramIcon() const { return icon_; }

private:
    ConfigDocument& doc_;
    QBrush editBrush_;
    std::array<QFont, kFontCount> fonts_;
    QIcon icon_;
    QString artworkLibrary_ = QString::fromLatin1(kArtworkLibrary);
    std::optional<Language> startLanguage_;
    QString startupProfile_;
    WindowCompanion companion_;
};

// The program icon, drawn in code: a keycap in the artwork's palette.
QIcon MakeProgramIcon();

}  // namespace qv
