// Reading a large legal filing (the financial XML from 2016 with 20,000 accounts)
// the way the import does it — layout detection, identification and the trial
// balance through the readers — beside a plain QXmlStreamReader pass over the same
// file, the floor of any reading. Prints the ratio of the two (goal: at most 3).
#include "xml/reading/kv_xml_source.h"
#include "xml/reading/zq_le_diops_financeiro2016.h"
#include "xml/reading/zq_le_diops_financeiro_lib.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kContas = 20000;

QString gerarArquivo(const QTemporaryDir &dir)
{
    const QString arquivo = dir.filePath(QStringLiteral("financeiro_grande.xml"));
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<diops xmlns=\"http://www.ans.gov.br/diops/financeiro\">\n"
            "<identificacao><registro>123455</registro><cnpj>11222333000181</cnpj><ano>2016</ano>"
            "<trimestre>3</trimestre></identificacao>\n<financeiro tipo=\"padrao\">\n<balancete>");
    for (int i = 0; i < kContas; ++i) {
        const QByteArray conta = QByteArray::number(1000000000 + i);
        const QByteArray valor = QByteArray::number(i % 997) + "." + QByteArray::number(10 + i % 89);
        f.write("<lanc><conta>" + conta + "</conta><saldoInicial>" + valor + "</saldoInicial><debitos>" + valor +
                "</debitos><creditos>" + valor + "</creditos><saldoFinal>" + valor + "</saldoFinal></lanc>\n");
    }
    f.write("</balancete>\n</financeiro>\n</diops>\n");
    return arquivo;
}

// What the import reads of the file: detection, identification, trial balance.
size_t lerComoAImportacao(const QString &arquivo)
{
    const KVXMLSource::TTextoCompartilhado texto(arquivo);
    if (!TZQLeDIOPSFinanceiroLib::EModeloNovo(arquivo))
        return 0;
    TZQLeDIOPSFinanceiro2016 leitor;
    leitor.AbrirArquivo(arquivo);
    leitor.LerIdentificador();
    leitor.LerBalancete();
    return leitor.ListBalancete.size();
}

// The floor: every token of the file once, nothing kept.
size_t passeSimples(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    QXmlStreamReader leitor(&f);
    size_t tokens = 0;
    while (!leitor.atEnd()) {
        leitor.readNext();
        ++tokens;
    }
    return tokens;
}

QString &arquivoDoBench()
{
    static QString arquivo;
    return arquivo;
}

void BM_LeitoresDoArquivo(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(lerComoAImportacao(arquivoDoBench()));
}
BENCHMARK(BM_LeitoresDoArquivo)->Unit(benchmark::kMillisecond);

void BM_PasseSimplesQXmlStreamReader(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(passeSimples(arquivoDoBench()));
}
BENCHMARK(BM_PasseSimplesQXmlStreamReader)->Unit(benchmark::kMillisecond);

// The best of a few runs, in milliseconds.
template <class F>
double melhorTempo(F &&f)
{
    double melhor = 1e300;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        benchmark::DoNotOptimize(f());
        melhor = std::min(melhor, t.nsecsElapsed() / 1e6);
    }
    return melhor;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    arquivoDoBench() = gerarArquivo(dir);
    if (arquivoDoBench().isEmpty() || lerComoAImportacao(arquivoDoBench()) != size_t(kContas)) {
        std::fprintf(stderr, "o arquivo de %d contas não foi gerado ou lido\n", kContas);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    const double leitores = melhorTempo([] { return lerComoAImportacao(arquivoDoBench()); });
    const double piso = melhorTempo([] { return passeSimples(arquivoDoBench()); });
    std::printf("leitura de %d contas: leitores %.1f ms, passe simples %.1f ms, razão %.2f (meta: até 3)\n",
                kContas,
                leitores,
                piso,
                leitores / piso);
    benchmark::Shutdown();
    return 0;
}
