// What users wait for in the main window: one full paint at scale 1 and 2 (items, key bars,
// labels, info text), and start-up to the first paint. Each against a reference in the same
// run: the window's bare canvas drawn onto a surface of the window's size, and an empty
// dialog shown and painted.
#include "WindowBenchMain.h"
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QPainter>
#include <map>

#include "app/CMoraApp.h"
#include "app/main/CMoraDlg.h"
#include "core/model/ConfigDocument.h"
#include "tests/support/ScriptedPlatformServices.h"
#include "app/skin/Artwork.h"
#include "app/skin/SkinWindow.h"

namespace {

qv::skin::SkinImages MainImages() {
    qv::skin::SkinImages images;
    QString error;
    qv::skin::Artwork::Instance().ImagesFor(qv::layout::WindowId::Main, 1, &images, &error);
    return images;
}

// The document of a window at a scale, with the default configuration.
ConfigDocument& Document(float scale) {
    static std::map<float, ConfigDocument*> docs;
    ConfigDocument*& doc = docs[scale];
    if (!doc) {
        doc = new ConfigDocument;
        BuildKeyTables(*doc);
        doc->DeviceModel = 1;
        doc->UiScale = scale;
        doc->ResetToDefaults();
    }
    return *doc;
}

// Reference: the window's canvas copied and drawn onto a window-size surface, nothing else.
void BM_Reference_BareCanvasStretch(benchmark::State& state) {
    BareCanvasStretch(state, MainImages(), static_cast<float>(state.range(0)));
}
BENCHMARK(BM_Reference_BareCanvasStretch)->Arg(1)->Arg(2)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The main window takes its scale from the primary screen, as the program does: on the default
// offscreen screen it is 1, on a 2160-line one 2 (run with
// QT_QPA_PLATFORM=offscreen:configfile=bench/screen-2160.json). A scale the screen does not
// give is skipped, not measured at the other scale.
bool AtScale(benchmark::State& state, const qv::CMoraDlg& window) {
    if (window.Scale() == static_cast<float>(state.range(0))) return true;
    state.SkipWithError("the screen gives another scale (scale 2: a 2160-line screen, bench/screen-2160.json)");
    return false;
}

// The main window's whole paint at scale 1 and 2: items, key state and bars, labels, the info
// text box.
void BM_MainWindowPaint(benchmark::State& state) {
    qv::CMoraDlg window(Document(static_cast<float>(state.range(0))), MainImages());
    if (!AtScale(state, window)) return;
    window.PrepareView();
    PaintWhole(state, window);
}
BENCHMARK(BM_MainWindowPaint)->Arg(1)->Arg(2)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The same after a change that touches every key: the Fn layer shown switches before each paint
// (the window keeps its composition only while nothing it shows changes).
void BM_MainWindowPaintAfterLayerSwitch(benchmark::State& state) {
    ConfigDocument& doc = Document(static_cast<float>(state.range(0)));
    doc.Categories[static_cast<std::size_t>(SlotOf(20, LeftFN))] = static_cast<int>(ActionCategory::Macro);
    qv::CMoraDlg window(doc, MainImages());
    if (!AtScale(state, window)) return;
    window.PrepareView();
    QImage target(window.size(), QImage::Format_ARGB32_Premultiplied);
    const int shown = doc.CurrentLayer;
    for (auto _ : state) {
        doc.CurrentLayer = doc.CurrentLayer == NoneFN ? LeftFN : NoneFN;
        window.render(&target);
        benchmark::DoNotOptimize(target.bits());
    }
    doc.CurrentLayer = shown;
}
BENCHMARK(BM_MainWindowPaintAfterLayerSwitch)->Arg(1)->Arg(2)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// Start-up to first paint: the key tables, the window with its items, the first picture.
void BM_StartupToFirstPaint(benchmark::State& state) {
    for (auto _ : state) {
        ConfigDocument doc;
        doc.DeviceModel = 1;
        BuildKeyTables(doc);
        qv::CMoraDlg window(doc, MainImages());
        window.PrepareView();
        benchmark::DoNotOptimize(window.grab());
    }
}
BENCHMARK(BM_StartupToFirstPaint)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// Reference for start-up: an empty Qt dialog of the main window's size, shown and painted.
void BM_Reference_EmptyDialogFirstPaint(benchmark::State& state) {
    const QSize size = MainImages().normal.size();
    for (auto _ : state) {
        QDialog dialog;
        dialog.resize(size);
        dialog.show();
        benchmark::DoNotOptimize(dialog.grab());
    }
}
BENCHMARK(BM_Reference_EmptyDialogFirstPaint)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunWindowBenchmarks(argc, argv,
                               {{"main window paint / bare canvas stretch, scale 1", "BM_MainWindowPaint/1",
                                 "BM_Reference_BareCanvasStretch/1", 2.0},
                                {"main window paint / bare canvas stretch, scale 2", "BM_MainWindowPaint/2",
                                 "BM_Reference_BareCanvasStretch/2", 2.0},
                                {"  after a layer switch, scale 1", "BM_MainWindowPaintAfterLayerSwitch/1",
                                 "BM_Reference_BareCanvasStretch/1"},
                                {"  after a layer switch, scale 2", "BM_MainWindowPaintAfterLayerSwitch/2",
                                 "BM_Reference_BareCanvasStretch/2"},
                                {"start-up to first paint / empty dialog", "BM_StartupToFirstPaint",
                                 "BM_Reference_EmptyDialogFirstPaint"}});
}
