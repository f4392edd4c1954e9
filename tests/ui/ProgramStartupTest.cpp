// Start-up of the program: model detection, artwork, the main window run modally, and the
// clean ends with a message when there is no keyboard, a busy one, or no artwork.
#include <QDir>
#include <QTemporaryDir>

#include "app/main/ProfileCommands.h"
#include "core/model/KeyCodes.h"
#include "tests/ui/ProgramFixture.h"
#include "hwi/Models.h"

#include <unistd.h>

#include <filesystem>

namespace qvtest {
namespace {

// Each RunProgram call builds a fresh CMoraApp over the fixture's doc and platform, so document
// and device state carry from one call to the next within a test. The three fields below keep
// their values between calls and are written only when the main window opens, so a loop resets
// shownModel itself.
class StartupTest : public ProgramTest {
protected:
    // Runs InitInstance; the main window, if it opens, is looked at and closed at once.
    int RunProgram() {
        qv::CMoraApp program(doc);
        // The handler replaces any earlier one on the shared platform; answering Rejected closes
        // the main window at once, so InitInstance returns instead of waiting for a user.
        platform.modalHandler = [this](QDialog* dialog) {
            auto* main = qobject_cast<qv::CMoraDlg*>(dialog);
            if (main) {
                shownModel = main->Model();
                // A non-negative index means this model's window has the backlight command.
                hasBacklightButton = main->FindItemById(qv::CMoraDlg::kBacklight) >= 0;
                // Read while the window is up, so this is the language it opened in, not whatever
                // holds after it closes.
                languageAtStart = doc.Language;
            }
            return int(QDialog::Rejected);
        };
        return program.InitInstance();
    }
    int shownModel = -1;
    bool hasBacklightButton = false;
    std::optional<qv::Language> languageAtStart;
};

TEST_F(StartupTest, EachModelOpensItsMainWindowInChinese) {
    // Looping over hwi::kModels means every model listed there is covered.
    for (const hwi::ModelInfo& info : hwi::kModels) {
        const int model = info.value;
        SCOPED_TRACE(model);
        UseKeyboard(model);
        shownModel = -1;
        EXPECT_EQ(RunProgram(), 0);
        EXPECT_EQ(doc.DeviceModel, model);
        EXPECT_EQ(shownModel, model);
        EXPECT_EQ(languageAtStart, qv::Language::Chinese);
        // Only models with a backlight have its command.
        EXPECT_EQ(hasBacklightButton, (info.features & hwi::kModelBacklight) != 0);
        EXPECT_TRUE(platform.messages.empty());
        // Closes the device this run opened, so the next model starts with it closed.
        doc.Device.__closeDev();
    }
}

TEST_F(StartupTest, NoKeyboardEndsWithOneMessageAndNoWindow) {
    // With nothing to find, InitInstance still returns 0, a clean end; only missing artwork
    // returns 1 in these tests.
    keyboard->unplug();
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(doc.DeviceModel, 0);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Keyboard is not connected!");
    EXPECT_EQ(platform.messages[0].title, "39QV(XRGB)Ble");
    EXPECT_EQ(platform.messages[0].buttons, qv::MessageButtons::Ok);
    EXPECT_TRUE(platform.modalWindows.empty());
}

TEST_F(StartupTest, BusyKeyboardTellsTheReasonTheNodeAndTheUdevRule) {
    // The refusal reason must reach the message together with the interface path and the udev
    // advice.
    keyboard->refuseOpen("Permission denied");
    EXPECT_EQ(RunProgram(), 0);
    ASSERT_EQ(platform.messages.size(), 1u);
    const QString text = platform.messages[0].text;
    EXPECT_TRUE(text.startsWith("Keyboard has be occupied!")) << text.toStdString();
    EXPECT_TRUE(text.contains("Permission denied")) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromStdString(keyboard->protocolInterfacePath()))) << text.toStdString();
    EXPECT_TRUE(text.contains("udev")) << text.toStdString();
    EXPECT_TRUE(platform.modalWindows.empty());
}

TEST_F(StartupTest, KeyboardHeldByAnotherProgramNamesItAndGivesNoUdevAdvice) {
    // A folder named by this process's id keeps parallel test runs from sharing the memory file;
    // it is removed at the end.
    const auto memory = std::filesystem::temp_directory_path() /
                        ("startup-occupied-" + std::to_string(::getpid())) / "keyboard.mem";
    // Both virtual keyboards keep their memory in the same file, so what `other` holds is seen by
    // `keyboard` as in use; as both live in this process, the expected text names getpid().
    auto other = std::make_shared<hwi::VirtualKeyboard>(1);  // the program already running
    other->keepMemoryIn(memory);
    // `held` must live until the run below, keeping the interface taken while the program tries to
    // open it.
    const auto held = other->open(other->protocolInterfacePath());
    ASSERT_TRUE(held->openError().empty());
    keyboard->keepMemoryIn(memory);

    EXPECT_EQ(RunProgram(), 0);
    ASSERT_EQ(platform.messages.size(), 1u);
    const QString text = platform.messages[0].text;
    const QString expected = QStringLiteral("Keyboard has be occupied!\n\n%1 is in use by process %2")
                                 .arg(QString::fromStdString(keyboard->protocolInterfacePath()))
                                 .arg(::getpid());
    EXPECT_TRUE(text.startsWith(expected)) << text.toStdString();
    EXPECT_FALSE(text.contains("udev")) << text.toStdString();
    EXPECT_TRUE(platform.modalWindows.empty());
    // Neither an open nor a write may reach a keyboard that is already held.
    EXPECT_TRUE(keyboard->writtenReports().empty()) << "nothing reaches a keyboard another program holds";
    doc.Device.__closeDev();
    std::filesystem::remove_all(memory.parent_path());
}

TEST_F(StartupTest, MissingArtworkEndsWithAMessageBeforeAnyWindow) {
    qv::CMoraApp program(doc);
    // A library path that does not exist makes InitInstance stop with 1 before any window.
    program.SetArtworkLibrary("/nonexistent/lib39QV(XRGB)BleRES.so");
    EXPECT_EQ(program.InitInstance(), 1);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_FALSE(platform.messages[0].text.isEmpty());
    EXPECT_TRUE(platform.modalWindows.empty());
}

TEST_F(StartupTest, OptionsTakeTheVirtualKeyboardAndRefuseTheUnknown) {
    QString error;
    // Writable char arrays, as argv would be. The value 7 is one the parser refuses, and
    // "--frobnicate" is no option at all.
    char program[] = "app", vk[] = "--virtual-keyboard=3", bad[] = "--virtual-keyboard=7", odd[] = "--frobnicate";
    char* good[] = {program, vk};
    auto options = qv::ParseStartOptions(2, good, &error);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->virtualKeyboard, 3);
    char* wrongModel[] = {program, bad};
    EXPECT_FALSE(qv::ParseStartOptions(2, wrongModel, &error));
    char* unknown[] = {program, odd};
    EXPECT_FALSE(qv::ParseStartOptions(2, unknown, &error));
    // The error text names the option it refused.
    EXPECT_TRUE(error.contains("--frobnicate"));
}

TEST_F(StartupTest, OptionsTakeALanguageForOneRunAndAProfileToOpen) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::optional<qv::Language> language;
        QString profile;
    };
    // A relative profile path is expected made absolute against the current folder, e.g. "键盘.pro"
    // becomes here + "/键盘.pro"; "--" ends options, so "-odd.pro" is a profile.
    const QString here = QDir::current().absolutePath();
    const Case cases[] = {
        {{"--language=en-US"}, true, qv::Language::English, {}},
        {{"--language", "zh-CN"}, true, qv::Language::Chinese, {}},
        {{"--language=fr-FR"}, false, {}, {}},
        {{"--language"}, false, {}, {}},
        {{"/tmp/文档/配置.pro"}, true, {}, QStringLiteral("/tmp/文档/配置.pro")},
        {{"键盘.pro", "--language=en-US"}, true, qv::Language::English, here + QStringLiteral("/键盘.pro")},
        {{"--", "-odd.pro"}, true, {}, here + QStringLiteral("/-odd.pro")},
        {{"a.pro", "b.pro"}, false, {}, {}},
    };
    for (const Case& c : cases) {
        // storage owns the strings so the argv pointers stay valid through the call; "app" fills
        // argv[0].
        std::vector<std::string> storage{"app"};
        storage.insert(storage.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        for (auto& arg : storage) argv.push_back(arg.data());
        QString error;
        const auto options = qv::ParseStartOptions(static_cast<int>(argv.size()), argv.data(), &error);
        SCOPED_TRACE(storage.back());
        ASSERT_EQ(options.has_value(), c.ok) << error.toStdString();
        // A refused case checks only that it was refused.
        if (!options) continue;
        EXPECT_EQ(options->language, c.language);
        EXPECT_EQ(options->profile, c.profile);
    }
}

TEST_F(StartupTest, AProfileNamedAtStartOpensAsOpenWould) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("文档")));
    const QString good = dir.filePath(QStringLiteral("文档/配置.pro"));
    {
        // The profile is built apart from doc and saved to disk, so the start-up run must read it
        // from the file. Key 31 set to Emulation marks it from the defaults.
        ConfigDocument source;
        source.DeviceModel = 1;
        BuildKeyTables(source);
        source.ResetToDefaults();
        const auto slot = static_cast<std::size_t>(SlotOf(31, NoneFN));
        source.Categories[slot] = static_cast<int>(ActionCategory::Emulation);
        source.AssignedHw[slot] = 0;
        source.KeyActions[slot].AppendItem(L"A");
        QString error;
        ASSERT_TRUE(qv::SaveProfileFile(source, good, &error)) << error.toStdString();
    }
    // The second path is in the same folder but was never written.
    for (const QString& path : {good, dir.filePath(QStringLiteral("文档/没有.pro"))}) {
        SCOPED_TRACE(path.toStdString());
        const bool readable = path == good;
        // platform is shared by both runs, so messages from the first must not count for the
        // second.
        platform.messages.clear();
        qv::CMoraApp program(doc);
        program.SetStartupProfile(path);
        int category = -1, guard = -1;
        platform.modalHandler = [&](QDialog*) {
            // Without this, doc would still hold the defaults when read below.
            QCoreApplication::processEvents();  // the window is up: the profile opens now
            category = doc.Categories[static_cast<std::size_t>(SlotOf(31, NoneFN))];
            guard = doc.LoadGuard;
            return int(QDialog::Rejected);
        };
        EXPECT_EQ(program.InitInstance(), 0);
        EXPECT_EQ(category == int(ActionCategory::Emulation), readable);
        EXPECT_EQ(guard, 1);  // clicks held off, as after Open
        if (readable) {
            EXPECT_TRUE(platform.messages.empty());
        } else {
            ASSERT_EQ(platform.messages.size(), 1u);
            // An unreadable file ends in one message while the window still opens.
            EXPECT_TRUE(platform.messages[0].text.startsWith("无法读取配置文件"));
        }
        doc.Device.__closeDev();
    }
}

}  // namespace
}  // namespace qvtest
