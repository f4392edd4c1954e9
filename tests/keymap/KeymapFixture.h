#pragma once
// A configuration with every kind of key on every layer, a Qt application to measure text
// with, and the shapes a keymap test looks at.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <memory>
#include <string>
#include <vector>

#include "core/model/ConfigDocument.h"
#include "core/model/KeyCodes.h"
#include "core/model/Utf8Text.h"
#include "tests/support/TestApplication.h"

namespace qv::keymap::test {

inline QGuiApplication& App() { return qvtest::TestApplication<QGuiApplication>("test_keymap"); }

inline void SetSlot(ConfigDocument& doc, int key, int layer, ActionCategory kind, int hw,
                    const std::vector<std::wstring>& items = {}) {
    const auto slot = static_cast<std::size_t>(SlotOf(key, layer));
    doc.Categories[slot] = static_cast<int>(kind);
    doc.AssignedHw[slot] = hw;
    doc.KeyActions[slot].Clear();
    for (const auto& item : items) doc.KeyActions[slot].AppendItem(item);
}

// The first key code of a kind, and its name.
inline int FirstHwOf(ActionCategory kind) {
    for (int hw = 1; hw < 256; ++hw)
        if (CategoryOfHw(hw) == kind) return hw;
    return 0;
}

struct RichDocument {
    std::unique_ptr<ConfigDocument> doc;
    std::vector<std::string> meanings;  // every meaning set on some key, as the sheet says it (en-US)
};

// Keys 1..7 of each layer carry a combo, a macro from the library, a macro recorded on the
// key, an emulation, a media, a mouse and a function key.
inline RichDocument MakeRichDocument(int model = 1) {
    RichDocument rich{NewDefaultDocument(model), {}};
    ConfigDocument& doc = *rich.doc;
    ActionList content;
    for (const wchar_t* step : {L"F1 Down", L"<100 ms>", L"F1 UP"}) content.AppendItem(step);
    doc.MacroLibrary.AppendItem(L"Greeting");
    *doc.MacroLibrary.MutableChildAt(0) = content;
    for (int layer : {NoneFN, LeftFN, RightFN}) {
        SetSlot(doc, 1, layer, ActionCategory::Combo, 0, {L"LCTRL", L"C"});
        SetSlot(doc, 2, layer, ActionCategory::Macro, 0, content.Names());
        SetSlot(doc, 3, layer, ActionCategory::Macro, 0, {L"A Down", L"A UP", L"<30 ms>", L"B Down", L"B UP"});
        SetSlot(doc, 4, layer, ActionCategory::Emulation, 0, {L"H", L"I"});
        for (auto [key, kind] : {std::pair{5, ActionCategory::Multimedia}, {6, ActionCategory::Mouse},
                                 {7, ActionCategory::Function}})
            SetSlot(doc, key, layer, kind, FirstHwOf(kind));
    }
    rich.meanings = {"LCTRL + C", "Greeting", "Macro (4 steps)", "H | I"};
    for (auto kind : {ActionCategory::Multimedia, ActionCategory::Mouse, ActionCategory::Function})
        rich.meanings.push_back(ToUtf8(KeyNameOfHw(doc, FirstHwOf(kind))));
    return rich;
}

}  // namespace qv::keymap::test
