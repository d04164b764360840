#pragma once

// The main of a benchmark program that needs a Qt application of type App (an event loop, or
// fonts for QGuiApplication).
#include <benchmark/benchmark.h>

template <class App>
int runBenchmarks(int argc, char** argv)
{
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
