// A 5,000-row report of about a hundred pages: laid out, and laid out and saved
// as PDF, beside the floor of writing the same cell texts to a plain file.
#include "framework/report/kv_report_layout.h"
#include "framework/report/kv_report_render.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 5000;

const TKVReportDocument &document()
{
    static const TKVReportDocument doc = [] {
        TKVReportDocument d;
        d.Header.Frame = true;
        d.Header.Lines = {
            {QStringLiteral("DIOPS"), QStringLiteral("BALANCETE TRIMESTRAL"), QStringLiteral("15/12/2026"), true, 9},
            {QStringLiteral("Registro ANS: 12345-6"),
             QStringLiteral("Competência: 2023T4"),
             QStringLiteral("Páginas [Page#] de [TotalPages#]")}};
        TKVReportTable table;
        table.FontSize = 9;
        table.Columns = {TKVReportColumn::Text(QStringLiteral("Grupo"), 1),
                         TKVReportColumn::Text(QStringLiteral("Conta"), 2),
                         TKVReportColumn::Text(QStringLiteral("Descrição"), 5, true),
                         TKVReportColumn::Number(QStringLiteral("Débito"), 2, 2, true),
                         TKVReportColumn::Number(QStringLiteral("Crédito"), 2, 2, true)};
        table.GroupColumn = 0;
        table.ShowTotal = true;
        for (int i = 0; i < kRows; ++i)
            table.AddRow({QStringLiteral("G%1").arg(i / 50),
                          QStringLiteral("%1").arg(100000 + i),
                          QStringLiteral("Conta contábil número %1").arg(i),
                          QStringLiteral("%1.%2").arg(i * 7).arg(i % 100),
                          QStringLiteral("%1.05").arg(i * 3)});
        d.AddPart().Items.push_back(table);
        return d;
    }();
    return doc;
}

void BM_ReportLayout(benchmark::State &state)
{
    int pages = 0;
    for (auto _ : state) {
        const TKVReportPages result = KVReportPrepare(document());
        pages = result.Count();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
    state.counters["rows"] = kRows;
}

void BM_ReportLayoutAndPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    int pages = 0;
    for (auto _ : state) {
        const TKVReportPages result = KVReportPrepare(document());
        KVReportRender::SavePdf(result, file);
        pages = result.Count();
    }
    state.counters["pages"] = pages;
    state.counters["bytes"] = double(QFile(file).size());
}

// The floor: the same formatted cell texts written to a plain file.
void BM_PlainTextFloor(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.txt"));
    const TKVReportTable &table = std::get<TKVReportTable>(document().Parts[0].Items[0]);
    for (auto _ : state) {
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        for (const TKVReportRow &row : table.Rows) {
            QStringList cells;
            for (int c = 0; c < int(table.Columns.size()); ++c)
                cells << KVReportFormat::FormatValue(table.Columns[size_t(c)], row.Values.value(c));
            out.write(cells.join(QStringLiteral(" | ")).toUtf8());
            out.write("\n");
        }
    }
    state.counters["bytes"] = double(QFile(file).size());
}

} // namespace

BENCHMARK(BM_ReportLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportLayoutAndPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainTextFloor)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
