// The windows as a screen reader sees them, through Qt's accessibility interfaces: the named
// items with their roles, states and actions, and names in the language shown. (Events reach
// only an active platform bridge: the Xvfb screen-reader check hears them.)
#include <QAccessible>
#include <QAccessibleWidget>
#include <QPlainTextEdit>

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/main/InfoText.h"
#include "app/backlight/BacklightSettingsWindow.h"
#include "app/backlight/MultiSelectWindow.h"
#include "app/progress/FirmwareWindow.h"
#include "app/progress/ProgressWindow.h"
#include "tests/ui/KeySettingsFixture.h"
#include "tests/ui/WindowTestHelpers.h"

namespace qvtest {
namespace {

using qv::CMoraDlg;

// Walks only the direct children in index order and skips any index whose child() comes back null,
// so callers never have to check entries for null.
std::vector<QAccessibleInterface*> Children(QAccessibleInterface* parent) {
    std::vector<QAccessibleInterface*> children;
    for (int i = 0; i < parent->childCount(); ++i)
        if (QAccessibleInterface* child = parent->child(i)) children.push_back(child);
    return children;
}

// Returns the first direct child whose Name matches exactly, or null. The search goes only one
// level deep, so it does not find rows nested inside a list.
QAccessibleInterface* Named(QAccessibleInterface* parent, const QString& name) {
    for (QAccessibleInterface* child : Children(parent))
        if (child->text(QAccessible::Name) == name) return child;
    return nullptr;
}

// Tallies the direct children by role. A role with no children is absent from the map, so at() on
// it throws rather than returning 0.
std::map<QAccessible::Role, int> RoleCounts(QAccessibleInterface* parent) {
    std::map<QAccessible::Role, int> counts;
    for (QAccessibleInterface* child : Children(parent)) ++counts[child->role()];
    return counts;
}

// Builds on the key settings fixture, which supplies window and doc. Each helper asks Qt again on
// every call, so it always reads the current tree.
class AccessibilityTest : public KeySettingsTest {
protected:
    // Returns the interface of the main window, queried fresh on each call.
    QAccessibleInterface* Main() { return QAccessible::queryAccessibleInterface(window.get()); }
    QAccessibleInterface* KeyIface(int keyIndex) {
        // Key items are numbered from kFirstKey, so keyIndex 1 is the item kFirstKey. A key button
        // is named as its caption followed by ", " and then what the key does. Matching that
        // prefix tells key 1 (caption "Esc") apart from captions that merely begin with the same
        // text. The helper returns null when no button matches.
        const QString caption = window->ItemById(CMoraDlg::kFirstKey + keyIndex - 1)->caption(doc.Language);
        for (QAccessibleInterface* child : Children(Main()))
            if (child->role() == QAccessible::PushButton && child->text(QAccessible::Name).startsWith(caption + ", "))
                return child;
        return nullptr;
    }
};

TEST_F(AccessibilityTest, MainWindowListsItsKeysButtonsLayersAndInfoBox) {
    QAccessibleInterface* main = Main();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->role(), QAccessible::Dialog);
    const auto roles = RoleCounts(main);
    // 66 push buttons are the keys, matching the count checked below, and 12 more are the window's
    // other buttons.
    EXPECT_EQ(roles.at(QAccessible::PushButton), 66 + 12);
    EXPECT_EQ(roles.at(QAccessible::RadioButton), 3);
    int keys = 0;
    for (const auto& item : window->Items()) {
        // Items below kFirstKey and text-only items are not key buttons, so they are left out of
        // the count.
        if (item.id < CMoraDlg::kFirstKey || item.textOnly) continue;
        // The expected name uses the NoneFN layer because that is the layer the main window opens
        // on.
        const QString expected = item.caption(doc.Language) + QStringLiteral(", ") +
                                 QString::fromStdWString(qv::mainwin::KeyOnLayerText(doc, item.keyIndex, NoneFN));
        // Adds 1 for each key whose full name is found among the direct children.
        keys += Named(main, expected) != nullptr;
    }
    EXPECT_EQ(keys, 66);
    QAccessibleInterface* info = Named(main, QStringLiteral("信息"));
    ASSERT_NE(info, nullptr);
    // The "信息" entry must be the info box widget itself, not some other object carrying the same
    // name.
    EXPECT_EQ(info->object(), static_cast<QObject*>(window->InfoBox()));
    // These are the Chinese names of the command buttons and of the no-FN layer radio, since the
    // fixture starts in Chinese.
    for (const char* name : {"保存配置", "打开配置", "写入按键", "帮助", "隐藏", "关闭", "无FN层"})
        EXPECT_NE(Named(main, QString::fromUtf8(name)), nullptr) << name;
}

TEST_F(AccessibilityTest, StatesAndNamesFollowTheWindow) {
    window->show();
    // The window is shown and pending events are handled first, so the focus and checked states
    // have settled before they are read.
    QCoreApplication::processEvents();
    QAccessibleInterface* noFn = Named(Main(), QStringLiteral("无FN层"));
    QAccessibleInterface* leftFn = Named(Main(), QStringLiteral("左FN层"));
    ASSERT_TRUE(noFn && leftFn);
    EXPECT_TRUE(noFn->state().checked);
    EXPECT_FALSE(leftFn->state().checked);
    // Key 1 is Esc, and it must hold focus on its own while key 2 must not.
    EXPECT_TRUE(KeyIface(1)->state().focused) << "the window opens on Esc";
    EXPECT_FALSE(KeyIface(2)->state().focused);

    // The press action is triggered just as a screen reader would trigger it. The layer change is
    // not seen at once, so the test waits on doc.CurrentLayer.
    leftFn->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(WaitUntil([&] { return doc.CurrentLayer == LeftFN; }));
    // The same interface objects, queried again, now show the new checked states without being
    // fetched afresh.
    EXPECT_TRUE(leftFn->state().checked);
    EXPECT_FALSE(noFn->state().checked);
    // A key's name tells what it does on the layer shown.
    SetSlot(4, LeftFN, ActionCategory::Macro, 0, {L"A Down", L"A UP"});
    // The name is read after the slot has changed, so it must reflect the macro just set on
    // LeftFN.
    const QString name = KeyIface(4)->text(QAccessible::Name);
    // Key index 4 has the caption "3", and after the comma comes the text for the LeftFN layer
    // that is now shown.
    EXPECT_EQ(name, QStringLiteral("3, ") + QString::fromStdWString(qv::mainwin::KeyOnLayerText(doc, 4, LeftFN)));
    // The name must contain the category name at index 3, in the language currently shown.
    EXPECT_TRUE(name.contains(QString::fromStdWString(doc.CategoryNames.in(doc.Language)[3]))) << name.toStdString();

    // While LoadGuard is nonzero the key reports itself disabled. Setting it back to 0 clears that
    // state, with no event needed in between.
    doc.LoadGuard = 1;
    EXPECT_TRUE(KeyIface(4)->state().disabled);
    doc.LoadGuard = 0;
    EXPECT_FALSE(KeyIface(4)->state().disabled);
}

TEST_F(AccessibilityTest, NamesFollowTheLanguageButton) {
    ASSERT_NE(Named(Main(), QStringLiteral("保存配置")), nullptr);
    const QString escChinese = KeyIface(1)->text(QAccessible::Name);
    // The fixture starts in Chinese, so a single click on the language item must switch to
    // English.
    Click(CMoraDlg::kLanguage);
    ASSERT_EQ(doc.Language, qv::Language::English);
    for (const char* name : {"Save", "Open", "WriteKeys", "Help", "Hide", "Close", "NoneFN", "Information"})
        EXPECT_NE(Named(Main(), QString::fromUtf8(name)), nullptr) << name;
    // After the switch the Chinese name is gone, so names are replaced rather than added
    // alongside.
    EXPECT_EQ(Named(Main(), QStringLiteral("保存配置")), nullptr);
    // Key names are rebuilt in the new language as well, not only the command buttons.
    EXPECT_NE(KeyIface(1)->text(QAccessible::Name), escChinese);
}

TEST_F(AccessibilityTest, PressingAKeyOpensItsKeySettingsWithSevenTabs) {
    std::vector<QString> tabs;
    QString ok;
    int openedFor = -1;
    // Runs against the key settings window once pressing a key opens it. It records which key the
    // window was opened for, the tab names in order, and the OK button's name.
    script = [&](Window& ks) {
        openedFor = ks.Document().CurrentKey;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&ks);
        int selected = 0;
        for (QAccessibleInterface* child : Children(iface))
            if (child->role() == QAccessible::PageTab) {
                tabs.push_back(child->text(QAccessible::Name));
                // Counts the tabs that report selected. Exactly one is allowed, the page the
                // window opened on.
                selected += child->state().selected;
            }
        EXPECT_EQ(selected, 1);
        // If no button named "确定" is found, ok stays empty and the final comparison fails.
        if (QAccessibleInterface* button = Named(iface, QStringLiteral("确定"))) ok = button->text(QAccessible::Name);
    };
    QAccessibleInterface* key = KeyIface(2);
    ASSERT_NE(key, nullptr);
    // This is an ASSERT because the next lines dereference the action interface.
    ASSERT_TRUE(key->actionInterface());
    EXPECT_TRUE(key->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    key->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // openedFor stays at -1 until the script runs, so this waits for the key settings window to
    // open.
    ASSERT_TRUE(WaitUntil([&] { return openedFor >= 0; }));
    // Pressing key 2 must open the settings for key 2 and no other key.
    EXPECT_EQ(openedFor, 2);
    // Seven page tabs in this exact order. The all-windows test below walks the same seven pages.
    const std::vector<QString> expected = {"单/组合键", "宏定义", "模拟击键", "多媒体", "鼠标", "操控键", "电源键"};
    EXPECT_EQ(tabs, expected);
    EXPECT_EQ(ok, QStringLiteral("确定"));
}

TEST_F(AccessibilityTest, FirmwareWindowNamesItsBoxesAndBar) {
    qv::skin::SkinImages images;
    QString error;
    ASSERT_TRUE(qv::skin::Artwork::Instance().ImagesFor(qv::layout::WindowId::Firmware, doc.DeviceModel, &images, &error));
    qv::CMoraDialogFirmwareUpdate firmware(doc, std::move(images));
    // The canvas is composed before the accessibility tree is read, as the all-windows test also
    // does.
    firmware.ComposeCanvas();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&firmware);
    QAccessibleInterface* version = Named(iface, QStringLiteral("键盘固件版本"));
    ASSERT_NE(version, nullptr);
    // The firmware version box is reported as editable text, while the file box is only checked by
    // name.
    EXPECT_EQ(version->role(), QAccessible::EditableText);
    QAccessibleInterface* bar = Named(iface, QStringLiteral("下载进度"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->role(), QAccessible::ProgressBar);
    ASSERT_NE(bar->valueInterface(), nullptr);
    // Before any download the bar reads 0 out of a maximum of 100.
    EXPECT_EQ(bar->valueInterface()->currentValue().toInt(), 0);
    EXPECT_EQ(bar->valueInterface()->maximumValue().toInt(), 100);
    EXPECT_NE(Named(iface, QStringLiteral("固件文件")), nullptr);
}

// Every window, in both languages: a name, and every item that acts named, with the press
// action (list rows inside their list). A window whose item a screen reader cannot name or
// press is a wall for its users.
TEST_F(AccessibilityTest, EveryWindowNamesAndActsOnEveryItemThatActs) {
    using Make = std::function<std::unique_ptr<qv::skin::SkinWindow>(qv::skin::SkinImages)>;
    // Each entry pairs a window id, which selects that window's skin images, with a factory that
    // builds the window from those images against the shared doc.
    const struct {
        qv::layout::WindowId id;
        Make make;
    } windows[] = {
        {qv::layout::WindowId::Main, [&](auto images) { return std::make_unique<CMoraDlg>(doc, std::move(images)); }},
        {qv::layout::WindowId::KeySettings,
         [&](auto images) { return std::make_unique<qv::CMoraDialogKeyMapSettings>(doc, std::move(images)); }},
        {qv::layout::WindowId::VirtualKeyboard,
         [&](auto images) {
             // The virtual keyboard window is opened in its kCombination mode.
             return std::make_unique<qv::MoraDialogVirtual>(doc, qv::MoraDialogVirtual::kCombination, std::move(images));
         }},
        {qv::layout::WindowId::Firmware,
         [&](auto images) { return std::make_unique<qv::CMoraDialogFirmwareUpdate>(doc, std::move(images)); }},
        {qv::layout::WindowId::Progress,
         [&](auto images) { return std::make_unique<qv::CMoraDialogProgress>(doc, jobs::kJobReadAll, std::move(images)); }},
        {qv::layout::WindowId::Backlight,
         [&](auto images) { return std::make_unique<qv::CMoraDialogBkLightSettings>(doc, std::move(images)); }},
        {qv::layout::WindowId::MultiKey,
         [&](auto images) { return std::make_unique<qv::CMoraDialogBkLightMultiSelect>(doc, std::move(images)); }},
    };
    // These roles count as items that act. Any other role, such as text or a progress bar, is not
    // required to have a name or a press action.
    const auto acts = [](QAccessible::Role role) {
        return role == QAccessible::PushButton || role == QAccessible::RadioButton || role == QAccessible::CheckBox ||
               role == QAccessible::PageTab || role == QAccessible::ListItem;
    };
    // doc.Language is set before each window is built, so every window is checked in every
    // language listed in kLanguages.
    for (const qv::Language language : qv::kLanguages) {
        doc.Language = language;
        for (const auto& w : windows) {
            // Tags any failure below with the numeric window id.
            SCOPED_TRACE(static_cast<int>(w.id));
            qv::skin::SkinImages images;
            QString error;
            ASSERT_TRUE(qv::skin::Artwork::Instance().ImagesFor(w.id, doc.DeviceModel, &images, &error)) << error.toStdString();
            const auto shown = w.make(std::move(images));
            // Only the key settings window has pages. For every other window the cast yields null
            // and the loop makes a single pass.
            auto* pages = dynamic_cast<qv::CMoraDialogKeyMapSettings*>(shown.get());
            for (int page = 1; page <= (pages ? 7 : 1); ++page) {
                if (pages) pages->SwitchPage(page);
                // The canvas is composed again after each page switch, before the tree is read.
                shown->ComposeCanvas();
                QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(shown.get());
                ASSERT_NE(iface, nullptr);
                EXPECT_FALSE(iface->text(QAccessible::Name).isEmpty());
                int acting = 0;
                // A depth-first walk on an explicit stack. Only List children are expanded, so
                // rows inside lists are checked while other containers are not opened up.
                std::vector<QAccessibleInterface*> todo = Children(iface);
                while (!todo.empty()) {
                    QAccessibleInterface* child = todo.back();
                    todo.pop_back();
                    if (child->role() == QAccessible::List)
                        for (QAccessibleInterface* row : Children(child)) todo.push_back(row);
                    // A List is expanded above but is not itself an acting role, so it is skipped
                    // here.
                    if (!acts(child->role())) continue;
                    ++acting;
                    EXPECT_FALSE(child->text(QAccessible::Name).isEmpty()) << "page " << page << ", role " << child->role();
                    // This is an ASSERT because the next line dereferences the action interface.
                    ASSERT_NE(child->actionInterface(), nullptr);
                    EXPECT_TRUE(child->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
                }
                // Each page must have at least one acting item, so a window that exposes nothing
                // cannot pass.
                EXPECT_GT(acting, 0) << "page " << page;
            }
        }
    }
}

}  // namespace
}  // namespace qvtest
