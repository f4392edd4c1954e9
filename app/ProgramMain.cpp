#include "app/ProgramMain.h"

#include <cstdio>

#include <QApplication>

#include "app/CMoraApp.h"
#include "app/Screenshots.h"
#include "app/model/ConfigDocument.h"
#include "app/platform/QtKeyboardHook.h"
#include "app/platform/QtPlatformServices.h"
#include "hwi/virtual/VirtualKeyboardOption.h"

namespace qv {

int ProgramMain(int argc, char** argv) {
    QString error;
    const auto options = ParseStartOptions(argc, argv, &error);
    if (!options) {
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return 2;
    }
    QApplication::setApplicationName(QStringLiteral("39QV(XRGB)Ble"));

    QtPlatformServices services;
    SetPlatform(&services);
    QtKeyboardHook hook;
    hwi::SetKeyboardHookPlatform(&hook);

    if (!options->screenshotDir.isEmpty()) {
        const int result = RenderScreenshots(options->screenshotDir);
        hwi::SetKeyboardHookPlatform(nullptr);
        SetPlatform(nullptr);
        return result;
    }

    std::shared_ptr<hwi::VirtualKeyboard> keyboard;
    if (options->virtualKeyboard) {
        const int model = *options->virtualKeyboard;
        keyboard = hwi::InstallVirtualKeyboard(model, hwi::DefaultVirtualMemoryPath(model));
        // The virtual keyboard's plugging raises the device change as a real one would.
        services.addDeviceChangeSource([weak = std::weak_ptr<hwi::VirtualKeyboard>(keyboard)](
                                           std::function<void()> notify) {
            if (auto vk = weak.lock()) vk->setDeviceChangeListener(std::move(notify));
        });
    }

    int result = 0;
    {
        CMoraApp app(TheDocument());
        result = app.InitInstance();
    }
    if (keyboard) keyboard->setDeviceChangeListener(nullptr);
    hwi::SetKeyboardHookPlatform(nullptr);
    SetPlatform(nullptr);
    return result;
}

}  // namespace qv
