// The readers of a filed financial XML from 2016 as the import runs them — layout
// detection, identification, the trial balance one account at a time and every other
// quadro — on the filing of a full quarter of a cooperative (1,000 to 200,000
// accounts), beside xmllint --noout on the same file, the floor of any reading, measured
// in the same run (goal: at most 1.5x); and the readers' peak memory beside the file's
// size (goal: at most 2x). Beside them, labelled, a plain QXmlStreamReader pass over the
// file. Nothing read is saved.
#include "bench/xml_trimestre_fixture.h"
#include "xml/reading/kv_xml_source.h"
#include "xml/reading/zq_le_diops_financeiro2016.h"
#include "xml/reading/zq_le_diops_financeiro_lib.h"

#include <QFileInfo>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {

using namespace diops::bench;

TTrimestreXml &fixture()
{
    static TTrimestreXml f;
    return f;
}

// What the import reads of the file; the number of trial-balance accounts.
size_t lerComoAImportacao(const QString &arquivo)
{
    const KVXMLSource::TTextoCompartilhado texto(arquivo);
    if (!TZQLeDIOPSFinanceiroLib::EModeloNovo(arquivo))
        qFatal("o arquivo do benchmark não é do leiaute de 2016");
    TZQLeDIOPSFinanceiro2016 l;
    l.AbrirArquivo(arquivo);
    l.LerIdentificador();
    size_t contas = 0;
    l.LerBalancete([&](const ZQxmlFinanceiro2016::TBalancete &b) {
        benchmark::DoNotOptimize(b.SaldoFinal);
        ++contas;
    });
    l.LerAtivoVinculado();
    l.LerFluxoCaixa();
    l.LerIdadeSaldo();
    l.LerLucrosPrejuizos();
    l.LerSegregacao();
    l.LerContratoEstipulado();
    l.LerCoberturaAssistecial();
    l.LerIntercambioEventual();
    l.LerIN20();
    l.LerCPRepassar();
    l.LerCPReceber();
    l.LerMovPESL();
    l.LerQuadroAnalitico();
    l.LerSegregacaoCorresponsabilidade();
    l.LerComposicaoPFCDA();
    l.LerContraprestacoesPecuniarias();
    l.LerModeloPadraoCapital();
    l.LerCorresponsabilidadeCedida();
    l.LerCreditosDebitosCRC();
    l.LerFundosInvestimentosCRC();
    l.LerTesteAdequacaoPassivo();
    l.LerSaldoProvEventosSinistrosLiq();
    l.LerContrato();
    l.LerInadimplenciaADMBN();
    l.LerRiscoMercado();
    return contas;
}

// Every token of the file once, nothing kept.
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

template <class F>
double tempo(F &&f)
{
    QElapsedTimer t;
    t.start();
    benchmark::DoNotOptimize(f());
    return Segundos(t);
}

void BM_LeitoresDoXmlFinanceiro(benchmark::State &state)
{
    TTrimestreXml &f = fixture();
    const int n = int(state.range(0));
    f.Contas(n);
    f.Gerar();
    // The quarter's own tax account besides the n of the chart.
    if (lerComoAImportacao(f.arquivo) != size_t(n) + 1)
        qFatal("os leitores não deram as %d contas do arquivo", n + 1);
    std::vector<double> leitores, lint, stream;
    qint64 pico = 0;
    for (auto _ : state) {
        // Alternated, so that the load of the machine meets each alike.
        for (int i = 0; i < 5; ++i) {
            leitores.push_back(tempo([&] { return lerComoAImportacao(f.arquivo); }));
            lint.push_back(Xmllint({QStringLiteral("--noout")}, f.arquivo));
            stream.push_back(tempo([&] { return passeSimples(f.arquivo); }));
        }
        pico = PicoAcima([&] { lerComoAImportacao(f.arquivo); });
    }
    const double tamanho = double(QFileInfo(f.arquivo).size());
    const double mb = 1048576.0;
    state.counters["razao"] = Mediana(leitores) / Mediana(lint);
    state.counters["memoria_razao"] = double(pico) / tamanho;
    std::printf("\ncontas: %d   arquivo: %.1f MB\n", n, tamanho / mb);
    std::printf("  %-44s %9s %9s %7s %5s\n", "", "etapa", "piso", "razão", "meta");
    std::printf("  %-44s %8.3fs %8.3fs %7.2f %5s\n",
                "leitores x xmllint --noout",
                Mediana(leitores),
                Mediana(lint),
                Mediana(leitores) / Mediana(lint),
                "<= 1.5");
    std::printf("  %-44s %8.3fs %8.3fs %7.2f\n",
                "  (leitores x passe do QXmlStreamReader)",
                Mediana(leitores),
                Mediana(stream),
                Mediana(leitores) / Mediana(stream));
    std::printf("  %-44s %7.1fMB %7.1fMB %7.2f %5s\n\n",
                "pico de memória dos leitores x arquivo",
                double(pico) / mb,
                tamanho / mb,
                double(pico) / tamanho,
                "<= 2");
}

BENCHMARK(BM_LeitoresDoXmlFinanceiro)->Apply(Tamanhos);

} // namespace

int main(int argc, char **argv) { return Executar(argc, argv); }
