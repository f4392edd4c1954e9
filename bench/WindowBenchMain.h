// The start every window benchmark shares: an offscreen application with the program's
// artwork and fonts loaded and scripted platform services, then Google Benchmark.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>

#include "app/CMoraApp.h"
#include "app/model/ConfigDocument.h"
#include "app/platform/ScriptedPlatformServices.h"

inline int RunWindowBenchmarks(int argc, char** argv) {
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
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    qv::SetPlatform(nullptr);
    return 0;
}
