#include "app/screenshots/Screenshots.h"

#include <cstdio>

#include <QDir>
#include <QImage>

#include "app/CMoraApp.h"
#include "app/screenshots/ScreenshotFiles.h"
#include "app/screenshots/BacklightScreenshots.h"
#include "app/screenshots/FirmwareScreenshot.h"
#include "app/progress/ProgressWindow.h"
#include "app/keysettings/KeyMapSettingsWindow.h"
#include "app/screenshots/EditingScreenshots.h"
#include "app/screenshots/MenuScreenshots.h"
#include "app/keysettings/VirtualKeyWindow.h"
#include "app/screenshots/LibraryScreenshots.h"
#include "core/layout/Layouts.h"
#include "app/main/CMoraDlg.h"
#include "core/model/ConfigDocument.h"
#include "core/model/KeyCodes.h"
#include "app/skin/Artwork.h"
#include "hwi/Models.h"

namespace qv {
namespace {

// A configuration that shows every kind of key bar and a filled info text.
void FillDemoConfiguration(ConfigDocument& doc) {
    auto assign = [&doc](int key, ActionCategory kind, std::vector<std::wstring> steps) {
        const auto slot = static_cast<std::size_t>(SlotOf(key, NoneFN));
        doc.Categories[slot] = static_cast<int>(kind);
        doc.AssignedHw[slot] = 0;
        for (const auto& step : steps) doc.KeyActions[slot].AppendItem(step);
    };
    assign(31, ActionCategory::Combo, {L"LCTRL", L"C"});
    assign(32, ActionCategory::Macro, {L"H Down", L"<30 ms>", L"H UP", L"<30 ms>", L"I Down", L"<30 ms>", L"I UP"});
    assign(33, ActionCategory::Emulation, {L"O", L"K"});
    const auto media = static_cast<std::size_t>(SlotOf(2, NoneFN));
    doc.Categories[media] = static_cast<int>(ActionCategory::Multimedia);
    doc.AssignedHw[media] = 112;
    for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key)
        doc.PressCounts[static_cast<std::size_t>(key)] = (key * 37) % 101;
    doc.MostPressedKey = 30;
    doc.LeastPressedKey = 11;
}

// The key settings window on its single-key and choice pages (everyPage: the first model);
// the Function page, which differs by model, for every model. Each page shows a choice.
bool SaveKeySettings(ConfigDocument& doc, const QString& directory, const QString& language, bool everyPage) {
    skin::SkinImages images;
    if (!shots::LoadImages(layout::WindowId::KeySettings, doc.DeviceModel, &images)) return false;
    // A combination key whose combination the library does not hold yet.
    doc.CurrentKey = 31;
    doc.CurrentLayer = NoneFN;
    const auto slot = static_cast<std::size_t>(SlotOf(31, NoneFN));
    doc.Categories[slot] = static_cast<int>(ActionCategory::Combo);
    doc.KeyActions[slot].Clear();
    doc.KeyActions[slot].AppendItem(L"LCTRL");
    doc.KeyActions[slot].AppendItem(L"C");
    doc.ComboLibrary.Clear();
    doc.ComboLibrary.SizeOfView = 6;
    CMoraDialogKeyMapSettings window(doc, std::move(images));
    auto& work = window.Working();
    work.singleKey = 65;  // "A"
    work.choice[4] = 111;
    work.choice[5] = 130;
    work.choice[6] = 166;
    work.choice[7] = 77;
    bool ok = true;
    for (int page = 1; page <= layout::kKeySettingsPages; ++page) {
        // The library pages have pictures of their own, with lists filled.
        if (page == 2 || page == 3 || (!everyPage && page != 6)) continue;
        window.SwitchPage(page);
        ok &= shots::SaveWindow(window, layout::WindowId::KeySettings,
                         QDir(directory).filePath(QStringLiteral("keysettings-page%1-model%2-%3.png")
                                                      .arg(page)
                                                      .arg(doc.DeviceModel)
                                                      .arg(language)));
    }
    return ok;
}

bool SaveVirtualKeyboard(ConfigDocument& doc, const QString& directory, const QString& language) {
    skin::SkinImages images;
    if (!shots::LoadImages(layout::WindowId::VirtualKeyboard, doc.DeviceModel, &images)) return false;
    MoraDialogVirtual window(doc, MoraDialogVirtual::kCombination, std::move(images));
    for (int hw : {67, 55, 60}) window.ClickKey(hw);  // Ctrl + Shift + B
    return shots::SaveWindow(window, layout::WindowId::VirtualKeyboard,
                      QDir(directory).filePath(QStringLiteral("virtualkey-%1.png").arg(language)));
}

}  // namespace

int RenderScreenshots(const QString& directory) {
    if (!QDir().mkpath(directory)) {
        std::fprintf(stderr, "cannot create %s\n", directory.toLocal8Bit().constData());
        return 1;
    }
    ConfigDocument loader;
    CMoraApp app(loader);
    QString error;
    if (!app.LoadArtwork(QString::fromLatin1(CMoraApp::kArtworkLibrary), &error)) {
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return 1;
    }
    app.CreateBrushAndFonts();

    bool ok = true;
    for (const hwi::ModelInfo& info : hwi::kModels)
        for (const Language language : kLanguages) {
            const int model = info.value;
            const QString code = QString::fromUtf8(CodeOf(language));
            // Windows laid out alike on every model are shot once, with the first.
            const bool firstModel = &info == &hwi::kModels.front();
            ConfigDocument doc;
            doc.DeviceModel = model;
            BuildKeyTables(doc);
            doc.Language = language;
            const QString suffix = QStringLiteral("model%1-%2.png").arg(model).arg(code);

            skin::SkinImages images;
            if (!shots::LoadImages(layout::WindowId::Main, model, &images)) return 1;
            CMoraDlg main(doc, std::move(images));
            main.PrepareView();
            FillDemoConfiguration(doc);
            if (doc.Language == Language::English) main.Click(CMoraDlg::kLanguage);  // its checked look
            // The pointer on the macro key, so the info text shows its layers.
            if (const auto* key = main.ItemById(CMoraDlg::kFirstKey + 31)) {
                main.HitTest(QPoint((key->rect.left + key->rect.right) / 2, (key->rect.top + key->rect.bottom) / 2));
            }
            main.UpdateInfoText();
            ok &= shots::SaveWindow(main, layout::WindowId::Main, QDir(directory).filePath(QStringLiteral("main-") + suffix));

            skin::SkinImages progressImages;
            if (!shots::LoadImages(layout::WindowId::Progress, model, &progressImages)) return 1;
            CMoraDialogProgress progress(doc, 1, std::move(progressImages));
            progress.ShowProgressForPreview(60);
            ok &= shots::SaveWindow(progress, layout::WindowId::Progress,
                                    QDir(directory).filePath(QStringLiteral("progress-") + suffix));
            // The library pages look the same on every model.
            if (firstModel) ok &= RenderLibraryScreenshots(doc, directory, code + ".png");
            ok &= SaveKeySettings(doc, directory, code, firstModel);
            if (firstModel) ok &= SaveVirtualKeyboard(doc, directory, code);
            // The backlight windows (only models with a backlight have them; the first does) and
            // the firmware window, alike on every model.
            if (firstModel) ok &= RenderBacklightScreenshots(doc, directory, code + ".png");
            if (firstModel) ok &= RenderFirmwareScreenshot(doc, directory, code + ".png");
            // The heatmap and the comparison list: the keys are laid out alike on every model.
            if (firstModel) ok &= RenderMenuScreenshots(doc, directory, code + ".png");
            // A drag and a selection of keys: alike on every model.
            if (firstModel) ok &= RenderEditingScreenshots(doc, directory, code + ".png");
        }
    return ok ? 0 : 1;
}

}  // namespace qv
