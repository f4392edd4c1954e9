#pragma once
// The seam between the key settings window and its pages. The window is thin: tabs, OK,
// Cancel, Default, Clear, the page switch, opening from the document and the hook messages.
// Everything a page does is a Page controller; a page may have more than one (page 1 has
// the single-key half and the combination half). Controllers are made in MakePages()
// (KeySettingsPages.cpp): a new page kind adds its items in core/layout and one line there.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/keyedit/HookDecoder.h"
#include "core/model/ActionList.h"

class ConfigDocument;
class QPoint;

namespace qv::skin {
class SkinWindow;
struct SkinItem;
}  // namespace qv::skin

namespace qv::keysettings {

// What the window keeps for one run, shared by its controllers. Only OK writes any of it to
// the document; the lists are working copies of the document's libraries.
struct WorkingSet {
    // Page 1.
    bool singleMode = true;
    int singleKey = -1;  // KeyCode, -1 none
    // Pages 4..7: the chosen HWCode, -1 none (index = page).
    std::array<int, 8> choice{-1, -1, -1, -1, -1, -1, -1, -1};
    // Libraries and the content at each library's cursor.
    ActionList comboList, comboContent;
    ActionList macroList, macroContent;
    ActionList emuList, emuContent;
    // The hook: the last decoded code and when it came (0: no event since the start).
    int lastHookCode = -1;
    std::int64_t lastHookTime = 0;  // steady clock, nanoseconds
    std::array<std::uint8_t, 256> keyDown{};
    // In-place editing of a list row (the row editor control).
    bool renameActive = false;
    bool delayEditActive = false;
    int menuRow = -1;
};

// What a controller needs of the window.
class PageHost {
public:
    virtual ~PageHost() = default;
    virtual skin::SkinWindow& Skin() = 0;
    virtual WorkingSet& Work() = 0;
    virtual void ShowPage(int page) = 0;
    // Stops whatever capture or recording runs (closing, page switch by Default/Clear).
    virtual void StopCapture() = 0;
};

class Page {
public:
    explicit Page(PageHost& host, int page) : host_(host), page_(page) {}
    virtual ~Page() = default;
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    int Number() const { return page_; }

    // Opening: the key's category is this controller's; take its state from the slot and
    // answer true (the window then shows this page). Libraries are already in Work().
    virtual bool Open(const ConfigDocument& /*doc*/, int /*category*/, int /*slot*/) { return false; }
    // The page was switched to: set scroll ranges, fill controls.
    virtual void Shown() {}
    // Before the items are painted: captions and checked flags from the working state.
    virtual void Refresh() {}
    // A click on an item of this page (page items and items of every page alike); true
    // when this controller acted on it.
    virtual bool Click(const skin::SkinItem& /*item*/) { return false; }
    // The second press of a double click (the window already acted on the first click).
    virtual bool DoubleClick(const skin::SkinItem& /*item*/) { return false; }
    // A right button release over an item (the macro page's insert menu).
    virtual bool RightClick(const skin::SkinItem& /*item*/, const QPoint& /*global*/) { return false; }

    // First of every click, before captures stop: an open row editor commits here. False
    // ends the click.
    virtual bool BeforeClick(int /*id*/) { return true; }

    // Capture and recording. Capturing(): a capture or recording of this controller runs.
    virtual bool Capturing() const { return false; }
    // A click arrived while Capturing(): stop as the page's rules say. True when the click
    // goes on to its action afterwards.
    virtual bool StopForClick(int /*id*/) { return true; }
    // Stop without a click (window closing, Default, Clear): release the hook, keep results.
    virtual void Stop() {}
    // A decoded hook message while Capturing().
    virtual void HookKeyEvent(const HookKey& /*key*/) {}

    // OK with this page showing: store the choice for the slot (category already NotSet).
    virtual void Apply(ConfigDocument& /*doc*/, int /*slot*/) {}
    // "Default" with factory value v: answer true when this controller takes v (it then
    // sets its state; the window shows its page).
    virtual bool TakeDefault(int /*hw*/) { return false; }

protected:
    PageHost& host_;
    int page_;
};

// The page "Default" shows a factory value on, 0 for none (199 and above, but 204).
int PageOfFactoryValue(int hw);

// Every controller of the window, in the order clicks are offered to them.
std::vector<std::unique_ptr<Page>> MakePages(PageHost& host);

}  // namespace qv::keysettings
