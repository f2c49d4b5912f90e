// The peak memory of the financial filing from 2016 on its way out by the direct route,
// above the memory before it, beside the size of the file written (goal: at most 2x at
// 200,000 accounts). The first line is the generation as the send makes it (the
// financial filing's steps: its writer from the factory, the schema check fed with the
// writer's pieces, then what the send keeps of the filing); the second the whole send
// (TZQEnvioXML::Enviar, the data's validation left out) through the direct route's
// worker to the loopback SOAP server of the tests, the reply and the receipt included.
// The quarter of a cooperative as in the filing's benchmark, at 1,000 to 200,000
// accounts (DIOPS_BENCH_CONTAS), its schema the tests' one. DIOPS_BENCH_ENVELOPE names
// a file that gets the last request as the server received it (request line, headers,
// body), to compare the bytes on the wire between builds.
#include "bench/xml_trimestre_fixture.h"
#include "framework/files/kv_reference_folder.h"
#include "tests/support/test_servers.h"
#include "tests/support/test_support.h"
#include "transmission/send/etapas_xml_financeiro.h"
#include "transmission/settings/zq_transmissao_settings.h"

#include <QFileInfo>
#include <memory>
#include <optional>

namespace {

using namespace diops::bench;
using namespace Qt::StringLiterals;

const QString kUsuario = u"11444777"_s; // the CNPJ's first 8 digits
const QString kSenha = u"senha do benchmark"_s;

// The financial filing's steps of one send, called as the send calls them; the data's
// validation, which is not what is measured, is left out.
class TEtapasDoBench : public TZQEtapasXML {
public:
    TEtapasDoBench() : m_xml(kTrimestre, kOperadora) {}
    bool Gerar(const TZQPedidoEnvio &pedido,
               const QString &senha,
               const TZQSinalOcupado &ocupado,
               TZQArquivoEnvio &arquivo) override
    {
        return m_xml.Gerar(pedido, senha, ocupado, arquivo);
    }
    bool GravaArquivo() const override { return m_xml.GravaArquivo(); }
    bool ConferirGerado() override { return m_xml.ConferirGerado(); }
    TZQRemetenteEnvio Remetente() override { return m_xml.Remetente(); }

private:
    TEtapasXMLFinanceiro m_xml;
};

class TJanelaDoBench : public TZQJanelaEnvio {
public:
    explicit TJanelaDoBench(const TZQPedidoEnvio &pedido) : m_pedido(pedido) {}
    std::optional<TZQPedidoEnvio> Pedido() override { return m_pedido; }
    std::optional<QString> PedirSenha() override { return kSenha; }

private:
    TZQPedidoEnvio m_pedido;
};

// The regulator's services on loopback, the direct route's settings pointed at them.
class TServidorDoBench {
public:
    TServidorDoBench()
    {
        const QString cert = m_pasta.file(u"cert.pem"_s);
        QStringList argumentos{u"--user"_s,
                               kUsuario,
                               u"--password"_s,
                               kSenha,
                               u"--ns-base"_s,
                               u"http://diops.exemplo.test"_s,
                               u"--record"_s,
                               m_pasta.file(u"record.jsonl"_s),
                               u"--cert-out"_s,
                               cert,
                               u"--lifetime"_s,
                               u"36000"_s};
        if (const QString envelope = qEnvironmentVariable("DIOPS_BENCH_ENVELOPE"); !envelope.isEmpty())
            argumentos << u"--capture"_s << envelope;
        m_servidor = std::make_unique<diops::test::TPythonServer>(u"net_soap_server.py"_s, argumentos);
        if (!m_servidor->ok())
            qFatal("o servidor SOAP de teste não iniciou: %s", qPrintable(m_servidor->errors()));
        m_host = std::make_unique<diops::test::TEnvSetting>(ZQTransmissaoSettings::WebServiceHost,
                                                            u"127.0.0.1:%1"_s.arg(m_servidor->port()));
        m_ca = std::make_unique<diops::test::TEnvSetting>(ZQTransmissaoSettings::CAFile, cert);
    }

private:
    diops::test::TempFolder m_pasta;
    std::unique_ptr<diops::test::TPythonServer> m_servidor;
    std::unique_ptr<diops::test::TEnvSetting> m_host;
    std::unique_ptr<diops::test::TEnvSetting> m_ca;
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
    static TServidorDoBench servidor;
    const int n = int(state.range(0));
    TTrimestreXml::Contas(n);
    f.Gerar();
    const double tamanho = double(QFileInfo(f.arquivo).size());
    TZQPedidoEnvio pedido;
    pedido.TipoXML = XMLFinanceiro2023;
    pedido.Rota = TZQRotaEnvio::Direta;
    pedido.PastaRecibo = f.dir.path();
    TEtapasDoBench etapas;
    TJanelaDoBench janela(pedido);
    const auto gerar = [&] {
        TZQArquivoEnvio arquivo;
        if (!etapas.Gerar(pedido, kSenha, {}, arquivo) || !etapas.ConferirGerado())
            qFatal("a geração não terminou");
    };
    const auto enviar = [&] {
        const TZQResultadoEnvio r = TZQEnvioXML().Enviar(etapas, janela);
        if (r.Situacao != TZQSituacaoEnvio::Enviado)
            qFatal("o envio não terminou: %s", qPrintable(r.Falha + r.Resposta.Retorno));
    };
    qint64 pico = 0, picoEnvio = 0;
    for (auto _ : state) {
        // Once before, so that the steps', the check's and the route's first use are not counted.
        gerar();
        enviar();
        pico = PicoAcima(gerar);
        picoEnvio = PicoAcima(enviar);
    }
    const double mb = 1048576.0;
    const auto linha = [&](const char *oQue, qint64 valor) {
        const double razao = double(valor) / tamanho;
        std::printf("  %-52s %7.1fMB %7.1fMB %7.2f %7s  %s\n",
                    oQue,
                    double(valor) / mb,
                    tamanho / mb,
                    razao,
                    n >= 200000 ? "<= 2.0" : "",
                    n < 200000 ? "" : (razao <= 2.0 ? "ok" : "FORA DA META"));
    };
    state.counters["memoria_razao"] = double(pico) / tamanho;
    state.counters["envio_razao"] = double(picoEnvio) / tamanho;
    std::printf("\ncontas: %d   arquivo: %.1f MB\n", n, tamanho / mb);
    linha("pico da geração como o envio a faz x arquivo", pico);
    linha("pico do envio inteiro pela rota direta x arquivo", picoEnvio);
    std::fflush(stdout);
}

BENCHMARK(BM_GeraEnviaMemoria)->Apply(Tamanhos);

} // namespace

int main(int argc, char **argv) { return diops::bench::Executar(argc, argv); }
