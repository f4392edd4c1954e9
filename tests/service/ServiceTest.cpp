// The program's bus service: qvctl through it says exactly what it says going to the keyboard
// itself; a script's write becomes an undo step of the window; the window's jobs and the
// bus's take turns; the program ending mid-request; a second start; the documented interface.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <map>
#include <set>

#include "core/jobs/KeyboardLock.h"
#include "core/jobs/ServiceNames.h"
#include "core/model/DocumentState.h"
#include "core/profile/Profile.h"
#include "tests/service/ServiceFixture.h"
#include "app/main/TrayMenu.h"
#include "app/main/UndoHistory.h"
#include "app/progress/ProgressWindow.h"
#include "cli/Interrupt.h"

namespace qvtest {
namespace {

using qv::CMoraDlg;

class ServiceTest_ : public ServiceTest {
protected:
    // A profile of the model's defaults with keys 2 and 3 swapped, and key 5 red.
    QString EditedProfile() {
        const QString path = File("edited.pro");
        const Ran made = Qvctl({"profile", "default"});
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray::fromStdString(made.out));
        out.close();
        EXPECT_EQ(Qvctl({"profile", "swap-keys", path, "2", "3"}).status, 0);
        return path;
    }
    // Lets go of the keyboard so qvctl --direct can open it, and takes it back.
    void Release() { doc.Device.__closeDev(); }
    void Hold() { ASSERT_TRUE(doc.Device.__createDev()); }
};

TEST_F(ServiceTest_, QvctlThroughTheProgramSaysWhatItSaysDirectly) {
    const QString profile = EditedProfile();
    const QString missing = File("missing.pro");
    // In order: the keyboard differs from the profile, then holds it.
    const std::vector<QStringList> commands = {
        {"detect"},           {"detect", "--json"},      {"diff", profile},
        {"diff", "--json", profile}, {"diff", missing},  {"write", "--verify", profile},
        {"diff", profile},    {"counters"},              {"counters", "--json"},
        {"write", missing},   {"read", "no-such-folder/x.pro"},
    };
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.join(' ').toStdString());
        const Ran through = Qvctl(command);
        Release();
        const Ran direct = Qvctl(QStringList{"--direct"} + command);
        Hold();
        EXPECT_EQ(through.status, direct.status);
        EXPECT_EQ(through.out, direct.out);
        EXPECT_EQ(through.err, direct.err);
    }

    // read: the same file either way.
    ASSERT_EQ(Qvctl({"read", File("through.pro")}).status, 0);
    Release();
    ASSERT_EQ(Qvctl({"--direct", "read", File("direct.pro")}).status, 0);
    Hold();
    QFile through(File("through.pro")), direct(File("direct.pro"));
    ASSERT_TRUE(through.open(QIODevice::ReadOnly) && direct.open(QIODevice::ReadOnly));
    EXPECT_EQ(through.readAll(), direct.readAll());
    // export --keyboard: the keymap of what the keyboard holds, read through the program.
    const Ran exported = Qvctl({"export", "--keyboard", File("keyboard.svg")});
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_GT(QFileInfo(File("keyboard.svg")).size(), 0);

    // --direct while the program holds the keyboard meets it occupied; flash is refused.
    EXPECT_NE(Qvctl({"--direct", "detect"}).err.find("Keyboard has be occupied!"), std::string::npos);
    const Ran flash = Qvctl({"flash", File("39QV(XRGB)BLe_V2.00.bin")});
    EXPECT_EQ(flash.status, 1);
    EXPECT_NE(flash.err.find("firmware window"), std::string::npos) << flash.err;
}

TEST_F(ServiceTest_, AScriptsWriteBecomesTheWindowsConfigurationAsOneUndoStep) {
    const QString profile = EditedProfile();
    // An unwritten edit in the window.
    SetSlot(10, NoneFN, ActionCategory::Single, 0x1E);
    doc.Modified = 1;
    const DocumentState edited = DocumentState::Capture(doc);

    ASSERT_EQ(Qvctl({"write", profile}).status, 0);
    ConfigDocument expected;
    BuildKeyTables(expected);
    expected.DeviceModel = 1;
    ASSERT_TRUE(LoadProfile(expected, profile.toStdString()));
    EXPECT_TRUE(DocumentState::Capture(doc).SameConfiguration(DocumentState::Capture(expected)));
    EXPECT_EQ(doc.Modified, 0);
    EXPECT_EQ(window->History().UndoText(qv::Language::English), QStringLiteral("Written by qvctl"));
    EXPECT_EQ(window->History().UndoText(qv::Language::Chinese), QStringLiteral("由 qvctl 写入"));
    // The key that moved is what the info text and the picture now show.
    EXPECT_EQ(doc.AssignedHw[SlotOf(2, NoneFN)], expected.AssignedHw[SlotOf(2, NoneFN)]);

    window->History().Undo();
    EXPECT_TRUE(DocumentState::Capture(doc).SameConfiguration(edited));
    EXPECT_EQ(doc.Modified, 1);
}

TEST_F(ServiceTest_, TheWindowsJobsAndTheBussTakeTurns) {
    {
        // A job of the window holds the keyboard: the script is told, nothing is written.
        jobs::KeyboardTurn windowJob(jobs::KeyboardUser::Window);
        ASSERT_TRUE(windowJob.held());
        const Ran refused = Qvctl({"read", File("refused.pro")});
        EXPECT_EQ(refused.status, 1);
        EXPECT_NE(refused.err.find("busy with a job in the program's window"), std::string::npos) << refused.err;
        EXPECT_FALSE(QFile::exists(File("refused.pro")));
    }
    {
        // A script's request holds it: the window's job does not start and the user is told.
        jobs::KeyboardTurn scriptJob(jobs::KeyboardUser::Script);
        Click(CMoraDlg::kReadAll);
        ASSERT_FALSE(platform.messages.empty());
        EXPECT_TRUE(platform.messages.back().text.contains(QStringLiteral("qvctl")));
    }
    // Free again: both work.
    EXPECT_EQ(Qvctl({"detect"}).status, 0);
    EXPECT_EQ(jobs::KeyboardLock::Instance().Holder(), std::nullopt);
}

TEST_F(ServiceTest_, TheProgramEndingMidRequestAnswersTheCallerAndWritesNothing) {
    qv::CMoraDialogProgress::Settings() = {std::chrono::milliseconds(3000), std::chrono::milliseconds(3000)};
    QProcess qvctl;
    qvctl.start(QStringLiteral(QVCTL_PATH), {"--virtual-keyboard=1", "read", File("never.pro")});
    ASSERT_TRUE(WaitFor([] { return jobs::KeyboardLock::Instance().Holder() == jobs::KeyboardUser::Script; }));
    service.reset();  // the program ends
    EXPECT_TRUE(doc.Device.IsConnected());  // the connection came home
    ASSERT_TRUE(qvctl.waitForFinished(10000));
    EXPECT_EQ(qvctl.exitCode(), 1);
    EXPECT_NE(qvctl.readAllStandardError().indexOf("ended"), -1);
    EXPECT_FALSE(QFile::exists(File("never.pro")));
    EXPECT_EQ(jobs::KeyboardLock::Instance().Holder(), std::nullopt);
}

// The bars a run drew on its terminal, by stage, in the order each reached 100%.
std::vector<std::string> FinishedBars(const std::string& terminal) {
    std::vector<std::string> finished;
    std::size_t start = 0;
    while (start < terminal.size()) {
        const std::size_t end = std::min(terminal.find_first_of("\r\n", start), terminal.size());
        const std::string piece = terminal.substr(start, end - start);
        if (piece.find("100%") != std::string::npos) {
            const std::string label = piece.substr(0, piece.find(" ["));
            const std::string trimmed = label.substr(0, label.find_last_not_of(' ') + 1);
            if (finished.empty() || finished.back() != trimmed) finished.push_back(trimmed);
        }
        start = end + 1;
    }
    return finished;
}

TEST_F(ServiceTest_, QvctlDrawsTheProgramsProgressOnItsTerminalAsItDrawsItsOwn) {
    const QString profile = EditedProfile();
    // On a terminal (script gives it one), the bars of the stages, either way.
    const auto onTerminal = [&](const QString& options) {
        const QString command = QStringLiteral("'%1' --virtual-keyboard=1 %2 write --verify '%3'")
                                    .arg(QStringLiteral(QVCTL_PATH), options, profile);
        return RunProcess(QStringLiteral("script"), {"-qec", command, "/dev/null"});
    };
    const Ran through = onTerminal(QString());
    Release();
    const Ran direct = onTerminal(QStringLiteral("--direct"));
    Hold();
    ASSERT_EQ(through.status, 0) << through.out;
    ASSERT_EQ(direct.status, 0) << direct.out;
    const std::vector<std::string> stages = {"Writing keys", "Writing colours", "Reading"};
    EXPECT_EQ(FinishedBars(through.out), stages) << through.out;
    EXPECT_EQ(FinishedBars(direct.out), stages) << direct.out;
}

TEST_F(ServiceTest_, CtrlCOrTheKeyboardGoingStopsTheRequestAndNothingIsWritten) {
    qv::CMoraDialogProgress::Settings() = {std::chrono::milliseconds(3000), std::chrono::milliseconds(3000)};
    const auto startRead = [&](QProcess& qvctl, const char* name) {
        qvctl.start(QStringLiteral(QVCTL_PATH), {"--virtual-keyboard=1", "read", File(name)});
        return WaitFor([] { return jobs::KeyboardLock::Instance().Holder() == jobs::KeyboardUser::Script; });
    };
    const auto finish = [&](QProcess& qvctl) {
        EXPECT_TRUE(WaitFor([&] { return qvctl.state() == QProcess::NotRunning; }, 10000));
        EXPECT_EQ(qvctl.exitCode(), 1);
        EXPECT_EQ(jobs::KeyboardLock::Instance().Holder(), std::nullopt);
        EXPECT_TRUE(doc.Device.IsConnected());  // the connection came home
        return qvctl.readAllStandardError().toStdString();
    };
    {
        // Ctrl-C (or a kill) asks the program to stop, and qvctl says what it says directly.
        QProcess qvctl;
        ASSERT_TRUE(startRead(qvctl, "interrupted.pro"));
        qvctl.terminate();
        EXPECT_NE(finish(qvctl).find(qvctl::kInterruptedMessage), std::string::npos);
        EXPECT_FALSE(QFile::exists(File("interrupted.pro")));
    }
    {
        QProcess qvctl;
        ASSERT_TRUE(startRead(qvctl, "unplugged.pro"));
        emit window->KeyboardGone();
        EXPECT_NE(finish(qvctl).find("the keyboard went away"), std::string::npos);
        EXPECT_FALSE(QFile::exists(File("unplugged.pro")));
    }
    // A stopped request leaves the keyboard usable: the next one and the window's jobs work.
    qv::CMoraDialogProgress::Settings() = {std::chrono::milliseconds(1), std::chrono::milliseconds(1)};
    const Ran after = Qvctl({"read", File("after.pro")});
    EXPECT_EQ(after.status, 0) << after.err;
    EXPECT_EQ(qv::CMoraDialogProgress::Run(doc, jobs::kJobReadLight, window.get()), QDialog::Accepted);
}

TEST_F(ServiceTest_, TheWindowsOwnWritesAreAnnouncedAsAChangedConfiguration) {
    struct Count { int n = 0; int count() const { return n; } } changed;
    QObject::connect(service.get(), &qv::KeyboardService::ConfigurationChanged, [&changed] { ++changed.n; });
    doc.LightColours[4] = {255, 0, 0};
    EXPECT_EQ(qv::CMoraDialogProgress::Run(doc, jobs::kJobWriteLight, window.get()), QDialog::Accepted);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(qv::CMoraDialogProgress::Run(doc, jobs::kJobReadLight, window.get()), QDialog::Accepted);
    EXPECT_EQ(changed.count(), 1);  // a read changes nothing
    Release();
    EXPECT_NE(qv::CMoraDialogProgress::Run(doc, jobs::kJobWriteLight, window.get()), QDialog::Accepted);
    Hold();
    EXPECT_EQ(changed.count(), 1);  // nor does a write that failed
}

TEST_F(ServiceTest_, AProfileOfTheProfilesFolderIsAppliedByNameFromQvctlAndFromTheTray) {
    qputenv("XDG_DATA_HOME", state.path().toLocal8Bit());
    const QString folder = File("org.qvconfig.Configurator/profiles");
    const Ran missing = Qvctl({"apply", "gaming"});  // the folder is made on first use
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("no profile gaming"), std::string::npos) << missing.err;
    ASSERT_TRUE(QDir(folder).exists());
    ASSERT_TRUE(QFile::copy(EditedProfile(), folder + QStringLiteral("/gaming.pro")));

    const Ran applied = Qvctl({"apply", "gaming"});
    EXPECT_EQ(applied.status, 0) << applied.err;
    EXPECT_EQ(Qvctl({"diff", folder + QStringLiteral("/gaming.pro")}).status, 0);
    EXPECT_EQ(doc.Modified, 0);

    // The tray's menu lists it; choosing it writes it over an unwritten edit and says so in a
    // notification.
    window->History().Clear();
    SetSlot(10, NoneFN, ActionCategory::Single, 0x1E);
    platform.menuAnswers = {qv::tray::kFirstProfileCommand};
    hwi::PostWindowMessage(window->Handle(), hwi::WM_TRAY_NOTIFY, CMoraDlg::kTrayIconId, qv::kTrayRightButtonUp);
    ASSERT_TRUE(WaitFor([&] { return !platform.trayMessages.empty(); }));
    ASSERT_FALSE(platform.menus.empty());
    EXPECT_EQ(platform.menus.back().front().caption, QStringLiteral("gaming"));
    EXPECT_FALSE(platform.trayMessages.back().failure) << platform.trayMessages.back().text.toStdString();
    EXPECT_TRUE(platform.trayMessages.back().text.contains(QStringLiteral("gaming")));
    EXPECT_TRUE(window->History().CanUndo());

    // "Open profiles folder" opens it with the desktop.
    platform.menuAnswers = {qv::tray::kOpenProfilesCommand};
    hwi::PostWindowMessage(window->Handle(), hwi::WM_TRAY_NOTIFY, CMoraDlg::kTrayIconId, qv::kTrayRightButtonUp);
    ASSERT_TRUE(WaitFor([&] { return !platform.openedDocuments.empty(); }));
    EXPECT_EQ(QDir(platform.openedDocuments.back()), QDir(folder));
}

TEST_F(ServiceTest_, AProfileOpenedLatelyIsListedInTheTrayAndWrittenFromThere) {
    const QString profile = EditedProfile();
    platform.recent = {File("gone.pro")};  // opened once, deleted since
    platform.fileAnswers.push_back(profile);
    Click(CMoraDlg::kOpenProfile);
    platform.fireTimer(CMoraDlg::kGuardTimer);
    EXPECT_EQ(platform.recent, (QStringList{QFileInfo(profile).absoluteFilePath(), File("gone.pro")}));
    EXPECT_EQ(Qvctl({"diff", profile}).status, 1);  // opened, not yet written

    platform.menuAnswers = {qv::tray::kFirstRecentCommand};
    hwi::PostWindowMessage(window->Handle(), hwi::WM_TRAY_NOTIFY, CMoraDlg::kTrayIconId, qv::kTrayRightButtonUp);
    ASSERT_TRUE(WaitFor([&] { return !platform.trayMessages.empty(); }));
    QStringList captions;
    for (const auto& entry : platform.menus.back()) captions << entry.caption;
    // The empty folder lists nothing; the gone file is left out; then the folder's entry, Show, Exit.
    EXPECT_EQ(captions.size(), 4);
    EXPECT_EQ(captions.front(), QStringLiteral("edited.pro"));
    EXPECT_FALSE(platform.trayMessages.back().failure) << platform.trayMessages.back().text.toStdString();
    EXPECT_EQ(Qvctl({"diff", profile}).status, 0);
}

TEST_F(ServiceTest_, ASecondStartShowsTheFirstsWindowAndEnds) {
    window->hide();
    ASSERT_FALSE(window->isVisible());
    const Ran second = RunProcess(QStringLiteral(QV_PROGRAM_PATH), {"--virtual-keyboard=1"});
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_TRUE(window->isVisible());
}

// The live interface is the one the XML file beside the service documents.
std::map<QString, QString> Members(const QByteArray& xml) {
    std::map<QString, QString> members;  // "method Detect" -> "out i, out s, ..."
    QXmlStreamReader reader(xml);
    bool ours = false;
    QString member;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement()) continue;
        const auto name = reader.name();
        const auto attributes = reader.attributes();
        if (name == QStringLiteral("interface")) {
            ours = attributes.value(QStringLiteral("name")) == QString::fromLatin1(service::kInterface);
        } else if (ours && (name == QStringLiteral("method") || name == QStringLiteral("signal") ||
                            name == QStringLiteral("property"))) {
            member = name.toString() + ' ' + attributes.value(QStringLiteral("name")).toString();
            members[member] = attributes.value(QStringLiteral("type")).toString();
        } else if (ours && name == QStringLiteral("arg")) {
            members[member] += attributes.value(QStringLiteral("direction")).toString() + ' ' +
                               attributes.value(QStringLiteral("name")).toString() + ' ' +
                               attributes.value(QStringLiteral("type")).toString() + ';';
        }
    }
    return members;
}

TEST_F(ServiceTest_, TheInterfaceIsTheDocumentedOne) {
    QDBusMessage introspect = QDBusMessage::createMethodCall(
        QString::fromLatin1(service::kServiceName), QString::fromLatin1(service::kObjectPath),
        QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"));
    QDBusPendingReply<QString> reply = QDBusConnection::sessionBus().asyncCall(introspect);
    ASSERT_TRUE(WaitFor([&] { return reply.isFinished(); }));
    ASSERT_TRUE(reply.isValid()) << reply.error().message().toStdString();

    QFile file(QString::fromLocal8Bit(qgetenv("QV_SOURCE_DIR")) + QStringLiteral("/app/service/org.qvconfig.Configurator.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto documented = Members(file.readAll());
    EXPECT_EQ(documented.size(), 14u);
    EXPECT_EQ(Members(reply.value().toUtf8()), documented);
}

}  // namespace
}  // namespace qvtest
