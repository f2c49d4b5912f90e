// The peak memory of the financial filing from 2016 as the send makes it for the
// direct route (the financial filing's steps: its writer from the factory, the schema
// check fed with the writer's pieces, then what the send keeps of the filing), above
// the memory before it, beside the size of the file written (goal: at most 2x at
// 200,000 accounts). A second line goes on to the text the request of the send carries
// (two bytes a character, made from the pieces kept), which the route then sends. The
// quarter of a cooperative as in the filing's benchmark, at 1,000 to 200,000 accounts
// (DIOPS_BENCH_CONTAS), its schema the tests' one.
#include "bench/xml_trimestre_fixture.h"
#include "framework/files/kv_reference_folder.h"
#include "transmission/send/etapas_xml_financeiro.h"

#include <QFileInfo>

namespace {

using namespace diops::bench;
using namespace Qt::StringLiterals;

// The financial filing's steps of one send, called as the send calls them.
class TEnvioDoBench {
public:
    explicit TEnvioDoBench(const QString &pasta) : m_xml(kTrimestre, kOperadora)
    {
        m_pedido.TipoXML = XMLFinanceiro2023;
        m_pedido.Rota = TZQRotaEnvio::Direta;
        m_pedido.PastaRecibo = pasta;
    }
    // Generated and checked; the filing as the send keeps it.
    void GerarEConferir(TZQArquivoEnvio &arquivo)
    {
        if (!m_xml.Gerar(m_pedido, u"senha do benchmark"_s, {}, arquivo) || !m_xml.ConferirGerado())
            qFatal("a geração não terminou");
    }

private:
    TEtapasXMLFinanceiro m_xml;
    TZQPedidoEnvio m_pedido;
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
    TEnvioDoBench envio(f.dir.path());
    for (auto _ : state) {
        {
            // Once before, so that the steps' and the check's first use are not counted.
            TZQArquivoEnvio arquivo;
            envio.GerarEConferir(arquivo);
        }
        pico = PicoAcima([&] {
            TZQArquivoEnvio arquivo;
            envio.GerarEConferir(arquivo);
        });
        picoTexto = PicoAcima([&] {
            TZQArquivoEnvio arquivo;
            envio.GerarEConferir(arquivo);
            TZQEnvioXML::TextoParaEnvio(arquivo);
        });
    }
    const double mb = 1048576.0;
    state.counters["memoria_razao"] = double(pico) / tamanho;
    std::printf("\ncontas: %d   arquivo: %.1f MB\n", n, tamanho / mb);
    std::printf("  %-52s %7.1fMB %7.1fMB %7.2f %7s  %s\n",
                "pico da geração como o envio a faz x arquivo",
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

int main(int argc, char **argv) { return diops::bench::Executar(argc, argv); }
