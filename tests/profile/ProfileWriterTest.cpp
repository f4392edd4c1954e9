// The one-pass profile writer against the profile built in a MarkupDocument element by element
// (AddElement, SetAttribute, Enter, Leave): the same text and the same file bytes for documents
// with odd names, odd numbers, deep nesting and every model.

#include "core/profile/Profile.h"
#include "core/profile/ProfileWriter.h"

#include "core/model/ConfigDocument.h"
#include "core/profile/MarkupDocument.h"
#include "ElementBuild.h"
#include "TempFiles.h"
#include "hwi/Models.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The profile as the element-by-element build makes it.
std::wstring BuiltInMarkup(const ConfigDocument& doc) {
    // Builds a reference through the general markup builder, an independent path with its own
    // escaping and layout, for the one-pass writer to be compared against.
    qv::MarkupDocument xml;
    xml.SetText(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
    // The root name comes from the model table looked up by value; the "no model" and "unknown
    // model" cases go through here as well.
    const std::string_view root = hwi::ModelByValue(doc.DeviceModel).name;
    xml.AddElement(std::wstring(root.begin(), root.end()));
    // EnterElement makes the elements added after it children of the last one added, and
    // LeaveElement steps back out, so every Enter needs a matching Leave.
    xml.EnterElement();
    const std::pair<const wchar_t*, const ActionList*> libraries[] = {
        {L"PredefinedCombo", &doc.ComboLibrary}, {L"PredefinedMacro", &doc.MacroLibrary}, {L"PredefinedEmu", &doc.EmulationLibrary}};
    for (const auto& [section, library] : libraries) {
        xml.AddElement(section);
        xml.EnterElement();
        BuildListElements(xml, *library);
        xml.LeaveElement();
    }
    xml.AddElement(L"BackgroundLightSettings");
    xml.EnterElement();
    for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key) {
        const RgbColour& colour = doc.LightColours[static_cast<std::size_t>(key)];
        // An AREA has attributes only and no children, so the builder never enters it.
        xml.AddElement(L"AREA");
        xml.SetAttribute(L"ID", key);
        xml.SetAttribute(L"Red", colour[0]);
        xml.SetAttribute(L"Green", colour[1]);
        xml.SetAttribute(L"Blue", colour[2]);
    }
    xml.LeaveElement();
    xml.AddElement(L"CurrentSettings");
    xml.EnterElement();
    for (int key = kFirstKeyIndex; key <= kLastKeyIndex; ++key) {
        for (int layer = 0; layer < kLayerCount; ++layer) {
            const auto slot = static_cast<std::size_t>(SlotOf(key, layer));
            xml.AddElement(L"KEY");
            xml.SetAttribute(L"ID", key);
            xml.SetAttribute(L"Level", layer);
            xml.SetAttribute(L"Mode", doc.Categories[slot]);
            xml.SetAttribute(L"HWCode", doc.AssignedHw[slot]);
            // A KEY nests two levels, KEY then ComboKey, and so it is entered twice and left
            // twice.
            xml.EnterElement();
            xml.AddElement(L"ComboKey");
            xml.EnterElement();
            BuildListElements(xml, doc.KeyActions[slot]);
            xml.LeaveElement();
            xml.LeaveElement();
        }
    }
    xml.LeaveElement();
    return xml.Text();
}

// Builds a chain of depth lists, each holding one item whose child list is the next link;
// SizeOfView records the remaining depth, so Nested(3, n) gives 3, 2, 1.
ActionList Nested(int depth, const std::wstring& name) {
    ActionList list;
    list.SizeOfView = depth;
    list.AppendItem(name);
    if (depth > 1) *list.MutableChildAt(0) = Nested(depth - 1, name);
    return list;
}

// Applies the change after the reset, so each case differs from a model's reset state only where
// its lambda says.
std::unique_ptr<ConfigDocument> Document(int model, const std::function<void(ConfigDocument&)>& change) {
    auto doc = std::make_unique<ConfigDocument>();
    doc->DeviceModel = model;
    BuildKeyTables(*doc);
    doc->ResetToDefaults();
    change(*doc);
    return doc;
}

struct Case {
    const char* what;
    int model;
    std::function<void(ConfigDocument&)> change;
};

// The static vector is built once and reused by every call.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"defaults of model 1", 1, [](ConfigDocument&) {}},
        {"model 2", 2, [](ConfigDocument&) {}},
        {"model 3", 3, [](ConfigDocument&) {}},
        {"no model", 0, [](ConfigDocument&) {}},
        {"unknown model", 9, [](ConfigDocument&) {}},
        {"markup characters in names", 1,
         [](ConfigDocument& d) {
             d.ComboLibrary.AppendItem(L"Ctrl&Caps Exchange");
             d.ComboLibrary.AppendItem(L"<>|\"'&amp;&#65;");
             d.MacroLibrary.AppendItem(L"");
             d.KeyActions[5].AppendItem(L"<120 ms>");
         }},
        {"characters beyond ASCII", 2,
         [](ConfigDocument& d) {
             d.MacroLibrary.AppendItem(L"\u5b8f 1 \u00e9\u20ac");
             // One wchar_t holds a code point above U+FFFF.
             d.MacroLibrary.AppendItem(std::wstring(L"astral ") + static_cast<wchar_t>(0x1F600) + L" & <");
             // These are values that are not valid characters on their own: a lone surrogate, a
             // NUL, a value past the Unicode range and, below, wchar_t -1. The writer and the
             // builder must agree on how each is written.
             d.EmulationLibrary.AppendItem(std::wstring(L"lone ") + static_cast<wchar_t>(0xD800) + L" surrogate");
             d.EmulationLibrary.AppendItem(std::wstring(L"nul ") + L'\0' + L" and " + static_cast<wchar_t>(0x110000));
             d.KeyActions[200].AppendItem(std::wstring(1, static_cast<wchar_t>(-1)) + L"\u00ff\u0080\u07ff\u0800\uffff");
         }},
        {"nesting past the depth written", 1,
         [](ConfigDocument& d) {
             // The macro library is nested three levels past kMaxListDepth, while the key list
             // sits exactly at the limit.
             d.MacroLibrary = Nested(kMaxListDepth + 3, L"deep");
             d.KeyActions[3] = Nested(kMaxListDepth, L"just deep enough");
         }},
        {"odd numbers", 3,
         [](ConfigDocument& d) {
             // Out-of-range values that the loader would clamp; the writer and the builder must
             // still produce identical text for them.
             d.ComboLibrary.SizeOfView = -1;
             d.ComboLibrary.ViewStartAt = INT_MAX;
             d.ComboLibrary.CursorPos = INT_MIN;
             d.ComboLibrary.Cycles = 0;
             d.ComboLibrary.IsAutoInterval = true;
             d.ComboLibrary.Delay = -30;
             d.ComboLibrary.PlayMode = 7;
             d.LightColours[1] = {-5, 300, INT_MIN};
             d.Categories[4] = -8;
             d.AssignedHw[200] = INT_MAX;
         }},
    };
    return cases;
}

TEST(ProfileWriter, WritesWhatTheElementByElementBuildMakes) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        const auto doc = Document(c.model, c.change);
        const std::wstring reference = BuiltInMarkup(*doc);
        EXPECT_EQ(ProfileText(*doc), reference);

        TempFolder folder;
        qv::MarkupDocument writer;
        // WriteFileText encodes the reference text, and SaveProfile must produce the same bytes
        // from the document directly.
        ASSERT_TRUE(writer.WriteFileText(folder / "reference.pro", reference));
        ASSERT_TRUE(SaveProfile(*doc, folder / "saved.pro"));
        EXPECT_EQ(TempFolder::Read(folder / "saved.pro"), TempFolder::Read(folder / "reference.pro"));
    }
}

TEST(ProfileWriter, ChunksJoinToTheWholeFileAndARefusingSinkStopsTheWrite) {
    const auto doc = Document(1, [](ConfigDocument& d) {
        for (int i = 0; i < 40; ++i) d.MacroLibrary.AppendItem(L"step \u00e9 " + std::to_wstring(i));
    });
    std::string whole;
    // The sink receives UTF-8 pieces and returns true to ask for more; this call uses the default
    // piece size.
    ASSERT_TRUE(qv::WriteProfileUtf8(*doc, [&](std::string_view bytes) {
        whole += bytes;
        return true;
    }));
    std::string joined;
    int chunks = 0;
    ASSERT_TRUE(qv::WriteProfileUtf8(
        *doc,
        [&](std::string_view bytes) {
            joined += bytes;
            ++chunks;
            return true;
        },
        64));
    EXPECT_EQ(joined, whole);
    EXPECT_GT(chunks, 100);

    std::wstring wide;
    chunks = 0;
    ASSERT_TRUE(qv::WriteProfileWide(
        *doc,
        [&](std::wstring_view text) {
            wide += text;
            ++chunks;
            return true;
        },
        64));
    // The wide variant, joined, must equal ProfileText.
    EXPECT_EQ(wide, ProfileText(*doc));
    EXPECT_GT(chunks, 100);

    int calls = 0;
    EXPECT_FALSE(qv::WriteProfileUtf8(
        *doc,
        [&](std::string_view) {
            ++calls;
            return false;
        },
        64));
    // When the sink returns false, the writer stops after that single call and reports failure.
    EXPECT_EQ(calls, 1);
}

}  // namespace
