// What the program remembers between runs: the start language (first start per locale, the
// choice remembered on toggle, the command line for one run) and the file dialogs' folders.
// Every settings file here is a scratch file of the test, never the user's own.
#include <QApplication>
#include <QFileDialog>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include "app/platform/ProgramSettings.h"
#include "app/platform/QtPlatformServices.h"
#include "tests/ui/ProgramFixture.h"

namespace qvtest {
namespace {

using qv::FileKind;
using qv::ProgramSettings;

TEST(ProgramSettingsTest, TheLocaleChoosesTheFirstLanguage) {
    using qv::Language;
    const std::pair<const char*, Language> cases[] = {
        {"zh_CN.UTF-8", Language::Chinese}, {"zh_TW.UTF-8", Language::Chinese}, {"zh", Language::Chinese},
        {"en_US.UTF-8", Language::English}, {"de_DE.UTF-8", Language::English}, {"ja_JP", Language::English},
        {"", Language::Chinese},            {"C", Language::Chinese},           {"C.UTF-8", Language::Chinese},
        {"POSIX", Language::Chinese},
    };
    for (const auto& [locale, language] : cases) EXPECT_EQ(qv::LanguageOfLocale(locale), language) << locale;
}

TEST(ProgramSettingsTest, CommandLineThenRememberedThenLocale) {
    QTemporaryDir dir;
    const QString file = dir.filePath("settings.ini");
    {
        ProgramSettings settings(file);
        EXPECT_EQ(qv::StartLanguage(std::nullopt, settings, "de_DE.UTF-8"), qv::Language::English);  // first start
        EXPECT_EQ(qv::StartLanguage(std::nullopt, settings, "zh_CN.UTF-8"), qv::Language::Chinese);
        settings.setLanguage(qv::Language::English);
    }
    ProgramSettings later(file);  // the next run reads what the last one kept
    EXPECT_EQ(qv::StartLanguage(std::nullopt, later, "zh_CN.UTF-8"), qv::Language::English);
    EXPECT_EQ(qv::StartLanguage(qv::Language::Chinese, later, "de_DE"), qv::Language::Chinese);
    EXPECT_EQ(later.language(), qv::Language::English);  // the override is for one run only
    // Stored by its code, as earlier versions stored it.
    EXPECT_EQ(QSettings(file, QSettings::IniFormat).value("language").toString(), QString("en-US"));

    // A value the program never writes is ignored, not shown.
    QSettings(file, QSettings::IniFormat).setValue("language", "fr-FR");
    EXPECT_EQ(ProgramSettings(file).language(), std::nullopt);
    EXPECT_EQ(qv::StartLanguage(std::nullopt, ProgramSettings(file), "zh_TW"), qv::Language::Chinese);
}

TEST(ProgramSettingsTest, TheDesktopLocaleIsLcAllThenLcMessagesThenLang) {
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    QByteArray saved[3];
    for (int i = 0; i < 3; ++i) saved[i] = qgetenv(names[i]);
    struct Case {
        const char *all, *messages, *lang, *expected;
    };
    const Case cases[] = {
        {"", "", "de_DE.UTF-8", "de_DE.UTF-8"},
        {"", "zh_CN.UTF-8", "de_DE.UTF-8", "zh_CN.UTF-8"},
        {"en_GB.UTF-8", "zh_CN.UTF-8", "de_DE.UTF-8", "en_GB.UTF-8"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        qputenv("LC_ALL", c.all);
        qputenv("LC_MESSAGES", c.messages);
        qputenv("LANG", c.lang);
        EXPECT_EQ(qv::DesktopLocaleName(), QString(c.expected));
    }
    for (int i = 0; i < 3; ++i) saved[i].isNull() ? qunsetenv(names[i]) : qputenv(names[i], saved[i]);
}

class RememberedLanguageTest : public ProgramTest {};

TEST_F(RememberedLanguageTest, EachToggleIsRememberedForTheNextStart) {
    ASSERT_TRUE(OpenMainWindow());
    Click(qv::CMoraDlg::kLanguage);
    Click(qv::CMoraDlg::kLanguage);
    EXPECT_EQ(platform.rememberedLanguages, (std::vector<qv::Language>{qv::Language::English, qv::Language::Chinese}));

    // The program's services keep it in the settings file.
    QTemporaryDir dir;
    ProgramSettings settings(dir.filePath("settings.ini"));
    qv::QtPlatformServices services;
    services.rememberLanguage(qv::Language::English);  // no settings yet: nowhere, and no harm
    EXPECT_EQ(settings.language(), std::nullopt);
    services.useSettings(&settings);
    services.rememberLanguage(qv::Language::English);
    EXPECT_EQ(ProgramSettings(dir.filePath("settings.ini")).language(), qv::Language::English);
}

TEST_F(RememberedLanguageTest, TheMainWindowOpensInTheStartLanguage) {
    for (const qv::Language language : qv::kLanguages) {
        SCOPED_TRACE(qv::CodeOf(language));
        qv::CMoraApp program(doc);
        program.SetStartLanguage(language);
        std::optional<qv::Language> shown;
        bool englishButtonLit = false;
        platform.modalHandler = [&](QDialog* dialog) {
            if (auto* main = qobject_cast<qv::CMoraDlg*>(dialog)) {
                shown = doc.Language;
                englishButtonLit = main->ItemById(qv::CMoraDlg::kLanguage)->checked;
            }
            return int(QDialog::Rejected);
        };
        EXPECT_EQ(program.InitInstance(), 0);
        EXPECT_EQ(shown, language);
        EXPECT_EQ(englishButtonLit, language == qv::Language::English);
        doc.Device.__closeDev();
    }
}

// Answers the next file dialog with `path`, noting the folder it opened in.
void AnswerFileDialog(const QString& path, QString* openedIn) {
    QTimer::singleShot(0, [path, openedIn] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        *openedIn = dialog->directory().absolutePath();
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept");  // protected: as the Open button does
    });
}

TEST(ProgramSettingsTest, RecentProfilesAreNewestFirstOnceEachAndBounded) {
    QTemporaryDir dir;
    {
        ProgramSettings settings(dir.filePath("settings.ini"));
        for (int i = 0; i < 10; ++i) settings.addRecentProfile(QStringLiteral("/p/%1.pro").arg(i));
        settings.addRecentProfile(QStringLiteral("/p/5.pro"));  // opened again: moves to the front
    }
    const QStringList recent = ProgramSettings(dir.filePath("settings.ini")).recentProfiles();
    EXPECT_EQ(recent, (QStringList{"/p/5.pro", "/p/9.pro", "/p/8.pro", "/p/7.pro", "/p/6.pro", "/p/4.pro",
                                   "/p/3.pro", "/p/2.pro"}));
    // A longer list written into the file by hand is read to the same bound.
    QSettings raw(dir.filePath("settings.ini"), QSettings::IniFormat);
    raw.setValue("recent/profiles", QStringList(20, QStringLiteral("/p/x.pro")));
    raw.sync();
    EXPECT_EQ(ProgramSettings(dir.filePath("settings.ini")).recentProfiles().size(), qv::kRecentProfiles);
}

TEST(ProgramSettingsTest, FileDialogsOpenInTheFolderLastUsedForTheirKind) {
    Application();
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("profiles/旧") && QDir(dir.path()).mkpath("firmware"));
    const QString profiles = dir.filePath("profiles/旧"), firmware = dir.filePath("firmware");
    QFile existing(profiles + "/keys.pro");
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();

    ProgramSettings settings(dir.filePath("settings.ini"));
    qv::QtPlatformServices services;
    services.useSettings(&settings);
    QString openedIn;
    AnswerFileDialog(profiles + "/keys.pro", &openedIn);
    EXPECT_EQ(services.openFileName(nullptr, FileKind::Profile), profiles + "/keys.pro");
    EXPECT_EQ(settings.folder(FileKind::Profile), profiles);

    AnswerFileDialog(profiles + "/new.pro", &openedIn);
    EXPECT_EQ(services.saveFileName(nullptr, FileKind::Profile), profiles + "/new.pro");
    EXPECT_EQ(openedIn, profiles);

    // Firmware keeps its own folder; a remembered folder that is gone is not offered.
    EXPECT_TRUE(settings.folder(FileKind::Firmware).isEmpty());
    settings.setFolder(FileKind::Firmware, dir.filePath("gone"));
    AnswerFileDialog(firmware + "/x.bin", &openedIn);
    services.saveFileName(nullptr, FileKind::Firmware);
    EXPECT_NE(openedIn, dir.filePath("gone"));
    EXPECT_EQ(settings.folder(FileKind::Firmware), firmware);
}

}  // namespace
}  // namespace qvtest
