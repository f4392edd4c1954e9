// The start every window benchmark shares: an offscreen application with the program's
// artwork and fonts loaded and scripted platform services, then Google Benchmark, each run
// repeated (5 times, medians shown, unless the command line says otherwise) and the ratios of its pairs
// printed from the median CPU times: the machine may be shared,
// and the process's CPU time (paint benchmarks measure all its threads) is what waiting there
// cannot inflate.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <map>
#include <string>
#include <vector>

#include "app/CMoraApp.h"
#include "core/model/ConfigDocument.h"
#include "tests/support/ScriptedPlatformServices.h"
#include "app/skin/Artwork.h"

// One line of the summary: measured / reference, with the goal it must not exceed (0: none).
struct BenchRatio {
    std::string label;
    std::string measured;   // benchmark name with its argument, e.g. "BM_MainWindowPaint/2"
    std::string reference;
    double goal = 0;
};

// The reference every window paint is held to: the window's canvas (its normal image at the
// factor the window composes at) copied and drawn onto a window-size surface of the format a
// translucent window's backing store has, nothing else.
inline void BareCanvasStretch(benchmark::State& state, const qv::skin::SkinImages& images, float scale) {
    const bool sharp = scale > 1.25f && !images.normal2x.isNull();
    const QImage& normal = sharp ? images.normal2x : images.normal;
    QImage target(static_cast<int>(static_cast<float>(images.normal.width()) * scale),
                  static_cast<int>(static_cast<float>(images.normal.height()) * scale),
                  QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QImage canvas = normal.copy();
        QPainter p(&target);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.setRenderHint(QPainter::SmoothPixmapTransform, canvas.size() != target.size());
        p.drawImage(target.rect(), canvas);
        p.end();
        benchmark::DoNotOptimize(target.bits());
    }
}

// A window painted whole, children included, onto a window-size surface of that format.
inline void PaintWhole(benchmark::State& state, QWidget& window) {
    QImage target(window.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        window.render(&target);
        benchmark::DoNotOptimize(target.bits());
    }
}

namespace benchdetail {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        // Each repetition, or only the aggregates when the output is limited to them.
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0) continue;
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
            const double seconds = run.cpu_accumulated_time / static_cast<double>(run.iterations);
            if (run.run_type == Run::RT_Iteration) times_[name].push_back(seconds);
            else if (run.aggregate_name == "median") medians_[name] = seconds;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    bool Median(const std::string& name, double* out) const {
        const auto it = times_.find(name);
        if (it == times_.end() || it->second.empty()) {
            const auto m = medians_.find(name);
            if (m == medians_.end()) return false;
            *out = m->second;
            return true;
        }
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        *out = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
        return true;
    }

private:
    std::map<std::string, std::vector<double>> times_;
    std::map<std::string, double> medians_;
};

}  // namespace benchdetail

inline int RunWindowBenchmarks(int argc, char** argv, const std::vector<BenchRatio>& ratios = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qv::ScriptedPlatformServices platform;
    qv::SetPlatform(&platform);
    ConfigDocument loader;
    qv::CMoraApp program(loader);
    QString error;
    if (!program.LoadArtwork(QString::fromLatin1(qv::CMoraApp::kArtworkLibrary), &error)) {
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return 1;
    }
    program.CreateBrushAndFonts();
    // The machine is shared: medians of five runs unless asked otherwise (later flags win).
    std::vector<char*> args(argv, argv + argc);
    static char repetitions[] = "--benchmark_repetitions=5";
    static char aggregates[] = "--benchmark_display_aggregates_only=true";
    args.insert(args.begin() + 1, {repetitions, aggregates});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchdetail::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bool header = false;
    for (const BenchRatio& r : ratios) {
        double measured = 0, reference = 0;
        if (!reporter.Median(r.measured, &measured) || !reporter.Median(r.reference, &reference) || reference <= 0)
            continue;
        if (!header) {
            std::printf("\nratios of median CPU times (the process's, all threads)\n");
            header = true;
        }
        const double ratio = measured / reference;
        if (r.goal > 0)
            std::printf("%-52s %6.2fx  (goal %.1fx: %s)\n", r.label.c_str(), ratio, r.goal,
                        ratio <= r.goal ? "met" : "NOT met");
        else
            std::printf("%-52s %6.2fx\n", r.label.c_str(), ratio);
    }
    qv::SetPlatform(nullptr);
    return 0;
}
