/*
 * Carries one send from permission to reply. Enviar fixes the order: permission, the window's
 * order, configuration, validation, password, generation, structure check, route; a step that says
 * no ends the send there. What depends on the filing comes from TZQEtapasXML, and what the user
 * sees or types goes through TZQJanelaEnvio. Standard exceptions and EKVError do not leave Enviar
 * but become the result Falhou with their text. Guards on the stack wipe the passwords and remove
 * the XML file, so a new early return needs no clean-up of its own.
 */
#include "transmission/send/zq_envio_xml.h"

#include "entities/registration/opcao_entity.h"
#include "entities/registration/operadora_entity.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "transmission/direct/zq_envia_diops_api.h"
#include "transmission/proxy/zq_proxy_opcao.h"
#include "transmission/receipt/zq_envia_diops_resposta.h"
#include "xml/writer/u_util_xml.h"

#include <QObject>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Overwrites the password when the send ends, however it ends.
class TEsqueceSenha {
public:
    // Holds a reference, so the string has to outlive the guard: declare the guard after the
    // string it wipes, as Enviar does.
    explicit TEsqueceSenha(QString &senha) : m_senha(senha) {}
    ~TEsqueceSenha()
    {
        // Written over before it is cleared, since clear alone would only let go of the buffer.
        m_senha.fill(u' ');
        m_senha.clear();
    }
    TEsqueceSenha(const TEsqueceSenha &) = delete;
    TEsqueceSenha &operator=(const TEsqueceSenha &) = delete;

private:
    QString &m_senha;
};

// The validation before the send, its findings shown; true to go on.
bool DadosValidados(TZQEtapasXML &xml, TZQJanelaEnvio &janela)
{
    if (!xml.ValidaAntesDoEnvio())
        return true;
    // With this option on, Validar is not called at all; the user is warned and the send goes on.
    if (TOpcaoDAL().EnviarXMLSemValidar()) {
        KVWindows::MessageBox(u"A opção para não validar o XML antes do envio está habilitada.\r\n"
                              u"Se houverem erros, estes serão reportados diretamente pela ANS.\r\n"
                              u"Qualquer divergência entre seu entendimento e os erros reportados, \r\n"
                              u"deverão ser tratados diretamente com a ANS.\r\n\r\n"
                              u"Para habilitar a opção novamente, acesse Ferramentas/Opções"_s,
                              u"Validação do XML está desabilitada"_s,
                              KVMsg::IconWarning);
        return true;
    }
    std::optional<TAchadosValidacao> achados = xml.Validar();
    // Decided before the next statement moves the findings away. MostrarAchados stands left of the
    // && so that it is also called when the validation failed; the send goes on only if both are
    // true.
    const bool aprovada = TZQEnvioXML::ValidacaoAprovada(achados);
    // The findings are shown whatever they are: why the send stops, or what it goes on with.
    return janela.MostrarAchados(std::move(achados)) && aprovada;
}

} // namespace

bool TZQEnvioXML::ConfiguracaoValida(TTipoXML tipo, TZQRotaEnvio rota)
{
    try {
        // The check reports a bad setting as an EKVError. It is caught here so that the user reads
        // it in a box of its own and Enviar stops quietly instead of ending as Falhou.
        ZQEnviaDiopsAPI::ConferirConfiguracao(tipo, rota == TZQRotaEnvio::Direta);
    } catch (const EKVError &e) {
        KVWindows::MessageBox(
            e.message() + u"\r\n\r\nO arquivo XML não foi enviado."_s, u"Configuração do envio"_s, KVMsg::IconWarning);
        return false;
    }
    return true;
}

bool TZQEnvioXML::ValidacaoAprovada(const std::optional<TAchadosValidacao> &achados)
{
    // Only the count of errors decides: Erros 0 passes and Erros 1 does not. A validation that
    // gave no result does not pass either.
    return achados.has_value() && achados->Erros == 0;
}

// Pieces take precedence: when there are some, ConteudoXML is left empty, so the filing is not
// carried twice. The named initialisers must keep the order in which TZQEnviaDIOPSRequest declares
// its fields, or the code does not compile.
TZQEnviaDIOPSRequest TZQEnvioXML::Request(const TZQPedidoEnvio &pedido,
                                          const TZQRemetenteEnvio &remetente,
                                          const TZQArquivoEnvio &arquivo,
                                          const QString &senha)
{
    // The pieces are shared, not copied: the route reads them as they are.
    return TZQEnviaDIOPSRequest{.TipoXML = pedido.TipoXML,
                                .ArquivoXML = arquivo.ArquivoXML,
                                .ConteudoXML = arquivo.Pedacos.isEmpty() ? arquivo.ConteudoXML : QString(),
                                .PedacosXML = arquivo.Pedacos,
                                .Trimestre = remetente.Trimestre,
                                .Proxy = ZQProxyOpcao::ProxyDoEnvio(),
                                .UsuarioANS = remetente.UsuarioANS,
                                .SenhaANS = senha,
                                .RegistroANS = remetente.RegistroANS,
                                .RazaoSocial = remetente.RazaoSocial,
                                .PastaRecibo = pedido.PastaRecibo,
                                // Set by the route that gets one.
                                .Protocolo = {}};
}

// Turns the pieces into one text, for a use that needs ConteudoXML. Afterwards Pedacos is empty,
// so a second call changes nothing.
void TZQEnvioXML::TextoParaEnvio(TZQArquivoEnvio &arquivo)
{
    if (arquivo.Pedacos.isEmpty())
        return;
    QList<QByteArray> pedacos = std::move(arquivo.Pedacos);
    arquivo.Pedacos.clear();
    // Each byte becomes one character, so the sum of the sizes is the length of the text: pieces
    // of 3 and 5 bytes reserve 8 characters, and the appends below need no growth.
    qsizetype tamanho = 0;
    for (const QByteArray &pedaco : std::as_const(pedacos))
        tamanho += pedaco.size();
    QString texto;
    texto.reserve(tamanho);
    for (QByteArray &pedaco : pedacos) {
        texto += QLatin1StringView(pedaco);
        // Lets go of each piece once it is appended, so that a large filing is not held in full
        // both as pieces and as text, provided nobody else shares them.
        pedaco = QByteArray();
    }
    arquivo.ConteudoXML = std::move(texto);
}

TZQRemetenteEnvio TZQEnvioXML::RemetenteDoTrimestre(const QString &trimestre, const QString &registroANS)
{
    TOperadoraDAL operadora;
    TZQRemetenteEnvio remetente;
    remetente.Trimestre = trimestre;
    remetente.RegistroANS = registroANS;
    // The user name is the first eight characters of the CNPJ: "12345678000190" gives "12345678".
    remetente.UsuarioANS = operadora.GetCNPJ().left(8);
    remetente.RazaoSocial = operadora.GetRazaoSocial();
    return remetente;
}

TZQResultadoEnvio TZQEnvioXML::Enviar(TZQEtapasXML &xml, TZQJanelaEnvio &janela)
{
    TZQResultadoEnvio resultado;
    // Declared outside the try because the file name is still read after the handlers.
    TZQArquivoEnvio arquivo;
    QString senha;
    try {
        if (!xml.EnvioLiberado())
            return resultado;
        const std::optional<TZQPedidoEnvio> pedidoDaJanela = janela.Pedido();
        if (!pedidoDaJanela)
            return resultado;
        const TZQPedidoEnvio &pedido = *pedidoDaJanela;
        // Checked before the validation and the password, so a send that cannot go does not first
        // ask the user for either.
        if (!ConfiguracaoValida(pedido.TipoXML, pedido.Rota))
            return resultado;
        xml.AntesDaValidacao();
        if (!DadosValidados(xml, janela))
            return resultado;
        std::optional<QString> digitada = janela.PedirSenha();
        if (!digitada)
            return resultado;
        // The trimmed password is the one used from here on; a password of blanks only becomes
        // empty and ends the send like a cancelled prompt.
        senha = KVString::Trim(*digitada);
        // digitada stays alive until the try block ends, so its text is overwritten now.
        digitada->fill(u' ');
        const TEsqueceSenha esquece(senha);
        if (senha.isEmpty())
            return resultado;

        // Whatever happens from here on, the file does not outlive the send unless kept.
        const TZQApagaArquivoXMLEnvio apaga(arquivo.ArquivoXML, pedido.ManterArquivoXML);
        // Gerar sets the file name that the guard above refers to. If it fails before doing so,
        // the name stays empty and the guard removes nothing.
        const bool gerado = xml.Gerar(
            pedido, senha, [&janela] { return janela.Gerando(); }, arquivo);
        // Copied now because the returns below skip the assignment at the end of the method.
        resultado.ArquivoXML = arquivo.ArquivoXML;
        if (!gerado)
            return resultado;
        // The Java client reads the file; the direct route sends the text or the pieces.
        if (!xml.GravaArquivo() && (pedido.ManterArquivoXML || pedido.Rota == TZQRotaEnvio::Java)) {
            // Writes the filing in the form it was generated in. On the direct route with no file
            // to keep, this step is skipped and the filing goes from memory.
            if (arquivo.Pedacos.isEmpty())
                TXMLGenerator::GravarArquivo(arquivo.ArquivoXML, arquivo.ConteudoXML);
            else
                TXMLGenerator::GravarArquivo(arquivo.ArquivoXML, arquivo.Pedacos);
        }
        // Comes after the writing, so a file the user wants to keep is on disk even when the
        // structure check stops the send.
        if (!xml.ConferirGerado())
            return resultado;

        TZQEnviaDIOPSRequest request = Request(pedido, xml.Remetente(), arquivo, senha);
        // The request carries password strings of its own. These guards are declared after it, so
        // they run before it is destroyed.
        const TEsqueceSenha esqueceRequest(request.SenhaANS);
        const TEsqueceSenha esqueceProxy(request.Proxy.Senha);
        {
            // The window's busy sign only animates; the send does not depend on it.
            const std::unique_ptr<QObject> ocupado = janela.Enviando(pedido.Rota);
            if (pedido.Rota == TZQRotaEnvio::Java) {
                // m_java outlives a single send, so the flag is set anew before each use.
                m_java.ManterArquivoXML = pedido.ManterArquivoXML;
                resultado.Resposta = m_java.EnviarDIOPS(request);
            } else {
                resultado.Resposta = ZQEnviaDiopsAPI::EnviarPelaRotaDireta(request, [&janela] { janela.Aguardar(); });
            }
        }
        // Recusado covers a response with Enviado false whatever the cause, a failed connection
        // included; Resposta.OrigemRetorno tells whose text it holds.
        resultado.Situacao = resultado.Resposta.Enviado ? TZQSituacaoEnvio::Enviado : TZQSituacaoEnvio::Recusado;
    } catch (const EKVError &e) {
        // The guards inside the try have already run at this point: the passwords are wiped, and
        // the XML file is removed unless it is to be kept.
        resultado.Situacao = TZQSituacaoEnvio::Falhou;
        resultado.Falha = e.message();
    } catch (const std::exception &e) {
        resultado.Situacao = TZQSituacaoEnvio::Falhou;
        resultado.Falha = QString::fromUtf8(e.what());
    }
    // Reached after a finished send and after an exception, so a failure also reports the name of
    // the file it had generated, even if that file is already gone.
    resultado.ArquivoXML = arquivo.ArquivoXML;
    return resultado;
}
