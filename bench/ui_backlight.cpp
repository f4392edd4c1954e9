// The backlight window, which does not keep its composition (its key frames come from colours
// it cannot name in a paint state): its whole paint at scale 1 and 2 against its bare canvas
// drawn onto a surface of its size.
#include "WindowBenchMain.h"
#include <benchmark/benchmark.h>

#include "app/backlight/BacklightSettingsWindow.h"
#include "core/model/ConfigDocument.h"
#include "app/skin/Artwork.h"

namespace {

qv::skin::SkinImages Images() {
    qv::skin::SkinImages images;
    QString error;
    qv::skin::Artwork::Instance().ImagesFor(qv::layout::WindowId::Backlight, 1, &images, &error);
    return images;
}

void BM_Reference_BacklightBareCanvasStretch(benchmark::State& state) {
    BareCanvasStretch(state, Images(), static_cast<float>(state.range(0)));
}
BENCHMARK(BM_Reference_BacklightBareCanvasStretch)->Arg(1)->Arg(2)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_BacklightPaint(benchmark::State& state) {
    ConfigDocument doc;
    BuildKeyTables(doc);
    doc.DeviceModel = 1;
    doc.UiScale = static_cast<float>(state.range(0));
    qv::CMoraDialogBkLightSettings window(doc, Images());
    PaintWhole(state, window);
}
BENCHMARK(BM_BacklightPaint)->Arg(1)->Arg(2)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunWindowBenchmarks(argc, argv,
                               {{"backlight paint / bare canvas stretch, scale 1", "BM_BacklightPaint/1",
                                 "BM_Reference_BacklightBareCanvasStretch/1"},
                                {"backlight paint / bare canvas stretch, scale 2", "BM_BacklightPaint/2",
                                 "BM_Reference_BacklightBareCanvasStretch/2"}});
}
