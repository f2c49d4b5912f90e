#include "monthly/xml/xml_mensal_gera_service.h"

#include "framework/data/kv_data.h"
#include "framework/net/dll_lib.h"
#include "framework/net/kv_net_settings.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "monthly/period/competencia_mensal_dao.h"
#include "xml/financial/diops_gerar_xml_quadro.h"
#include "xml/financial/gera_xml_financeiro2016.h"
#include "xml/writer/foltra_xml_lib.h"
#include "xml/writer/u_util_xml.h"

#include <QDir>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

const QString kMensalRaiz = u"diops"_s;
const QString kMensalFinanceiro = u"financeiro"_s;
const QString kMensalXsi = u"http://www.w3.org/2001/XMLSchema-instance"_s;
// The catalogue key of the regulator's financial schema namespace, shared with the
// quarterly filing from 2016.
constexpr int kMensalChaveNamespace = 119;
// Rows written between two looks at the window messages.
constexpr int kMensalLinhasPorPausa = 21;

QString mensalSemSite()
{
    return u"O endereço do site da ANS não está configurado nesta instalação: informe-o na configuração \"%1\" do "
           u"arquivo ini (ou na variável de ambiente %2) e gere o XML Mensal novamente. Sem ele o arquivo não tem o "
           u"namespace nem a localização do schema."_s.arg(
               QString::fromLatin1(KVNetSettings::RegulatorSite),
               KVNetSettings::EnvironmentName(KVNetSettings::RegulatorSite));
}

bool mensalASCII(const QString &texto)
{
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.unicode() <= 0x7F; });
}

// The first element (document order) whose text or attribute stays outside ASCII once
// its accents are replaced; raises naming it.
void mensalRecusarNaoASCII(const TXMLElement &element)
{
    const auto recusar = [&](const QString &valor) {
        const QString ascii = TDIOPSGerarXMLQuadro::TextoASCII(valor);
        if (mensalASCII(ascii))
            return;
        QChar fora;
        for (QChar c : ascii)
            if (c.unicode() > 0x7F) {
                fora = c;
                break;
            }
        throw ECaractereNaoPermitido(
            element.NodeName(),
            u"O elemento \"%1\" tem o caractere \"%2\", que o XML Mensal enviado não aceita, no valor \"%3\". Corrija "
            u"o valor e gere o XML novamente."_s.arg(element.NodeName(), QString(fora), valor));
    };
    recusar(element.Text());
    for (const auto &atributo : element.Attributes())
        recusar(atributo.second);
    for (const auto &filho : element.ChildNodes())
        mensalRecusarNaoASCII(*filho);
}

QString mensalColuna(const TKVQuery &q, const QString &nome)
{
    const QVariant v = q.FieldByName(nome);
    return v.isNull() ? QString() : v.toString();
}

} // namespace

TXmlMensalGeraService::TXmlMensalGeraService(const QString &CompetenciaMensalID, const QString &PastaSalvar,
                                             std::function<QDateTime()> relogio)
    : m_competenciaMensalID(CompetenciaMensalID), m_registroANS(CompetenciaMensalID.left(6)),
      m_competencia(CompetenciaMensalID.mid(6, 6)), m_pastaSalvar(KVString::Trim(PastaSalvar)),
      FRelogio(relogio ? std::move(relogio) : [] { return QDateTime::currentDateTime(); })
{
    // The program's folder may be read-only: without a folder the file goes to the user's.
    if (m_pastaSalvar.isEmpty())
        m_pastaSalvar = PastaPadrao();
}

TXmlMensalGeraService::~TXmlMensalGeraService() = default;

QString TXmlMensalGeraService::PastaPadrao()
{
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (pasta.isEmpty())
        pasta = QDir::homePath();
    QDir().mkpath(pasta);
    return QDir::cleanPath(pasta);
}

QString TXmlMensalGeraService::CabecalhoSchema(const QString &namespaceFinanceiro, const QString &host)
{
    const QString local = u"http://"_s + host + u"/padroes/diops/2024_Mensal/schemas"_s;
    return u"<diops xmlns=\"%1\" xmlns:xsi=\"%2\" xsi:schemaLocation=\"%3 %4\">"_s.arg(
        TXMLEscape::Attribute(namespaceFinanceiro), kMensalXsi, TXMLEscape::Attribute(local),
        u"Diops2024_Mensal.xsd"_s);
}

QString TXmlMensalGeraService::NomeArquivo(const QString &pasta, const QString &registro, const QString &competencia,
                                           const QDateTime &momento)
{
    return QDir(pasta).filePath(u"XM"_s + registro + u"_"_s + competencia + u"_"_s +
                                momento.date().toString(u"yyyyMMdd"_s) + u"_"_s + momento.time().toString(u"HHmmss"_s) +
                                u".XML"_s);
}

QString TXmlMensalGeraService::GetNomeArquivoXml() const
{
    if (!m_nomeArquivoXml.isEmpty())
        return m_nomeArquivoXml;
    return NomeArquivo(m_pastaSalvar, m_registroANS, m_competencia, FRelogio());
}

void TXmlMensalGeraService::GerarXml()
{
    m_xml.reset();
    const QString host = TGeraXMLFinanceiro2016::HostRegulador();
    if (host.isEmpty())
        throw EGenerica(mensalSemSite());
    m_schemas = CabecalhoSchema(TDLL_Lib::LoadURL().value(kMensalChaveNamespace), host);
    auto xml = std::make_unique<TXMLGenerator>(kMensalRaiz, QString(), m_schemas);
    m_xml = std::move(xml);
    try {
        gerarIdentificacao();
        KVUserInterface::Current().ProcessMessages();
        gerarFinanceiro();
        KVUserInterface::Current().ProcessMessages();
        gerarBalancete();
        KVUserInterface::Current().ProcessMessages();
        gerarFluxoCaixa();
        KVUserInterface::Current().ProcessMessages();
        m_xml->LevelUpNode(kMensalRaiz);
    } catch (...) {
        // Nothing of a build that failed is ever saved or sent.
        m_xml.reset();
        throw;
    }
}

void TXmlMensalGeraService::gerarIdentificacao()
{
    TKVQueryPtr q = KVData::CreateQuery(u"SELECT * FROM competencia_mensal WHERE id = :pCompetencia_mensal_id"_s);
    q->SetParam(u"pCompetencia_mensal_id"_s, m_competenciaMensalID);
    q->Open(u"ler a competência mensal"_s);
    if (q->Eof())
        throw EGenerica(u"A Competência solicitada, não existe: "_s + m_competenciaMensalID);
    const QString competencia = KVString::Trim(mensalColuna(*q, u"competencia"_s));
    m_xml->AddNode(u"identificacao"_s);
    m_xml->AddText(u"registro"_s, TFOLTRAXMLLib::FixLength(mensalColuna(*q, u"registro_ans"_s), 6));
    m_xml->AddText(u"cnpj"_s, mensalColuna(*q, u"cnpj"_s));
    m_xml->AddText(u"ano"_s, competencia.left(4));
    m_xml->AddText(u"mes"_s, competencia.mid(4, 2));
}

void TXmlMensalGeraService::gerarFinanceiro()
{
    m_xml->LevelUpNode(kMensalRaiz);
    TXMLElement *financeiro = m_xml->AddNode(kMensalFinanceiro);
    TCompetenciaMensalDAO dao;
    const QString tipo = dao.EAdministradora(m_competenciaMensalID)
                             ? u"administradora"_s
                             : (dao.ECooperativa(m_competenciaMensalID) ? u"cooperativa"_s : u"padrao"_s);
    m_xml->AddAttributes(financeiro, u"xsi:type"_s, tipo);
}

void TXmlMensalGeraService::numero(const QString &elemento, const QString &valor)
{
    m_xml->AddNumber(elemento, TDIOPSGerarXMLQuadro::FormatarValor(valor));
}

void TXmlMensalGeraService::gerarBalancete()
{
    m_xml->LevelUpNode(kMensalFinanceiro);
    TXMLElement *balancete = m_xml->AddNode(u"balancete"_s);
    static const QString grupos[] = {u"ativo"_s, u"passivo"_s, u"receita"_s, u"despesa"_s};
    int linhas = 0;
    for (int g = 0; g < 4; ++g) {
        TKVQueryPtr q = KVData::CreateQuery(
            u"SELECT * FROM balancete_mensal WHERE competencia_mensal_id = :pCompetencia_mensal_id AND "
            u"LEFT(conta,1) = :pgrupoConta ORDER BY conta"_s);
        q->SetParam(u"pCompetencia_mensal_id"_s, m_competenciaMensalID);
        q->SetParam(u"pgrupoConta"_s, QString::number(g + 1));
        q->Open(u"ler o balancete mensal"_s);
        for (; !q->Eof(); q->Next()) {
            m_xml->SetCurrentNode(balancete);
            m_xml->AddNode(grupos[g]);
            const QString conta = KVString::Trim(mensalColuna(*q, u"conta"_s));
            m_xml->AddText(u"conta"_s, conta);
            numero(u"saldoInicial"_s, mensalColuna(*q, u"saldo_inicial"_s));
            numero(u"debitos"_s, mensalColuna(*q, u"debito"_s));
            numero(u"creditos"_s, mensalColuna(*q, u"credito"_s));
            numero(u"saldoFinal"_s, mensalColuna(*q, u"saldo_final"_s));
            // Only the accounts below the chart's nine-digit level carry their name.
            if (conta.size() > 9)
                m_xml->AddText(u"descricao"_s, TFOLTRAXMLLib::FixLength(mensalColuna(*q, u"descricao"_s), 80));
            if (++linhas % kMensalLinhasPorPausa == 0)
                KVUserInterface::Current().ProcessMessages();
        }
    }
}

void TXmlMensalGeraService::gerarFluxoCaixa()
{
    m_xml->LevelUpNode(kMensalFinanceiro);
    TXMLElement *fluxo = m_xml->AddNode(u"fluxoCaixa"_s);
    TKVQueryPtr q = KVData::CreateQuery(u"SELECT codigo, valor FROM fluxo_Caixa_mensal "
                                        u"WHERE competencia_mensal_id = :pCompetencia_mensal_id ORDER BY codigo"_s);
    q->SetParam(u"pCompetencia_mensal_id"_s, m_competenciaMensalID);
    q->Open(u"ler o fluxo de caixa mensal"_s);
    for (; !q->Eof(); q->Next()) {
        const QString codigo = KVString::Trim(mensalColuna(*q, u"codigo"_s));
        // The group headings (100, 200...) are totals the regulator computes itself.
        if (codigo.mid(1, 2) == u"00"_s)
            continue;
        m_xml->SetCurrentNode(fluxo);
        m_xml->AddNode(u"lancamento"_s);
        m_xml->AddText(u"conta"_s, codigo);
        QString valor = KVString::Trim(mensalColuna(*q, u"valor"_s));
        if (valor.startsWith(u'-'))
            valor.remove(0, 1);
        numero(u"valor"_s, valor);
    }
}

const TXMLGenerator &TXmlMensalGeraService::documento() const
{
    if (!m_xml)
        throw EGenerica(u"O XML Mensal da competência %1 ainda não foi gerado."_s.arg(m_competenciaMensalID));
    return *m_xml;
}

bool TXmlMensalGeraService::SalvarArquivo()
{
    const TXMLGenerator &xml = documento();
    const QString nome = GetNomeArquivoXml();
    xml.SaveToFile(nome);
    m_nomeArquivoXml = nome;
    return true;
}

QString TXmlMensalGeraService::GetConteudoStr() const
{
    const TXMLGenerator &xml = documento();
    mensalRecusarNaoASCII(*xml.Root());
    const QString crlf = u"\r\n"_s;
    return TDIOPSGerarXMLQuadro::TextoASCII(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"_s + crlf + m_schemas + crlf +
                                            xml.XMLSemTagRaiz() + crlf);
}
