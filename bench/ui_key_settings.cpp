// What a user waits for after clicking a key: the key settings window opened for the key
// (libraries copied, items and controls laid out, the page's images) up to its first paint,
// against the main window's first paint measured in the same run; its paint at scale 1 and 2
// against its bare canvas drawn onto a surface of its size. Also a page switch.
#include "WindowBenchMain.h"
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/CMoraApp.h"
#include "app/keysettings/KeyMapSettingsWindow.h"
#include "app/main/CMoraDlg.h"
#include "core/model/ConfigDocument.h"
#include "tests/support/ScriptedPlatformServices.h"
#include "app/skin/Artwork.h"

namespace {

qv::skin::SkinImages ImagesOf(qv::layout::WindowId window) {
    qv::skin::SkinImages images;
    QString error;
    qv::skin::Artwork::Instance().ImagesFor(window, 1, &images, &error);
    return images;
}

// A document with filled libraries, a key that is a combination among them.
ConfigDocument& Document() {
    static ConfigDocument* doc = [] {
        auto* d = new ConfigDocument;
        BuildKeyTables(*d);
        d->DeviceModel = 1;
        d->UiScale = 1.0f;
        d->ResetToDefaults();
        for (ActionList* library : {&d->ComboLibrary, &d->MacroLibrary, &d->EmulationLibrary}) {
            library->SizeOfView = library == &d->ComboLibrary ? 6 : 9;
            for (int e = 0; e < 40; ++e) {
                library->AppendItem(L"entry " + std::to_wstring(e));
                for (int k = 0; k < 6; ++k) library->MutableChildAt(e)->AppendItem(L"A Down");
            }
        }
        const auto slot = static_cast<std::size_t>(SlotOf(20, NoneFN));
        d->Categories[slot] = static_cast<int>(ActionCategory::Combo);
        d->KeyActions[slot].AppendItem(L"LCTRL");
        d->KeyActions[slot].AppendItem(L"C");
        d->CurrentKey = 20;
        d->CurrentLayer = NoneFN;
        return d;
    }();
    return *doc;
}

// Reference: the main window built for a document and painted once (its own document: it
// resets the configuration).
void BM_Reference_MainWindowFirstPaint(benchmark::State& state) {
    ConfigDocument doc;
    BuildKeyTables(doc);
    doc.DeviceModel = 1;
    for (auto _ : state) {
        qv::CMoraDlg window(doc, ImagesOf(qv::layout::WindowId::Main));
        window.PrepareView();
        benchmark::DoNotOptimize(window.grab());
    }
}
BENCHMARK(BM_Reference_MainWindowFirstPaint)->Unit(benchmark::kMillisecond);

// The key click's wait: the window opened from the document and painted once.
void BM_KeySettingsOpenToFirstPaint(benchmark::State& state) {
    for (auto _ : state) {
        qv::CMoraDialogKeyMapSettings window(Document(), ImagesOf(qv::layout::WindowId::KeySettings));
        benchmark::DoNotOptimize(window.grab());
    }
}
BENCHMARK(BM_KeySettingsOpenToFirstPaint)->Unit(benchmark::kMillisecond);

// Reference for the paint: the window's bare canvas drawn onto a surface of its size.
void BM_Reference_KeySettingsBareCanvasStretch(benchmark::State& state) {
    BareCanvasStretch(state, ImagesOf(qv::layout::WindowId::KeySettings), static_cast<float>(state.range(0)));
}
BENCHMARK(BM_Reference_KeySettingsBareCanvasStretch)->Arg(1)->Arg(2)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The window's whole paint at scale 1 and 2, children (edits, text box, scroll bars) included.
void BM_KeySettingsPaint(benchmark::State& state) {
    ConfigDocument& doc = Document();
    const float scale = doc.UiScale;
    doc.UiScale = static_cast<float>(state.range(0));
    qv::CMoraDialogKeyMapSettings window(doc, ImagesOf(qv::layout::WindowId::KeySettings));
    doc.UiScale = scale;
    PaintWhole(state, window);
}
BENCHMARK(BM_KeySettingsPaint)->Arg(1)->Arg(2)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// A tab click: the page's images, controls and a paint.
void BM_KeySettingsPageSwitch(benchmark::State& state) {
    qv::CMoraDialogKeyMapSettings window(Document(), ImagesOf(qv::layout::WindowId::KeySettings));
    int page = 1;
    for (auto _ : state) {
        page = page % 7 + 1;
        window.SwitchPage(page);
        benchmark::DoNotOptimize(window.grab());
    }
}
BENCHMARK(BM_KeySettingsPageSwitch)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunWindowBenchmarks(argc, argv,
                               {{"key settings paint / bare canvas stretch, scale 1", "BM_KeySettingsPaint/1",
                                 "BM_Reference_KeySettingsBareCanvasStretch/1", 2.0},
                                {"key settings paint / bare canvas stretch, scale 2", "BM_KeySettingsPaint/2",
                                 "BM_Reference_KeySettingsBareCanvasStretch/2", 2.0},
                                {"key click to first paint / main window first paint", "BM_KeySettingsOpenToFirstPaint",
                                 "BM_Reference_MainWindowFirstPaint"}});
}
