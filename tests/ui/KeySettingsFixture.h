#pragma once
// The key settings window run the way the main window runs it, with the platform services
// scripting the modal runs: a test hands a script that works the window and its result.
#include <QDialog>
#include <functional>

#include "tests/ui/ProgramFixture.h"
#include "app/keysettings/KeyMapSettingsWindow.h"
#include "core/layout/ItemIds.h"
#include "app/keysettings/VirtualKeyWindow.h"
#include "hwi/KeyboardHook.h"

namespace qvtest {

namespace ks = qv::layout::ks_ids;

// Records the hook's installs; the keyboard grab is the platform's business.
class CountingHookPlatform : public hwi::KeyboardHookPlatform {
public:
    std::uintptr_t install(hwi::HookProc) override {
        ++installs;
        installed = true;
        return 7;
    }
    void uninstall(std::uintptr_t) override { installed = false; }
    int installs = 0;
    bool installed = false;
};

class KeySettingsTest : public ProgramTest {
protected:
    using Window = qv::CMoraDialogKeyMapSettings;
    using Script = std::function<void(Window&)>;
    using VirtualScript = std::function<int(qv::MoraDialogVirtual&)>;

    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(OpenMainWindow());
        hwi::SetKeyboardHookPlatform(&hook);
        platform.modalHandler = [this](QDialog* dialog) {
            if (auto* ks = qobject_cast<Window*>(dialog)) {
                if (script) script(*ks);
                return ks->result();
            }
            if (auto* vk = qobject_cast<qv::MoraDialogVirtual*>(dialog)) return virtualScript ? virtualScript(*vk) : 0;
            return int(QDialog::Rejected);
        };
    }
    void TearDown() override {
        UninstallHook();
        hwi::SetKeyboardHookPlatform(nullptr);
        ProgramTest::TearDown();
    }

    // Opens the window for a key and layer as a click in the main window would.
    int Open(int key, int layer, Script s) {
        doc.CurrentKey = key;
        doc.CurrentLayer = layer;
        script = std::move(s);
        return Window::Run(doc, window.get());
    }
    int Category(int key, int layer) const { return doc.Categories[static_cast<std::size_t>(SlotOf(key, layer))]; }
    int Hw(int key, int layer) const { return doc.AssignedHw[static_cast<std::size_t>(SlotOf(key, layer))]; }
    static QString CaptionOf(Window& w, int id, qv::Language language = qv::Language::English) {
        w.ComposeCanvas();  // the pages refresh their captions before painting
        const auto* item = w.ItemById(id);
        return item ? item->caption(language) : QString();
    }
    // A hook message as the hook posts it, handled as the window's queue would.
    static void PostKey(Window& w, int vk, bool released = false, bool extended = false) {
        hwi::PostWindowMessage(w.Handle(), hwi::WM_HOOK_KEY,
                               static_cast<std::uintptr_t>(vk) | (released ? 0x80000000u : 0u),
                               extended ? (1 << 24) : 0);
        QCoreApplication::processEvents();
    }

    CountingHookPlatform hook;
    Script script;
    VirtualScript virtualScript;
};

}  // namespace qvtest
