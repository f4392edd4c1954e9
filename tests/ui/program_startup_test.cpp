// Start-up of the program: model detection, artwork, the main window run modally, and the
// clean ends with a message when there is no keyboard, a busy one, or no artwork.
#include "ui/ProgramFixture.h"

namespace qvtest {
namespace {

// RunProgram builds a fresh CMoraApp over the shared doc; the handler notes what the main window
// shows and rejects it so InitInstance returns at once. The fields are only written when the main
// window opens.
class StartupTest : public ProgramTest {
protected:
    // Runs InitInstance; the main window, if it opens, is looked at and closed at once.
    int RunProgram() {
        qv::CMoraApp program(doc);
        platform.modalHandler = [this](QDialog* dialog) {
            auto* main = qobject_cast<qv::CMoraDlg*>(dialog);
            if (main) {
                shownModel = main->Model();
                hasBacklightButton = main->FindItemById(qv::CMoraDlg::kBacklight) >= 0;
                languageAtStart = doc.Language;
            }
            return int(QDialog::Rejected);
        };
        return program.InitInstance();
    }
    int shownModel = -1;
    bool hasBacklightButton = false;
    // Checked against a language code, "zh-CN".
    std::string languageAtStart;
};

TEST_F(StartupTest, EachModelOpensItsMainWindowInChinese) {
    // Only model 1 has a backlight button; models 2 and 3 are checked to lack it.
    for (int model : {1, 2, 3}) {
        SCOPED_TRACE(model);
        UseKeyboard(model);
        shownModel = -1;
        EXPECT_EQ(RunProgram(), 0);
        EXPECT_EQ(doc.DeviceModel, model);
        EXPECT_EQ(shownModel, model);
        EXPECT_EQ(languageAtStart, "zh-CN");
        // Models 2 and 3 have no backlight command.
        EXPECT_EQ(hasBacklightButton, model == 1);
        EXPECT_TRUE(platform.messages.empty());
        // Closes the device this run opened, so the next model starts with it closed.
        doc.Device.__closeDev();
    }
}

TEST_F(StartupTest, NoKeyboardEndsWithOneMessageAndNoWindow) {
    keyboard->unplug();
    // InitInstance returns 0 even here: a clean end with one message, no window.
    EXPECT_EQ(RunProgram(), 0);
    EXPECT_EQ(doc.DeviceModel, 0);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, "Keyboard is not connected!");
    EXPECT_EQ(platform.messages[0].title, "39QV(XRGB)Ble");
    EXPECT_EQ(platform.messages[0].buttons, qv::MessageButtons::Ok);
    EXPECT_TRUE(platform.modalWindows.empty());
}

TEST_F(StartupTest, BusyKeyboardTellsTheReasonTheNodeAndTheUdevRule) {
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

TEST_F(StartupTest, MissingArtworkEndsWithAMessageBeforeAnyWindow) {
    qv::CMoraApp program(doc);
    program.SetArtworkLibrary("/nonexistent/lib39QV(XRGB)BleRES.so");
    // The only case in this file where InitInstance returns 1.
    EXPECT_EQ(program.InitInstance(), 1);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_FALSE(platform.messages[0].text.isEmpty());
    EXPECT_TRUE(platform.modalWindows.empty());
}

TEST_F(StartupTest, OptionsTakeTheVirtualKeyboardAndRefuseTheUnknown) {
    QString error;
    // Writable char arrays as in argv; 7 is refused as a model, and an unknown option is refused
    // with its name in the error text.
    char program[] = "app", vk[] = "--virtual-keyboard=3", bad[] = "--virtual-keyboard=7", odd[] = "--frobnicate";
    char* good[] = {program, vk};
    auto options = qv::ParseStartOptions(2, good, &error);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->virtualKeyboard, 3);
    char* wrongModel[] = {program, bad};
    EXPECT_FALSE(qv::ParseStartOptions(2, wrongModel, &error));
    char* unknown[] = {program, odd};
    EXPECT_FALSE(qv::ParseStartOptions(2, unknown, &error));
    EXPECT_TRUE(error.contains("--frobnicate"));
}

}  // namespace
}  // namespace qvtest
