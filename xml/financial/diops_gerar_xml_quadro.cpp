#include "xml/financial/diops_gerar_xml_quadro.h"

#include "entities/quadros/cp_receber_lancamento_entity.h"
#include "entities/quadros/segregacao_beneficiario_entity.h"
#include "entities/registration/operadora_entity.h"
#include "framework/data/kv_data.h"
#include "framework/period/competencia.h"
#include "framework/system/kv_system_date.h"
#include "financial/capital/modelo_padrao_capital.h"
#include "financial/coresponsibility/contrap_corresp2018_dal.h"
#include "financial/coresponsibility/corresponsabilidade_cedida.h"
#include "framework/system/kv_system_strings.h"
#include "periods/pesl/mov_pesl_lancamento_entity.h"
#include "xml/financial/formato_xml.h"
#include "xml/writer/etapa_paralela.h"
#include "xml/writer/foltra_xml_lib.h"
#include "xml/writer/u_util_xml.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace GerarXmlQuadro {

// A null column reads as the empty text; a date as "YYYY-MM-DD". By index for the
// loops over many rows: the name is looked up once per statement, not once per row.
QString TextoEm(const TKVQuery &q, int indice)
{
    const QVariant value = q.FieldValue(indice);
    if (value.isNull())
        return QString();
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return TFOLTRAXMLLib::RetornaData(KVDate::FromQDate(value.toDate()));
    return value.toString();
}

QString Texto(const TKVQuery &q, const QString &coluna) { return TextoEm(q, q.FieldIndexOrRaise(coluna)); }

QString DataEm(const TKVQuery &q, int indice)
{
    const QVariant value = q.FieldValue(indice);
    if (value.isNull() || !value.toDate().isValid())
        return QString();
    // 30/12/1899 is the program's empty date, which older imports stored for no date.
    const TDateTime data = KVDate::FromQDate(value.toDate());
    return KVDate::Empty(data) ? QString() : TFOLTRAXMLLib::RetornaData(data);
}

QString Data(const TKVQuery &q, const QString &coluna) { return DataEm(q, q.FieldIndexOrRaise(coluna)); }

// The statement on the operator and quarter (parameters pid_operadora and pid_trimestre
// when it has them), not yet run: run again with other values of its other parameters,
// it is prepared once. Its rows are read by the query itself when every column allows
// it (texts and amounts; FieldValue gives the same values either way).
TKVQueryPtr Preparar(const QString &sql, const QString &operadora, const QString &trimestre)
{
    TKVQueryPtr q = KVData::CreateQuery(sql);
    q->LeituraDireta = true;
    const QStringList nomes = q->ParamNames();
    if (nomes.contains(u"pid_operadora"_s))
        q->SetParam(u"pid_operadora"_s, operadora);
    if (nomes.contains(u"pid_trimestre"_s))
        q->SetParam(u"pid_trimestre"_s, trimestre);
    return q;
}

// The same, with the extra parameters, open.
TKVQueryPtr Abrir(const QString &sql,
                  const QString &operadora,
                  const QString &trimestre,
                  const QString &purpose,
                  const QList<QPair<QString, QVariant>> &outros = {})
{
    TKVQueryPtr q = Preparar(sql, operadora, trimestre);
    for (const auto &[nome, valor] : outros)
        q->SetParam(nome, valor);
    q->Open(purpose);
    return q;
}

// The same on the current operator and quarter the caller gives, which some blocks read
// instead of the filing's.
TKVQueryPtr AbrirAtual(const TLeituraQuadro &leitura, const QString &sql, const QString &purpose)
{
    return Abrir(sql, leitura.OperadoraAtual, leitura.TrimestreAtual, purpose);
}

} // namespace GerarXmlQuadro

// ---- leaves ----

void TDIOPSGerarXMLQuadro::texto(const QString &elemento, const QString &valor)
{
    m_xml->AddText(tag(elemento), FormatoXml::TextoASCII(valor));
}

void TDIOPSGerarXMLQuadro::numero(const QString &elemento, const QString &valorFormatado)
{
    m_xml->AddNumber(tag(elemento), valorFormatado);
}

void TDIOPSGerarXMLQuadro::valor(const QString &elemento, const TKVQuery &q, const QString &coluna)
{
    numero(elemento, FormatoXml::FormatarValor(GerarXmlQuadro::Texto(q, coluna)));
}

void TDIOPSGerarXMLQuadro::voltar(const QString &elemento) { m_xml->LevelUpNode(tag(elemento)); }

// ---- the sections that are one walk ----

namespace GerarXmlQuadro {

// How a leaf takes its value from its column of the row.
enum class TValor {
    Texto,             // the text (a date as YYYY-MM-DD)
    Valor,             // an amount by FormatarValor, as a number
    Decimal,           // the stored decimal with a point for a comma, as a number, not rounded
    Inteiro,           // FormatarInteiro
    InteiroSePositivo, // the same, no leaf unless above zero
    Data,              // YYYY-MM-DD, empty for no date
    DataSeHouver,      // the same, no leaf without a date
    UmSeS,             // "1" for "S", else "0"
    ZeroSeN,           // "0" for "N", else "1"
    Sinal,             // "P" for "+", else "N"
    Prazo,             // PrazoRiscoMercado
    Indexador,         // IndexadorRiscoMercado
    AnoDoTrimestre,    // no column: the year of the writer's quarter
    NumeroDoTrimestre, // no column: the quarter's number in its year
};

struct TFolha {
    QStringView elemento;
    QStringView coluna;
    TValor valor;
};

// What the one entry of a section without rows holds.
enum class TFixo {
    Texto,     // the text given
    Numero,    // the number given ("" is 0.0)
    Operadora, // the operator the section reads
};

struct TPadrao {
    QStringView elemento;
    QStringView valor;
    TFixo fixo;
};

// What a section without rows writes.
enum class TSemLinhas {
    Bloco,  // the block, empty
    Nada,   // not even the block
    Padrao, // the block with one entry of the defaults
};

// Whose operator and quarter the statement reads (TLeituraQuadro).
enum class TLeitura {
    DoEscritor, // the filing's
    Atual,      // the program's current ones, as these sections have always read them
};

struct TParametro {
    QStringView nome;
    QStringView valor;
};

// The select list of the columns the leaves read, after the columns given first, each
// once: the engine prepares and fetches a narrower result than that of every column.
QString Colunas(std::initializer_list<TFolha> folhas, const QStringList &primeiras = {})
{
    QStringList colunas = primeiras;
    for (const TFolha &f : folhas)
        if (!f.coluna.isEmpty() && !colunas.contains(f.coluna.toString(), Qt::CaseInsensitive))
            colunas << f.coluna.toString();
    return colunas.isEmpty() ? u"*"_s : colunas.join(u", "_s);
}

struct TSecao {
    QStringView bloco;
    // The caller has opened the block and the cursor is on it: nothing more is written
    // for it here, with or without rows.
    bool blocoDoChamador = false;
    QStringView linha; // the element of each row
    // "select <the leaves' columns> from <tabela> where" on the operator and quarter, "and
    // <condicao>", "order by <ordem>".
    QStringView tabela;
    QStringView condicao = {};
    std::initializer_list<TParametro> parametros = {}; // of the condition
    QStringView ordem = {};
    QStringView proposito = {}; // what the reading is, for its error message
    TLeitura leitura = TLeitura::DoEscritor;
    std::initializer_list<TFolha> folhas = {};
    TSemLinhas semLinhas = TSemLinhas::Bloco;
    std::initializer_list<TPadrao> padrao = {};
    bool avisarPorLinha = false; // the observers are told of every row
    // What the quarter must hold (rows the section completes): done when the reading
    // finds no rows, and the rows read again.
    void (*completar)(const QString &operadora, const QString &trimestre) = nullptr;

    QString Sql() const
    {
        QString sql = u"select "_s + Colunas(folhas) + u" from "_s + tabela +
                      u" where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s;
        if (!condicao.isEmpty())
            sql += u" and "_s + condicao;
        if (!ordem.isEmpty())
            sql += u" order by "_s + ordem;
        return sql;
    }
};

using V = TValor;

const TSecao kContratosEstipulados{
    .bloco = u"contratosEstipulados",
    .linha = u"contrato",
    .tabela = u"Contrato_Estipulado",
    .ordem = u"id_operadora_ans",
    .proposito = u"ler os contratos estipulados",
    .folhas = {{u"operadora", u"id_operadora_ans", V::Texto}, {u"valor", u"total", V::Valor}},
    .semLinhas = TSemLinhas::Padrao,
    .padrao = {{u"operadora", u"326305", TFixo::Texto}, {u"valor", u"0.0", TFixo::Texto}},
    .avisarPorLinha = true,
};

const TSecao kContratos{
    .bloco = u"contratosEstipulados",
    .linha = u"contrato",
    .tabela = u"CONTRATO",
    .ordem = u"Tipo_Contrato",
    .proposito = u"ler os contratos",
    .leitura = TLeitura::Atual,
    .folhas = {{u"tipoContrato", u"tipo_contrato", V::Texto},
               {u"operadora", u"registro_ans", V::Texto},
               {u"quantidadeVidas", u"quantidade_vida", V::Inteiro},
               {u"valor", u"valor", V::Valor}},
    .semLinhas = TSemLinhas::Padrao,
    .padrao = {{u"tipoContrato", u"CES", TFixo::Texto},
               {u"operadora", {}, TFixo::Operadora},
               {u"quantidadeVidas", u"0", TFixo::Texto},
               {u"valor", {}, TFixo::Numero}},
    .avisarPorLinha = true,
};

const TSecao kEventoCorresponsabilidade{
    .bloco = u"eventoCorresponsabilidade",
    .linha = u"lancEventoCorresponsabilidade",
    .tabela = u"SEGREGACAOCORRESP",
    .condicao = u"codigo <> -1", // the template row
    .proposito = u"ler a segregação da corresponsabilidade",
    .folhas = {{u"movimentacao", u"Codigo", V::Texto},
               {u"despesasEventos", u"DESPESAESAVISADO", V::Valor},
               {u"despesasOutros", u"PEONA", V::Valor}},
};

const TSecao kModeloPadraoCapital{
    .bloco = u"modeloPadraoCapital",
    .linha = u"lancModeloPadraoCapital",
    .tabela = u"ModeloPadraoCapital",
    .proposito = u"ler o modelo padrão de capital",
    .folhas = {{u"contrapBenefRemissaoTemp", u"contrapBenefRemissaoTemp", V::Valor},
               {u"contrapBenefRemissaoVital", u"contrapBenefRemissaoVital", V::Valor},
               {u"benefRemissaoTemp", u"benefRemissaoTemp", V::Inteiro},
               {u"benefRemissaoVital", u"benefRemissaoVital", V::Inteiro},
               {u"despBenefRemissaoTemp", u"despBenefRemissaoTemp", V::Valor},
               {u"despBenefRemissaoVital", u"despBenefRemissaoVital", V::Valor}},
    // The quarter's row is created with zeros when missing.
    .completar = [](const QString &operadora,
                    const QString &trimestre) { TModeloPadraoCapital().CriarTrimestre(operadora, trimestre); },
};

const TSecao kTesteAdequacaoPassivo{
    .bloco = u"testeAdequacaoPassivo",
    .linha = u"lancTesteAdequacaoPassivo",
    .tabela = u"TAP",
    .ordem = u"sequencial",
    .proposito = u"ler o teste de adequação de passivo",
    .folhas = {{u"tipoAgregacaoContratos", u"TipoAgregacaoContrato", V::Texto},
               {u"ajusteTabuaBiometrica", u"AJUSTEBIOMETRICO", V::ZeroSeN},
               {u"percentTxCancContratos", u"TAXACANCELAMENTO", V::Valor},
               {u"percentInflacaoMedica", u"INFLACAOESTIMADA", V::Valor},
               {u"percentReajPlanoInd", u"REAJUSTEESTIMADOINDIVIDUAL", V::Valor},
               {u"percentReajPlanoCol", u"REAJUSTEESTIMADOCOLETIVO", V::Valor},
               {u"utilizacaoFaixaEtaria", u"UTILIZAFAIXAETARIA", V::ZeroSeN},
               {u"metodoInterpolacao", u"METODOINTERPOLACAO", V::Texto},
               {u"valorEstFluxoCaixa", u"ESTIMATIVACONCCORENTE", V::Valor}},
};

// Read on the application's quarter, dated by the writer's (see TLeitura).
const TSecao kRiscoMercado{
    .bloco = u"quadroRiscoMercado",
    .linha = u"lancQuadroRiscoMercado",
    .tabela = u"RISCO_MERCADO",
    .proposito = u"ler o risco de mercado",
    .leitura = TLeitura::Atual,
    .folhas = {{u"nrAnoReferencia", {}, V::AnoDoTrimestre},
               {u"tpTrimestreReferencia", {}, V::NumeroDoTrimestre},
               {u"cdContaContabil", u"conta_contabil", V::Texto},
               {u"vlValor", u"valor", V::Valor},
               {u"tpSinal", u"sinal", V::Sinal},
               {u"vlPrazoPonderadoFluxo", u"prazo_medio", V::Prazo},
               {u"tpIndexador", u"indexador", V::Indexador}},
    .semLinhas = TSemLinhas::Nada,
    .avisarPorLinha = true,
};

const TSecao kContaCorrenteCooperado{
    .bloco = u"contaCorrenteCooperado",
    .linha = u"lancContaCorrenteCooperado",
    .tabela = u"Tributo_Saldo",
    .ordem = u"sequencia",
    .proposito = u"ler a conta corrente do cooperado",
    .folhas = {{u"tipoImposto", u"tipoimposto", V::Texto},
               {u"nomeImposto", u"nomeImposto", V::Texto},
               {u"dataCompetencia", u"dataCompetencia", V::Data},
               {u"dataAdesaoRefis", u"dataAdesaoRefis", V::DataSeHouver},
               {u"qtdeParcelas", u"qtdeParcelas", V::InteiroSePositivo},
               {u"valorTotalFinanciado", u"valorTotalFinanciado", V::Valor},
               {u"valorTotalPago", u"valorTotalPago", V::Valor},
               {u"valorSaldoTrim", u"valorSaldoTrim", V::Valor},
               {u"qtdeParcelasDevidas", u"qtdeParcelasDevidas", V::InteiroSePositivo},
               {u"valorPagoTrim", u"valorPagoTrim", V::Valor},
               {u"qtdeParcelasPagas", u"qtdeParcelasPagas", V::InteiroSePositivo},
               {u"valorAtualMone", u"valorAtualMone", V::Valor},
               {u"valorSaldoFinalTrim", u"valorSaldoFinalTrim", V::Valor}},
    .semLinhas = TSemLinhas::Nada,
};

const TSecao kTributoPassivo{
    .bloco = u"tributoPassivo",
    .linha = u"lancTributoPassivo",
    .tabela = u"Tributo_Conta",
    .ordem = u"id_conta",
    .proposito = u"ler os tributos passivos",
    .folhas = {{u"codigo", u"id_conta", V::Texto},
               {u"dataCompetencia", u"dtCompetencia", V::Data},
               {u"valorInicial", u"valorInicialTrim", V::Valor},
               {u"valorPago", u"valorPagoTrim", V::Valor},
               {u"valorAtualMone", u"valorAtualMone", V::Valor},
               {u"valorSaldoFinal", u"valorSaldoFinalTrim", V::Valor}},
    .semLinhas = TSemLinhas::Nada,
};

const TSecao kAtivoImobiliario{
    .bloco = u"ativoGarantidor",
    .blocoDoChamador = true,
    .linha = u"ativoImobiliario",
    .tabela = u"ativo_imobiliario",
    .ordem = u"id_rgi",
    .proposito = u"ler os ativos imobiliários",
    .folhas = {{u"rgi", u"id_rgi", V::Texto},
               {u"redePropria", u"rede_propria", V::UmSeS},
               {u"assistencial", u"Assistencial", V::UmSeS},
               {u"valorContabil", u"valor_contabil", V::Decimal}},
    .avisarPorLinha = true,
};

// The eventual intercâmbio in three passes, one per kind; what is to be invoiced has
// neither operator nor due date.
const std::initializer_list<TFolha> kFolhasIntercambio = {
    {u"saldo", u"saldoIntercambio", V::Valor},
    {u"assistencia", u"tipoCobertura", V::Texto},
    {u"operadora", u"registroOperadora", V::Texto},
    {u"dataVencimento", u"dataVencimento", V::Data},
};

const TSecao kIntercambioAReceber{
    .bloco = u"intercambioEventual",
    .blocoDoChamador = true,
    .linha = u"aReceber",
    .tabela = u"Intercambio_Eventual",
    .condicao = u"tipo = :ptipo",
    .parametros = {{u"ptipo", u"R"}},
    .ordem = u"registroOperadora",
    .proposito = u"ler o intercâmbio eventual",
    .folhas = kFolhasIntercambio,
    .avisarPorLinha = true,
};

const TSecao kIntercambioAPagar{
    .bloco = u"intercambioEventual",
    .blocoDoChamador = true,
    .linha = u"aPagar",
    .tabela = u"Intercambio_Eventual",
    .condicao = u"tipo = :ptipo",
    .parametros = {{u"ptipo", u"P"}},
    .ordem = u"registroOperadora",
    .proposito = u"ler o intercâmbio eventual",
    .folhas = kFolhasIntercambio,
    .avisarPorLinha = true,
};

const TSecao kIntercambioAFaturar{
    .bloco = u"intercambioEventual",
    .blocoDoChamador = true,
    .linha = u"aFaturar",
    .tabela = u"Intercambio_Eventual",
    .condicao = u"tipo = :ptipo",
    .parametros = {{u"ptipo", u"F"}},
    .ordem = u"registroOperadora",
    .proposito = u"ler o intercâmbio eventual",
    .folhas = {{u"saldo", u"saldoIntercambio", V::Valor}, {u"assistencia", u"tipoCobertura", V::Texto}},
    .avisarPorLinha = true,
};

// The columns of the ageing, after the due date of each row (idadeSaldo()).
const std::initializer_list<TFolha> kIdadePassivo = {
    {u"eventos", u"evento_liquidar", V::Valor},
    {u"comercial", u"comercializacao_s_operacoes", V::Valor},
    {u"debOper", u"debito_com_operadora", V::Valor},
    {u"outrosDebOper", u"outros_debitos", V::Valor},
    {u"depBenConSegRec", u"deposito_beneficiario", V::Valor},
    {u"prestServAS", u"prestador_servico", V::Valor},
    {u"depAquisCarre", u"Debito_Aquisicao_Carteira", V::Valor},
    {u"outrosDebPagar", u"outros_debitos_pagar", V::Valor},
    {u"eventossus", u"eventossus", V::Valor},
    {u"titulosencargos", u"titulosencargos", V::Valor},
};

// Up to 2017 the credits with operators are one column; from 2018 they are pre- and
// post-established apart.
const std::initializer_list<TFolha> kIdadeAtivoAte2017 = {
    {u"individualPre", u"individual_pre", V::Valor},
    {u"individualPos", u"individual_pos", V::Valor},
    {u"coletivoPre", u"coletivo_pre", V::Valor},
    {u"coletivoPos", u"coletivo_pos", V::Valor},
    {u"credAdminBenef", u"taxa_adm", V::Valor},
    {u"partBenefES", u"participacao_beneficiario", V::Valor},
    {u"credOper", u"credito_operadoras", V::Valor},
    {u"outrosCredComPlano", u"outros_creditos", V::Valor},
    {u"outrosCredSemPlano", u"outros_creditos_nao_planos", V::Valor},
};

const std::initializer_list<TFolha> kIdadeAtivo = {
    {u"individualPre", u"individual_pre", V::Valor},
    {u"individualPos", u"individual_pos", V::Valor},
    {u"coletivoPre", u"coletivo_pre", V::Valor},
    {u"coletivoPos", u"coletivo_pos", V::Valor},
    {u"credAdminBenef", u"taxa_adm", V::Valor},
    {u"partBenefES", u"participacao_beneficiario", V::Valor},
    {u"credOperPre", u"credito_operadoras_pre", V::Valor},
    {u"credOperPos", u"credito_operadoras_pos", V::Valor},
    {u"outrosCredComPlano", u"outros_creditos", V::Valor},
    {u"outrosCredSemPlano", u"outros_creditos_nao_planos", V::Valor},
};

} // namespace GerarXmlQuadro

void TDIOPSGerarXMLQuadro::folhas(const TKVQuery &q,
                                  std::initializer_list<GerarXmlQuadro::TFolha> lista,
                                  std::vector<int> &indices)
{
    using GerarXmlQuadro::TextoEm;
    using V = GerarXmlQuadro::TValor;
    // The columns are looked up at the first row of the statement, not at every row.
    if (indices.size() != lista.size()) {
        indices.clear();
        for (const GerarXmlQuadro::TFolha &f : lista)
            indices.push_back(f.coluna.isEmpty() ? -1 : q.FieldIndexOrRaise(f.coluna.toString()));
    }
    auto indice = indices.cbegin();
    for (const GerarXmlQuadro::TFolha &f : lista) {
        const QString elemento = f.elemento.toString();
        const int coluna = *indice++;
        switch (f.valor) {
        case V::Texto:
            texto(elemento, TextoEm(q, coluna));
            break;
        case V::Valor:
            numero(elemento, FormatoXml::FormatarValor(TextoEm(q, coluna)));
            break;
        case V::Decimal:
            numero(elemento, TextoEm(q, coluna).replace(u',', u'.'));
            break;
        case V::Inteiro:
            texto(elemento, FormatoXml::FormatarInteiro(q.FieldValue(coluna)));
            break;
        case V::InteiroSePositivo:
            if (const QVariant v = q.FieldValue(coluna); v.toLongLong() > 0)
                texto(elemento, FormatoXml::FormatarInteiro(v));
            break;
        case V::Data:
            texto(elemento, GerarXmlQuadro::DataEm(q, coluna));
            break;
        case V::DataSeHouver:
            if (const QString data = GerarXmlQuadro::DataEm(q, coluna); !data.isEmpty())
                texto(elemento, data);
            break;
        case V::UmSeS:
            texto(elemento, TextoEm(q, coluna) == u"S"_s ? u"1"_s : u"0"_s);
            break;
        case V::ZeroSeN:
            texto(elemento, TextoEm(q, coluna) == u"N"_s ? u"0"_s : u"1"_s);
            break;
        case V::Sinal:
            texto(elemento, TextoEm(q, coluna) == u"+"_s ? u"P"_s : u"N"_s);
            break;
        case V::Prazo:
            texto(elemento, FormatoXml::PrazoRiscoMercado(TextoEm(q, coluna)));
            break;
        case V::Indexador:
            texto(elemento, FormatoXml::IndexadorRiscoMercado(TextoEm(q, coluna)));
            break;
        case V::AnoDoTrimestre:
            texto(elemento, m_leitura.Trimestre.left(4));
            break;
        case V::NumeroDoTrimestre:
            texto(elemento, m_leitura.Trimestre.mid(5, 1));
            break;
        }
    }
}

void TDIOPSGerarXMLQuadro::padrao(const GerarXmlQuadro::TSecao &secao, const QString &operadora)
{
    using GerarXmlQuadro::TFixo;
    m_xml->AddNode(tag(secao.linha.toString()));
    for (const GerarXmlQuadro::TPadrao &p : secao.padrao) {
        const QString elemento = p.elemento.toString();
        switch (p.fixo) {
        case TFixo::Texto:
            texto(elemento, p.valor.toString());
            break;
        case TFixo::Numero:
            numero(elemento, p.valor.toString());
            break;
        case TFixo::Operadora:
            texto(elemento, operadora);
            break;
        }
    }
    voltar(secao.bloco.toString());
}

void TDIOPSGerarXMLQuadro::escrever(const GerarXmlQuadro::TSecao &secao)
{
    using namespace GerarXmlQuadro;
    const bool atual = secao.leitura == TLeitura::Atual;
    const QString &operadora = atual ? m_leitura.OperadoraAtual : m_leitura.Operadora;
    const QString &trimestre = atual ? m_leitura.TrimestreAtual : m_leitura.Trimestre;
    QList<QPair<QString, QVariant>> parametros;
    for (const TParametro &p : secao.parametros)
        parametros.append({p.nome.toString(), p.valor.toString()});
    TKVQueryPtr q = Abrir(secao.Sql(), operadora, trimestre, secao.proposito.toString(), parametros);
    // Nearly always the rows are there already: the reading itself tells, not a statement of its own.
    if (q->Eof() && secao.completar) {
        secao.completar(operadora, trimestre);
        q->First();
    }
    const QString bloco = secao.bloco.toString();
    const QString linha = secao.linha.toString();
    if (!secao.blocoDoChamador) {
        if (q->Eof() && secao.semLinhas == TSemLinhas::Nada)
            return;
        m_xml->AddNode(tag(bloco));
        if (q->Eof() && secao.semLinhas == TSemLinhas::Padrao) {
            padrao(secao, operadora);
            return;
        }
    }
    std::vector<int> indices;
    for (; !q->Eof(); q->Next()) {
        m_xml->AddNode(tag(linha));
        folhas(*q, secao.folhas, indices);
        voltar(bloco);
        if (secao.avisarPorLinha)
            NotifyObservers();
    }
}

// ---- dispatch ----

void TDIOPSGerarXMLQuadro::Execute(TQuadroDIOPS QuadroDIOPS, TXMLGenerator &xml)
{
    m_xml = &xml;
    using Q = TQuadroDIOPS;
    switch (QuadroDIOPS) {
    // One walk over the rows, as the table describes them.
    case Q::qdoContratoEstipulado:
        escrever(GerarXmlQuadro::kContratosEstipulados);
        break;
    case Q::qdoContrato:
        escrever(GerarXmlQuadro::kContratos);
        break;
    case Q::qdoSegregacaoCorresp:
        escrever(GerarXmlQuadro::kEventoCorresponsabilidade);
        break;
    case Q::qdoModeloPadraoCapital:
        escrever(GerarXmlQuadro::kModeloPadraoCapital);
        break;
    case Q::qdoTAP:
        escrever(GerarXmlQuadro::kTesteAdequacaoPassivo);
        break;
    case Q::qdoRiscoMercado:
        escrever(GerarXmlQuadro::kRiscoMercado);
        break;
    // Logic of their own (several readings, rows skipped or repeated, computed entries),
    // with table entries or leaf lists where they write plain rows.
    case Q::qdoBalancete:
        balancete();
        break;
    case Q::qdoFluxoCaixaTrimestral:
        fluxoCaixa();
        break;
    case Q::qdoLucroPrejuizo:
        lucroPrejuizo();
        break;
    case Q::qdoidadeSaldo:
        idadeSaldo();
        break;
    case Q::qdoAtivoVinculado:
        ativoVinculado();
        break;
    case Q::qdoCoberturaAssistencial:
        coberturaAssistencial();
        break;
    case Q::qdoAgrupamentoContrato:
        agrupamentoContrato();
        break;
    case Q::qdoIntercambioEventual:
        intercambioEventual();
        break;
    case Q::qdoContraprestacaoReceber:
        contraprestacaoReceber();
        break;
    case Q::qdoContraprestacaoRepassar:
        contraprestacaoRepassar();
        break;
    case Q::qdoContraPrestacaoPecuniaria:
        contraprestacaoPecuniaria();
        break;
    case Q::qdoFundosComuns:
        fundosComuns();
        break;
    case Q::qdoSegregacaoPESL:
        segregacaoPESL();
        break;
    case Q::qdoSaldoPESL:
        saldoPESL();
        break;
    case Q::qdoMovimentacaoPESL:
        movimentacaoPESL();
        break;
    case Q::qdoCorresponsabilidadeCedida:
        corresponsabilidadeCedida();
        break;
    case Q::qdoContrapEventos2018:
        contrapEventos2018();
        break;
    case Q::qdoCreditosDebitosCRC:
        creditosDebitosCRC();
        break;
    case Q::qdoFundosInvestimentosCRC:
        fundosInvestimentosCRC();
        break;
    case Q::qdoInadimplenciaAdmbn:
        inadimplenciaAdmbn();
        break;
    case Q::qdoIN20:
        in20();
        break;
    default:
        break;
    }
}

// ---- account blocks ----

namespace GerarXmlQuadro {

// One account of the trial balance as read, for the thread that writes it.
struct TContaBalancete {
    QString conta, saldoAnterior, debito, credito, saldoFinal, descricao;
};

// Accounts read and not yet written at most (a few hundred kilobytes).
constexpr qsizetype kContasEsperando = 1024;
// Accounts handed to the writing thread at a time: one hand-over per account would wake
// that thread (a system call and a switch) for every row.
constexpr qsizetype kContasPorLote = 64;
using TLoteBalancete = std::vector<TContaBalancete>;

} // namespace GerarXmlQuadro

void TDIOPSGerarXMLQuadro::balancete()
{
    m_xml->AddNode(tag(u"balancete"_s));
    // One reading in code order for every group: the groups are ranges of the first
    // character, in that order, so each account comes under its group as the groups'
    // own readings one after the other gave it. The engine reads the range of codes of
    // the groups; the first character is tested here.
    const auto &grupos = TFOLTRAXMLLib::GruposBalancete;
    TKVQueryPtr q = GerarXmlQuadro::Abrir(
        u"select id_conta, saldo_anterior, debito, credito, saldo_final, descricao from balancete where "
        u"id_operadora = :pid_operadora and id_trimestre = :pid_trimestre and "_s +
            TFOLTRAXMLLib::GrupoContasFaixaCondicao() + u" order by id_conta"_s,
        m_leitura.Operadora,
        m_leitura.Trimestre,
        u"ler o balancete do trimestre"_s,
        TFOLTRAXMLLib::GrupoContasFaixaParametros(std::begin(grupos)->Ini, std::prev(std::end(grupos))->Fim));
    const int idConta = q->FieldIndexOrRaise(u"id_conta"_s);
    const int saldoAnterior = q->FieldIndexOrRaise(u"saldo_anterior"_s);
    const int debito = q->FieldIndexOrRaise(u"debito"_s);
    const int credito = q->FieldIndexOrRaise(u"credito"_s);
    const int saldoFinal = q->FieldIndexOrRaise(u"saldo_final"_s);
    const int descricao = q->FieldIndexOrRaise(u"descricao"_s);
    // The names once per run, not once per row.
    QStringList entradas;
    for (const auto &g : grupos)
        entradas << tag(QString::fromUtf16(g.Nome));
    const QString tagConta = tag(u"conta"_s), tagSaldoInicial = tag(u"saldoInicial"_s), tagDebitos = tag(u"debitos"_s),
                  tagCreditos = tag(u"creditos"_s), tagSaldoFinal = tag(u"saldoFinal"_s),
                  tagDescricao = tag(u"descricao"_s), tagBalancete = tag(u"balancete"_s);
    const auto escrever = [&](const GerarXmlQuadro::TContaBalancete &c) {
        const qsizetype grupo = std::find_if(std::begin(grupos),
                                             std::end(grupos),
                                             [&](const auto &g) {
                                                 return !c.conta.isEmpty() && c.conta.front() >= QChar(g.Ini) &&
                                                        c.conta.front() <= QChar(g.Fim);
                                             }) -
                                std::begin(grupos);
        // A code next to the groups' range that is none of theirs.
        if (grupo >= entradas.size())
            return;
        m_xml->AddNode(entradas[grupo]);
        m_xml->AddText(tagConta, FormatoXml::TextoASCII(c.conta));
        m_xml->AddNumber(tagSaldoInicial, FormatoXml::FormatarValor(c.saldoAnterior));
        m_xml->AddNumber(tagDebitos, FormatoXml::FormatarValor(c.debito));
        m_xml->AddNumber(tagCreditos, FormatoXml::FormatarValor(c.credito));
        m_xml->AddNumber(tagSaldoFinal, FormatoXml::FormatarValor(c.saldoFinal));
        if (c.conta.size() > 9)
            m_xml->AddText(tagDescricao, FormatoXml::TextoASCII(c.descricao.left(80)));
        m_xml->LevelUpNode(tagBalancete);
    };
    // The accounts are read here and written on a thread of their own, in the order
    // read: the engine's reading and the writing go on side by side. The writer is the
    // other thread's alone until the writing has ended; what was written so far goes
    // out first, so that a reader of the pieces (the schema check) gets the document's
    // head from this thread.
    m_xml->Despejar();
    using GerarXmlQuadro::TLoteBalancete;
    TEtapaParalela<TLoteBalancete> escrita(GerarXmlQuadro::kContasEsperando, [&](std::deque<TLoteBalancete> &lotes) {
        for (const TLoteBalancete &lote : lotes)
            for (const GerarXmlQuadro::TContaBalancete &c : lote)
                escrever(c);
    });
    TLoteBalancete lote;
    lote.reserve(GerarXmlQuadro::kContasPorLote);
    // False once the writing has ended (a failure of its own): nothing more is read then.
    const auto entregar = [&] {
        if (lote.empty())
            return true;
        const qsizetype contas = qsizetype(lote.size());
        const bool aceito = escrita.Acrescentar(std::exchange(lote, {}), contas);
        lote.reserve(GerarXmlQuadro::kContasPorLote);
        return aceito;
    };
    try {
        int linhas = 0;
        for (; !q->Eof(); q->Next()) {
            lote.push_back({GerarXmlQuadro::TextoEm(*q, idConta),
                            GerarXmlQuadro::TextoEm(*q, saldoAnterior),
                            GerarXmlQuadro::TextoEm(*q, debito),
                            GerarXmlQuadro::TextoEm(*q, credito),
                            GerarXmlQuadro::TextoEm(*q, saldoFinal),
                            GerarXmlQuadro::TextoEm(*q, descricao)});
            if (qsizetype(lote.size()) == GerarXmlQuadro::kContasPorLote && !entregar())
                break;
            if (++linhas % 100 == 0)
                NotifyObservers();
        }
        entregar();
    } catch (...) {
        // The accounts read before a failure of the reading are written first, as one
        // thread would have done; a failure among them is the one to tell.
        entregar();
        escrita.Concluir();
        throw;
    }
    escrita.Concluir();
}

void TDIOPSGerarXMLQuadro::fluxoCaixa()
{
    TKVQueryPtr q = GerarXmlQuadro::Abrir(
        u"select T1.ID_sequencia, T1.Valor, T2.Codigo from Fluxo_Caixa T1 inner join TB_FLUXOCAIXA T2 on "
        u"T1.ID_Identificador = T2.ID_Identificador where id_operadora = :pID_Operadora and ID_Trimestre = "
        u":pID_Trimestre and ano = :pAno order by T2.Codigo"_s,
        m_leitura.Operadora,
        m_leitura.Trimestre,
        u"ler o fluxo de caixa do trimestre"_s,
        {{u"pAno"_s, u"2016"_s}});
    for (; !q->Eof(); q->Next()) {
        const QString sequencia = GerarXmlQuadro::Texto(*q, u"ID_sequencia"_s);
        if (sequencia.mid(1, 2) == u"00"_s || sequencia == u"C"_s)
            continue;
        m_xml->AddNode(tag(u"lancamento"_s));
        texto(u"conta"_s, GerarXmlQuadro::Texto(*q, u"Codigo"_s));
        // Outflows are stored negative and filed positive.
        QString v = FormatoXml::FormatarValor(GerarXmlQuadro::Texto(*q, u"Valor"_s));
        if (v.startsWith(u'-'))
            v.remove(0, 1);
        numero(u"valor"_s, v);
        voltar(u"fluxoCaixa"_s);
        NotifyObservers();
    }
}

void TDIOPSGerarXMLQuadro::lucroPrejuizo()
{
    TKVQueryPtr q = GerarXmlQuadro::Abrir(
        u"select T1.Valor, T2.codigo, T2.ID_Sequencia from LUCRO_PREJUIZO T1 inner join TB_LUCRO_PREJUIZO T2 on "
        u"T1.ID_Identificador = T2.ID_Identificador where id_operadora = :pID_Operadora and ID_Trimestre = "
        u":pID_Trimestre and ano = :pAno order by T1.id_sequencia"_s,
        m_leitura.Operadora,
        m_leitura.Trimestre,
        u"ler a demonstração de lucros e prejuízos"_s,
        {{u"pAno"_s, u"2016"_s}});
    for (; !q->Eof(); q->Next()) {
        if (GerarXmlQuadro::Texto(*q, u"ID_Sequencia"_s) == u"99"_s)
            continue;
        m_xml->AddNode(tag(u"movimentacao"_s));
        texto(u"conta"_s, GerarXmlQuadro::Texto(*q, u"codigo"_s));
        valor(u"valor"_s, *q, u"Valor"_s);
        voltar(u"lucrosPrejuizos"_s);
        NotifyObservers();
    }
}

void TDIOPSGerarXMLQuadro::idadeSaldo()
{
    using namespace GerarXmlQuadro;
    m_xml->AddNode(tag(u"idadeSaldo"_s));
    {
        TKVQueryPtr q = Abrir(u"select "_s + Colunas(kIdadePassivo, {u"dias"_s}) +
                                  u" from Idade_Saldo_Passivo_IN24 where id_operadora = :pid_operadora and "
                                  u"id_trimestre = :pid_trimestre order by dias"_s,
                              m_leitura.Operadora,
                              m_leitura.Trimestre,
                              u"ler a idade de saldos do passivo"_s);
        std::vector<int> indices;
        for (; !q->Eof(); q->Next()) {
            const int dias = q->FieldByName(u"dias"_s).toInt();
            if (dias == 9999)
                continue;
            m_xml->AddNode(tag(u"passivo"_s));
            texto(u"vencimento"_s, FormatoXml::Vencimento(dias));
            folhas(*q, kIdadePassivo, indices);
            voltar(u"idadeSaldo"_s);
            NotifyObservers();
        }
    }
    const std::initializer_list<TFolha> &colunas = m_leitura.Trimestre < u"201801"_s ? kIdadeAtivoAte2017 : kIdadeAtivo;
    TKVQueryPtr q = Abrir(u"select "_s + Colunas(colunas, {u"dias"_s}) +
                              u" from Idade_Saldo_Ativo_IN24 where id_operadora = :pid_operadora and "
                              u"id_trimestre = :pid_trimestre order by dias"_s,
                          m_leitura.Operadora,
                          m_leitura.Trimestre,
                          u"ler a idade de saldos do ativo"_s);
    std::vector<int> indices;
    for (; !q->Eof(); q->Next()) {
        int dias = q->FieldByName(u"dias"_s).toInt();
        if (dias == 9999 || dias == 800 || dias == 801 || dias == 802 || dias == 815)
            continue;
        if (dias == 830)
            dias = 400;
        m_xml->AddNode(tag(u"ativo"_s));
        texto(u"vencimento"_s, FormatoXml::Vencimento(dias));
        folhas(*q, colunas, indices);
        voltar(u"idadeSaldo"_s);
        NotifyObservers();
    }
}

// ---- guarantee assets, coverage, contracts, eventual intercâmbio ----

void TDIOPSGerarXMLQuadro::ativoVinculado()
{
    const QString bloco = u"ativoGarantidor"_s;
    voltar(bloco);
    escrever(GerarXmlQuadro::kAtivoImobiliario);
    if (m_leitura.Trimestre >= u"201801"_s)
        return;
    voltar(bloco);
    TKVQueryPtr q = GerarXmlQuadro::Abrir(u"select * from ativo_investimento where id_operadora = :pid_operadora and "
                                          u"id_trimestre = :pid_trimestre order by id_tipo_custodia"_s,
                                          m_leitura.Operadora,
                                          m_leitura.Trimestre,
                                          u"ler os ativos de investimento"_s);
    for (; !q->Eof(); q->Next()) {
        const QString codigo = GerarXmlQuadro::Texto(*q, u"codigo_ativo"_s);
        const QString emissao = GerarXmlQuadro::Data(*q, u"data_emissao"_s);
        const QString vencimento = GerarXmlQuadro::Data(*q, u"data_vencimento"_s);
        // No date is made up for the regulator: the user completes the asset first.
        if (emissao.isEmpty() || vencimento.isEmpty()) {
            const QString qual = emissao.isEmpty() ? u"de emissão"_s : u"de vencimento"_s;
            throw EGeracaoXMLInterrompida(
                emissao.isEmpty() ? u"dataEmissao"_s : u"dataVencimento"_s,
                u"O ativo garantidor de investimento \"%1\" está sem a data %2. Informe a data no quadro de Ativos "
                u"Garantidores e gere o XML novamente."_s.arg(codigo, qual));
        }
        const QString custodia = GerarXmlQuadro::Texto(*q, u"id_tipo_custodia"_s);
        TXMLElement *ativo = m_xml->AddNode(tag(u"ativoInvestimento"_s));
        m_xml->AddAttributes(ativo,
                             u"xsi:type"_s,
                             custodia == u"OUTROS"_s ? u"ativoInvestimentoOutros"_s : u"ativoInvestimentoCustodia"_s);
        texto(u"codigo"_s, codigo);
        texto(u"dataEmissao"_s, emissao);
        texto(u"dataVencimento"_s, vencimento);
        numero(u"quantidade"_s, GerarXmlQuadro::Texto(*q, u"quantidade"_s).replace(u',', u'.'));
        numero(u"precoUnitario"_s, GerarXmlQuadro::Texto(*q, u"preco_unitario"_s).replace(u',', u'.'));
        numero(u"valorContabil"_s, GerarXmlQuadro::Texto(*q, u"valor_contabil"_s).replace(u',', u'.'));
        // clang-format off
        texto(u"emissor"_s, GerarXmlQuadro::Texto(*q, u"CNPJEmissor"_s).left(14));
        texto(u"custodia"_s, custodia);
        texto(u"tipo"_s, custodia == u"OUTROS"_s ? GerarXmlQuadro::Texto(*q, u"tipo"_s).toUpper()
                                                 : GerarXmlQuadro::Texto(*q, u"ID_TIPO_BEM_INVESTIMENTO"_s));
        // clang-format on
        voltar(bloco);
        NotifyObservers();
    }
}

void TDIOPSGerarXMLQuadro::coberturaAssistencial()
{
    const QString bloco = u"coberturaAssistencial"_s;
    TKVQueryPtr q = GerarXmlQuadro::Abrir(
        u"select * from Cobert_Assist where id_operadora = :pid_operadora and id_trimestre = "
        u":pid_trimestre and TotalTT <> 0 order by tipo, cobertura, plano"_s,
        m_leitura.Operadora,
        m_leitura.Trimestre,
        u"ler a cobertura assistencial"_s);
    m_xml->AddNode(tag(bloco));
    if (q->Eof()) {
        m_xml->AddNode(tag(u"lancCoberturaAssistencial"_s));
        texto(u"plano"_s, u"IFAL"_s);
        texto(u"procedimento"_s, u"0"_s);
        texto(u"origem"_s, u"0"_s);
        texto(u"valor"_s, u"0.0"_s);
        voltar(bloco);
        return;
    }
    // The names are those of the result's columns, which are the table's own: the columns
    // that take part, with their procedure and origin, are known once for every row.
    struct TColuna {
        int indice;
        QString procedimento;
        QString origem;
    };
    std::vector<TColuna> colunas;
    for (int i = 0; i < q->FieldCount(); ++i) {
        const QString nome = q->FieldName(i).toUpper();
        if (FormatoXml::ColunaDeCobertura(nome))
            colunas.push_back({i, FormatoXml::ProcedimentoCobertura(nome), FormatoXml::OrigemCobertura(nome)});
    }
    const int indicePlano = q->FieldIndexOrRaise(u"plano"_s);
    for (; !q->Eof(); q->Next()) {
        const QString plano = GerarXmlQuadro::TextoEm(*q, indicePlano);
        for (const TColuna &c : colunas) {
            const QVariant valor = q->FieldValue(c.indice);
            const QString v = FormatoXml::FormatarValor(valor.isNull() ? QString() : valor.toString());
            if (v.isEmpty())
                continue;
            m_xml->AddNode(tag(u"lancCoberturaAssistencial"_s));
            texto(u"plano"_s, plano);
            texto(u"procedimento"_s, c.procedimento);
            texto(u"origem"_s, c.origem);
            numero(u"valor"_s, v);
            voltar(bloco);
        }
        NotifyObservers();
    }
}

void TDIOPSGerarXMLQuadro::agrupamentoContrato()
{
    const QString bloco = u"agrupamentoContratos"_s;
    TKVQueryPtr q = GerarXmlQuadro::Abrir(
        u"select * from QuadroAnalitico where id_operadora = :pid_operadora and id_trimestre = "
        u":pid_trimestre and codigo <> :pcodigo"_s,
        m_leitura.Operadora,
        m_leitura.Trimestre,
        u"ler o agrupamento de contratos"_s,
        {{u"pcodigo"_s, -1}});
    m_xml->AddNode(tag(bloco));
    if (q->Eof()) {
        static const char16_t *const pares[][2] = {{u"PLA", u"80"}, {u"PLA", u"81"}, {u"PCE", u"80"}, {u"PCE", u"81"}};
        for (int i = 0; i < 4; ++i) {
            m_xml->AddNode(tag(u"lancAgrupamentoContratos"_s));
            texto(u"plano"_s, QString::fromUtf16(pares[i][0]));
            texto(u"movimentacao"_s, QString::fromUtf16(pares[i][1]));
            texto(u"contraEmitida"_s, u"0"_s);
            texto(u"eventosConhecidos"_s, u"0"_s);
            if (i < 3)
                voltar(bloco);
        }
        return;
    }
    const bool comCorresp = m_leitura.Trimestre >= u"201901"_s;
    static const char16_t *const passes[][4] = {
        {u"PLA", u"VLADESAOCONTRAPRESTACAO", u"VLADESAOCCEDIDA", u"VLADESAOEVENTO"},
        {u"PCE", u"VLEMPRESARIALCONTRAPRESTACAO", u"VLEMPRESARIALCCEDIDA", u"VLEMPRESARIALEVENTO"}};
    // Both passes write the same rows: they are read once and kept, the values of each
    // pass in the order it writes them (before 2019 there is no ceded co-responsibility,
    // and its columns are not read).
    std::vector<std::array<QString, 6>> linhas;
    std::array<int, 6> colunas{};
    for (int c = 0; c < 6; ++c)
        colunas[std::size_t(c)] = c % 3 == 1 && !comCorresp
                                      ? -1
                                      : q->FieldIndexOrRaise(QString::fromUtf16(passes[c / 3][1 + c % 3]));
    for (; !q->Eof(); q->Next()) {
        std::array<QString, 6> &linha = linhas.emplace_back();
        for (std::size_t c = 0; c < 6; ++c)
            linha[c] = GerarXmlQuadro::TextoEm(*q, colunas[c]);
    }
    for (std::size_t passe = 0; passe < 2; ++passe) {
        bool primeira = true;
        for (const std::array<QString, 6> &linha : linhas) {
            const QString *valores = linha.data() + 3 * passe;
            m_xml->AddNode(tag(u"lancAgrupamentoContratos"_s));
            texto(u"plano"_s, QString::fromUtf16(passes[passe][0]));
            texto(u"movimentacao"_s, primeira ? u"80"_s : u"81"_s);
            numero(u"contraEmitida"_s, FormatoXml::FormatarValor(valores[0]));
            if (comCorresp)
                numero(u"correspCedida"_s, FormatoXml::FormatarValor(valores[1]));
            numero(u"eventosConhecidos"_s, FormatoXml::FormatarValor(valores[2]));
            voltar(bloco);
            primeira = false;
        }
    }
}

void TDIOPSGerarXMLQuadro::intercambioEventual()
{
    using namespace GerarXmlQuadro;
    for (const TSecao *tipo : {&kIntercambioAReceber, &kIntercambioAPagar, &kIntercambioAFaturar}) {
        escrever(*tipo);
        voltar(tipo->bloco.toString());
    }
}

// ---- considerations and PFCDA ----

void TDIOPSGerarXMLQuadro::contraprestacaoReceber()
{
    TKVQueryPtr cab = GerarXmlQuadro::Abrir(
        u"Select ReceitaProRata, CPReceberID from CPReceber where OperadoraID = :pOperadoraID "
        u"and TrimestreID = :pTrimestreID"_s,
        m_leitura.Operadora,
        m_leitura.Trimestre,
        u"ler as contraprestações a receber"_s,
        {{u"pOperadoraID"_s, m_leitura.Operadora}, {u"pTrimestreID"_s, m_leitura.Trimestre}});
    const QVariant id = cab->Eof() ? QVariant(-1) : cab->FieldByName(u"CPReceberID"_s);
    const QString proRata = cab->Eof() ? QString() : GerarXmlQuadro::Texto(*cab, u"ReceitaProRata"_s);

    QStringList meses;
    TCPReceberLancamentoBLL().GetSLAnoMes(meses);
    std::reverse(meses.begin(), meses.end());

    const QString bloco = u"contraprestacaoReceber"_s;
    const QString mesBloco = u"movContraprestacaoReceber"_s;
    TXMLElement *elemento = m_xml->AddNode(tag(bloco));
    m_xml->AddAttributes(elemento, u"receitaProRata"_s, proRata == u"S"_s ? u"true"_s : u"false"_s);
    // One statement for every month, run with each month in turn.
    TKVQueryPtr q = GerarXmlQuadro::Preparar(
        u"Select T1.*, T2.Codigo from CPReceberLancamento T1 inner join MovimentacaoDIOPS T2 on "
        u"T1.Identificador = T2.Identificador where AnoMes = :pAnoMes and CPReceberID = :pCPReceberID order by T2.Codigo"_s,
        m_leitura.Operadora,
        m_leitura.Trimestre);
    q->SetParam(u"pCPReceberID"_s, id);
    for (const QString &mes : meses) {
        q->SetParam(u"pAnoMes"_s, mes);
        q->Open(u"ler os lançamentos das contraprestações a receber"_s);
        m_xml->AddNode(tag(mesBloco));
        texto(u"mes"_s, FormatoXml::FormatarMes(mes));
        // The first five rows are the provisions; from the fifth on, every row again as considerations.
        int lidas = 0;
        bool contraprestacoes = false;
        while (!q->Eof()) {
            const QString entrada = contraprestacoes ? u"contraprestacao"_s : u"provisionado"_s;
            m_xml->AddNode(tag(entrada));
            texto(u"movimentacao"_s, GerarXmlQuadro::Texto(*q, u"Codigo"_s));
            valor(u"planosIndividuais"_s, *q, entrada + u"Individual"_s);
            valor(u"planosColetivos"_s, *q, entrada + u"Coletivo"_s);
            voltar(mesBloco);
            if (!contraprestacoes && ++lidas == 5) {
                contraprestacoes = true;
                q->First();
            } else {
                q->Next();
            }
        }
        voltar(bloco);
        NotifyObservers();
    }
}

void TDIOPSGerarXMLQuadro::contraprestacaoRepassar()
{
    const QString bloco = u"contraprestacaoRepassar"_s;
    const QString mesBloco = u"segContraprestacaoRepassar"_s;
    m_xml->AddNode(tag(bloco));
    QString mes = TCompetenciaMensal::GetNAnterior(TCompetenciaTrimestral::ConverterParaMensal(m_leitura.Trimestre), 2);
    // One statement for the three months, run with each in turn.
    TKVQueryPtr q = GerarXmlQuadro::Preparar(
        u"select T1.Valor, T2.Codigo from CPRepassar T1 inner join MovimentacaoDIOPS T2 on "
        u"t1.Identificador = T2.identificador where OperadoraId = :pOperadoraID and AnoMes = "
        u":pAnoMes order by T2.Codigo"_s,
        m_leitura.Operadora,
        m_leitura.Trimestre);
    q->SetParam(u"pOperadoraID"_s, m_leitura.Operadora);
    for (int i = 0; i < 3; ++i) {
        q->SetParam(u"pAnoMes"_s, mes);
        q->Open(u"ler as contraprestações a repassar"_s);
        m_xml->AddNode(tag(mesBloco));
        texto(u"mes"_s, FormatoXml::FormatarMes(mes));
        for (; !q->Eof(); q->Next()) {
            m_xml->AddNode(tag(u"lancamento"_s));
            texto(u"movimentacao"_s, GerarXmlQuadro::Texto(*q, u"Codigo"_s));
            valor(u"valor"_s, *q, u"Valor"_s);
            voltar(mesBloco);
        }
        mes = TCompetenciaMensal::GetProximo(mes);
        voltar(bloco);
        NotifyObservers();
    }
}

void TDIOPSGerarXMLQuadro::contraprestacaoPecuniaria()
{
    const QString bloco = u"contraprestacoesPecuniarias"_s;
    TKVQueryPtr q = GerarXmlQuadro::Abrir(
        u"select * from CPPERIODOCOBERTURA where id_operadora = :pid_operadora and id_trimestre = "
        u":pid_trimestre order by identificador"_s,
        m_leitura.Operadora,
        m_leitura.Trimestre,
        u"ler as contraprestações por período de cobertura"_s);
    m_xml->AddNode(tag(bloco));
    // Both plans write the same rows: they are read once and kept. The columns are those
    // of the monthly (M) and the fortnightly (F) values, each plan's four in its order.
    static const char16_t *const colunasDosValores[] = {u"MVALOREMITIDO",
                                                        u"MVALORRECEBIDO",
                                                        u"MVALORVENCIDO",
                                                        u"MVALORVENCER",
                                                        u"FVALOREMITIDO",
                                                        u"FVALORRECEBIDO",
                                                        u"FVALORVENCIDO",
                                                        u"FVALORVENCER"};
    struct TLinha {
        QString cobertura;
        std::array<QString, 8> valores;
    };
    std::vector<TLinha> linhas;
    if (!q->Eof()) {
        const int identificador = q->FieldIndexOrRaise(u"Identificador"_s);
        std::array<int, 8> colunas{};
        for (std::size_t c = 0; c < colunas.size(); ++c)
            colunas[c] = q->FieldIndexOrRaise(QString::fromUtf16(colunasDosValores[c]));
        for (; !q->Eof(); q->Next()) {
            TLinha &linha = linhas.emplace_back();
            linha.cobertura = FormatoXml::FormatarInteiro(q->FieldValue(identificador));
            for (std::size_t c = 0; c < colunas.size(); ++c)
                linha.valores[c] = GerarXmlQuadro::TextoEm(*q, colunas[c]);
        }
    }
    for (std::size_t p = 0; p < 2; ++p) {
        const QString plano = p == 0 ? u"PIF"_s : u"PCJ"_s;
        for (const TLinha &linha : linhas) {
            const QString *valores = linha.valores.data() + 4 * p;
            m_xml->AddNode(tag(u"lancContraprestacoesPecuniarias"_s));
            texto(u"plano"_s, plano);
            texto(u"cobertura"_s, linha.cobertura);
            if (linha.cobertura == u"116"_s) {
                numero(u"valorLiquido"_s, QString());
                numero(u"valorRecebido"_s, QString());
            } else {
                numero(u"valorLiquido"_s, FormatoXml::FormatarValor(valores[0]));
                numero(u"valorRecebido"_s, FormatoXml::FormatarValor(valores[1]));
            }
            numero(u"valorVencido"_s, FormatoXml::FormatarValor(valores[2]));
            numero(u"valorVencer"_s, FormatoXml::FormatarValor(valores[3]));
            voltar(bloco);
        }
    }
}

void TDIOPSGerarXMLQuadro::fundosComuns()
{
    const QString bloco = u"fundosComuns"_s;
    TKVQueryPtr q = GerarXmlQuadro::Abrir(
        u"select * from COMPOSICAOPFCDA where id_operadora = :pid_operadora and id_trimestre = "
        u":pid_trimestre"_s,
        m_leitura.Operadora,
        m_leitura.Trimestre,
        u"ler a composição do PFCDA"_s);
    if (q->Eof()) {
        m_xml->AddNode(tag(bloco), true);
        return;
    }
    m_xml->AddNode(tag(bloco));
    for (; !q->Eof(); q->Next()) {
        const bool fca = GerarXmlQuadro::Texto(*q, u"PartFundo"_s) == u"FCA"_s;
        TXMLElement *lanc = m_xml->AddNode(tag(u"lancFundosComuns"_s));
        m_xml->AddAttributes(
            lanc, u"xsi:type"_s, fca ? u"lancFundosComunsAdmOperadora"_s : u"lancFundosComunsPartOperadora"_s);
        texto(u"partFundo"_s, GerarXmlQuadro::Texto(*q, u"partFundo"_s));
        texto(u"programaFundo"_s, GerarXmlQuadro::Texto(*q, u"programaFundo"_s));
        valor(u"saldoCredor"_s, *q, u"saldoCredor"_s);
        valor(u"saldoDevedor"_s, *q, u"saldoDevedor"_s);
        texto(fca ? u"registroAns"_s : u"regANSCnpj"_s, GerarXmlQuadro::Texto(*q, u"Identificador"_s));
        voltar(bloco);
    }
}

// ---- PESL and co-responsibility ----

TKVQueryPtr TDIOPSGerarXMLQuadro::SegregacaoPESL(const QString &operadora,
                                                 const QString &trimestre,
                                                 const QString &leitura,
                                                 const QString &inclusao)
{
    const QString sql =
        u"select * from Segregacao where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s;
    TKVQueryPtr q = GerarXmlQuadro::Abrir(sql, operadora, trimestre, leitura);
    if (!q->Eof())
        return q;
    TKVQueryPtr ins = KVData::CreateQuery(
        u"insert into Segregacao (id_operadora, id_trimestre, Valor_Ate_30dias, Valor_Mais_30dias) values "
        u"(:pid_operadora, :pid_trimestre, 0, 0)"_s);
    ins->SetParam(u"pid_operadora"_s, operadora);
    ins->SetParam(u"pid_trimestre"_s, trimestre);
    ins->ExecSQL(inclusao);
    return GerarXmlQuadro::Abrir(sql, operadora, trimestre, leitura);
}

void TDIOPSGerarXMLQuadro::segregacaoPESL()
{
    QString contas;
    if (m_leitura.Trimestre < u"201901"_s) {
        contas = u"and (id_conta = '21111902' or id_conta = '21112902' or id_conta = '21111903' or id_conta = "
                 u"'21112903') and saldo_final > 0"_s;
    } else {
        static const QStringList dezesseis = {u"21111102"_s,
                                              u"21111103"_s,
                                              u"21111202"_s,
                                              u"21111203"_s,
                                              u"21112102"_s,
                                              u"21112103"_s,
                                              u"21112202"_s,
                                              u"21112203"_s,
                                              u"23111102"_s,
                                              u"23111103"_s,
                                              u"23111202"_s,
                                              u"23111203"_s,
                                              u"23112102"_s,
                                              u"23112103"_s,
                                              u"23112202"_s,
                                              u"23112203"_s};
        QStringList termos;
        for (const QString &c : dezesseis)
            termos << u"id_conta = '"_s + c + u"'"_s;
        contas = u"and ("_s + termos.join(u" OR "_s) + u") and saldo_final > 0 "_s;
    }
    TKVQueryPtr saldo = GerarXmlQuadro::Abrir(
        u"select * from Balancete where id_operadora = :pid_operadora and id_trimestre = "
        u":pid_trimestre "_s +
            contas,
        m_leitura.Operadora,
        m_leitura.Trimestre,
        u"ler as contas da segregação da PESL"_s);
    const bool comCorresp = m_leitura.Trimestre >= u"201801"_s;
    const QString bloco = u"saldoProvEventosSinistrosLiq"_s;
    if (saldo->Eof()) {
        TXMLElement *e = m_xml->AddNode(tag(bloco));
        m_xml->AddAttributes(e, u"grandePorte"_s, u"false"_s);
        numero(u"eventosSinistrosAte"_s, QString());
        numero(u"eventosSinistrosPos"_s, QString());
        if (comCorresp) {
            numero(u"eventosSinistrosCorrespAte"_s, QString());
            numero(u"eventosSinistrosCorrespPos"_s, QString());
        }
        voltar(bloco);
        return;
    }
    TKVQueryPtr q = SegregacaoPESL(m_leitura.Operadora,
                                   m_leitura.Trimestre,
                                   u"ler a segregação da PESL"_s,
                                   u"incluir a segregação da PESL do trimestre"_s);
    const bool grandePorte = TSegregacao_BeneficiarioDAL().ObterQTDBeneficiario() >= 100000;
    TXMLElement *e = m_xml->AddNode(tag(bloco));
    m_xml->AddAttributes(e, u"grandePorte"_s, grandePorte ? u"true"_s : u"false"_s);
    valor(u"eventosSinistrosAte"_s, *q, u"Valor_Ate_30dias"_s);
    valor(u"eventosSinistrosPos"_s, *q, u"Valor_Mais_30dias"_s);
    if (comCorresp) {
        valor(u"eventosSinistrosCorrespAte"_s, *q, u"Valor_Ate_30diasCA"_s);
        valor(u"eventosSinistrosCorrespPos"_s, *q, u"Valor_Mais_30diasCA"_s);
    }
    voltar(bloco);
}

void TDIOPSGerarXMLQuadro::saldoPESL()
{
    const QString bloco = u"saldoProvEventosSinistrosLiq"_s;
    TKVQueryPtr q = GerarXmlQuadro::AbrirAtual(m_leitura,
                                               u"SELECT * FROM SALDO_PESL WHERE id_operadora = :pID_operadora and "
                                               u"id_trimestre=:pid_trimestre order by contrato"_s,
                                               u"ler o saldo da PESL"_s);
    m_xml->AddNode(tag(bloco));
    static const char16_t *const atendimentos[][2] = {
        {u"PSUS", u"valor_psus"}, {u"PCPO", u"valor_pcpo"}, {u"PCAO", u"valor_pcao"}};
    for (; !q->Eof(); q->Next()) {
        for (const auto &a : atendimentos) {
            m_xml->AddNode(tag(u"lancSaldoProvEventosSinistrosLiq"_s));
            texto(u"contrato"_s, GerarXmlQuadro::Texto(*q, u"contrato"_s));
            texto(u"aviso"_s, GerarXmlQuadro::Texto(*q, u"aviso"_s));
            texto(u"atendimento"_s, QString::fromUtf16(a[0]));
            valor(u"valor"_s, *q, QString::fromUtf16(a[1]));
            voltar(bloco);
        }
        NotifyObservers();
    }
}

void TDIOPSGerarXMLQuadro::mesSemMovimento(const QString &elementoMes,
                                           const QString &anoMes,
                                           const QStringList &codigos,
                                           const QString &bloco)
{
    m_xml->AddNode(tag(elementoMes));
    texto(u"mes"_s, FormatoXml::FormatarMes(anoMes));
    for (const QString &codigo : codigos) {
        m_xml->AddNode(tag(u"prePagamento"_s));
        texto(u"movimentacao"_s, codigo);
        numero(u"valor"_s, QString());
        voltar(elementoMes);
    }
    voltar(bloco);
}

void TDIOPSGerarXMLQuadro::movimentoMensal(const QStringList &meses,
                                           const QString &sql,
                                           const QString &purpose,
                                           const QStringList &codigos,
                                           const QString &elementoMes,
                                           const QString &bloco,
                                           const QString &codigoFora)
{
    // One run of the statement for all the months, its rows put under their months: each
    // run walks the year's movement codes again, so one run per month cost that many walks.
    // A year's codes are unique and never null, and a month has each movement once, so the
    // code order alone orders a month's rows as that month's own run did.
    struct TLancamento {
        QString codigo;
        QString valor;
    };
    QHash<QString, std::vector<TLancamento>> porMes;
    if (!meses.isEmpty()) {
        const auto [primeiro, ultimo] = std::minmax_element(meses.cbegin(), meses.cend());
        TKVQueryPtr q = GerarXmlQuadro::Preparar(sql, m_leitura.Operadora, m_leitura.Trimestre);
        q->SetParam(u"pAnoMovimentacaoDIOPS"_s, ano());
        q->SetParam(u"pPrimeiroMes"_s, *primeiro);
        q->SetParam(u"pUltimoMes"_s, *ultimo);
        q->Open(purpose);
        const int anoMes = q->FieldIndexOrRaise(u"AnoMes"_s);
        const int codigo = q->FieldIndexOrRaise(u"Codigo"_s);
        const int valor = q->FieldIndexOrRaise(u"Valor"_s);
        for (; !q->Eof(); q->Next()) {
            // The engine compares texts padded with spaces: a month is its text without them.
            QString mes = GerarXmlQuadro::TextoEm(*q, anoMes);
            while (mes.endsWith(u' '))
                mes.chop(1);
            porMes[mes].push_back({GerarXmlQuadro::TextoEm(*q, codigo), GerarXmlQuadro::TextoEm(*q, valor)});
        }
    }
    for (const QString &mes : meses) {
        const auto linhas = porMes.constFind(mes);
        if (linhas == porMes.cend()) {
            mesSemMovimento(elementoMes, mes, codigos, bloco);
            continue;
        }
        m_xml->AddNode(tag(elementoMes));
        texto(u"mes"_s, FormatoXml::FormatarMes(mes));
        for (const TLancamento &l : *linhas) {
            if (!codigoFora.isEmpty() && l.codigo == codigoFora)
                continue;
            m_xml->AddNode(tag(u"prePagamento"_s));
            texto(u"movimentacao"_s, l.codigo);
            numero(u"valor"_s, FormatoXml::FormatarValor(l.valor));
            voltar(elementoMes);
        }
        voltar(bloco);
        NotifyObservers();
    }
    voltar(bloco);
}

void TDIOPSGerarXMLQuadro::movimentacaoPESL()
{
    QDate dataRegistro;
    try {
        dataRegistro = TOperadoraDAL().GetDataRegistro();
    } catch (const std::exception &e) {
        throw EKVError(u"Ocorreu um erro ao tentar obter a Data de Registro da operadora na geração do XML.\r\n\r\n"_s +
                       QString::fromUtf8(e.what()));
    }
    TMovPESLLancamentoDAL dal;
    QStringList meses;
    dal.GetSLAnoMes(meses);
    QStringList codigos;
    dal.GetSLCodigos(codigos);

    const bool de2016 = ano() == u"2016"_s;
    const QString bloco = de2016 ? u"movProvEventosSinistrosLiq"_s : u"eventosIndenizaveis"_s;
    const QString elementoMes = de2016 ? u"provEventosSinistrosLiq"_s : u"lancEventosIndenizaveis"_s;
    const QString tabela = TMovPESLLancamentoDAL::TabelaDoAno(ano());

    m_xml->LevelUpNode(FRootNode);
    m_xml->AddNode(tag(bloco));
    if (!dataRegistro.isValid() || meses.isEmpty()) {
        QString mes = TCompetenciaTrimestral::ConverterParaMensal(m_leitura.Trimestre);
        for (int i = 0; i < 3; ++i) {
            mesSemMovimento(elementoMes, mes, codigos, bloco);
            mes = TCompetenciaMensal::GetAnterior(mes);
        }
        return;
    }
    movimentoMensal(
        meses,
        u"Select T1.*, T2.Codigo from "_s + tabela +
            u" T1 inner join MovimentacaoDIOPS T2 on T1.Identificador = T2.Identificador where "
            u"T1.ID_Operadora = :pID_Operadora and AnoMes >= :pPrimeiroMes and AnoMes <= :pUltimoMes and t2.Ano = "
            u":pAnoMovimentacaoDIOPS order by codigo"_s,
        u"ler a movimentação da PESL"_s,
        codigos,
        elementoMes,
        bloco);
}

void TDIOPSGerarXMLQuadro::corresponsabilidadeCedida()
{
    // The check reads the months of the quadro (from its start date) and completes them:
    // they are the months written.
    TCorresponsabilidadeCedida cedida(m_leitura.Trimestre);
    cedida.VerificarSeExisteAnoMes();
    const QStringList meses = cedida.Meses();
    TMovPESLLancamentoDAL dal;
    // The months run from the quadro's start date to the quarter: none when it starts later.
    if (meses.isEmpty()) {
        const QDate inicio = TOperadoraDAL().GetDataRegistroCorrespCedida();
        throw EGeracaoXMLInterrompida(
            u"corresponsabilidadeCedida"_s,
            u"A data de início do quadro de Corresponsabilidade Cedida (%1) é posterior ao trimestre %2, e o quadro "
            u"fica "
            u"sem meses. Corrija a data de início no quadro e gere o XML novamente."_s.arg(
                inicio.toString(u"dd/MM/yyyy"_s), TCompetenciaTrimestral::MostrarFormatado(m_leitura.Trimestre)));
    }
    QStringList codigos;
    dal.GetSLCodigos(codigos);

    m_xml->LevelUpNode(FRootNode);
    QString sql = u"Select T1.*, T2.Codigo from CORRESPCEDIDA T1 inner join MovimentacaoDIOPS T2 on T1.Identificador = "
                  u"T2.Identificador where T1.ID_Operadora = :pID_Operadora and AnoMes >= :pPrimeiroMes and AnoMes <= "
                  u":pUltimoMes and t2.Ano = "
                  u":pAnoMovimentacaoDIOPS "_s;
    if (ano() >= u"2022"_s)
        sql += u"AND (t2.Codigo >= 33 and t2.codigo <= 46) "_s;
    sql += u"order by codigo"_s;

    const QString bloco = u"corresponsabilidadeCedida"_s;
    const QString elementoMes = u"lancCorresponsabilidadeCedida"_s;
    m_xml->AddNode(tag(bloco));
    movimentoMensal(meses, sql, u"ler a corresponsabilidade cedida"_s, codigos, elementoMes, bloco, u"79"_s);
}

void TDIOPSGerarXMLQuadro::contrapEventos2018()
{
    const QString &operadora = m_leitura.OperadoraAtual;
    const QString &trimestre = m_leitura.TrimestreAtual;
    TContrapCorresp2018DAL dal;
    if (dal.TabelaEstaVazia())
        dal.CriarTrimestre(operadora, trimestre);

    const QString bloco = u"contraprestacaoEventoCorresp2018"_s;
    m_xml->AddNode(tag(bloco));
    struct Item {
        const char16_t *campo;
        const char16_t *cobertura;
        const char16_t *origem;
    };
    static const Item contraprestacoes[] = {{u"VLPRECCPRE", u"PRE", u"CCPRE"},
                                            {u"VLPRECCPOS", u"PRE", u"CCPOS"},
                                            {u"VLPOSCCPRE", u"POS", u"CCPRE"},
                                            {u"VLPOSCCPOS", u"POS", u"CCPOS"}};
    static const Item eventos[] = {{u"VLPRECRPRO", u"PRE", u"CRPRO"},
                                   {u"VLPRECRASS", u"PRE", u"CRASS"},
                                   {u"VLPOSCRPRO", u"POS", u"CRPRO"},
                                   {u"VLPOSCRASS", u"POS", u"CRASS"}};
    const auto lancamentos = [&](const QString &tabela,
                                 const QString &inicial,
                                 const QString &final_,
                                 const Item *itens,
                                 const QString &tipo,
                                 bool semGlosas) {
        TKVQueryPtr q = GerarXmlQuadro::Abrir(
            u"Select * from "_s + tabela +
                u" where id_operadora = :pID_operadora and id_trimestre = :pID_Trimestre and "
                u"(Movimentacao >= :pMovimentacaoInicial and Movimentacao <= :PMovimentacaoFinal) "
                u"order by conta"_s,
            operadora,
            trimestre,
            u"ler a corresponsabilidade de 2018"_s,
            {{u"pMovimentacaoInicial"_s, inicial}, {u"PMovimentacaoFinal"_s, final_}});
        for (; !q->Eof(); q->Next()) {
            const QString movimentacao = GerarXmlQuadro::Texto(*q, u"MOVIMENTACAO"_s);
            for (int i = 0; i < 4; ++i) {
                const QString campo = QString::fromUtf16(itens[i].campo);
                // The disallowances have no pre-established considerations column.
                if (semGlosas && movimentacao == u"2"_s && (campo == u"VLPRECCPRE"_s || campo == u"VLPOSCCPRE"_s))
                    continue;
                TXMLElement *lanc = m_xml->AddNode(tag(u"lancContraprestacaoEventoCorresp2018"_s));
                m_xml->AddAttributes(lanc, u"xsi:type"_s, tipo);
                texto(u"plano"_s, GerarXmlQuadro::Texto(*q, u"PLANO"_s));
                texto(u"cobertura"_s, QString::fromUtf16(itens[i].cobertura));
                texto(u"origem"_s, QString::fromUtf16(itens[i].origem));
                texto(u"movimentacao"_s, movimentacao);
                valor(u"valor"_s, *q, campo);
                voltar(bloco);
            }
        }
    };
    lancamentos(u"CONTRAPCORRESP2018"_s, u"0"_s, u"2"_s, contraprestacoes, u"lancContrapCorrespCedida"_s, true);
    lancamentos(u"CONTRAPEVENTO2018"_s, u"1"_s, u"5"_s, eventos, u"lancEventoSinistroConhecido"_s, false);

    const auto total = [&](const QString &tabela, const QString &c1, const QString &c2) {
        TKVQueryPtr q = GerarXmlQuadro::Abrir(
            u"Select "_s + c1 + u", "_s + c2 + u" from "_s + tabela +
                u" where id_operadora = :pID_operadora and id_trimestre = :pID_Trimestre and conta = '8'"_s,
            operadora,
            trimestre,
            u"ler o total da corresponsabilidade de 2018"_s);
        if (q->Eof())
            return std::pair<QString, QString>();
        return std::pair(FormatoXml::FormatarValor(GerarXmlQuadro::Texto(*q, c1)),
                         FormatoXml::FormatarValor(GerarXmlQuadro::Texto(*q, c2)));
    };
    const auto [receitaPre, receitaPos] = total(u"CONTRAPCORRESP2018"_s, u"VLPRECCPOS"_s, u"VLPOSCCPOS"_s);
    const auto [despesaPre, despesaPos] = total(u"CONTRAPEVENTO2018"_s, u"VLPRECRASS"_s, u"VLPOSCRASS"_s);
    m_xml->AddNode(tag(u"lancTotalContabilizado2018"_s));
    numero(u"valorTotalReceitaCobAssistPRE"_s, receitaPre);
    numero(u"valorTotalReceitaCobAssistPOS"_s, receitaPos);
    numero(u"valorTotalDespesaCobAssistPRE"_s, despesaPre);
    numero(u"valorTotalDespesaCobAssistPOS"_s, despesaPos);
    voltar(bloco);
}

// ---- capital, liability adequacy, CRC, default rate, market risk, IN 20 ----

void TDIOPSGerarXMLQuadro::campos(const QString &entrada, const TKVQuery &q, int de, int ate, const QString &pai)
{
    for (int n = de; n <= ate; ++n) {
        m_xml->AddNode(tag(entrada));
        texto(u"movimentacao"_s, u"CAMPO"_s + QString::number(n));
        valor(u"valor"_s, q, u"VL_CAMPO"_s + QString::number(n));
        voltar(pai);
    }
}

void TDIOPSGerarXMLQuadro::creditosDebitosCRC()
{
    TKVQueryPtr q = GerarXmlQuadro::AbrirAtual(
        m_leitura,
        u"SELECT * FROM CREDITOS_DEBITOS_CRC WHERE id_operadora = :pID_operadora and "
        u"id_trimestre = :pID_Trimestre"_s,
        u"ler os créditos e débitos da CRC"_s);
    if (q->Eof())
        return;
    const QString bloco = u"creditosDebitosCRC"_s;
    const QString operadora = u"lancOperadoraCreditosDebitosCRC"_s;
    m_xml->AddNode(tag(bloco));
    for (; !q->Eof(); q->Next()) {
        m_xml->AddNode(tag(operadora));
        texto(u"operadora"_s, GerarXmlQuadro::Texto(*q, u"registro_ans"_s));
        campos(u"lancCreditosDebitosCRC"_s, *q, 2, 10, operadora);
        voltar(bloco);
    }
}

void TDIOPSGerarXMLQuadro::fundosInvestimentosCRC()
{
    TKVQueryPtr q = GerarXmlQuadro::AbrirAtual(
        m_leitura,
        u"SELECT * FROM FUNDOS_INVESTIMENTOS_CRC WHERE id_operadora = :pID_operadora and "
        u"id_trimestre = :pID_Trimestre"_s,
        u"ler os fundos de investimentos da CRC"_s);
    if (q->Eof())
        return;
    const QString bloco = u"fundosInvestimentosCRC"_s;
    m_xml->AddNode(tag(bloco));
    for (; !q->Eof(); q->Next())
        campos(u"lancFundosInvestimentosCRC"_s, *q, 1, 5, bloco);
}

void TDIOPSGerarXMLQuadro::inadimplenciaAdmbn()
{
    TKVQueryPtr q = GerarXmlQuadro::AbrirAtual(
        m_leitura,
        u"SELECT * FROM INADIMPLENCIA_ADMBN WHERE id_operadora = :pID_operadora and "
        u"id_trimestre=:pid_trimestre"_s,
        u"ler a inadimplência da administradora de benefícios"_s);
    const QString possui = q->Eof() ? u"0"_s : GerarXmlQuadro::Texto(*q, u"possui_metodologia"_s);
    const QString percentual = q->Eof() ? QString()
                                        : FormatoXml::FormatarValor(GerarXmlQuadro::Texto(*q, u"percentual_apurado"_s));
    const QString bloco = u"inadimplenciaADMBN"_s;
    m_xml->AddNode(tag(bloco));
    m_xml->AddNode(tag(u"lancInadimplenciaADMBN"_s));
    texto(u"possuiMetodologia"_s, possui);
    numero(u"percentualApurado"_s, percentual);
    voltar(bloco);
}

void TDIOPSGerarXMLQuadro::in20()
{
    if (!m_leitura.Cooperativa)
        return;
    TKVQueryPtr conta = GerarXmlQuadro::Abrir(
        u"select saldo_final from Balancete where id_operadora = :pid_operadora and "
        u"id_trimestre = :pid_trimestre and id_conta = :pConta"_s,
        m_leitura.Operadora,
        m_leitura.Trimestre,
        u"ler a conta 1319 do balancete"_s,
        {{u"pConta"_s, u"1319"_s}});
    if (conta->Eof())
        return;
    escrever(GerarXmlQuadro::kContaCorrenteCooperado);
    m_xml->LevelUpNode(FRootNode);
    escrever(GerarXmlQuadro::kTributoPassivo);
}
