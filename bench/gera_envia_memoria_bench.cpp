// The peak memory of the financial filing from 2016 as the generate-and-send window
// makes it for the direct route (its writer, the schema check fed with the writer's
// pieces, then what the window keeps of the filing for the send), above the memory
// before it, beside the size of the file written (goal: at most 2x at 200,000
// accounts). A second line goes on to the text the request of the send carries (two
// bytes a character, made from the pieces kept), which the route then sends. The
// quarter of a cooperative as in the filing's benchmark, at 1,000 to 200,000 accounts
// (DIOPS_BENCH_CONTAS), its schema the tests' one.
#include "bench/xml_trimestre_fixture.h"
#include "framework/files/kv_reference_folder.h"
#include "xml/ui/financial/diops_gera_envia_xml_financeiro_view.h"

#include <QApplication>
#include <QFileInfo>

namespace {

using namespace diops::bench;
using namespace Qt::StringLiterals;

// The window's own steps of one send, reached as the send reaches them.
class TJanelaDoBench : public TGeraEnviaXMLFinanceiroView {
public:
    TJanelaDoBench(const QString &pasta)
    {
        m_trimestre = kTrimestre;
        m_id_Operadora = kOperadora;
        m_tipoXML = XMLFinanceiro2023;
        m_pastaRecibo = pasta;
    }
    // Generated and checked; the filing as the window keeps it for the send.
    void GerarEConferir(TZQArquivoEnvio &arquivo)
    {
        if (!Gerar(u"senha do benchmark"_s, arquivo) || !ConferirGerado())
            qFatal("a geração não terminou");
    }
};

void BM_GeraEnviaMemoria(benchmark::State &state)
{
    static TTrimestreXml f;
    static const bool esquema = [] {
        const QString pasta = f.dir.filePath(u"referencia"_s);
        QDir().mkpath(pasta + u"/xsd"_s);
        QFile::copy(Esquema(), pasta + u"/xsd/Diops2024.xsd"_s);
        qputenv(KVNetSettings::EnvironmentName(KVReferenceFolder::FolderSetting).toLatin1().constData(),
                pasta.toUtf8());
        return true;
    }();
    Q_UNUSED(esquema);
    const int n = int(state.range(0));
    TTrimestreXml::Contas(n);
    f.Gerar();
    const double tamanho = double(QFileInfo(f.arquivo).size());
    qint64 pico = 0, picoTexto = 0;
    TJanelaDoBench janela(f.dir.path());
    for (auto _ : state) {
        {
            // Once before, so that the window's and the check's first use are not counted.
            TZQArquivoEnvio arquivo;
            janela.GerarEConferir(arquivo);
        }
        pico = PicoAcima([&] {
            TZQArquivoEnvio arquivo;
            janela.GerarEConferir(arquivo);
        });
        picoTexto = PicoAcima([&] {
            TZQArquivoEnvio arquivo;
            janela.GerarEConferir(arquivo);
            TZQEnvioXML::TextoParaEnvio(arquivo);
        });
    }
    const double mb = 1048576.0;
    state.counters["memoria_razao"] = double(pico) / tamanho;
    std::printf("\ncontas: %d   arquivo: %.1f MB\n", n, tamanho / mb);
    std::printf("  %-52s %7.1fMB %7.1fMB %7.2f %7s  %s\n",
                "pico da geração como a janela a faz x arquivo",
                double(pico) / mb,
                tamanho / mb,
                double(pico) / tamanho,
                n >= 200000 ? "<= 2.0" : "",
                n < 200000 ? "" : (double(pico) / tamanho <= 2.0 ? "ok" : "FORA DA META"));
    std::printf("  %-52s %7.1fMB %7.1fMB %7.2f\n",
                "  (até o texto do pedido de envio x arquivo)",
                double(picoTexto) / mb,
                tamanho / mb,
                double(picoTexto) / tamanho);
    std::fflush(stdout);
}

BENCHMARK(BM_GeraEnviaMemoria)->Apply(Tamanhos);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
