// Backup and restore of a database of about 200 MB, beside gzip -9 and gzip -d of the
// same file in the same run. The gzip runs leave the engine with nothing open for longer
// than the minute after which it would unload itself, so the restore also shows that it
// stays loaded. A failed backup or restore ends its benchmark with the message.
#include "bench/bench_programa.h"
#include "framework/data/kv_data.h"
#include "framework/data/zq_app_db_info.h"
#include "database/foltra_db_template.h"
#include "database/kv_backup.h"
#include "framework/system/kv_exception.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The test database and the directory that owns it. The backup, the gzip output and the expanded
// copy go into the same directory, so all are deleted with it when the fixture is destroyed at
// exit.
struct Fixture {
    QTemporaryDir dir;
    QString db;
    Fixture()
    {
        db = dir.filePath(QStringLiteral("grande.foltrad"));
        FOLTRADBTemplate::CreateDatabase(db);
        TZQAppDBInfo::AddConnection(TKVDBConnection::GetInstance(), db);
        TKVConnection *conn = TKVDBConnection::GetInstance()->GetConnection();
        conn->Open();
        // Rows of a trial balance with varied text, until the file passes 200 MB.
        for (int block = 0; QFileInfo(db).size() < 200LL * 1024 * 1024; ++block) {
            auto q = KVData::CreateQuery(conn);
            // The ":i" in the text is the block's own variable, not a value to bind, so the query
            // must not look for parameters.
            q->ParamCheck = false;
            // One statement writes 50,000 rows, and %1 becomes the first id of the block: block 0
            // writes 0 to 49,999, block 1 starts at 50,000, so no id repeats. The random UUID in
            // each description keeps the rows from compressing away to almost nothing.
            q->SQL = QStringList{
                QStringLiteral(
                    "EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < 50000) DO BEGIN "
                    "INSERT INTO BALANCETETMP (BALANCETETMPID, CONTA, DESCRICAO, SALDOINICIAL, DEBITO, CREDITO, "
                    "SALDOFINAL) "
                    "VALUES (:i + %1, '3' || MOD(:i * 7919, 99991), 'Conta ' || :i || ' ' || UUID_TO_CHAR(GEN_UUID()), "
                    "MOD(:i * 31, 100000) / 100.0, MOD(:i * 17, 50000) / 100.0, MOD(:i * 13, 40000) / 100.0, :i / "
                    "100.0); "
                    "i = i + 1; END END")
                    .arg(block * 50000)};
            q->ExecSQL(QStringLiteral("encher o banco de testes"));
        }
        // Closed here so that the benchmarks work on a file this connection no longer holds;
        // BM_Restore names this same path as its target.
        conn->Close();
    }
};

Fixture &fixture()
{
    // Built by whichever benchmark runs first. Each one asks for it before its timed loop, so the
    // filling is never measured.
    static Fixture f;
    return f;
}

// Waits without a time limit, since -9 on this much data is slow. The program's standard output
// goes straight to the file, which is why the callers pass -c.
void run(const QString &program, const QStringList &args, const QString &out)
{
    QProcess p;
    p.setStandardOutputFile(out);
    p.start(program, args);
    p.waitForFinished(-1);
}

void BM_Backup(benchmark::State &state)
{
    Fixture &f = fixture();
    const QString target = f.dir.filePath(QStringLiteral("grande.foltrak"));
    for (auto _ : state) {
        try {
            TKVBackup(f.db, target).Backup();
        } catch (const EKVError &e) {
            // The library does not leave the loop by itself after an error is set, so the return
            // does it; the size counters are then not reported.
            state.SkipWithError(e.message().toStdString().c_str());
            return;
        }
    }
    state.counters["MB"] = QFileInfo(f.db).size() / 1048576.0;
    state.counters["backup_MB"] = QFileInfo(target).size() / 1048576.0;
}

void BM_Gzip9(benchmark::State &state)
{
    Fixture &f = fixture();
    const QString target = f.dir.filePath(QStringLiteral("grande.gz"));
    for (auto _ : state)
        run(QStringLiteral("gzip"), {QStringLiteral("-9"), QStringLiteral("-c"), f.db}, target);
    state.counters["gz_MB"] = QFileInfo(target).size() / 1048576.0;
}

// Reads the backup BM_Backup left behind. When a filter runs this one alone, the backup is made
// first, outside the timed loop. The try surrounds the loop, so an error in either step ends the
// benchmark.
void BM_Restore(benchmark::State &state)
{
    Fixture &f = fixture();
    const QString backup = f.dir.filePath(QStringLiteral("grande.foltrak"));
    try {
        if (!QFileInfo::exists(backup))
            TKVBackup(f.db, backup).Backup();
        for (auto _ : state)
            TKVBackup(backup, f.db).Restore();
    } catch (const EKVError &e) {
        state.SkipWithError(e.message().toStdString().c_str());
    }
}

void BM_GzipD(benchmark::State &state)
{
    Fixture &f = fixture();
    const QString gz = f.dir.filePath(QStringLiteral("grande.gz"));
    if (!QFileInfo::exists(gz))
        run(QStringLiteral("gzip"), {QStringLiteral("-9"), QStringLiteral("-c"), f.db}, gz);
    // Expanded to a name of its own, so the database stays as it was.
    const QString out = f.dir.filePath(QStringLiteral("grande.out"));
    for (auto _ : state)
        run(QStringLiteral("gzip"), {QStringLiteral("-d"), QStringLiteral("-c"), gz}, out);
}

// Real time, because gzip works in a child process whose processor time would not be counted here.
// The order matters too: the backup and the .gz exist before the benchmarks that read them.
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_Gzip9)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_Restore)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_GzipD)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

int main(int argc, char **argv) { return diops::bench::ExecutarBenchmarks(argc, argv); }
