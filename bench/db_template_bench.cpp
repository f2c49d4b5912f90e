// A new database written from the template carried by the program, beside a plain
// copy ("cp") of an existing database file of the same size.
#include "shell/database/foltra_db_template.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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

BENCHMARK_MAIN();
