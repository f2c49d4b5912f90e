/*
 * Supplies the steps of a quarter's financial filing, which TZQEnvioXML::Enviar calls in its own
 * order. The kind of filing is derived from the quarter once, at construction, and then decides
 * the clean-up before the validation and the schema. Gerar and ConferirGerado work as a pair
 * through m_validacao: the first creates the structure check and has the writer feed it, the
 * second takes it, concludes it and decides whether the send goes on.
 */
#include "transmission/send/etapas_xml_financeiro.h"

#include "entities/registration/operadora_entity.h"
#include "framework/data/kv_windows_alert_list.h"
#include "framework/files/kv_reference_folder.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "periods/balance/foltra_ui.h"
#include "xml/financial/gera_xml_financeiro_factory.h"
#include "xml/schema/validacao_estrutura_xml.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// clang-format off
// The XSD of a kind when the text declares none; every quarter from 2023 declares the 2024 schema.
const struct {
    // SchemaDoTipoXML searches this table by kind. XMLFinanceiroAte2015, XMLCadastral and
    // XMLMensal have no row and so get an empty name.
    TTipoXML Tipo;
    const char16_t *Esquema;
} kEsquemas[] = {
    {XMLFinanceiro2016, u"Diops2016.xsd"},
    {XMLFinanceiro2017, u"Diops2017.xsd"},
    {XMLFinanceiro2018, u"Diops2018.xsd"},
    {XMLFinanceiro2019, u"Diops2019.xsd"},
    {XMLFinanceiro2021, u"Diops2021.xsd"},
    {XMLFinanceiro2022, u"Diops2022.xsd"},
    {XMLFinanceiro2023, u"Diops2024.xsd"},
    {XMLFinanceiro2024, u"Diops2024.xsd"},
};
// clang-format on

} // namespace

TEtapasXMLFinanceiro::TEtapasXMLFinanceiro(const QString &trimestre,
                                           const QString &idOperadora,
                                           TValidaFinanceiroExecucao::TJanelas janelas)
    : m_trimestre(trimestre), m_idOperadora(idOperadora), m_tipoXML(ZQEnviaDIOPSTypes::TipoXMLFinanceiro(trimestre)),
      m_janelas(std::move(janelas))
{
}

// Defined here and not in the header, where TValidacaoEstruturaXML is only declared: unique_ptr
// needs the complete type to delete it.
TEtapasXMLFinanceiro::~TEtapasXMLFinanceiro() = default;

bool TEtapasXMLFinanceiro::EnvioLiberado()
{
    if (!TOperadoraDAL().GetXMLFinanceiroBloqueado(m_idOperadora, m_trimestre))
        return true;
    KVWindows::MessageBox(u"O financeiro está bloqueado para o trimestre "_s +
                              KVString::FormatMask(m_trimestre, TFormatMask::fmTrimestre) +
                              u". Acesse a opção 'Operadora e Competência/Editar' para liberar o envio."_s,
                          u"Envio Finaceiro Bloqueado"_s,
                          KVMsg::IconWarning);
    return false;
}

QString TEtapasXMLFinanceiro::SchemaDoTipoXML(TTipoXML tipo)
{
    for (const auto &e : kEsquemas)
        if (e.Tipo == tipo)
            return QString::fromUtf16(e.Esquema);
    return QString();
}

void TEtapasXMLFinanceiro::AntesDaValidacao()
{
    // Enviar calls this before Validar and Gerar, so both work on the accounts that are left.
    if (m_tipoXML == XMLFinanceiro2017)
        TFOLTRAUI::ExcluirContaSemMovimento(m_idOperadora, m_trimestre, true);
}

std::optional<TAchadosValidacao> TEtapasXMLFinanceiro::Validar()
{
    // A result without a value is not a pass: TZQEnvioXML::ValidacaoAprovada takes it as not
    // approved.
    return TValidaFinanceiroExecucao(m_idOperadora, m_trimestre, m_janelas).ExecutarValidacao();
}

bool TEtapasXMLFinanceiro::Gerar(const TZQPedidoEnvio &pedido,
                                 const QString &senha,
                                 const TZQSinalOcupado &ocupado,
                                 TZQArquivoEnvio &arquivo)
{
    // The structure is checked while the writer writes, from its pieces.
    m_validacao.reset();
    // The codes are compared as text: "201504" sorts below "201601" and gets no check, "201601"
    // gets one. Without a check m_validacao stays null, which ConferirGerado takes as a pass.
    if (m_trimestre >= u"201601"_s && pedido.Rota != TZQRotaEnvio::Java)
        m_validacao = std::make_unique<TValidacaoEstruturaXML>(SchemaDoTipoXML(m_tipoXML));
    IGeraXmlFinanceiroPtr writer;
    bool gerado = false;
    {
        // The busy sign lives only in this block, so that it is gone before the error box below
        // opens. An empty ocupado means no sign.
        const std::unique_ptr<IObserver> sinal = ocupado ? ocupado() : nullptr;
        writer = TGeraXmlFinanceiroFactory::New(m_trimestre, senha, pedido.PastaRecibo);
        // Hooked in before GerarXML so that the check sees the filing from its first piece. The
        // lambda holds a bare pointer, so m_validacao must not be replaced or moved out while the
        // writer runs.
        if (m_validacao)
            writer->AoEscrever([v = m_validacao.get()](const QByteArray &pedaco) { v->Acrescentar(pedaco); });
        gerado = writer->GerarXML();
    }
    // A failed generation returns with arquivo untouched, so the caller gets no file name from it.
    if (!gerado) {
        KVWindows::MessageBox(
            writer->GetAlertList().ToStringMessage(), u"Erro ao gerar arquivo XML"_s, KVMsg::IconWarning);
        return false;
    }
    arquivo.ArquivoXML = writer->ObterNomeArquivoGerado();
    // The writer's pieces are the filing kept for the send: it is held once.
    arquivo.Pedacos = writer->TakeConteudo();
    // A writer that hands over no pieces gives its whole text instead; the send accepts either
    // form.
    if (arquivo.Pedacos.isEmpty())
        arquivo.ConteudoXML = writer->GetConteudoStr();
    return true;
}

bool TEtapasXMLFinanceiro::ConferirGerado()
{
    if (!m_validacao)
        return true;
    // Moved into a local so that the check is freed on whichever return is taken. A second call
    // would find m_validacao null and return true without checking.
    const std::unique_ptr<TValidacaoEstruturaXML> validacao = std::move(m_validacao);
    switch (validacao->Concluir()) {
    case TValidacaoEstruturaXML::TResultado::Valido:
        return true;
    case TValidacaoEstruturaXML::TResultado::SemEsquema:
        // Without the schema the file goes as with validation switched off; it is never called valid.
        KVWindows::MessageBox(
            KVReferenceFolder::MissingSchemaMessage(validacao->Esquema()) +
                u"\r\n\r\nA validação de estrutura do XML não está disponível: o arquivo será enviado "
                u"sem ela e eventuais erros serão reportados diretamente pela ANS."_s,
            u"Validação de estrutura indisponível"_s,
            KVMsg::IconWarning);
        return true;
    case TValidacaoEstruturaXML::TResultado::Invalido:
        // Only an invalid structure goes on to the error list and stops the send.
        break;
    }
    TKVAlertList erros;
    erros.AddError(validacao->Validador().ObterErro());
    const QString titulo = u"Erro de estrutura do XML"_s;
    KVWindows::AlertBox(erros,
                        titulo,
                        titulo,
                        u"Os Erros abaixo foram gerados a partir da validação de estrutura do XML de acordo com os "
                        u"schemas da ANS"_s);
    return false;
}

TZQRemetenteEnvio TEtapasXMLFinanceiro::Remetente()
{
    // The operator's id is passed as the registroANS of the sender.
    return TZQEnvioXML::RemetenteDoTrimestre(m_trimestre, m_idOperadora);
}
