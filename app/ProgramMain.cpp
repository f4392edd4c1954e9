/*
 * Parses the command line, sets up the Qt platform services and keyboard hook for the whole
 * process, and then does one of three things: renders screenshots and ends, hands over to an
 * instance that is already running, or runs the application. Before running the application it can
 * install a virtual keyboard, and it installs a click grabber when the QV_GRAB_DIR environment
 * variable is set. It also gives the application a companion that offers a keyboard service on the
 * session bus while the main window lives. The screenshot path and the normal end both set the
 * hook and platform back to null.
 */
#include "app/ProgramMain.h"

#include <cstdio>
#include <memory>

#include <QApplication>
#include <QDBusConnection>

#include "app/CMoraApp.h"
#include "app/main/CMoraDlg.h"
#include "app/service/KeyboardService.h"
#include "app/service/SingleInstance.h"
#include "app/screenshots/ClickGrabber.h"
#include "app/screenshots/Screenshots.h"
#include "core/model/ConfigDocument.h"
#include "app/platform/ProgramSettings.h"
#include "app/platform/QtKeyboardHook.h"
#include "app/platform/QtPlatformServices.h"
#include "app/platform/VirtualKeyboardSource.h"
#include "core/jobs/FactoryState.h"
#include "hwi/virtual/VirtualKeyboardOption.h"

namespace qv {

int ProgramMain(int argc, char** argv) {
    QString error;
    const auto options = ParseStartOptions(argc, argv, &error);
    if (!options) {
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        // Exit status 2 marks a bad command line. InitInstance uses 1 for missing artwork and 0
        // for a normal end.
        return 2;
    }
    QApplication::setApplicationName(QStringLiteral("39QV(XRGB)Ble"));

    // services and hook live in this function's frame, and SetPlatform and SetKeyboardHookPlatform
    // keep their addresses, so both are set to null before those paths return.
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

    // The program is already running: its window comes forward and this start ends here.
    if (ShowRunningInstance()) return 0;

    std::shared_ptr<hwi::VirtualKeyboard> keyboard;
    // The option's model also chooses where the simulated memory is kept, so each model keeps its
    // own state.
    if (options->virtualKeyboard) {
        const int model = *options->virtualKeyboard;
        keyboard = hwi::InstallVirtualKeyboard(model, hwi::DefaultVirtualMemoryPath(model));
        // A first run meets a keyboard as it leaves the factory, not an empty one.
        if (keyboard->isFresh()) jobs::SeedFactoryState(*keyboard, model);
        // The virtual keyboard's plugging raises the device change as a real one would.
        services.addDeviceChangeSource(VirtualKeyboardDeviceSource(keyboard));
    }

    std::unique_ptr<ClickGrabber> grabber;
    // Only a non-empty value counts. The grabber sees every event of the application through the
    // application-wide filter, and the unique_ptr keeps it alive until the function returns.
    if (const QByteArray grabDir = qgetenv("QV_GRAB_DIR"); !grabDir.isEmpty()) {
        grabber = std::make_unique<ClickGrabber>(QString::fromLocal8Bit(grabDir));
        qApp->installEventFilter(grabber.get());
    }

    ProgramSettings settings;
    // The settings object is lent to services only while the application runs, and it is taken
    // back before it goes out of scope.
    services.useSettings(&settings);
    int result = 0;
    {
        CMoraApp app(TheDocument());
        app.SetStartLanguage(StartLanguage(options->language, settings, DesktopLocaleName()));
        app.SetStartupProfile(options->profile);
        // 0 when no virtual keyboard was asked for.
        const int virtualModel = options->virtualKeyboard.value_or(0);
        app.SetWindowCompanion([virtualModel](CMoraDlg& window) -> std::unique_ptr<QObject> {
            // Without a session bus, or when registration fails, the companion is null and the
            // window runs without the service. A failure is only reported on stderr.
            if (!SessionBusAvailable()) return nullptr;
            auto service = std::make_unique<KeyboardService>(TheDocument(), &window, virtualModel);
            QString why;
            if (!service->Register(QDBusConnection::sessionBus(), &why)) {
                std::fprintf(stderr, "no service for other programs on the session bus: %s\n", why.toLocal8Bit().constData());
                return nullptr;
            }
            return service;
        });
        result = app.InitInstance();
    }
    services.useSettings(nullptr);
    // Clears the keyboard's device change listener before services, which was given a source built
    // on this keyboard, goes out of scope.
    if (keyboard) keyboard->setDeviceChangeListener(nullptr);
    hwi::SetKeyboardHookPlatform(nullptr);
    SetPlatform(nullptr);
    return result;
}

}  // namespace qv
