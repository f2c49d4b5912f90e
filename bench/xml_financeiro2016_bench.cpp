// The financial XML from 2016 of a full quarter of a cooperative (1,000 to 200,000
// accounts and rows in every block) with its schema check against the tests' schema,
// beside xmllint --noout --schema on the same file and schema in the same run (goal at
// most 1.5x), and the peak memory of the generation and check beside the file's size.
// The check as the generate-and-send window makes it, fed with the writer's pieces as
// they are written; beside it the check the window made before (the writer's text
// joined and its UTF-8 copy checked) and the check of the written file.
#include "bench/xml_trimestre_fixture.h"
#include "framework/files/kv_reference_folder.h"
#include "xml/financial/diops_gerar_xml_quadro.h"
#include "xml/financial/gera_xml_financeiro2016.h"
#include "xml/schema/kv_xml_valid.h"
#include "xml/schema/validacao_estrutura_xml.h"
#include "xml/writer/foltra_xml_lib.h"

#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <iterator>
#include <vector>

namespace {

using namespace diops::bench;
using namespace Qt::StringLiterals;

// The quarter, and the tests' schema as the one the filing declares in the reference
// folder, where the window looks for it.
struct TFilingFixture : TTrimestreXml {
    TFilingFixture()
    {
        const QString pasta = dir.filePath(QStringLiteral("referencia"));
        QDir().mkpath(pasta + QStringLiteral("/xsd"));
        QFile::copy(Esquema(), pasta + QStringLiteral("/xsd/Diops2024.xsd"));
        qputenv(KVNetSettings::EnvironmentName(KVReferenceFolder::FolderSetting).toLatin1().constData(),
                pasta.toUtf8());
    }
};

TTrimestreXml &fixture()
{
    static TFilingFixture f;
    return f;
}

// The generation alone, its file written.
double gerar(const TTrimestreXml &f)
{
    QElapsedTimer t;
    t.start();
    f.Gerar();
    return Segundos(t);
}

// The generation with the check of the window: the pieces checked as they are written.
double gerarEValidarEmFluxo(const TTrimestreXml &)
{
    QElapsedTimer t;
    t.start();
    TGeraXMLFinanceiro2016 xml(kTrimestre, QString(), QDir::tempPath());
    TValidacaoEstruturaXML valid(u"Diops2024.xsd"_s);
    xml.AoEscrever([&](const QByteArray &pedaco) { valid.Acrescentar(pedaco); });
    if (!xml.GerarXML())
        qFatal("%s", qPrintable(xml.GetAlertList().ToStringMessage()));
    if (valid.Concluir() != TValidacaoEstruturaXML::TResultado::Valido)
        qFatal("%s", qPrintable(valid.Validador().ObterErro()));
    return Segundos(t);
}

// The check the window made before: the text joined, checked as text.
double gerarEValidarTexto(const TTrimestreXml &)
{
    QElapsedTimer t;
    t.start();
    TGeraXMLFinanceiro2016 xml(kTrimestre, QString(), QDir::tempPath());
    if (!xml.GerarXML())
        qFatal("%s", qPrintable(xml.GetAlertList().ToStringMessage()));
    const QString texto = xml.GetConteudoStr();
    TKVXMLValid valid;
    if (!valid.ValidFromContentXML(texto, Esquema(), kNS, false))
        qFatal("%s", qPrintable(valid.ObterErro()));
    return Segundos(t);
}

// The floor of the generation's reading: the trial balance read as the writer reads it
// (its four groups in one reading, every column the writer uses, as text, read by the
// query itself).
double lerBalancete(const TTrimestreXml &)
{
    QElapsedTimer t;
    t.start();
    qint64 caracteres = 0;
    const auto &grupos = TFOLTRAXMLLib::GruposBalancete;
    auto q = KVData::CreateQuery(
        QStringLiteral("select id_conta, saldo_anterior, debito, credito, saldo_final, descricao from balancete "
                       "where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre and ") +
        TFOLTRAXMLLib::GrupoContasFaixaCondicao() + QStringLiteral(" order by id_conta"));
    q->SetParam(QStringLiteral("pid_operadora"), kOperadora);
    q->SetParam(QStringLiteral("pid_trimestre"), kTrimestre);
    q->LeituraDireta = true;
    for (const auto &[nome, valor] :
         TFOLTRAXMLLib::GrupoContasFaixaParametros(std::begin(grupos)->Ini, std::prev(std::end(grupos))->Fim))
        q->SetParam(nome, valor);
    q->Open(QStringLiteral("ler o balancete"));
    for (; !q->Eof(); q->Next())
        for (int i = 0; i < 6; ++i)
            caracteres += q->FieldValue(i).toString().size();
    benchmark::DoNotOptimize(caracteres);
    return Segundos(t);
}

// The schema check of the file written.
double validarArquivo(const TTrimestreXml &f)
{
    QElapsedTimer t;
    t.start();
    TKVXMLValid valid;
    if (!valid.ValidFromFileXML(f.arquivo, Esquema(), kNS, false))
        qFatal("%s", qPrintable(valid.ObterErro()));
    return Segundos(t);
}

double xmllint(const TTrimestreXml &f)
{
    return Xmllint({QStringLiteral("--noout"), QStringLiteral("--schema"), Esquema()}, f.arquivo);
}

void linha(const char *nome, double etapa, double piso, const char *meta = "")
{
    std::printf("  %-40s %8.3fs %8.3fs %7.2f %5s\n", nome, etapa, piso, etapa / piso, meta);
}

// Each stage beside xmllint --schema on the same file and schema (medians of
// alternating runs), and the peak memory of each beside the file's size.
void BM_GerarEValidarXmllint(benchmark::State &state)
{
    TTrimestreXml &f = fixture();
    const int n = int(state.range(0));
    TTrimestreXml::Contas(n);
    std::vector<double> geracao, fluxo, texto, arquivo, lint, leitura;
    qint64 picoGeracao = 0, picoFluxo = 0, picoTexto = 0, picoArquivo = 0;
    // More rounds at the small sizes, where one run takes milliseconds and xmllint's own
    // time varies by half between runs.
    const int rodadas = n <= 10000 ? 15 : 5;
    for (auto _ : state) {
        for (int i = 0; i < rodadas; ++i) {
            geracao.push_back(gerar(f));
            fluxo.push_back(gerarEValidarEmFluxo(f));
            texto.push_back(gerarEValidarTexto(f));
            arquivo.push_back(validarArquivo(f));
            lint.push_back(xmllint(f));
            leitura.push_back(lerBalancete(f));
        }
        picoGeracao = PicoAcima([&] { gerar(f); });
        picoFluxo = PicoAcima([&] { gerarEValidarEmFluxo(f); });
        picoTexto = PicoAcima([&] { gerarEValidarTexto(f); });
        picoArquivo = PicoAcima([&] { validarArquivo(f); });
    }
    const double l = Mediana(lint);
    const double tamanho = double(QFileInfo(f.arquivo).size());
    if (const QByteArray copia = qgetenv("DIOPS_BENCH_XML_COPIA"); !copia.isEmpty())
        QFile::copy(f.arquivo, QString::fromLocal8Bit(copia) + QStringLiteral("/financeiro2016_%1.xml").arg(n));
    state.counters["razao"] = Mediana(fluxo) / l;
    state.counters["memoria_razao"] = double(picoFluxo) / tamanho;
    const double mb = 1048576.0;
    std::printf("\ncontas: %d   arquivo: %.1f MB\n", n, tamanho / mb);
    std::printf("  %-40s %9s %9s %7s %5s\n", "", "etapa", "piso", "razão", "meta");
    linha("geração+esquema x xmllint --schema", Mediana(fluxo), l, "<= 1.5");
    linha("  (como antes: texto unido + esquema)", Mediana(texto), l);
    linha("  geração x xmllint", Mediana(geracao), l);
    linha("  (leitura do balancete na geração)", Mediana(leitura), l);
    linha("  esquema do arquivo x xmllint", Mediana(arquivo), l);
    std::printf("  %-40s %7.1fMB %7.1fMB %7.2f\n",
                "pico de memória da geração+esquema",
                double(picoFluxo) / mb,
                tamanho / mb,
                double(picoFluxo) / tamanho);
    std::printf("  %-40s %7.1fMB %7.1fMB %7.2f\n",
                "  (como antes)",
                double(picoTexto) / mb,
                tamanho / mb,
                double(picoTexto) / tamanho);
    std::printf("  %-40s %7.1fMB %7.1fMB %7.2f\n",
                "  da geração",
                double(picoGeracao) / mb,
                tamanho / mb,
                double(picoGeracao) / tamanho);
    std::printf("  %-40s %7.1fMB %7.1fMB %7.2f\n\n",
                "  do esquema do arquivo",
                double(picoArquivo) / mb,
                tamanho / mb,
                double(picoArquivo) / tamanho);
}

BENCHMARK(BM_GerarEValidarXmllint)->Apply(Tamanhos);

} // namespace

int main(int argc, char **argv) { return diops::bench::Executar(argc, argv); }
