#pragma once
// The program of a benchmark that needs no more than Qt's application object: the object,
// what the benchmarks need installed once it stands, then the benchmarks.
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <functional>

namespace diops::bench {

inline int ExecutarBenchmarks(int argc, char **argv, const std::function<void()> &preparar = {})
{
    QCoreApplication app(argc, argv);
    if (preparar)
        preparar();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace diops::bench
