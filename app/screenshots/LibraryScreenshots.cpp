/*
 * Fills the document's macro and emulation libraries and key 31 on layer 0 with sample content,
 * pictures the key settings window built from it, and composes a picture of the macro insert menu.
 * FillLibraries must run before each WindowPicture, because the window reads the document when it
 * is built. The second fill replaces the first, and the document keeps the last fill.
 */
#include "app/screenshots/LibraryScreenshots.h"

#include <QDir>
#include <QMenu>
#include <QPainter>

#include "app/screenshots/ScreenshotFiles.h"
#include "app/keysettings/KeyMapSettingsWindow.h"
#include "core/keyedit/MacroEditor.h"
#include "core/layout/Layouts.h"
#include "core/model/ConfigDocument.h"

namespace qv {
namespace {

// Items are appended in the order given; SizeOfView is 9 unless the caller passes another.
ActionList ListOf(std::initializer_list<const wchar_t*> items, int sizeOfView = 9) {
    ActionList list;
    list.SizeOfView = sizeOfView;
    for (const wchar_t* item : items) list.AppendItem(item);
    return list;
}

// Libraries as a user keeps them, and key A set to the macro or the emulation shown.
void FillLibraries(ConfigDocument& doc, ActionCategory shown) {
    // Default entry names come in the document's language, so the lists match the picture's
    // language.
    auto named = [&](keys::LibraryKind kind, int n) { return keys::DefaultEntryName(kind, doc.Language, n); };
    const std::wstring macro1 = named(keys::LibraryKind::Macro, 1), macro2 = named(keys::LibraryKind::Macro, 2);
    const std::wstring emulation1 = named(keys::LibraryKind::Emulation, 1);
    doc.MacroLibrary = ListOf({macro1.c_str(), macro2.c_str(), L"Copy & paste"});
    doc.EmulationLibrary = ListOf({emulation1.c_str(), L"Login"});
    const ActionList macro = ListOf({L"LSHIFT Down", L"<152 ms>", L"H Down", L"<96 ms>", L"H UP", L"<143 ms>",
                                     L"LSHIFT UP", L"<210 ms>", L"I Down", L"<88 ms>", L"I UP", L"<120 ms>",
                                     L"(Enter) Down", L"<101 ms>", L"(Enter) UP", L"<50 ms>"});
    ActionList emulation = ListOf({L"LCTRL", L"A", L"C", L"TAB", L"ENTER"});
    emulation.Delay = 40;
    // Rows are zero-based: the first macro entry gets a three-step macro, the second the recorded
    // one, and the second emulation entry the five-step emulation with delay 40.
    doc.MacroLibrary.SetChildAtRow(0, ListOf({L"A Down", L"<80 ms>", L"A UP"}));
    doc.MacroLibrary.SetChildAtRow(1, macro);
    doc.EmulationLibrary.SetChildAtRow(1, emulation);
    doc.CurrentKey = 31;
    doc.CurrentLayer = 0;
    // Category, hardware code 0 and the list chosen by `shown` all go to the one slot of key 31.
    const auto slot = static_cast<std::size_t>(SlotOf(31, 0));
    doc.Categories[slot] = static_cast<int>(shown);
    doc.AssignedHw[slot] = 0;
    doc.KeyActions[slot] = shown == ActionCategory::Macro ? macro : emulation;
}

QImage WindowPicture(ConfigDocument& doc) {
    skin::SkinImages images;
    if (!shots::LoadImages(layout::WindowId::KeySettings, doc.DeviceModel, &images)) return {};
    CMoraDialogKeyMapSettings window(doc, std::move(images));
    return shots::WindowPicture(window, layout::WindowId::KeySettings);
}

// The insert menu with its first submenu open beside it.
QImage MenuPicture(Language language) {
    QMenu menu;
    QMenu* first = nullptr;
    for (const keys::MacroMenuGroup& group : keys::MacroInsertMenu(language)) {
        // A group with no entries becomes a plain action rather than an empty submenu.
        if (group.entries.empty()) {
            menu.addAction(QString::fromStdWString(group.title));
            continue;
        }
        QMenu* sub = menu.addMenu(QString::fromStdWString(group.title));
        for (const keys::MacroMenuEntry& entry : group.entries) sub->addAction(QString::fromStdWString(entry.text));
        if (!first) first = sub;
    }
    // Polishing and sizing before grab give the menu its real size without showing it; the first
    // action is made active so it draws highlighted.
    menu.ensurePolished();
    menu.adjustSize();
    menu.setActiveAction(menu.actions().value(0));
    const QImage main = menu.grab().toImage();
    QImage sub;
    if (first) {
        first->ensurePolished();
        first->adjustSize();
        sub = first->grab().toImage();
    }
    // Side by side: a 200x300 menu and a 180x120 submenu make a 380x300 picture, transparent below
    // the submenu; with no submenu, sub is null with width 0.
    QImage picture(main.width() + sub.width(), std::max(main.height(), sub.height()), QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.drawImage(0, 0, main);
    painter.drawImage(main.width(), 0, sub);
    return picture;
}

}  // namespace

bool RenderLibraryScreenshots(ConfigDocument& doc, const QString& directory, const QString& suffix) {
    const QDir dir(directory);
    bool ok = true;
    FillLibraries(doc, ActionCategory::Macro);
    const QImage macro = WindowPicture(doc);
    // Each picture is still tried after one fails; a null window picture is never passed to Save.
    ok &= !macro.isNull() && shots::Save(macro, dir.filePath(QStringLiteral("keysettings-macro-") + suffix));
    FillLibraries(doc, ActionCategory::Emulation);
    const QImage emulation = WindowPicture(doc);
    ok &= !emulation.isNull() && shots::Save(emulation, dir.filePath(QStringLiteral("keysettings-emulation-") + suffix));
    ok &= shots::Save(MenuPicture(doc.Language), dir.filePath(QStringLiteral("macro-menu-") + suffix));
    return ok;
}

}  // namespace qv
