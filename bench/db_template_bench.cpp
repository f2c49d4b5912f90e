// A new database written from the template carried by the program, beside a plain
// copy ("cp") of an existing database file of the same size. Then what a database test
// pays before its body, in a process where the engine already runs: a file from the
// template, attached and let go (goal: at most 50 ms); and the first attach of the
// process beside the median of later ones (goal: at most 2 times), printed before the
// benchmarks.
#include "framework/data/kv_data.h"
#include "framework/data/kv_data_engine.h"
#include "framework/data/zq_app_db_info.h"
#include "database/foltra_db_template.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Seconds to attach to the file and let it go again.
double attach(const QString &file)
{
    QElapsedTimer t;
    t.start();
    TZQTemporaryConnection c(file, QStringLiteral("bench"));
    return t.nsecsElapsed() / 1e9;
}

// The program starts the engine while it builds its windows and opens the first
// database after that; "--sem-partida" opens it with the engine not yet started. One
// figure per process: run the program several times and take the medians.
void firstAndLaterAttach(bool engineStarted)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("anexar.foltrad"));
    FOLTRADBTemplate::CreateDatabase(file);
    QElapsedTimer start;
    start.start();
    if (engineStarted)
        TKVDataEngineStart(FOLTRADBTemplate::ScratchBytes).Wait();
    const double startMs = start.nsecsElapsed() / 1e6;
    const double first = attach(file);
    std::vector<double> later;
    for (int i = 0; i < 9; ++i)
        later.push_back(attach(file));
    std::sort(later.begin(), later.end());
    const double median = later[later.size() / 2];
    std::printf("%s  partida %6.1f ms  primeira conexao %7.1f ms  mediana das posteriores %7.1f ms  razao %5.2f  "
                "meta <= 2.0  %s\n",
                engineStarted ? "com partida" : "sem partida",
                startMs,
                first * 1e3,
                median * 1e3,
                first / median,
                first / median <= 2.0 ? "ok" : "FORA DA META");
}

} // namespace

static void BM_CreateDatabaseFromTemplate(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("novo.foltrad"));
    for (auto _ : state)
        FOLTRADBTemplate::CreateDatabase(file);
    state.SetBytesProcessed(int64_t(state.iterations()) * QFile(file).size());
}
BENCHMARK(BM_CreateDatabaseFromTemplate)->Unit(benchmark::kMillisecond);

static void BM_CopyExistingDatabaseWithCp(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("existente.foltrad"));
    const QString target = dir.filePath(QStringLiteral("copia.foltrad"));
    FOLTRADBTemplate::CreateDatabase(source);
    for (auto _ : state) {
        const int rc = QProcess::execute(QStringLiteral("cp"), {source, target});
        if (rc != 0)
            state.SkipWithError("cp failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * QFile(source).size());
}
BENCHMARK(BM_CopyExistingDatabaseWithCp)->Unit(benchmark::kMillisecond);

// The fixed part of a database test: the template's file written, attached, let go.
static void BM_TemplateFileAttachedAndReleased(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("teste.foltrad"));
    double total = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        QFile::remove(file);
        FOLTRADBTemplate::CreateDatabase(file);
        {
            TZQTemporaryConnection c(file, QStringLiteral("teste"));
        }
        total += t.nsecsElapsed() / 1e9;
    }
    const double each = total / state.iterations() * 1e3;
    state.counters["ms"] = each;
    state.counters["meta_ms"] = 50;
    state.SetLabel(each <= 50 ? "ok" : "FORA DA META");
}
BENCHMARK(BM_TemplateFileAttachedAndReleased)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const auto cold = std::find_if(
        argv + 1, argv + argc, [](const char *a) { return std::strcmp(a, "--sem-partida") == 0; });
    const bool engineStarted = cold == argv + argc;
    if (!engineStarted) {
        std::rotate(cold, cold + 1, argv + argc);
        --argc;
    }
    firstAndLaterAttach(engineStarted);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
