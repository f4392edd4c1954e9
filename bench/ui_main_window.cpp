// What users wait for in the main window: one full paint at scale 1 and 2 (composing the
// canvas, key bars, info text, stretch), and start-up to the first paint. Each against a
// reference in the same run: drawing the bare window image the same way, and an empty dialog
// shown and painted.
#include "WindowBenchMain.h"
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QPainter>

#include "app/CMoraApp.h"
#include "app/main/CMoraDlg.h"
#include "app/model/ConfigDocument.h"
#include "app/platform/ScriptedPlatformServices.h"
#include "app/skin/Artwork.h"
#include "app/skin/SkinWindow.h"

namespace {

qv::skin::SkinImages MainImages() {
    qv::skin::SkinImages images;
    QString error;
    qv::skin::Artwork::Instance().ImagesFor(qv::layout::WindowId::Main, 1, &images, &error);
    return images;
}

ConfigDocument& Document() {
    static ConfigDocument* doc = [] {
        auto* d = new ConfigDocument;
        BuildKeyTables(*d);
        d->DeviceModel = 1;
        d->ResetToDefaults();
        return d;
    }();
    return *doc;
}

// Reference: the normal image stretched onto a window-size surface, nothing else.
void BM_Reference_BareImageStretch(benchmark::State& state) {
    const float scale = static_cast<float>(state.range(0));
    const QImage normal = MainImages().normal;
    QImage target(static_cast<int>(static_cast<float>(normal.width()) * scale),
                  static_cast<int>(static_cast<float>(normal.height()) * scale), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QImage canvas = normal.copy();
        QPainter p(&target);
        p.setRenderHint(QPainter::SmoothPixmapTransform, scale != 1.0f);
        p.drawImage(target.rect(), canvas);
        benchmark::DoNotOptimize(target.bits());
    }
}
BENCHMARK(BM_Reference_BareImageStretch)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The main window's whole paint (items, key state and bars, info text, stretch) at scale 1.
void BM_MainWindowPaint(benchmark::State& state) {
    qv::CMoraDlg window(Document(), MainImages());
    window.PrepareView();
    for (auto _ : state) benchmark::DoNotOptimize(window.grab());
}
BENCHMARK(BM_MainWindowPaint)->Unit(benchmark::kMillisecond);

// The skinned main window's paint at scale 2 (a 2160-line screen).
void BM_MainWindowPaintScale2(benchmark::State& state) {
    ConfigDocument doc;
    doc.DeviceModel = 1;
    doc.UiScale = 2.0f;
    qv::skin::SkinWindow window(qv::layout::WindowId::Main, doc, MainImages());
    for (auto _ : state) benchmark::DoNotOptimize(window.grab());
}
BENCHMARK(BM_MainWindowPaintScale2)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_StartupToFirstPaint)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_Reference_EmptyDialogFirstPaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv); }
