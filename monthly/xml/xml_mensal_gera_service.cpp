/*
 * Builds the monthly filing as a list of byte pieces, then gives it out as a saved file or as
 * plain ASCII text. GerarXml must run first: it prepares the root's start tag in m_schemas,
 * streams the four parts through m_xml and moves the finished pieces into m_conteudo.
 * SalvarArquivo and GetConteudoStr both read those pieces through documento, which raises while
 * there are none. A value that cannot become ASCII is noted during the build but blocks only the
 * text.
 */
#include "monthly/xml/xml_mensal_gera_service.h"

#include "framework/data/kv_data.h"
#include "framework/net/dll_lib.h"
#include "framework/net/kv_net_settings.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "monthly/period/competencia_mensal_dao.h"
#include "xml/financial/formato_xml.h"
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

// Why the value cannot go in the ASCII text of the direct route: a character that stays
// outside ASCII once its accents are made plain. Empty when it can.
QString mensalForaDoASCII(const QString &elemento, const QString &valor)
{
    // Accents are made plain before the search, so "ã" passes as "a" and only a character still
    // above 0x7F is reported. The message names the first such character and quotes the value as
    // it was before the change.
    const QString ascii = FormatoXml::TextoASCII(valor);
    const auto fora = std::find_if(ascii.begin(), ascii.end(), [](QChar c) { return c.unicode() > 0x7F; });
    if (fora == ascii.end())
        return QString();
    return u"O elemento \"%1\" tem o caractere \"%2\", que o XML Mensal enviado não aceita, no valor \"%3\". Corrija "
           u"o valor e gere o XML novamente."_s.arg(elemento, QString(*fora), valor);
}

QString mensalColuna(const TKVQuery &q, const QString &nome)
{
    const QVariant v = q.FieldByName(nome);
    return v.isNull() ? QString() : v.toString();
}

} // namespace

// The id is cut by position, six characters of registration and then six of month. The folder is
// trimmed first, so one made of blanks falls back to the default too.
TXmlMensalGeraService::TXmlMensalGeraService(const QString &CompetenciaMensalID,
                                             const QString &PastaSalvar,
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
    // The system may offer no data location, in which case the home folder serves. The folder may
    // also not exist yet, so it is created before its path is given out.
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (pasta.isEmpty())
        pasta = QDir::homePath();
    QDir().mkpath(pasta);
    return QDir::cleanPath(pasta);
}

QString TXmlMensalGeraService::CabecalhoSchema(const QString &namespaceFinanceiro, const QString &host)
{
    // The schemaLocation attribute takes a pair separated by a space, the location and the
    // schema's file name. All four values go into a single arg call, which replaces the markers in
    // one pass, so a "%1" inside a value is not taken for a marker.
    const QString local = u"http://"_s + host + u"/padroes/diops/2024_Mensal/schemas"_s;
    return u"<diops xmlns=\"%1\" xmlns:xsi=\"%2\" xsi:schemaLocation=\"%3 %4\">"_s.arg(
        TXMLEscape::Attribute(namespaceFinanceiro),
        kMensalXsi,
        TXMLEscape::Attribute(local),
        u"Diops2024_Mensal.xsd"_s);
}

QString TXmlMensalGeraService::NomeArquivo(const QString &pasta,
                                           const QString &registro,
                                           const QString &competencia,
                                           const QDateTime &momento)
{
    // For registration 123456, month 202403 and the moment 5 April 2024 09:07:03, the name is
    // "XM123456_202403_20240405_090703.XML".
    return QDir(pasta).filePath(u"XM"_s + registro + u"_"_s + competencia + u"_"_s +
                                momento.date().toString(u"yyyyMMdd"_s) + u"_"_s + momento.time().toString(u"HHmmss"_s) +
                                u".XML"_s);
}

QString TXmlMensalGeraService::GetNomeArquivoXml() const
{
    // Until a file has been saved, each call reads the clock again, so two calls may give
    // different names.
    if (!m_nomeArquivoXml.isEmpty())
        return m_nomeArquivoXml;
    return NomeArquivo(m_pastaSalvar, m_registroANS, m_competencia, FRelogio());
}

void TXmlMensalGeraService::GerarXml()
{
    // Earlier results are dropped before anything can fail, so a failed rebuild cannot leave the
    // previous document in place. The saved name is kept, and a later save by the same object
    // therefore writes to the same path.
    m_xml.reset();
    m_conteudo.reset();
    m_recusaTexto.reset();
    // Checked before any writing, because the start tag cannot be formed without the host.
    const QString host = TGeraXMLFinanceiro2016::HostRegulador();
    if (host.isEmpty())
        throw EGenerica(mensalSemSite());
    m_schemas = CabecalhoSchema(TDLL_Lib::LoadURL().value(kMensalChaveNamespace), host);
    // The file's bytes go as they are; the first value the text of the direct route
    // cannot carry is remembered for it, in document order.
    m_xml = TXMLGenerator::Fluxo(kMensalRaiz, QString(), [this](const QString &elemento, const QString &valor) {
        // Only the first refusal is kept, and later values are no longer scanned. The value goes
        // back unchanged, so the file keeps its accents.
        if (!m_recusaTexto)
            if (const QString recusa = mensalForaDoASCII(elemento, valor); !recusa.isEmpty())
                m_recusaTexto = TRecusaTexto{elemento, recusa};
        return valor;
    });
    try {
        // The calls follow the order of the elements in the document. gerarFinanceiro must precede
        // the trial balance and the cash flow, since both climb back to the node it opens.
        gerarIdentificacao();
        // Lets the window respond between parts. Its handlers may run while the document is half
        // built, and m_conteudo is still empty then.
        KVUserInterface::Current().ProcessMessages();
        gerarFinanceiro();
        KVUserInterface::Current().ProcessMessages();
        gerarBalancete();
        KVUserInterface::Current().ProcessMessages();
        gerarFluxoCaixa();
        KVUserInterface::Current().ProcessMessages();
        // The pieces are taken only after the writer has climbed to the root and finished, so
        // m_conteudo never holds a partial document.
        m_xml->LevelUpNode(kMensalRaiz);
        m_xml->Fim(QString());
        m_conteudo = m_xml->TakePedacos();
        m_xml.reset();
    } catch (...) {
        // Nothing of a build that failed is ever saved or sent.
        m_xml.reset();
        m_recusaTexto.reset();
        throw;
    }
}

void TXmlMensalGeraService::gerarIdentificacao()
{
    TKVQueryPtr q = KVData::CreateQuery(u"SELECT * FROM competencia_mensal WHERE id = :pCompetencia_mensal_id"_s);
    q->SetParam(u"pCompetencia_mensal_id"_s, m_competenciaMensalID);
    q->Open(u"ler a competência mensal"_s);
    // A missing period stops the build here, before its first node is added.
    if (q->Eof())
        throw EGenerica(u"A Competência solicitada, não existe: "_s + m_competenciaMensalID);
    // The month is split by position: "202403" gives year "2024" and month "03".
    const QString competencia = KVString::Trim(mensalColuna(*q, u"competencia"_s));
    m_xml->AddNode(u"identificacao"_s);
    m_xml->AddText(u"registro"_s, TFOLTRAXMLLib::FixLength(mensalColuna(*q, u"registro_ans"_s), 6));
    m_xml->AddText(u"cnpj"_s, mensalColuna(*q, u"cnpj"_s));
    m_xml->AddText(u"ano"_s, competencia.left(4));
    m_xml->AddText(u"mes"_s, competencia.mid(4, 2));
}

void TXmlMensalGeraService::gerarFinanceiro()
{
    // Climbs out of identificacao, so that financeiro becomes its sibling and not its child.
    m_xml->LevelUpNode(kMensalRaiz);
    TXMLElement *financeiro = m_xml->AddNode(kMensalFinanceiro);
    TCompetenciaMensalDAO dao;
    // The administradora test comes first and wins if both would hold; ECooperativa is asked only
    // when it fails.
    const QString tipo = dao.EAdministradora(m_competenciaMensalID)
                             ? u"administradora"_s
                             : (dao.ECooperativa(m_competenciaMensalID) ? u"cooperativa"_s : u"padrao"_s);
    m_xml->AddAttributes(financeiro, u"xsi:type"_s, tipo);
}

void TXmlMensalGeraService::numero(const QString &elemento, const QString &valor)
{
    // Amounts of both the trial balance and the cash flow pass through here, so they share one
    // number format.
    m_xml->AddNumber(elemento, FormatoXml::FormatarValor(valor));
}

void TXmlMensalGeraService::gerarBalancete()
{
    m_xml->LevelUpNode(kMensalFinanceiro);
    m_xml->AddNode(u"balancete"_s);
    static const QString grupos[] = {u"ativo"_s, u"passivo"_s, u"receita"_s, u"despesa"_s};
    // Groups 1 to 4 in one reading of the key's range: the accounts of each group follow
    // those of the group before, in account order.
    TKVQueryPtr q = KVData::CreateQuery(
        u"SELECT conta, descricao, saldo_inicial, debito, credito, saldo_final FROM balancete_mensal"
        u" WHERE competencia_mensal_id = :pCompetencia_mensal_id AND conta >= '1' AND conta < '5' ORDER BY conta"_s);
    q->LeituraDireta = true;
    q->SetParam(u"pCompetencia_mensal_id"_s, m_competenciaMensalID);
    q->Open(u"ler o balancete mensal"_s);
    // Reads by position, so the numbers used below depend on the column order of the SELECT. NULL
    // becomes empty text before it reaches the formatting.
    const auto coluna = [&](int i) {
        const QVariant v = q->FieldValue(i);
        return v.isNull() ? QString() : v.toString();
    };
    int linhas = 0;
    for (; !q->Eof(); q->Next()) {
        const QString lida = coluna(0);
        // The range in the WHERE clause ensures a first character from '1' to '4', so the text is
        // not empty and the index stays within 0 to 3. Account "311" gives '3' - '1' = 2, which is
        // receita. Widening the range would need more entries in grupos.
        const int g = lida.at(0).unicode() - u'1';
        // Each row climbs back to balancete first, so the accounts stand side by side instead of
        // nesting.
        m_xml->LevelUpNode(u"balancete"_s);
        m_xml->AddNode(grupos[g]);
        const QString conta = KVString::Trim(lida);
        m_xml->AddText(u"conta"_s, conta);
        numero(u"saldoInicial"_s, coluna(2));
        numero(u"debitos"_s, coluna(3));
        numero(u"creditos"_s, coluna(4));
        numero(u"saldoFinal"_s, coluna(5));
        // Only the accounts below the chart's nine-digit level carry their name.
        if (conta.size() > 9)
            m_xml->AddText(u"descricao"_s, TFOLTRAXMLLib::FixLength(coluna(1), 80));
        if (++linhas % kMensalLinhasPorPausa == 0)
            KVUserInterface::Current().ProcessMessages();
    }
}

void TXmlMensalGeraService::gerarFluxoCaixa()
{
    m_xml->LevelUpNode(kMensalFinanceiro);
    m_xml->AddNode(u"fluxoCaixa"_s);
    TKVQueryPtr q = KVData::CreateQuery(u"SELECT codigo, valor FROM fluxo_Caixa_mensal "
                                        u"WHERE competencia_mensal_id = :pCompetencia_mensal_id ORDER BY codigo"_s);
    q->SetParam(u"pCompetencia_mensal_id"_s, m_competenciaMensalID);
    q->Open(u"ler o fluxo de caixa mensal"_s);
    for (; !q->Eof(); q->Next()) {
        // Only the second and third characters decide whether an entry is skipped: "100" gives
        // "00" and is left out, while "101" gives "01" and "110" gives "10", so both are written.
        const QString codigo = KVString::Trim(mensalColuna(*q, u"codigo"_s));
        // The group headings (100, 200...) are totals the regulator computes itself.
        if (codigo.mid(1, 2) == u"00"_s)
            continue;
        m_xml->LevelUpNode(u"fluxoCaixa"_s);
        m_xml->AddNode(u"lancamento"_s);
        m_xml->AddText(u"conta"_s, codigo);
        // The filed amount has no sign: "-150.00" becomes "150.00". Trimming comes first, since a
        // leading blank would hide the minus from the test.
        QString valor = KVString::Trim(mensalColuna(*q, u"valor"_s));
        if (valor.startsWith(u'-'))
            valor.remove(0, 1);
        numero(u"valor"_s, valor);
    }
}

const QList<QByteArray> &TXmlMensalGeraService::documento() const
{
    // The optional tells a document not yet built from one that was, whatever its content.
    if (!m_conteudo)
        throw EGenerica(u"O XML Mensal da competência %1 ainda não foi gerado."_s.arg(m_competenciaMensalID));
    return *m_conteudo;
}

bool TXmlMensalGeraService::SalvarArquivo()
{
    // Fetched first, so a call before a build raises before a name is chosen or a file is touched.
    const QList<QByteArray> &conteudo = documento();
    const QString nome = GetNomeArquivoXml();
    const QString crlf = u"\r\n"_s;
    // The declaration, an empty line, the root's start tag, then the document after it.
    TXMLGenerator::GravarArquivo(nome, TXMLGenerator::Declaracao() + crlf + crlf + m_schemas + crlf, conteudo, crlf);
    // Set only once the write has succeeded; after a failed first attempt, the next one takes a
    // fresh name from the clock.
    m_nomeArquivoXml = nome;
    return true;
}

QString TXmlMensalGeraService::GetConteudoStr() const
{
    const QList<QByteArray> &conteudo = documento();
    // The refusal noted during the build is raised here and not in GerarXml, so the same document
    // can still be saved as a file.
    if (m_recusaTexto)
        throw ECaractereNaoPermitido(m_recusaTexto->Elemento, m_recusaTexto->Mensagem);
    const QString crlf = u"\r\n"_s;
    // Declares UTF-8, unlike the file: the text returned is reduced to ASCII, which reads the same
    // in that encoding.
    QString texto = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"_s + crlf + m_schemas + crlf;
    // Each byte becomes one character, so the byte counts add up to the final length and the
    // appends below need no reallocation.
    qsizetype tamanho = texto.size() + crlf.size();
    for (const QByteArray &pedaco : conteudo)
        tamanho += pedaco.size();
    texto.reserve(tamanho);
    // Every value was made declarable: its Windows-1252 bytes read as Latin-1 are its characters.
    for (const QByteArray &pedaco : conteudo)
        texto += QLatin1StringView(pedaco);
    texto += crlf;
    // Accents are made plain over the joined text in one step, after the bytes have become
    // characters.
    return FormatoXml::TextoASCII(texto);
}
