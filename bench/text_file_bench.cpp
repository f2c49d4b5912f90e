// Reading a 1,000,000-line, six-field ';' file with field validation, beside
// awk counting the fields of the same file in the same run.
#include "framework/files/kv_text_file.h"

#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kLines = 1000000;

// Writes the file at the first call and returns the same path afterwards, so both benchmarks read
// identical bytes. The directory is declared before the path because the lambda uses it, and it is
// removed at exit.
const QString &BenchFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("balancete.csv"));
        QFile f(p);
        if (!f.open(QIODevice::WriteOnly))
            std::abort();
        QByteArray chunk;
        for (int i = 0; i < kLines; ++i) {
            // For i = 5000 the fields are 100005000, the description ending in 15, then 5000,25
            // and 0,00 and 2000,50 and -5000,75. The escaped letters are single Latin-1 bytes, not
            // UTF-8.
            chunk += QByteArray::number(100000000 + i) + ";Descri\xE7\xE3o da conta " + QByteArray::number(i % 997) +
                     ';' + QByteArray::number(i % 100000) + ",25;" + QByteArray::number(i % 5000) + ",00;" +
                     QByteArray::number(i % 3000) + ",50;-" + QByteArray::number(i % 7000) + ",75\r\n";
            // Written in pieces of about 1 MiB to keep memory small; the write after the loop
            // takes the remainder.
            if (chunk.size() > (1 << 20)) {
                f.write(chunk);
                chunk.clear();
            }
        }
        f.write(chunk);
        return p;
    }();
    return path;
}

void BM_DelimitedTextFileWithValidation(benchmark::State &state)
{
    const QString path = BenchFile();
    long long fields = 0;
    long long invalid = 0;
    for (auto _ : state) {
        TKVDelimitedTextFile file(path, TModeFile::tmfOpenRead);
        // The definitions follow the order of the columns in the file.
        file.fieldDefs.Add(QStringLiteral("Conta"), TTextFieldType::ftString, 20, true).IsRequired = true;
        file.fieldDefs.Add(QStringLiteral("Descrição"), TTextFieldType::ftString, 100);
        for (const char *name : {"Saldo Anterior", "Débito", "Crédito", "Saldo Final"})
            file.fieldDefs.Add(QString::fromUtf8(name), TTextFieldType::ftDecimal, 0);
        if (!file.Open()) {
            state.SkipWithError("open failed");
            return;
        }
        // Reset in each pass, so the counters describe one reading and can be set beside awk's
        // count.
        fields = 0;
        invalid = 0;
        while (!file.Eof()) {
            file.ReadLine();
            fields += file.values.size();
            // Counts a line once, however many of its fields fail.
            if (!file.Validate(file.values, file.fieldDefs))
                ++invalid;
        }
        benchmark::DoNotOptimize(fields);
    }
    state.counters["fields"] = static_cast<double>(fields);
    state.counters["invalid_lines"] = static_cast<double>(invalid);
    std::printf("ours: %lld fields, %lld invalid lines\n", fields, invalid);
}

void BM_AwkFieldCount(benchmark::State &state)
{
    const QString path = BenchFile();
    QByteArray output;
    for (auto _ : state) {
        QProcess awk;
        // NF is the number of fields in a line, so six over a million lines adds up to 6000000.
        awk.start(QStringLiteral("awk"), {QStringLiteral("-F;"), QStringLiteral("{n+=NF} END{print n}"), path});
        // False also when awk could not be started.
        if (!awk.waitForFinished(-1) || awk.exitCode() != 0) {
            state.SkipWithError("awk failed");
            return;
        }
        output = awk.readAllStandardOutput().trimmed();
    }
    state.counters["fields"] = output.toDouble();
    std::printf("awk: %s fields\n", output.constData());
}

} // namespace

BENCHMARK(BM_DelimitedTextFileWithValidation)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AwkFieldCount)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
