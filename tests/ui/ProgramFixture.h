#pragma once
// A program without a person or a keyboard: scripted platform services, a virtual keyboard
// behind the HID seam, the real artwork library, a document of its own and short job pauses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include "app/CMoraApp.h"
#include "app/progress/ProgressWindow.h"
#include "app/main/CMoraDlg.h"
#include "core/model/ConfigDocument.h"
#include "tests/support/ScriptedPlatformServices.h"
#include "tests/support/TestApplication.h"
#include "app/skin/Artwork.h"
#include "hwi/virtual/VirtualKeyboard.h"

namespace qvtest {

inline QApplication& Application() { return TestApplication<QApplication>("test_ui"); }

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application();
        qv::SetPlatform(&platform);
        qv::CMoraDialogProgress::Settings() = {std::chrono::milliseconds(1), std::chrono::milliseconds(1)};
        UseKeyboard(1);
    }
    void TearDown() override {
        window.reset();
        qv::SetPlatform(nullptr);
        hwi::SetHidBackend(std::make_shared<hwi::VirtualKeyboard>(1));
    }

    void UseKeyboard(int model) {
        keyboard = std::make_shared<hwi::VirtualKeyboard>(model);
        hwi::SetHidBackend(keyboard);
    }

    // The start-up steps up to the main window, then its initialisation; false when it ended.
    bool OpenMainWindow() {
        doc.DeviceModel = doc.Device.DetectDeviceType();
        QString error;
        app = std::make_unique<qv::CMoraApp>(doc);
        if (!app->LoadArtwork(QString::fromLatin1(qv::CMoraApp::kArtworkLibrary), &error)) {
            ADD_FAILURE() << error.toStdString();
            return false;
        }
        app->CreateBrushAndFonts();
        BuildKeyTables(doc);
        qv::skin::SkinImages images;
        EXPECT_TRUE(qv::skin::Artwork::Instance().ImagesFor(qv::layout::WindowId::Main, doc.DeviceModel, &images,
                                                            &error));
        window = std::make_unique<qv::CMoraDlg>(doc, std::move(images));
        return window->Initialise();
    }

    QPoint CentreOf(int id) {
        const auto* item = window->ItemById(id);
        EXPECT_NE(item, nullptr) << "item " << id;
        if (!item) return {};
        return QPoint((item->rect.left + item->rect.right) / 2, (item->rect.top + item->rect.bottom) / 2);
    }
    void Click(int id) { window->Click(id); }
    void ClickKey(int keyIndex) { window->Click(qv::CMoraDlg::kFirstKey + keyIndex - 1); }

    // Gives a slot of the document an assignment, its list holding the items given.
    void SetSlot(int key, int layer, ActionCategory kind, int hw, std::vector<std::wstring> items = {}) {
        const auto slot = static_cast<std::size_t>(SlotOf(key, layer));
        doc.Categories[slot] = static_cast<int>(kind);
        doc.AssignedHw[slot] = hw;
        doc.KeyActions[slot].Clear();
        for (const auto& item : items) doc.KeyActions[slot].AppendItem(item);
    }

    std::vector<QString> MessageTexts() const {
        std::vector<QString> texts;
        for (const auto& m : platform.messages) texts.push_back(m.text);
        return texts;
    }

    qv::ScriptedPlatformServices platform;
    std::shared_ptr<hwi::VirtualKeyboard> keyboard;
    ConfigDocument doc;
    std::unique_ptr<qv::CMoraApp> app;
    std::unique_ptr<qv::CMoraDlg> window;
};

}  // namespace qvtest
