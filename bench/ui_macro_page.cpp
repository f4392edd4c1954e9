// The Macro page of the key settings window: recording 1,600 key events through the hook
// procedure and the window's messages, against the same messages reaching a window that
// records nothing; and painting the page with a full recorded macro (799 items) against the
// same page with one item (the rows shown come from the list's view).
#include "WindowBenchMain.h"
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>

#include "app/CMoraApp.h"
#include "app/keysettings/KeyMapSettingsWindow.h"
#include "core/layout/ItemIds.h"
#include "core/model/ConfigDocument.h"
#include "tests/support/ScriptedPlatformServices.h"
#include "app/skin/Artwork.h"
#include "hwi/KeyboardHook.h"

namespace {

// A document whose key A holds a macro of `items` items, recorded delays between keys.
std::unique_ptr<ConfigDocument> MacroDocument(int items) {
    auto doc = std::make_unique<ConfigDocument>();
    BuildKeyTables(*doc);
    doc->DeviceModel = 1;
    doc->Language = qv::Language::English;
    doc->ResetToDefaults();
    ActionList macro;
    macro.SizeOfView = 9;
    const wchar_t* keys[] = {L"A", L"S", L"D", L"F", L"LSHIFT", L"(Enter)"};
    for (int i = 0; i < items; ++i) {
        const int event = i / 2;
        if (i % 2 == 1)
            macro.SetNameOrAppend(kAppendRow, MakeDelayItem(40 + i % 97));
        else
            macro.SetNameOrAppend(kAppendRow, std::wstring(keys[event / 2 % 6]) + (event % 2 ? L" UP" : L" Down"));
    }
    doc->CurrentKey = 31;
    doc->CurrentLayer = 0;
    const auto slot = static_cast<std::size_t>(SlotOf(31, 0));
    doc->Categories[slot] = static_cast<int>(ActionCategory::Macro);
    doc->KeyActions[slot] = macro;
    return doc;
}

qv::skin::SkinImages Images() {
    qv::skin::SkinImages images;
    QString error;
    qv::skin::Artwork::Instance().ImagesFor(qv::layout::WindowId::KeySettings, 1, &images, &error, 1);
    return images;
}

// 1,600 events as the desktop sends them: presses and releases over a few keys, Shift held
// around every fourth key, with key repeats.
void Feed1600Events() {
    const std::uint32_t keys[] = {0x41, 0x53, 0x44, 0x46, 0x0D, 0x31};
    int sent = 0;
    auto send = [&sent](std::uint32_t vk, bool release) {
        const hwi::KeyEventRecord record{vk, 0, 0, 0};
        KeyBoardProc(0, release ? 257 : 256, &record);
        ++sent;
    };
    for (int i = 0; sent < 1600; ++i) {
        const std::uint32_t key = keys[i % 6];
        if (i % 4 == 0) send(0xA0, false);
        send(key, false);
        if (i % 5 == 0) send(key, false);  // a repeat
        send(key, true);
        if (i % 4 == 0) send(0xA0, true);
    }
    QCoreApplication::processEvents();
}

void BM_Record1600EventsThroughTheHook(benchmark::State& state) {
    const auto doc = MacroDocument(1);
    qv::CMoraDialogKeyMapSettings window(*doc, Images());
    for (auto _ : state) {
        window.Click(qv::layout::ks_ids::kRecordMacro);  // start
        Feed1600Events();
        window.Click(qv::layout::ks_ids::kRecordMacro);  // stop
    }
    state.counters["items"] = window.Working().macroContent.ItemCount();
}
BENCHMARK(BM_Record1600EventsThroughTheHook)->Unit(benchmark::kMillisecond);

// Reference: the same messages posted to and decoded by a window that records nothing.
void BM_Reference_1600HookMessagesIgnored(benchmark::State& state) {
    const auto doc = MacroDocument(1);
    qv::CMoraDialogKeyMapSettings window(*doc, Images());
    InstallHook(window.Handle());
    for (auto _ : state) Feed1600Events();
    UninstallHook();
}
BENCHMARK(BM_Reference_1600HookMessagesIgnored)->Unit(benchmark::kMillisecond);

void PaintMacroPage(benchmark::State& state, int items) {
    const auto doc = MacroDocument(items);
    qv::CMoraDialogKeyMapSettings window(*doc, Images());
    for (auto _ : state) benchmark::DoNotOptimize(window.grab());
    state.counters["items"] = items;
}

void BM_MacroPagePaint799Items(benchmark::State& state) { PaintMacroPage(state, 799); }
BENCHMARK(BM_MacroPagePaint799Items)->Unit(benchmark::kMillisecond);

// Reference: the same page with one item.
void BM_Reference_MacroPagePaintOneItem(benchmark::State& state) { PaintMacroPage(state, 1); }
BENCHMARK(BM_Reference_MacroPagePaintOneItem)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
