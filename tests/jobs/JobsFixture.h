#pragma once
// A configuration document connected to a fresh virtual keyboard, for the conversion and job
// tests. The keyboard is the process-wide HID backend while the fixture lives.
#include <gtest/gtest.h>

#include <memory>

#include "core/model/ConfigDocument.h"
#include "tests/support/FakeHid.h"
#include "hwi/virtual/VirtualKeyboard.h"

namespace jobs::test {

using hwi::test::RecordingWindow;

class VirtualKeyboardTest : public ::testing::Test {
protected:
    explicit VirtualKeyboardTest(int model = 1)
        : keyboard(std::make_shared<hwi::VirtualKeyboard>(model)), backend_(keyboard), doc(NewDefaultDocument(model)) {}

    void SetUp() override { ASSERT_TRUE(doc->Device.__createDev()); }

    std::shared_ptr<hwi::VirtualKeyboard> keyboard;

private:
    hwi::test::ScopedHidBackend backend_;

protected:
    std::unique_ptr<ConfigDocument> doc;
};

// A content list as the editors leave it.
inline ActionList MakeList(std::initializer_list<const wchar_t*> items, int rows = 9) {
    ActionList list;
    list.SizeOfView = rows;
    for (const wchar_t* item : items) list.SetNameOrAppend(kAppendRow, item);
    return list;
}

}  // namespace jobs::test
