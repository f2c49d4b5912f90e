// Backup compression beside gzip -9 / gzip -d on the same 200 MB file,
// 100,000 inserts in one transaction through KVData beside a bare prepared
// QSqlQuery loop, and selects of many scaled columns opened through KVData beside
// the same bare prepared select. Run by hand: build/bench/bench_data_layer
#include "framework/data/kv_data.h"
#include "framework/data/zq_app_db_info.h"
#include "framework/files/kv_io.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// 209,715,200 bytes. sourceFile() writes exactly this many, and the four compression benchmarks
// report their throughput from it.
constexpr qint64 kFileSize = 200LL * 1024 * 1024;
// Shared by both insert benchmarks, so that their rows per second compare directly.
constexpr int kRows = 100000;

// Created on first use and removed with its contents at exit; Qt replaces the XXXXXX with random
// letters, so two runs do not share files.
QTemporaryDir &scratch()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/diops-bench-XXXXXX"));
    return dir;
}

// Looks like a database file: pages of short records, repeated words, numbers and empty space.
const QString &sourceFile()
{
    // The lambda runs once, on the first call, and later calls only return the path. The file is
    // closed as the lambda ends, so its readers find it complete.
    static const QString name = [] {
        const QString path = scratch().filePath(QStringLiteral("source.foltrad"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write the source file");
        // A fixed seed gives the same bytes in every run, so compressed sizes can be compared
        // between runs.
        QRandomGenerator rng(7);
        static const char *words[] = {"OPERADORA ",
                                      "BENEFICIARIO ",
                                      "CONTA ",
                                      "SALDO ",
                                      "TRIMESTRE ",
                                      "PROVISAO ",
                                      "EVENTO ",
                                      "ATIVO ",
                                      "PASSIVO ",
                                      "RECEITA "};
        QByteArray page;
        while (f.size() < kFileSize) {
            page.clear();
            // A record is at most 20 bytes (13 of word, 6 digits, the semicolon), so the text ends
            // between 12,000 and 12,019 bytes. With the 4,384 zero bytes added below, a page has
            // 16,384 to 16,403.
            while (page.size() < 12000) {
                page.append(words[rng.bounded(10)]);
                page.append(QByteArray::number(rng.bounded(1000000)));
                page.append(';');
            }
            page.append(QByteArray(4384, '\0'));
            // The last page is cut to what is still missing, so the file does not pass kFileSize.
            f.write(page.left(static_cast<int>(qMin<qint64>(page.size(), kFileSize - f.size()))));
        }
        return path;
    }();
    return name;
}

// Input and output are files joined to gzip's standard streams, so no data passes through this
// process. A gzip that does not start or ends with an error stops the whole program, so its time
// is never reported.
void runGzip(const QStringList &args, const QString &input, const QString &output)
{
    QProcess p;
    p.setStandardInputFile(input);
    p.setStandardOutputFile(output);
    p.start(QStringLiteral("gzip"), args);
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        qFatal("gzip failed");
}

// The source is made before the loop and stays out of the time. bytes_out is the compressed size,
// to be set beside the one BM_Gzip9 reports.
void BM_FileZip(benchmark::State &state)
{
    const QString src = sourceFile();
    for (auto _ : state)
        TKVFile::FileZip(src, scratch().filePath(QStringLiteral("ours.z")));
    state.counters["bytes_out"] = static_cast<double>(QFileInfo(scratch().filePath(QStringLiteral("ours.z"))).size());
    // Counted in uncompressed bytes here and in the other three, so packing and unpacking speeds
    // are on one scale.
    state.SetBytesProcessed(state.iterations() * kFileSize);
}

void BM_Gzip9(benchmark::State &state)
{
    const QString src = sourceFile();
    for (auto _ : state)
        runGzip({QStringLiteral("-9"), QStringLiteral("-c")}, src, scratch().filePath(QStringLiteral("gzip.gz")));
    state.counters["bytes_out"] = static_cast<double>(QFileInfo(scratch().filePath(QStringLiteral("gzip.gz"))).size());
    state.SetBytesProcessed(state.iterations() * kFileSize);
}

// Expands what BM_FileZip wrote; when a filter runs this one alone, the compressed file is made
// first, untimed.
void BM_FileUnZip(benchmark::State &state)
{
    const QString z = scratch().filePath(QStringLiteral("ours.z"));
    if (!QFile::exists(z))
        TKVFile::FileZip(sourceFile(), z);
    for (auto _ : state)
        TKVFile::FileUnZip(z, scratch().filePath(QStringLiteral("ours.out")));
    state.SetBytesProcessed(state.iterations() * kFileSize);
}

void BM_GzipD(benchmark::State &state)
{
    const QString gz = scratch().filePath(QStringLiteral("gzip.gz"));
    // As in BM_FileUnZip, the input is made only if BM_Gzip9 has not left one.
    if (!QFile::exists(gz))
        runGzip({QStringLiteral("-9"), QStringLiteral("-c")}, sourceFile(), gz);
    for (auto _ : state)
        runGzip({QStringLiteral("-d"), QStringLiteral("-c")}, gz, scratch().filePath(QStringLiteral("gzip.out")));
    state.SetBytesProcessed(state.iterations() * kFileSize);
}

// Both insert benchmarks create this same table, so the engine does equal work for each, primary
// key included.
const char *kCreate = "create table lancamento (id integer not null primary key, conta varchar(20), "
                      "descricao varchar(100), valor numeric(15,2), data date)";
const char *kInsert =
    "insert into lancamento (id, conta, descricao, valor, data) values (:id, :conta, :descricao, :valor, :data)";

// Removes what an earlier call with the same name left, so each caller starts from an empty
// database.
QString freshDatabase(const QString &name)
{
    const QString path = scratch().filePath(name);
    QFile::remove(path);
    KVData::CreateDatabaseFile(path);
    return path;
}

// Timed from the start of the transaction to its commit, the preparing of the insert included.
// Creating the file, connecting, creating the table and closing happen while the clock is stopped.
void BM_InsertThroughKVData(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = freshDatabase(QStringLiteral("kvdata.foltrad"));
        TZQAppDBInfo::AddConnection(TKVDBConnection::GetInstance(), path);
        TKVConnection *conn = TKVDBConnection::GetInstance()->GetConnection();
        conn->Open();
        KVData::CreateQuery(QString::fromLatin1(kCreate))->ExecSQL(QStringLiteral("criar a tabela de lançamentos"));
        const QDate day(2024, 3, 31);
        state.ResumeTiming();
        {
            // One transaction for all the rows, so the commit is paid once. The inner block ends
            // the query and the transaction before the connection is closed.
            TKVTransaction tx;
            auto q = KVData::CreateQuery(QString::fromLatin1(kInsert));
            for (int i = 1; i <= kRows; ++i) {
                q->SetParam(QStringLiteral("id"), i);
                q->SetParam(QStringLiteral("conta"), QStringLiteral("1.2.3.4"));
                q->SetParam(QStringLiteral("descricao"), QStringLiteral("Lançamento de teste"));
                q->SetParam(QStringLiteral("valor"), QStringLiteral("1234.56"));
                q->SetParam(QStringLiteral("data"), day);
                q->ExecSQL(QStringLiteral("gravar o lançamento"));
            }
            tx.Commit();
        }
        state.PauseTiming();
        conn->Close();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_InsertBareQSqlQuery(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // This block bounds the life of db, which must be gone before the connection is removed by
        // name below.
        const QString path = freshDatabase(QStringLiteral("bare.foltrad"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), QStringLiteral("bench-bare"));
            db.setDatabaseName(path);
            db.setUserName(TZQAppDBInfo::AdminUser());
            db.setPassword(TZQAppDBInfo::AdminPassword());
            // The description has a "ç", so the connection states its character set.
            db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
            if (!db.open())
                qFatal("open failed");
            QSqlQuery(db).exec(QString::fromLatin1(kCreate));
            const QDate day(2024, 3, 31);
            // Resumed just before the transaction starts, so the span matches the one timed in
            // BM_InsertThroughKVData.
            state.ResumeTiming();
            db.transaction();
            {
                QSqlQuery q(db);
                q.prepare(QStringLiteral(
                    "insert into lancamento (id, conta, descricao, valor, data) values (?, ?, ?, ?, ?)"));
                // The positions 0 to 4 follow the column list of the insert; a column moved there
                // must move here as well.
                for (int i = 1; i <= kRows; ++i) {
                    q.bindValue(0, i);
                    q.bindValue(1, QStringLiteral("1.2.3.4"));
                    q.bindValue(2, QStringLiteral("Lançamento de teste"));
                    q.bindValue(3, QStringLiteral("1234.56"));
                    q.bindValue(4, day);
                    if (!q.exec())
                        qFatal("insert failed");
                }
            }
            db.commit();
            state.PauseTiming();
            db.close();
        }
        // Qt expects no database object or query to be using a connection when it is removed. The
        // name is then free for the next iteration to add again.
        QSqlDatabase::removeDatabase(QStringLiteral("bench-bare"));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// A select of one row of 20 scaled columns, opened kSelects times and every value
// read: through KVData (which describes the columns) against a bare prepared
// QSqlQuery that reads the same values, alternated in the same run.
constexpr int kScaledColumns = 20;
// Opens per side in each iteration; a single open would be too short to time steadily.
constexpr int kSelects = 200;

// Both sides run inside one iteration, so the time the library prints is their sum. The separate
// figures come from the QElapsedTimer and are reported as counters.
void BM_OpenScaledSelect(benchmark::State &state)
{
    const QString path = freshDatabase(QStringLiteral("select.foltrad"));
    TZQAppDBInfo::AddConnection(TKVDBConnection::GetInstance(), path);
    TKVConnection *conn = TKVDBConnection::GetInstance()->GetConnection();
    conn->Open();
    QString create = QStringLiteral("create table saldo (id integer not null primary key");
    QString insert = QStringLiteral("insert into saldo values (1");
    // Column and value are added in step: c = 1 gives v1 with 1.25, c = 20 gives v20 with 20.25.
    // The insert names no columns, so its values must keep the order of the create.
    for (int c = 1; c <= kScaledColumns; ++c) {
        create += QStringLiteral(", v%1 numeric(15,2)").arg(c);
        insert += QStringLiteral(", %1.25").arg(c);
    }
    KVData::CreateQuery(create + QLatin1Char(')'))->ExecSQL(QStringLiteral("criar a tabela de saldos"));
    KVData::CreateQuery(insert + QLatin1Char(')'))->ExecSQL(QStringLiteral("gravar o saldo"));
    // Left open at the end, because each side adds its own marker: ":id" for KVData, "?" for the
    // bare query.
    const QString select = QStringLiteral("select * from saldo where id = ");
    double kvdata = 0, bare = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < kSelects; ++i) {
            // A new query for every open, so preparing it and describing its columns are part of
            // what is measured, as the prepare is on the bare side.
            auto q = KVData::CreateQuery(select + QStringLiteral(":id"));
            q->SetParam(QStringLiteral("id"), 1);
            q->Open(QStringLiteral("ler o saldo"));
            for (int c = 0; c < q->FieldCount(); ++c)
                benchmark::DoNotOptimize(q->FieldValue(c));
        }
        kvdata += t.nsecsElapsed() / 1e6;
        t.restart();
        for (int i = 0; i < kSelects; ++i) {
            QSqlQuery q(conn->Handle());
            q.setForwardOnly(true);
            // Asks the driver for the full digits of the scaled columns instead of a conversion to
            // double, which could round them.
            q.setNumericalPrecisionPolicy(QSql::HighPrecision);
            q.prepare(select + QLatin1Char('?'));
            q.bindValue(0, 1);
            if (!q.exec() || !q.next())
                qFatal("select failed");
            // Runs to kScaledColumns inclusive, because id comes first: indexes 0 to 20 are 21
            // values.
            for (int c = 0; c <= kScaledColumns; ++c)
                benchmark::DoNotOptimize(q.value(c));
        }
        bare += t.nsecsElapsed() / 1e6;
    }
    conn->Close();
    state.counters["kvdata_ms"] = kvdata / state.iterations();
    state.counters["bare_ms"] = bare / state.iterations();
    // A ratio of totals over the same number of opens: 1.0 is a tie, 1.5 means KVData took half as
    // long again.
    state.counters["razao"] = kvdata / bare;
}

} // namespace

// Registered in running order: each compressed file is written before the benchmark that expands
// it. One iteration is enough, as each handles the whole file, and real time includes the wait for
// gzip's process.
BENCHMARK(BM_FileZip)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_Gzip9)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_FileUnZip)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_GzipD)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_InsertThroughKVData)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_InsertBareQSqlQuery)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
// Five iterations of 200 opens give 1,000 per side, with the two sides taking turns five times.
BENCHMARK(BM_OpenScaledSelect)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

int main(int argc, char **argv)
{
    // Must exist before the benchmarks run, since Qt loads its database drivers as plugins through
    // the application object.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize has taken out the options it knows; anything left is reported and ends the
    // program, so a mistyped option does not start a long run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
