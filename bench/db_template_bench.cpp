// A new database written from the template carried by the program, beside a plain
// copy ("cp") of an existing database file of the same size. Then what a database test
// pays before its body, in a process where the engine already runs: a file from the
// template, attached and let go (goal: at most 50 ms); and the first attach of the
// process beside a later one (goal: at most 2 times), printed before the benchmarks.
#include "framework/data/kv_data.h"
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

namespace {

// Seconds to attach to the file and let it go again.
double attach(const QString &file)
{
    QElapsedTimer t;
    t.start();
    TZQTemporaryConnection c(file, QStringLiteral("bench"));
    return t.nsecsElapsed() / 1e9;
}

void firstAndLaterAttach()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("anexar.foltrad"));
    FOLTRADBTemplate::CreateDatabase(file);
    const double first = attach(file);
    double later = 1e9;
    for (int i = 0; i < 5; ++i)
        later = std::min(later, attach(file));
    std::printf("primeira conexao do processo %8.1f ms  posterior %8.1f ms  razao %5.2f  meta <= 2.0  %s\n",
                first * 1e3, later * 1e3, first / later, first / later <= 2.0 ? "ok" : "FORA DA META");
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
        { TZQTemporaryConnection c(file, QStringLiteral("teste")); }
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
    firstAndLaterAttach();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
