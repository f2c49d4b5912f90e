/*
 * Builds the financial XML of one operator and quarter from the database tables and saves it to
 * disk. GerarXML takes the operator and quarter from the application variables, starts a new
 * generator in m_xml and has gerarDocumento write the sections one after another, some of them
 * depending on the quarter. The sections share the generator's current node: each one after the
 * identification first climbs back to the root, and each row is closed by climbing to its parent,
 * so a wrong climb would nest elements in the wrong place. Expected failures become entries of
 * m_alertList, and GetConteudoStr gives text only after a run that also saved its file.
 */
#include "xml/financial/diops_gerar_xml_financeiro.h"

#include "entities/model/entity_amount.h"
#include "entities/quadros/segregacao_beneficiario_entity.h"
#include "entities/registration/operadora_entity.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_application.h"
#include "framework/period/zq_competencia_trimestral_base.h"
#include "framework/system/kv_system_date.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "xml/financial/formato_xml.h"
#include "xml/financial/gera_xml_financeiro2016.h"
#include "xml/financial/quadro_escrita.h"
#include "xml/financial/quadro_secoes.h"
#include "xml/writer/foltra_xml_lib.h"
#include "xml/writer/u_util_xml.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace {

// Name of the root element as the generator knows it. It must stay equal to the element opened in
// TagRaiz, because the sections climb to it by this name.
const QString kLegRaiz = u"ans:diopsFinanc"_s;

// A null column reads as empty text, so the callers need one test, isEmpty, for both null and
// blank.
QString legTexto(const TKVQuery &q, const QString &coluna)
{
    const QVariant value = q.FieldByName(coluna);
    return value.isNull() ? QString() : value.toString();
}

// "YYYY-MM-DD"; empty for a null date and for the engine's zero date (30/12/1899).
QString legData(const TKVQuery &q, const QString &coluna)
{
    // A null column becomes an invalid QDate and takes the same way out as the zero date, through
    // the Empty test below.
    const QVariant value = q.FieldByName(coluna);
    const TDateTime date = KVDate::FromQDate(value.isNull() ? QDate() : value.toDate());
    if (KVDate::Empty(date))
        return QString();
    return TFOLTRAXMLLib::RetornaData(date);
}

// Called once per row in the loops, so that pending window messages are handled while a long table
// is being written.
void legPulso() { KVUserInterface::Current().ProcessMessages(); }

} // namespace

// The quarter passed in is ignored: GerarXML takes it from the application variables at each run.
// The root tag is built from m_namespace, and members are initialised in the order of their
// declaration, so m_namespace has to be declared before m_schemas.
TGeraXMLFinanceiro::TGeraXMLFinanceiro(const QString &Competencia,
                                       const QString &SenhaANS,
                                       const QString &PastaOndeGerarArquivo)
    : m_pastaXML(PastaOndeGerarArquivo), m_senhaANS(SenhaANS), m_namespace(TFOLTRAXMLLib::NamespaceDIOPS()),
      m_schemas(TagRaiz(m_namespace))
{
    Q_UNUSED(Competencia);
}

TGeraXMLFinanceiro::~TGeraXMLFinanceiro() = default;

// The namespace is escaped first because it lands inside attribute values. One arg call fills both
// places marked %1, the xmlns:ans declaration and the schema location.
QString TGeraXMLFinanceiro::TagRaiz(const QString &namespaceDIOPS)
{
    const QString ns = TXMLEscape::Attribute(namespaceDIOPS);
    return u"<ans:diopsFinanc xmlns:ans=\"%1\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           u"xsi:schemaLocation=\"%1/diopsComplexTypes.xsd\">"_s.arg(ns);
}

// Turns four codes of the asset table into the day numbers that are written: 801 gives 200, 802
// gives 300, 815 gives 350 and 830 gives 400. Other values, such as 30, go to Vencimento
// unchanged. The codes to leave out must already have been filtered with IgnorarIdadeAtivo.
QString TGeraXMLFinanceiro::DiasAtivo(int dias)
{
    switch (dias) {
    case 801:
        dias = 200;
        break;
    case 802:
        dias = 300;
        break;
    case 815:
        dias = 350;
        break;
    case 830:
        dias = 400;
        break;
    default:
        break;
    }
    return FormatoXml::Vencimento(dias);
}

// Tells which asset rows are left out in a quarter. Quarters are six-character texts, year then
// quarter, so comparing them as text follows the calendar. Code 801 is still written in 201204, as
// 200 by DiasAtivo, and is dropped from 201301 on; 802 and 815 are dropped from 201201 on, while
// 830 is kept in every quarter.
bool TGeraXMLFinanceiro::IgnorarIdadeAtivo(int dias, const QString &trimestre)
{
    // These two codes are left out whatever the quarter.
    if (dias == 9999 || dias == 800)
        return true;
    if (dias == 801)
        return trimestre >= u"201301"_s;
    if (dias == 802 || dias == 815)
        return trimestre >= u"201201"_s;
    return false;
}

// Gives the end of a WHERE clause, starting with "and", which gerarSegregacao appends to its
// query. The account codes change with the quarter: 201104 takes two accounts, 201201 takes four,
// and 201301 takes the four of eight digits. Before 201101 the text is empty and would restrict
// nothing, so the caller has to keep to later quarters, as gerarDocumento does.
QString TGeraXMLFinanceiro::ContasProvisao(const QString &trimestre)
{
    if (trimestre < u"201101"_s)
        return QString();
    if (trimestre <= u"201104"_s)
        return u"and (id_conta = '21117' or id_conta = '21127') and saldo_final > 0"_s;
    if (trimestre <= u"201204"_s)
        return u"and (id_conta = '21116' or id_conta = '21126' or id_conta = '23116' or id_conta = '23126') and "
               u"saldo_final > 0"_s;
    return u"and (id_conta = '21111902' or id_conta = '21112902' or id_conta = '21111903' or id_conta = '21112903') "
           u"and saldo_final > 0"_s;
}

// Returns true only when the document was built and saved. On false the reason is in m_alertList;
// failures of an unexpected kind reach the caller as exceptions, so a caller must be ready for
// both.
bool TGeraXMLFinanceiro::GerarXML()
{
    // The alerts and the flag of an earlier run are cleared before anything can fail. From here
    // until the file is saved m_gerado stays false, which keeps GetConteudoStr empty after any
    // early return.
    m_alertList.Clear();
    m_gerado = false;
    TKVApplication *app = TKVApplication::GetInstance();
    // Read at each run and not in the constructor, so the same object follows a change of operator
    // or quarter between two runs. The queries and quarter tests below use these two copies.
    m_id_Operadora = app->GetVar(KVAppVars::IdOperadora).toString();
    m_id_Trimestre = app->GetVar(KVAppVars::IdTrimestre).toString();
    // The lambda turns a moment into a complete file name for this folder and operator;
    // NomeArquivoLivre decides which moment is used.
    m_arquivoXML = TFOLTRAXMLLib::NomeArquivoLivre([&](const QDateTime &momento) {
        return TGeraXMLFinanceiro2016::NomeArquivo(m_pastaXML, m_id_Operadora, momento);
    });
    // Without the namespace the root tag would be meaningless, so the run ends with an alert
    // before a document is started.
    if (m_namespace.isEmpty()) {
        m_alertList.AddError(TFOLTRAXMLLib::NamespaceDIOPSAusente());
        return false;
    }

    // A new document each time: a second run never appends to the first.
    m_xml = std::make_unique<TXMLGenerator>(kLegRaiz, QString(), m_schemas);
    // The two expected failures, a build that was interrupted and a character that is not allowed,
    // become alerts whose Field names the element concerned. Anything else, for instance an error
    // from a query, is passed on after the half-built document is dropped.
    try {
        gerarDocumento();
    } catch (const EGeracaoXMLInterrompida &e) {
        auto alert = std::make_unique<TKVAlert>(TAlertType::atError, e.message());
        alert->Field = e.Campo;
        m_alertList.AddAlert(std::move(alert));
        m_xml.reset();
        return false;
    } catch (const ECaractereNaoPermitido &e) {
        auto alert = std::make_unique<TKVAlert>(TAlertType::atError, e.message());
        alert->Field = e.Elemento;
        m_alertList.AddAlert(std::move(alert));
        m_xml.reset();
        return false;
    } catch (...) {
        // Nothing of a build that failed is ever read back.
        m_xml.reset();
        throw;
    }

    // Saving has a try of its own so that a failure here is reported as a problem with the file
    // and its folder, not with the data. The document is dropped too, since its content must not
    // be read when no file exists.
    try {
        m_xml->SaveToFile(m_arquivoXML);
    } catch (const EKVError &) {
        m_alertList.AddError(u"Não foi possível salvar o arquivo \"%1\", verifique\r\nse você tem permissão de escrita "
                             u"para a Pasta."_s.arg(m_arquivoXML));
        m_xml.reset();
        return false;
    }
    // Set last, once the file is written: this flag is what opens GetConteudoStr.
    m_gerado = true;
    return true;
}

// Puts the text together again from the generator: the declaration, the root tag kept in
// m_schemas, then the body without its own root tag, each followed by CR LF. The file on disk is
// not read. The text is empty before the first run and after one that failed.
QString TGeraXMLFinanceiro::GetConteudoStr() const
{
    if (!m_gerado || !m_xml)
        return QString();
    // The line break is fixed as CR LF and does not depend on the platform.
    const QString crlf = u"\r\n"_s;
    return TXMLGenerator::Declaracao() + crlf + m_schemas + crlf + m_xml->XMLSemTagRaiz() + crlf;
}

// Writes the whole document in the order of the calls below, which is the order of the elements in
// the file. Each optional section climbs to the root by itself, so leaving one out does not
// disturb the next.
void TGeraXMLFinanceiro::gerarDocumento()
{
    // The operator is read for this quarter, not in general: the same operator may have other data
    // in another quarter. The row is passed on to the sections that depend on its name, type or
    // segment.
    TKVQueryPtr operadora = linhas(
        u"select * from operadora where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s,
        u"ler a operadora do trimestre"_s);
    // An empty identification would be refused by the regulator without saying why.
    if (operadora->Eof())
        throw EGeracaoXMLInterrompida(
            u"identificador"_s,
            u"A operadora %1 não tem cadastro no trimestre %2: cadastre a operadora no trimestre antes de gerar o XML "
            u"financeiro."_s.arg(m_id_Operadora, m_id_Trimestre));

    const QString &t = m_id_Trimestre;
    // Must stay first: it is the one section that does not climb to the root, as a new generator
    // is still there.
    gerarIdentificacao(*operadora);
    gerarBalancete();
    gerarAtivoVinculado(*operadora);
    gerarFluxoCaixa();
    gerarIdadeSaldo();
    gerarLucrosPrejuizos();
    gerarSolvencia(*operadora);
    gerarIntercambio();
    // The quarter decides which sections exist. For 201204 the co-responsibility, the segregation
    // and the stipulated contracts are written but not the coverage or the taxes; for 201301 the
    // co-responsibility is gone and the other four are considered.
    if (t >= u"201101"_s && t <= u"201204"_s)
        gerarCorresponsabilidade();
    if (t >= u"201101"_s)
        gerarSegregacao();
    if (t >= u"201201"_s)
        gerarContratosEstipulados();
    if (t >= u"201301"_s)
        gerarCoberturaAssistencial();
    gerarIntercambioEventual();
    if (t >= u"201301"_s)
        gerarTributos();

    // The epilogue has to come last: the hash is computed at this point and can only cover what
    // has been written so far. A section added after it would stay outside the hash.
    m_xml->LevelUpNode(kLegRaiz);
    m_xml->AddNode(u"ans:epilogo"_s);
    m_xml->AddText(u"ans:hash"_s, m_xml->CriaHashXML());
}

// Opens a query for the current operator and quarter. The SQL must contain :pid_operadora and
// :pid_trimestre, as both are bound on every call; further parameters come in outros. The query is
// returned open on its first row, so a caller can test Eof at once, and purpose is the description
// of the step handed to Open.
TKVQueryPtr TGeraXMLFinanceiro::linhas(const QString &sql,
                                       const QString &purpose,
                                       const QList<QPair<QString, QVariant>> &outros) const
{
    TKVQueryPtr q = KVData::CreateQuery(sql);
    q->SetParam(u"pid_operadora"_s, m_id_Operadora);
    q->SetParam(u"pid_trimestre"_s, m_id_Trimestre);
    for (const auto &[nome, valor] : outros)
        q->SetParam(nome, valor);
    q->Open(purpose);
    return q;
}

// The table name becomes part of the SQL text and cannot be bound as a parameter, so it must be a
// constant of this class.
bool TGeraXMLFinanceiro::temLinhas(const QString &tabela, const QString &purpose) const
{
    return !linhas(u"select * from "_s + tabela +
                       u" where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s,
                   purpose)
                ->Eof();
}

bool TGeraXMLFinanceiro::opcao(const QString &coluna) const
{
    // The column is one of this class's names, never input.
    TKVQueryPtr q = KVData::CreateQuery(u"select "_s + coluna + u" from opcao"_s);
    // The options are not kept by operator or quarter, which is why this does not go through
    // linhas. The first row decides, and a table without rows counts as the option being off.
    q->Open(u"ler as opções"_s);
    return !q->Eof() && KVString::ToBoolean(KVString::Trim(q->FieldValue(0).toString()));
}

// Writes one lancamento element for each remaining row. The generator must stand on pai when this
// is called and stands there again afterwards, so the caller can go on adding to the parent. The
// query is used up, and one without rows writes nothing.
void TGeraXMLFinanceiro::lancamentos(TKVQuery &q,
                                     const QString &pai,
                                     const QString &lancamento,
                                     const std::function<void(const TKVQuery &)> &folhas,
                                     const std::function<bool(const TKVQuery &)> &pular)
{
    for (; !q.Eof(); q.Next()) {
        legPulso();
        // Tested before the element is opened, so a skipped row leaves no empty element behind.
        // The loop header still moves to the next row.
        if (pular && pular(q))
            continue;
        m_xml->AddNode(lancamento);
        folhas(q);
        // Climbs out of the row just written; without this the next row would become its child
        // instead of its sibling.
        m_xml->LevelUpNode(pai);
    }
}

// For sections that exist only when they have rows. Sections that must appear even when empty open
// their element themselves and call lancamentos directly.
void TGeraXMLFinanceiro::secaoDeLancamentos(TKVQuery &q,
                                            const QString &secao,
                                            const QString &lancamento,
                                            const std::function<void(const TKVQuery &)> &folhas)
{
    // Has to come before the element is added, since nothing here takes an element back.
    if (q.Eof())
        return;
    m_xml->LevelUpNode(kLegRaiz);
    m_xml->AddNode(secao);
    lancamentos(q, secao, lancamento, folhas);
}

// Writes a text leaf. Blanks at both ends are removed first, so they do not use up the width; then
// the text passes TextoDeclaravel, which receives the element name too, and last FixLength when a
// width of 0 or more is given. A negative width leaves the length as it is.
void TGeraXMLFinanceiro::texto(const QString &elemento, const QString &valor, int largura)
{
    QString value = TXMLGenerator::TextoDeclaravel(elemento, KVString::Trim(valor));
    if (largura >= 0)
        value = TFOLTRAXMLLib::FixLength(value, largura);
    m_xml->AddText(elemento, value);
}

// Writes an amount through FormatarValor, with a null column handed over as empty text. Use numero
// for figures whose own decimals must be kept.
void TGeraXMLFinanceiro::valor(const QString &elemento, const TKVQuery &q, const QString &coluna)
{
    m_xml->AddNumber(elemento, FormatoXml::FormatarValor(legTexto(q, coluna)));
}

// Writes the figure with the digits it has in the database and changes only the decimal comma to a
// point: "1234,5" becomes "1234.5". It suits quantities, areas and unit prices, which do not go
// through the amount format.
void TGeraXMLFinanceiro::numero(const QString &elemento, const TKVQuery &q, const QString &coluna)
{
    QString value = KVString::Trim(legTexto(q, coluna));
    value.replace(u',', u'.');
    m_xml->AddNumber(elemento, value);
}

void TGeraXMLFinanceiro::gerarIdentificacao(const TKVQuery &operadora)
{
    TXMLGenerator &xml = *m_xml;
    // The period is identified by the date that CompetenciaParaData gives for the quarter, and
    // gerarBalancete writes the same one as its start.
    const QString inicio = TFOLTRAXMLLib::RetornaData(
        KVDate::FromQDate(TZQVigenciaTrimestralBase::CompetenciaParaData(m_id_Trimestre)));
    xml.AddNode(u"ans:identificador"_s);
    texto(u"ans:registroANS"_s, legTexto(operadora, u"id_operadora"_s), 6);
    texto(u"ans:razaoSocial"_s, legTexto(operadora, u"nome"_s), 60);
    texto(u"ans:CNPJ"_s, legTexto(operadora, u"cpf_cnpj"_s), 14);
    xml.AddText(u"ans:periodo"_s, inicio);
    xml.AddText(u"ans:transacao"_s, u"ENVIO_DIOPS_FINANCEIRO"_s);
    // The password enters the document as a hash, not in its own characters.
    xml.AddText(u"ans:hashPwd"_s, TXMLGenerator::CriaHashXML(m_senhaANS));
    xml.AddText(u"ans:apTrans"_s, TFOLTRAXMLLib::GetVersaoAplicativo());
}

// Writes one element per entry of GruposBalancete, each with its own query over the accounts
// between Ini and Fim. A group without accounts is still written, with numLancamentos 0.
void TGeraXMLFinanceiro::gerarBalancete()
{
    TXMLGenerator &xml = *m_xml;
    xml.LevelUpNode(kLegRaiz);
    xml.AddNode(u"ans:balancete"_s);
    xml.AddText(
        u"ans:inicioPeriodo"_s,
        TFOLTRAXMLLib::RetornaData(KVDate::FromQDate(TZQVigenciaTrimestralBase::CompetenciaParaData(m_id_Trimestre))));
    for (const auto &g : TFOLTRAXMLLib::GruposBalancete) {
        const QString grupo = u"ans:"_s + QString::fromUtf16(g.Nome);
        // Leaves the previous group before opening the next one; otherwise the groups would nest
        // in each other.
        xml.LevelUpNode(u"ans:balancete"_s);
        xml.AddNode(grupo);
        // The condition and its parameters both come from TFOLTRAXMLLib and must be used as a
        // pair, as the parameter names in the text are bound by the second call.
        TKVQueryPtr q = linhas(u"select * from balancete where id_operadora = :pid_operadora and id_trimestre = "
                               u":pid_trimestre and "_s +
                                   TFOLTRAXMLLib::GrupoContasCondicao() + u" order by id_conta"_s,
                               u"ler o balancete do trimestre"_s,
                               TFOLTRAXMLLib::GrupoContasParametros(g.Ini, g.Fim));
        int contas = 0;
        lancamentos(*q, grupo, u"ans:lancamento"_s, [&](const TKVQuery &l) {
            const QString conta = legTexto(l, u"id_conta"_s);
            texto(u"ans:conta"_s, conta);
            valor(u"ans:saldoAnterior"_s, l, u"saldo_anterior"_s);
            valor(u"ans:debitos"_s, l, u"debito"_s);
            valor(u"ans:creditos"_s, l, u"credito"_s);
            valor(u"ans:saldoFinal"_s, l, u"saldo_final"_s);
            // Only accounts with more than 9 characters carry their description: one of 9 goes
            // without it, one of 10 has it, fitted to a width of 80.
            if (KVString::Trim(conta).size() > 9)
                texto(u"ans:descricao"_s, legTexto(l, u"descricao"_s), 80);
            ++contas;
        });
        // lancamentos has returned to the group element, so the count lands beside the entries and
        // not inside the last one.
        xml.AddText(u"ans:numLancamentos"_s, QString::number(contas));
    }
}

// Opens the section once and fills it in one or two passes. For AUTOG, except in the segments
// NPATR and AUTSM, the operator's own assets come first, marked S, and then those of the sponsor,
// marked N. In the other cases one pass takes the "Próprio" assets and passes an empty mark, which
// leaves out the element ans:proprio.
void TGeraXMLFinanceiro::gerarAtivoVinculado(const TKVQuery &operadora)
{
    m_xml->LevelUpNode(kLegRaiz);
    m_xml->AddNode(u"ans:ativoVinculado"_s);
    // Trimmed and in capitals, so that padding or small letters in the column do not send the
    // operator down the wrong branch.
    const QString modalidade = KVString::Trim(legTexto(operadora, u"id_modalidade"_s)).toUpper();
    const QString segmentacao = KVString::Trim(legTexto(operadora, u"id_segmentacao"_s)).toUpper();
    if (modalidade == u"AUTOG"_s && segmentacao != u"NPATR"_s && segmentacao != u"AUTSM"_s) {
        gerarAtivosDoTipo(u"Próprio"_s, u"S"_s);
        gerarAtivosDoTipo(u"Mantenedor"_s, u"N"_s);
    } else {
        gerarAtivosDoTipo(u"Próprio"_s, QString());
    }
}

// Writes the investments and then the properties of one kind. Each asset is an ans:ativoVinc
// holding a detail element, followed by the closing values that both kinds share. The generator
// must stand on ans:ativoVinculado on entry and is back there after each asset.
void TGeraXMLFinanceiro::gerarAtivosDoTipo(const QString &tipoAtivo, const QString &proprio)
{
    TXMLGenerator &xml = *m_xml;
    const QString secao = u"ans:ativoVinculado"_s;
    // Ends an asset of either kind. It expects the generator to stand on ans:ativoVinc, after the
    // detail element was left, and returns it to the section for the next asset.
    const auto fechar = [&](const TKVQuery &q) {
        numero(u"ans:precoUnitario"_s, q, u"preco_unitario"_s);
        numero(u"ans:valorContabil"_s, q, u"valor_contabil"_s);
        if (!proprio.isEmpty())
            texto(u"ans:proprio"_s, proprio.toUpper());
        xml.LevelUpNode(secao);
    };

    TKVQueryPtr inv = linhas(u"select * from ativo_investimento where id_operadora = :pid_operadora and id_trimestre = "
                             u":pid_trimestre and tipo_ativo = :ptipo_ativo order by id_tipo_custodia"_s,
                             u"ler os ativos de investimento"_s,
                             {{u"ptipo_ativo"_s, tipoAtivo}});
    for (; !inv->Eof(); inv->Next()) {
        legPulso();
        xml.AddNode(u"ans:ativoVinc"_s);
        xml.AddNode(u"ans:AtivoInvest"_s);
        texto(u"ans:custodia"_s, legTexto(*inv, u"id_tipo_custodia"_s));
        texto(u"ans:codigo"_s, legTexto(*inv, u"codigo_ativo"_s));
        xml.AddText(u"ans:dataEmissao"_s, legData(*inv, u"data_emissao"_s));
        xml.AddText(u"ans:dataVencimento"_s, legData(*inv, u"data_vencimento"_s));
        // An optional element: it is written only when the column holds more than blanks.
        const QString outros = KVString::Trim(legTexto(*inv, u"tipo"_s));
        if (!outros.isEmpty())
            texto(u"ans:tipoOutros"_s, outros);
        texto(u"ans:tipoBem"_s, legTexto(*inv, u"id_tipo_bem_investimento"_s));
        numero(u"ans:quantidade"_s, *inv, u"quantidade"_s);
        // Leaves the detail element so that the price and the book value become children of
        // ans:ativoVinc.
        xml.LevelUpNode(u"ans:ativoVinc"_s);
        fechar(*inv);
    }

    TKVQueryPtr imo = linhas(u"select * from ativo_imobiliario where id_operadora = :pid_operadora and id_trimestre = "
                             u":pid_trimestre and tipo_ativo = :ptipo_ativo order by id_rgi"_s,
                             u"ler os ativos imobiliários"_s,
                             {{u"ptipo_ativo"_s, tipoAtivo}});
    for (; !imo->Eof(); imo->Next()) {
        legPulso();
        xml.AddNode(u"ans:ativoVinc"_s);
        xml.AddNode(u"ans:AtivoImovel"_s);
        // The address is a level of its own inside the property; the leaves from the street to the
        // postal code belong to it.
        xml.AddNode(u"ans:endereco"_s);
        const QString municipio = legTexto(*imo, u"id_municipio"_s);
        texto(u"ans:logradouro"_s, legTexto(*imo, u"endereco"_s));
        texto(u"ans:numLogradouro"_s, legTexto(*imo, u"numero"_s));
        texto(u"ans:complemento"_s, legTexto(*imo, u"complemento_endereco"_s));
        texto(u"ans:bairro"_s, legTexto(*imo, u"bairro"_s), 20);
        texto(u"ans:municipioIBGE"_s, municipio);
        // The state is not read from the row but derived from the municipality code.
        texto(u"ans:siglaUF"_s, TFOLTRAXMLLib::RetornaUF(municipio));
        texto(u"ans:CEP"_s, legTexto(*imo, u"cep"_s), 8);
        // Closes the address: the registry number and what follows describe the property itself.
        xml.LevelUpNode(u"ans:AtivoImovel"_s);
        texto(u"ans:RGI"_s, legTexto(*imo, u"id_rgi"_s));
        texto(u"ans:tipoBem"_s, legTexto(*imo, u"id_tipo_bem_imobiliario"_s));
        const QString cartorio = KVString::Trim(legTexto(*imo, u"nome_cartorio"_s));
        if (!cartorio.isEmpty())
            texto(u"ans:nomeCartorio"_s, cartorio, 60);
        numero(u"ans:area"_s, *imo, u"area_imovel"_s);
        xml.AddText(u"ans:aquisicao"_s, legData(*imo, u"data_aquisicao"_s));
        // A property that was not sold has no sale date, and the element is then left out. The
        // purchase and valuation dates are handed to the generator even when empty.
        const QString venda = legData(*imo, u"data_venda"_s);
        if (!venda.isEmpty())
            xml.AddText(u"ans:dataVenda"_s, venda);
        xml.AddText(u"ans:dataAvaliacao"_s, legData(*imo, u"data_avaliacao"_s));
        // Reduces the column to its first letter in capitals, so that "sim" is written as S.
        texto(u"ans:redePropria"_s, KVString::Trim(legTexto(*imo, u"rede_propria"_s)).left(1).toUpper());
        xml.LevelUpNode(u"ans:ativoVinc"_s);
        fechar(*imo);
    }
}

// Writes the cash flow rows in sequence order, leaving out the headings. The section element is
// there even when the quarter has no rows.
void TGeraXMLFinanceiro::gerarFluxoCaixa()
{
    TXMLGenerator &xml = *m_xml;
    xml.LevelUpNode(kLegRaiz);
    xml.AddNode(u"ans:fluxoCaixa"_s);
    TKVQueryPtr q = linhas(u"select * from fluxo_caixa where id_operadora = :pid_operadora and id_trimestre = "
                           u":pid_trimestre order by id_sequencia"_s,
                           u"ler o fluxo de caixa"_s);
    // A row counts as a heading when the second and third characters of its sequence are "00":
    // "100" is skipped and "101" is written. The sequence is not trimmed, so the positions count
    // from the first character stored.
    const auto titulo = [](const TKVQuery &l) { return legTexto(l, u"id_sequencia"_s).mid(1, 2) == u"00"_s; };
    lancamentos(
        *q,
        u"ans:fluxoCaixa"_s,
        u"ans:lancFluxoCaixa"_s,
        [&](const TKVQuery &l) {
            texto(u"ans:conta"_s, legTexto(l, u"id_identificador"_s));
            // The amount is written without its sign: a formatted value that begins with "-" loses
            // that character. The direction of the flow has to be known from the account.
            QString v = FormatoXml::FormatarValor(legTexto(l, u"valor"_s));
            if (v.startsWith(u'-'))
                v.remove(0, 1);
            xml.AddNumber(u"ans:valor"_s, v);
        },
        titulo);
}

// Writes the ages of the liabilities and then of the assets, one element per row of days. From
// 200901 on both are read from the IN24 tables, which have more columns; for earlier quarters the
// elements are the same and those without a column get an empty number.
void TGeraXMLFinanceiro::gerarIdadeSaldo()
{
    TXMLGenerator &xml = *m_xml;
    const QString &t = m_id_Trimestre;
    const bool in24 = t >= u"200901"_s;
    xml.LevelUpNode(kLegRaiz);
    xml.AddNode(u"ans:idadeSaldo"_s);

    // The table names are this class's, never input.
    TKVQueryPtr passivo = linhas(
        u"select * from "_s + (in24 ? u"Idade_Saldo_Passivo_IN24"_s : u"Idade_Saldo_Passivo"_s) +
            u" where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre order by dias"_s,
        u"ler a idade dos saldos do passivo"_s);
    for (; !passivo->Eof(); passivo->Next()) {
        legPulso();
        const int dias = passivo->FieldByName(u"dias"_s).toInt();
        // This row is left out of the liabilities in every quarter, as it is for the assets in
        // IgnorarIdadeAtivo.
        if (dias == 9999)
            continue;
        xml.AddNode(u"ans:idadePassivo"_s);
        // Liabilities use the days as stored; the translation of codes in DiasAtivo applies to the
        // assets alone.
        xml.AddText(u"ans:dias"_s, FormatoXml::Vencimento(dias));
        xml.AddNode(u"ans:passivo"_s);
        valor(u"ans:eventos"_s, *passivo, u"evento_liquidar"_s);
        valor(u"ans:comercial"_s, *passivo, u"comercializacao_s_operacoes"_s);
        valor(u"ans:debOper"_s, *passivo, u"debito_com_operadora"_s);
        valor(u"ans:outrosDebOper"_s, *passivo, u"outros_debitos"_s);
        static const char16_t *const novas[][2] = {{u"ans:depBenConSegRec", u"deposito_beneficiario"},
                                                   {u"ans:prestServAS", u"prestador_servico"},
                                                   {u"ans:depAquisCarre", u"Debito_Aquisicao_Carteira"},
                                                   {u"ans:outrosDebPagar", u"outros_debitos_pagar"}};
        // The older table does not have these four columns, so reading them there must be avoided.
        // The elements are still added, with an empty number.
        for (const auto &n : novas) {
            if (in24)
                valor(QString::fromUtf16(n[0]), *passivo, QString::fromUtf16(n[1]));
            else
                xml.AddNumber(QString::fromUtf16(n[0]), QString());
        }
        if (in24 && t >= u"201301"_s) {
            valor(u"ans:eventossus"_s, *passivo, u"eventossus"_s);
            valor(u"ans:titulosencargos"_s, *passivo, u"titulosencargos"_s);
        }
        // One climb leaves both ans:passivo and ans:idadePassivo, so the next row starts directly
        // under the section.
        xml.LevelUpNode(u"ans:idadeSaldo"_s);
    }

    TKVQueryPtr ativo = linhas(
        u"select * from "_s + (in24 ? u"Idade_Saldo_Ativo_IN24"_s : u"Idade_Saldo_Ativo"_s) +
            u" where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre order by dias"_s,
        u"ler a idade dos saldos do ativo"_s);
    // Element, column of the older table (empty: always zero), column of the IN24 table.
    static const char16_t *const colunas[][3] = {
        {u"ans:individualPre", u"plano_individual", u"individual_pre"},
        {u"ans:individualPos", u"", u"individual_pos"},
        {u"ans:coletivoPre", u"plano_coletivo_Pre", u"coletivo_pre"},
        {u"ans:coletivoPos", u"plano_coletivo_pos", u"coletivo_pos"},
        {u"ans:convReceber", u"", u"convenio_receber"},
        {u"ans:taxaAdm", u"taxa_adm", u"taxa_adm"},
        {u"ans:partBenefES", u"", u"participacao_beneficiario"},
        {u"ans:credOper", u"creditos_de_operadoras", u"credito_operadoras"},
        {u"ans:outrosCredComPlano", u"outros_creditos", u"outros_creditos"},
        {u"ans:outrosCredSemPlano", u"", u"outros_creditos_nao_planos"},
    };
    for (; !ativo->Eof(); ativo->Next()) {
        legPulso();
        const int dias = ativo->FieldByName(u"dias"_s).toInt();
        // Must be asked with the code as stored, before DiasAtivo changes it: 801 is recognised
        // here, its translation 200 is not.
        if (IgnorarIdadeAtivo(dias, t))
            continue;
        xml.AddNode(u"ans:idadeAtivo"_s);
        xml.AddText(u"ans:dias"_s, DiasAtivo(dias));
        xml.AddNode(u"ans:ativo"_s);
        for (const auto &c : colunas) {
            // Picks the column by table. For ans:individualPos a quarter of 2008 finds no column
            // and writes an empty number, while 200901 reads individual_pos. A new element needs
            // an entry in all three places of its line.
            const QString coluna = QString::fromUtf16(in24 ? c[2] : c[1]);
            if (coluna.isEmpty())
                xml.AddNumber(QString::fromUtf16(c[0]), QString());
            else
                valor(QString::fromUtf16(c[0]), *ativo, coluna);
        }
        xml.LevelUpNode(u"ans:idadeSaldo"_s);
    }
}

void TGeraXMLFinanceiro::gerarLucrosPrejuizos()
{
    TXMLGenerator &xml = *m_xml;
    xml.LevelUpNode(kLegRaiz);
    xml.AddNode(u"ans:lucrosPrejuizos"_s);
    TKVQueryPtr q = linhas(u"select * from Lucro_Prejuizo where id_operadora = :pid_operadora and id_trimestre = "
                           u":pid_trimestre order by id_sequencia"_s,
                           u"ler os lucros e prejuízos"_s);
    // The row with sequence 99 is the total and is left out; here the text is trimmed before it is
    // compared.
    const auto total = [](const TKVQuery &l) { return KVString::Trim(legTexto(l, u"id_sequencia"_s)) == u"99"_s; };
    lancamentos(
        *q,
        u"ans:lucrosPrejuizos"_s,
        u"ans:lucroPrejuizo"_s,
        [&](const TKVQuery &l) {
            texto(u"ans:conta"_s, legTexto(l, u"id_identificador"_s));
            valor(u"ans:valor"_s, l, u"valor"_s);
        },
        total);
}

// Writes the equity entries and then the holdings in other companies, both under the same form
// element. The form is chosen once and decides the element names as well as the rows that are
// read.
void TGeraXMLFinanceiro::gerarSolvencia(const TKVQuery &operadora)
{
    TXMLGenerator &xml = *m_xml;
    const QString modalidade = KVString::Trim(legTexto(operadora, u"id_modalidade"_s)).toUpper();
    // The insurer form needs both an insurer type and a quarter before 201001. SEGUR in 200904
    // uses it; the same operator in 201001 goes with the operator form.
    const bool seguradora = (modalidade == u"SEGUR"_s || modalidade == u"SGSAU"_s) && m_id_Trimestre < u"201001"_s;
    const QString forma = seguradora ? u"ans:informacoesSolvenciaSegur"_s : u"ans:informacoesSolvenciaOper"_s;
    const QString lancamento = seguradora ? u"ans:lancInformacoesSolvenciaSegur"_s
                                          : u"ans:lancInformacoesSolvenciaOper"_s;
    // Follows the same choice as the element names; if the two came apart, rows of one form would
    // be written under the elements of the other.
    const QList<QPair<QString, QVariant>> tipo = {{u"ptipo_empresa"_s, seguradora ? u"Seguradora"_s : u"Operadora"_s}};

    xml.LevelUpNode(kLegRaiz);
    xml.AddNode(u"ans:informacoesSolvencia"_s);
    xml.AddNode(forma);
    TKVQueryPtr patrimonio = linhas(u"select * from solvencia_patrimonio where id_operadora = :pid_operadora and "
                                    u"id_trimestre = :pid_trimestre and tipo_empresa = :ptipo_empresa order by "
                                    u"id_sequencia"_s,
                                    u"ler o patrimônio da solvência"_s,
                                    tipo);
    lancamentos(*patrimonio, forma, lancamento, [&](const TKVQuery &l) {
        texto(u"ans:conta"_s, legTexto(l, u"id_identificador"_s));
        valor(u"ans:valor"_s, l, u"valor"_s);
    });
    TKVQueryPtr participacao = linhas(u"select * from solvencia_participacao where id_operadora = :pid_operadora and "
                                      u"id_trimestre = :pid_trimestre and tipo_empresa = :ptipo_empresa"_s,
                                      u"ler as participações da solvência"_s,
                                      tipo);
    // The generator is back on the form element after the equity entries, so the holdings follow
    // them as siblings. Their order is not fixed by the query.
    lancamentos(*participacao, forma, u"ans:participacaoCongenere"_s, [&](const TKVQuery &l) {
        texto(u"ans:CNPJ"_s, legTexto(l, u"cpf_cnpj"_s), 14);
        valor(u"ans:valor"_s, l, u"valor"_s);
    });
}

// Writes a section made of two groups that differ in the value of the column tipo. A section
// without any rows is left out, and so is a group without rows. The array is taken by reference
// with its size, so a list of another length does not compile.
void TGeraXMLFinanceiro::gerarPassadas(const QString &tabela,
                                       const QString &secao,
                                       const TPassada (&passadas)[2],
                                       bool cnpjSemRegistro,
                                       const QString &purpose)
{
    // The table name is one of this class's, never input.
    const QString sql = u"select * from "_s + tabela +
                        u" where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s;
    // Asks for rows of either kind before the section is opened; the queries inside the loop come
    // too late for that decision.
    if (linhas(sql, purpose)->Eof())
        return;
    TXMLGenerator &xml = *m_xml;
    xml.LevelUpNode(kLegRaiz);
    xml.AddNode(secao);
    for (const TPassada &p : passadas) {
        TKVQueryPtr q = linhas(
            sql + u" and tipo = :ptipo order by id_operadora_ans"_s, purpose, {{u"ptipo"_s, p.Tipo}});
        if (q->Eof())
            continue;
        // The first pass already stands on the section, but the second has to leave the first
        // group here.
        xml.LevelUpNode(secao);
        xml.AddNode(p.Grupo);
        lancamentos(*q, p.Grupo, p.Lancamento, [&](const TKVQuery &l) {
            const QString registro = KVString::Trim(legTexto(l, u"id_operadora_ans"_s));
            // When the caller allows it, a counterpart without a registration number is identified
            // by its CNPJ. Otherwise the registration element is used even if it is empty.
            if (cnpjSemRegistro && registro.isEmpty())
                texto(u"ans:cnpjNaoOperadora"_s, legTexto(l, u"cnpj"_s));
            else
                texto(u"ans:registroOperadora"_s, registro);
            valor(u"ans:saldoIntercambio"_s, l, u"saldo"_s);
        });
    }
}

// Receivables (R) come before payables (P), in the order of the array. Counterparts without a
// registration are accepted here, by CNPJ.
void TGeraXMLFinanceiro::gerarIntercambio()
{
    static const TPassada passadas[2] = {{u"R"_s, u"ans:intercambioAReceber"_s, u"ans:lancIntercambioReceber"_s},
                                         {u"P"_s, u"ans:intercambioAPagar"_s, u"ans:lancIntercambioPagar"_s}};
    gerarPassadas(u"Intercambio"_s, u"ans:intercambio"_s, passadas, true, u"ler o intercâmbio"_s);
}

// Assumed (A) comes before transferred (T). The flag is false, so the registration element is used
// for every row.
void TGeraXMLFinanceiro::gerarCorresponsabilidade()
{
    static const TPassada passadas[2] = {
        {u"A"_s, u"ans:corresponsabilidadeAssumida"_s, u"ans:lancCorresponsabilidadeAssumida"_s},
        {u"T"_s, u"ans:corresponsabilidadeTransferida"_s, u"ans:lancCorresponsabilidadeTransferida"_s}};
    gerarPassadas(
        u"Corresponsabilidade"_s, u"ans:corresponsabilidade"_s, passadas, false, u"ler a corresponsabilidade"_s);
}

// Decides by the trial balance whether the segregation applies: it needs at least one provision
// account with a balance above zero. The form of the child element then depends on the number of
// beneficiaries.
void TGeraXMLFinanceiro::gerarSegregacao()
{
    TXMLGenerator &xml = *m_xml;
    // The condition is one of this class's texts, chosen by the quarter.
    TKVQueryPtr provisao = linhas(u"select * from Balancete where id_operadora = :pid_operadora and id_trimestre = "
                                  u":pid_trimestre "_s +
                                      ContasProvisao(m_id_Trimestre),
                                  u"ler as contas de provisão de eventos"_s);
    if (provisao->Eof()) {
        // Without such accounts the section is normally absent; this option asks for an empty
        // element in its place.
        if (opcao(u"GeraTAGPESL"_s)) {
            xml.LevelUpNode(kLegRaiz);
            xml.AddNode(u"ans:segProvEventosSinistrosLiq"_s);
        }
        return;
    }
    // Given a description for saving as well as one for reading, so this step should not be taken
    // as a plain query when the order of calls is changed.
    TKVQueryPtr segregacao = GerarXmlQuadro::LerSegregacaoPESL(m_id_Operadora,
                                                               m_id_Trimestre,
                                                               u"ler a segregação da provisão de eventos"_s,
                                                               u"gravar a segregação da provisão de eventos"_s);
    // The limit itself belongs to the larger group: 100000 beneficiaries give the element ending
    // in 30, 99999 the one ending in 60.
    const int beneficiarios = TSegregacao_BeneficiarioDAL().ObterQTDBeneficiario();
    const QString filho = beneficiarios >= 100000 ? u"ans:ProvEventosSinistrosLiq30"_s
                                                  : u"ans:ProvEventosSinistrosLiq60"_s;
    xml.LevelUpNode(kLegRaiz);
    xml.AddNode(u"ans:segProvEventosSinistrosLiq"_s);
    xml.AddNode(filho);
    valor(u"ans:EventoSinistrosAte"_s, *segregacao, u"Valor_Ate_30dias"_s);
    valor(u"ans:EventoSinistrosPos"_s, *segregacao, u"Valor_Mais_30dias"_s);
}

// Uses secaoDeLancamentos, so a quarter without contracts has no section at all.
void TGeraXMLFinanceiro::gerarContratosEstipulados()
{
    TKVQueryPtr q = linhas(u"select * from Contrato_Estipulado where id_operadora = :pid_operadora and id_trimestre = "
                           u":pid_trimestre order by id_operadora_ans"_s,
                           u"ler os contratos estipulados"_s);
    secaoDeLancamentos(*q, u"ans:contratosEstipulados"_s, u"ans:lancContratoEstipulado"_s, [&](const TKVQuery &l) {
        texto(u"ans:registroOperadora"_s, legTexto(l, u"id_operadora_ans"_s));
        valor(u"ans:valorContratoEstipulado"_s, l, u"total"_s);
    });
}

// The section element is written in every case, unlike most optional sections. Its content comes
// from the rows with a total other than zero or, when there are none, from an option that adds one
// fixed entry.
void TGeraXMLFinanceiro::gerarCoberturaAssistencial()
{
    TXMLGenerator &xml = *m_xml;
    const QString secao = u"ans:coberturaAssistencial"_s;
    const QString lancamento = u"ans:lancCoberturaAssistencial"_s;
    xml.LevelUpNode(kLegRaiz);
    xml.AddNode(secao);
    // Rows whose total is null drop out too, because a comparison with null is not true in SQL.
    TKVQueryPtr q = linhas(u"select * from Cobert_Assist where id_operadora = :pid_operadora and id_trimestre = "
                           u":pid_trimestre and TotalTT <> 0 order by tipo, cobertura, plano"_s,
                           u"ler a cobertura assistencial"_s);
    if (q->Eof()) {
        if (opcao(u"GeraTAGCobertura"_s)) {
            // The fixed entry carries a single value element with an empty number. The generator
            // is left inside it, which does no harm because the next section climbs to the root.
            xml.AddNode(lancamento);
            xml.AddText(u"ans:tipo"_s, u"H"_s);
            xml.AddText(u"ans:cobertura"_s, u"1"_s);
            xml.AddText(u"ans:plano"_s, u"IFAL"_s);
            xml.AddNumber(u"ans:valorConsultaRP"_s, QString());
        }
        return;
    }
    // The two lists are combined into 28 names that serve both as column and as element: "valor",
    // "Consulta" and "RP" give the column valorConsultaRP and the element ans:valorConsultaRP.
    // Changing a text here changes both, so the table has to match.
    static const char16_t *const grupos[] = {
        u"Consulta", u"Exame", u"Terapia", u"Intern", u"Atendimento", u"Despesas", u"Odontologico"};
    static const char16_t *const origens[] = {u"RP", u"RC", u"RE", u"IE"};
    lancamentos(*q, secao, lancamento, [&](const TKVQuery &l) {
        texto(u"ans:tipo"_s, legTexto(l, u"tipo"_s));
        texto(u"ans:cobertura"_s, legTexto(l, u"cobertura"_s));
        texto(u"ans:plano"_s, legTexto(l, u"plano"_s));
        for (const char16_t *grupo : grupos)
            for (const char16_t *origem : origens) {
                const QString coluna = u"valor"_s + QString::fromUtf16(grupo) + QString::fromUtf16(origem);
                const QString v = FormatoXml::FormatarValor(legTexto(l, coluna));
                // A value that formats to empty text gets no element, so an entry may hold fewer
                // than the 28.
                if (!v.isEmpty())
                    xml.AddNumber(u"ans:"_s + coluna, v);
            }
    });
}

// Writes three groups in a fixed order: receivable, to be invoiced and payable. One row of any
// kind is enough for the section, and all three elements then appear, even those without entries;
// this differs from gerarPassadas, which leaves empty groups out.
void TGeraXMLFinanceiro::gerarIntercambioEventual()
{
    if (!temLinhas(u"Intercambio_Eventual"_s, u"ler o intercâmbio eventual"_s))
        return;
    TXMLGenerator &xml = *m_xml;
    const QString secao = u"ans:intercambioEventual"_s;
    xml.LevelUpNode(kLegRaiz);
    xml.AddNode(secao);
    const auto passe = [&](const QString &tipo, const QString &grupo, const QString &lancamento) {
        // Each pass leaves the previous group by itself, so it can follow another pass or the
        // empty group alike.
        xml.LevelUpNode(secao);
        xml.AddNode(grupo);
        TKVQueryPtr q = linhas(u"select * from Intercambio_Eventual where id_operadora = :pid_operadora and "
                               u"id_trimestre = :pid_trimestre and tipo = :ptipo order by registroOperadora"_s,
                               u"ler o intercâmbio eventual"_s,
                               {{u"ptipo"_s, tipo}});
        lancamentos(*q, grupo, lancamento, [&](const TKVQuery &l) {
            texto(u"ans:registroOperadora"_s, legTexto(l, u"registroOperadora"_s));
            valor(u"ans:saldoIntercambio"_s, l, u"saldoIntercambio"_s);
            texto(u"ans:tipoCobertura"_s, legTexto(l, u"tipoCobertura"_s));
            xml.AddText(u"ans:dataVencimento"_s, legData(l, u"dataVencimento"_s));
        });
    };
    passe(u"R"_s, u"ans:intercambioAReceberEventual"_s, u"ans:lancIntercambioReceberEventual"_s);
    // This group has no rows of its own and is written as an empty element between the two passes.
    xml.LevelUpNode(secao);
    xml.AddNode(u"ans:intercambioAFaturar"_s);
    passe(u"P"_s, u"ans:intercambioAPagarEventual"_s, u"ans:lancIntercambioPagarEventual"_s);
}

// Writes the taxes only for a cooperative whose account 1319 has a balance above zero in the
// quarter. The two sections that follow are independent: either is left out when its table has no
// rows.
void TGeraXMLFinanceiro::gerarTributos()
{
    if (!TOperadoraDAL().ECooperativa(m_id_Operadora, m_id_Trimestre))
        return;
    TKVQueryPtr conta = linhas(u"select saldo_final from Balancete where id_operadora = :pid_operadora and "
                               u"id_trimestre = :pid_trimestre and id_conta = :pConta"_s,
                               u"ler o saldo da conta 1319"_s,
                               {{u"pConta"_s, u"1319"_s}});
    // Eof is tested first, as there is no value to read without a row. A missing account, a zero
    // and a negative balance all end the method.
    if (conta->Eof() || KVEntityAmount::FromVariant(conta->FieldValue(0)) <= TKVCurrency())
        return;
    TXMLGenerator &xml = *m_xml;
    // Writes a count only when it is above zero. A null column converts to 0 and so gives no
    // element, in contrast to the amounts, which are passed on in every case.
    const auto contagem = [&](const QString &elemento, const TKVQuery &q, const QString &coluna) {
        const qlonglong n = q.FieldByName(coluna).toLongLong();
        if (n > 0)
            xml.AddText(elemento, QString::number(n));
    };

    TKVQueryPtr saldo = linhas(u"select * from Tributo_Saldo where id_operadora = :pid_operadora and id_trimestre = "
                               u":pid_trimestre order by sequencia"_s,
                               u"ler os saldos dos tributos"_s);
    // The order of the leaves is the order in the file, so the counts stay between the amounts
    // where they are.
    secaoDeLancamentos(
        *saldo, u"ans:contaCorrenteCooperado"_s, u"ans:lancContaCorrenteCooperado"_s, [&](const TKVQuery &l) {
            texto(u"ans:tipoImposto"_s, legTexto(l, u"tipoimposto"_s));
            texto(u"ans:nomeImposto"_s, legTexto(l, u"nomeImposto"_s));
            xml.AddText(u"ans:dataCompetencia"_s, legData(l, u"dataCompetencia"_s));
            xml.AddText(u"ans:dataAdesaoRefis"_s, legData(l, u"dataAdesaoRefis"_s));
            contagem(u"ans:qtdeParcelas"_s, l, u"qtdeParcelas"_s);
            valor(u"ans:valorTotalFinanciado"_s, l, u"valorTotalFinanciado"_s);
            valor(u"ans:valorTotalPago"_s, l, u"valorTotalPago"_s);
            valor(u"ans:valorSaldoTrim"_s, l, u"valorSaldoTrim"_s);
            contagem(u"ans:qtdeParcelasDevidas"_s, l, u"qtdeParcelasDevidas"_s);
            valor(u"ans:valorPagoTrim"_s, l, u"valorPagoTrim"_s);
            contagem(u"ans:qtdeParcelasPagas"_s, l, u"qtdeParcelasPagas"_s);
            valor(u"ans:valorAtualMone"_s, l, u"valorAtualMone"_s);
            valor(u"ans:valorSaldoFinalTrim"_s, l, u"valorSaldoFinalTrim"_s);
        });

    TKVQueryPtr contas = linhas(u"select * from Tributo_Conta where id_operadora = :pid_operadora and id_trimestre = "
                                u":pid_trimestre order by id_conta"_s,
                                u"ler as contas dos tributos"_s);
    // The date element is named ans:dtCompetencia here, while the section before uses
    // ans:dataCompetencia; the two names are not interchangeable.
    secaoDeLancamentos(*contas, u"ans:contaTributoPassivo"_s, u"ans:lancContaTributoPassivo"_s, [&](const TKVQuery &l) {
        texto(u"ans:codigo"_s, legTexto(l, u"id_conta"_s));
        xml.AddText(u"ans:dtCompetencia"_s, legData(l, u"dtCompetencia"_s));
        valor(u"ans:valorInicialTrim"_s, l, u"valorInicialTrim"_s);
        valor(u"ans:valorPagoTrim"_s, l, u"valorPagoTrim"_s);
        valor(u"ans:valorAtualMone"_s, l, u"valorAtualMone"_s);
        valor(u"ans:valorSaldoFinalTrim"_s, l, u"valorSaldoFinalTrim"_s);
    });
}
