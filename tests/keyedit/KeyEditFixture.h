#pragma once
// Shared by the editing tests: a document with the key tables, lists built from item
// texts, and a stream of key events with times, turned into hook steps the way the
// window's decoder does (delay from the previous message, capped; last code).
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/keyedit/HookStep.h"
#include "core/model/ActionList.h"
#include "core/model/ConfigDocument.h"
#include "core/model/KeyCodes.h"

namespace keyedit_test {

inline constexpr int kA = 65;
inline constexpr int kB = 66;
inline constexpr int kC = 67;
inline constexpr int kEnter = 13;
inline constexpr int kLeftShift = 160;
inline constexpr int kRightShift = 161;
inline constexpr int kUp = kReleaseFlag;  // added to a code for its release

struct Event {
    int code;
    long long atMs;  // time of the message
};

class Steps {
public:
    qv::keys::HookStep Next(const Event& e) {
        qv::keys::HookStep step;
        step.code = e.code;
        step.lastCode = lastCode_;
        step.elapsedMs = first_ ? 0 : static_cast<int>(std::min<long long>(e.atMs - lastMs_, 65535));
        first_ = false;
        lastMs_ = e.atMs;
        lastCode_ = e.code;
        return step;
    }

private:
    bool first_ = true;
    long long lastMs_ = 0;
    int lastCode_ = -1;
};

inline ActionList ListOf(std::initializer_list<const wchar_t*> names, int sizeOfView = 9) {
    ActionList list;
    list.SizeOfView = sizeOfView;
    for (const auto* name : names) list.AppendItem(name);
    return list;
}

// The list and content a library page works on (the window owns them in the program).
struct Lists {
    ActionList list;
    ActionList content;
};

inline std::vector<std::wstring> Items(const ActionList& list) { return list.Names(); }

class KeyTablesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(BuildKeyTables(doc)); }
    ConfigDocument doc;
};

}  // namespace keyedit_test
