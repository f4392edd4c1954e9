// What a user waits for after "Export keymap…": a full three-layer keymap laid out and
// written as PDF (and as SVG and PNG), against the main window's whole paint at scale 1 in
// the same run.
#include "WindowBenchMain.h"
#include <benchmark/benchmark.h>

#include <QBuffer>

#include "app/keymap/KeymapExport.h"
#include "app/main/CMoraDlg.h"
#include "app/skin/SkinWindow.h"

namespace {

// The default configuration with a combo, a macro, an emulation and a long library name on
// every layer, so the drawing wraps, shrinks and writes notes as a real one does.
ConfigDocument& Document() {
    static ConfigDocument* doc = [] {
        auto* d = new ConfigDocument;
        BuildKeyTables(*d);
        d->DeviceModel = 1;
        d->UiScale = 1;
        d->ResetToDefaults();
        ActionList content;
        content.AppendItem(L"F1 Down");
        d->MacroLibrary.AppendItem(L"Open the weekly report and send it to the whole team");
        *d->MacroLibrary.MutableChildAt(0) = content;
        for (int layer : {NoneFN, LeftFN, RightFN})
            for (int key = 1; key <= 66; key += 4) {
                const auto slot = static_cast<std::size_t>(SlotOf(key, layer));
                const int kind = key % 3 == 0 ? 2 : key % 3 == 1 ? 3 : 4;
                d->Categories[slot] = kind;
                d->KeyActions[slot].Clear();
                if (kind == 3) d->KeyActions[slot] = content;
                else for (const wchar_t* step : {L"LCTRL", L"LSHIFT", L"ESC"}) d->KeyActions[slot].AppendItem(step);
            }
        return d;
    }();
    return *doc;
}

void Export(benchmark::State& state, qv::keymap::Format format) {
    const qv::keymap::KeymapRequest request{qv::Language::English, qv::keymap::kAllLayers, "bench.pro", "2026-01-01"};
    for (auto _ : state) {
        const qv::keymap::KeymapSheet sheet(qv::keymap::BuildKeymapContent(Document(), request), qv::keymap::Paper::A4);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        switch (format) {
        case qv::keymap::Format::Pdf: qv::keymap::WritePdf(sheet, out, QStringLiteral("keymap")); break;
        case qv::keymap::Format::Svg: qv::keymap::WriteSvg(sheet, out, QStringLiteral("keymap")); break;
        case qv::keymap::Format::Png: qv::keymap::WritePng(sheet, out); break;
        }
        benchmark::DoNotOptimize(out.data().size());
    }
}

void BM_KeymapExportPdf(benchmark::State& state) { Export(state, qv::keymap::Format::Pdf); }
BENCHMARK(BM_KeymapExportPdf)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
void BM_KeymapExportSvg(benchmark::State& state) { Export(state, qv::keymap::Format::Svg); }
BENCHMARK(BM_KeymapExportSvg)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
void BM_KeymapExportPng(benchmark::State& state) { Export(state, qv::keymap::Format::Png); }
BENCHMARK(BM_KeymapExportPng)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// Reference: the main window (same configuration) painted whole once at scale 1.
void BM_Reference_MainWindowPaint(benchmark::State& state) {
    qv::skin::SkinImages images;
    QString error;
    qv::skin::Artwork::Instance().ImagesFor(qv::layout::WindowId::Main, 1, &images, &error);
    qv::CMoraDlg window(Document(), std::move(images));
    window.PrepareView();
    PaintWhole(state, window);
}
BENCHMARK(BM_Reference_MainWindowPaint)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunWindowBenchmarks(argc, argv,
                               {{"keymap PDF, three layers / main window paint", "BM_KeymapExportPdf",
                                 "BM_Reference_MainWindowPaint"},
                                {"keymap SVG, three layers / main window paint", "BM_KeymapExportSvg",
                                 "BM_Reference_MainWindowPaint"},
                                {"keymap PNG, three layers / main window paint", "BM_KeymapExportPng",
                                 "BM_Reference_MainWindowPaint"}});
}
