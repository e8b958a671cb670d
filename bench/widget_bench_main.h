#pragma once

// The main of a benchmark that builds widgets: an application on the offscreen platform unless
// another is asked for, so the figures do not depend on a display being there.

#include <benchmark/benchmark.h>

#include <QApplication>

#define KELVORA_WIDGET_BENCHMARK_MAIN()                                                          \
  int main(int argc, char** argv) {                                                              \
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen"); \
    QApplication application(argc, argv);                                                        \
    benchmark::Initialize(&argc, argv);                                                          \
    benchmark::RunSpecifiedBenchmarks();                                                         \
    benchmark::Shutdown();                                                                       \
    return 0;                                                                                    \
  }
