/*
 * Writes the filing sections that are one walk over one table, driven by data instead of a
 * function per section. A TSecao names the table, condition, order, elements and leaves; Escrever
 * builds and opens its statement, opens the block where that is its job, and lets Folhas write the
 * leaves of each row. The leaf list serves twice, for the columns selected and for the elements
 * written, so the two stay in step. SecaoDaTabela finds a section by its quadro, while the
 * remaining sections and leaf lists are handed out for callers that open the block or choose the
 * moment themselves.
 */
#include "xml/financial/quadro_tabela.h"

#include "financial/capital/modelo_padrao_capital.h"
#include "xml/financial/formato_xml.h"
#include "xml/writer/u_util_xml.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace GerarXmlQuadro {

// Operator and quarter stay bind parameters, filled in by Escrever. For kAtivoImobiliario the text
// is "select id_rgi, rede_propria, Assistencial, valor_contabil from ativo_imobiliario where
// id_operadora = :pid_operadora and id_trimestre = :pid_trimestre order by id_rgi".
QString TSecao::Sql() const
{
    QString sql = u"select "_s + Colunas(folhas) + u" from "_s + tabela +
                  u" where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s;
    // The condition is appended without parentheses. One with an "or" at its top level must bring
    // its own, because "and" binds tighter and the "or" would let in rows of other operators and
    // quarters.
    if (!condicao.isEmpty())
        sql += u" and "_s + condicao;
    // A section without an order leaves its entries in whatever sequence the database returns the
    // rows.
    if (!ordem.isEmpty())
        sql += u" order by "_s + ordem;
    return sql;
}

// The columns in primeiras come first and as given; then those of the leaves follow in list order.
// A column already there is not repeated, whatever its case, since SQL ignores the case of plain
// names. Leaves without a column add nothing: the seven leaves of kFolhasRiscoMercado give five
// columns.
QString Colunas(std::span<const TFolha> folhas, const QStringList &primeiras)
{
    QStringList colunas = primeiras;
    for (const TFolha &f : folhas)
        if (!f.coluna.isEmpty() && !colunas.contains(f.coluna.toString(), Qt::CaseInsensitive))
            colunas << f.coluna.toString();
    // An empty list would leave "select  from", which is not valid SQL, so it falls back to all
    // the columns.
    return colunas.isEmpty() ? u"*"_s : colunas.join(u", "_s);
}

// Writes one entry's leaves from the current row, in list order, at the cursor. indices belongs to
// the caller and must start empty for each statement and then be passed again for its following
// rows. Only its size is compared with the list, so reusing it for another statement or another
// list of the same length would read the wrong columns.
void Folhas(TEscrita &escrita, const TKVQuery &q, std::span<const TFolha> lista, std::vector<int> &indices)
{
    using V = TValor;
    // The columns are looked up at the first row of the statement, not at every row.
    if (indices.size() != lista.size()) {
        indices.clear();
        // The -1 keeps a place for a leaf without a column, so that positions and leaves still
        // match one to one. Such a leaf needs a kind that never reads the row: AnoDoTrimestre or
        // NumeroDoTrimestre.
        for (const TFolha &f : lista)
            indices.push_back(f.coluna.isEmpty() ? -1 : q.FieldIndexOrRaise(f.coluna.toString()));
    }
    auto indice = indices.cbegin();
    for (const TFolha &f : lista) {
        const QString elemento = f.elemento.toString();
        // Advances for every leaf, before the switch, because a case that writes nothing must
        // still use up its position.
        const int coluna = *indice++;
        switch (f.valor) {
        case V::Texto:
            escrita.Texto(elemento, TextoEm(q, coluna));
            break;
        case V::Valor:
            escrita.Numero(elemento, FormatoXml::FormatarValor(TextoEm(q, coluna)));
            break;
        // Only the decimal comma is exchanged: "150000,50" goes out as "150000.50", with the
        // decimals as stored and no pass through FormatarValor.
        case V::Decimal:
            escrita.Numero(elemento, TextoEm(q, coluna).replace(u',', u'.'));
            break;
        case V::Inteiro:
            escrita.Texto(elemento, FormatoXml::FormatarInteiro(q.FieldValue(coluna)));
            break;
        // Zero, negatives and values that do not convert to a number (toLongLong gives 0 for them)
        // leave the element out altogether, where Inteiro would still write it.
        case V::InteiroSePositivo:
            if (const QVariant v = q.FieldValue(coluna); v.toLongLong() > 0)
                escrita.Texto(elemento, FormatoXml::FormatarInteiro(v));
            break;
        case V::Data:
            escrita.Texto(elemento, DataEm(q, coluna));
            break;
        // Leaves the element out when there is no date, whereas Data writes it even with an empty
        // text.
        case V::DataSeHouver:
            if (const QString data = DataEm(q, coluna); !data.isEmpty())
                escrita.Texto(elemento, data);
            break;
        // The two flag kinds differ in what an unexpected value becomes. Here only "S" gives "1"
        // and an empty text gives "0"; in ZeroSeN only "N" gives "0" and an empty text gives "1".
        // Swapping one for the other changes the filing for rows left unfilled.
        case V::UmSeS:
            escrita.Texto(elemento, TextoEm(q, coluna) == u"S"_s ? u"1"_s : u"0"_s);
            break;
        case V::ZeroSeN:
            escrita.Texto(elemento, TextoEm(q, coluna) == u"N"_s ? u"0"_s : u"1"_s);
            break;
        // Only "+" gives "P"; an empty sign counts as negative and gives "N".
        case V::Sinal:
            escrita.Texto(elemento, TextoEm(q, coluna) == u"+"_s ? u"P"_s : u"N"_s);
            break;
        case V::Prazo:
            escrita.Texto(elemento, FormatoXml::PrazoRiscoMercado(TextoEm(q, coluna)));
            break;
        case V::Indexador:
            escrita.Texto(elemento, FormatoXml::IndexadorRiscoMercado(TextoEm(q, coluna)));
            break;
        // The quarter is text of year and two-digit number. "201803" gives the year "2018" here
        // and, below, "3", the sixth character, without its leading zero. Both come from the
        // filing's quarter and not from the row.
        case V::AnoDoTrimestre:
            escrita.Texto(elemento, escrita.Trimestre().left(4));
            break;
        case V::NumeroDoTrimestre:
            escrita.Texto(elemento, escrita.Trimestre().mid(5, 1));
            break;
        }
    }
}

namespace {

// The one entry of the defaults that a section without rows writes, operadora the one it reads.
void padrao(TEscrita &escrita, const TSecao &secao, const QString &operadora)
{
    // Expects the block to be open already, and leaves the cursor back on it, as the row loop of
    // Escrever does.
    escrita.Entrada(secao.linha.toString());
    for (const TPadrao &p : secao.padrao) {
        const QString elemento = p.elemento.toString();
        switch (p.fixo) {
        case TFixo::Texto:
            escrita.Texto(elemento, p.valor.toString());
            break;
        case TFixo::Numero:
            escrita.Numero(elemento, p.valor.toString());
            break;
        // The default's own valor is ignored here; the operator is the one the section was read
        // for, which under TLeitura::Atual is OperadoraAtual.
        case TFixo::Operadora:
            escrita.Texto(elemento, operadora);
            break;
        }
    }
    escrita.Voltar(secao.bloco.toString());
}

} // namespace

// Reads the section, lets completar fill it when it came back empty, then settles the block and
// writes an entry per row. Without rows, Nada writes nothing, Padrao writes the block with its
// default entry, and otherwise the block stays empty. With blocoDoChamador the semLinhas choice is
// not consulted: no rows simply means no entries.
void Escrever(TEscrita &escrita, const TSecao &secao)
{
    const bool atual = secao.leitura == TLeitura::Atual;
    const QString &operadora = atual ? escrita.Leitura().OperadoraAtual : escrita.Operadora();
    const QString &trimestre = atual ? escrita.Leitura().TrimestreAtual : escrita.Trimestre();
    TKVQueryPtr q = Abrir(Preparar(secao.Sql(), operadora, trimestre), secao.proposito.toString(), secao.parametros);
    // Nearly always the rows are there already: the reading itself tells, not a statement of its own.
    if (q->Eof() && secao.completar) {
        // Has to store its rows under the very operator and quarter just read, because the same
        // statement is then used again from First and not rebuilt with other parameters.
        secao.completar(operadora, trimestre);
        q->First();
    }
    const QString bloco = secao.bloco.toString();
    const QString linha = secao.linha.toString();
    if (!secao.blocoDoChamador) {
        // This has to be decided before Entrada, which would already have put the block in the
        // file.
        if (q->Eof() && secao.semLinhas == TSemLinhas::Nada)
            return;
        escrita.Entrada(bloco);
        if (q->Eof() && secao.semLinhas == TSemLinhas::Padrao) {
            padrao(escrita, secao, operadora);
            return;
        }
    }
    // Lives as long as this one statement, so the column lookup is done once and shared by the
    // rows of the loop.
    std::vector<int> indices;
    for (; !q->Eof(); q->Next()) {
        escrita.Entrada(linha);
        Folhas(escrita, *q, secao.folhas, indices);
        // Brings the cursor back up to the block; without it the next row's element would land
        // inside this one.
        escrita.Voltar(bloco);
        if (secao.avisarPorLinha)
            escrita.Avisar();
    }
}

// ---- the entries ----

namespace {

using V = TValor;

// clang-format off
constexpr TFolha kFolhasContratosEstipulados[] = {
    {u"operadora", u"id_operadora_ans", V::Texto},
    {u"valor", u"total", V::Valor},
};
// Both values go out exactly as written here, the operator included, whichever operator is filing.
// Compare kPadraoContratos, which puts in the operator read.
constexpr TPadrao kPadraoContratosEstipulados[] = {
    {u"operadora", u"326305", TFixo::Texto},
    {u"valor", u"0.0", TFixo::Texto},
};

constexpr TFolha kFolhasContratos[] = {
    {u"tipoContrato", u"tipo_contrato", V::Texto},
    {u"operadora", u"registro_ans", V::Texto},
    {u"quantidadeVidas", u"quantidade_vida", V::Inteiro},
    {u"valor", u"valor", V::Valor},
};
// Repeats the elements of kFolhasContratos in the same order, so that the default entry has the
// same shape as one from a row. An element added there belongs here too.
constexpr TPadrao kPadraoContratos[] = {
    {u"tipoContrato", u"CES", TFixo::Texto},
    {u"operadora", {}, TFixo::Operadora},
    {u"quantidadeVidas", u"0", TFixo::Texto},
    {u"valor", {}, TFixo::Numero},
};

constexpr TFolha kFolhasEventoCorresponsabilidade[] = {
    {u"movimentacao", u"Codigo", V::Texto},
    {u"despesasEventos", u"DESPESAESAVISADO", V::Valor},
    {u"despesasOutros", u"PEONA", V::Valor},
};

constexpr TFolha kFolhasModeloPadraoCapital[] = {
    {u"contrapBenefRemissaoTemp", u"contrapBenefRemissaoTemp", V::Valor},
    {u"contrapBenefRemissaoVital", u"contrapBenefRemissaoVital", V::Valor},
    {u"benefRemissaoTemp", u"benefRemissaoTemp", V::Inteiro},
    {u"benefRemissaoVital", u"benefRemissaoVital", V::Inteiro},
    {u"despBenefRemissaoTemp", u"despBenefRemissaoTemp", V::Valor},
    {u"despBenefRemissaoVital", u"despBenefRemissaoVital", V::Valor},
};

constexpr TFolha kFolhasTesteAdequacaoPassivo[] = {
    {u"tipoAgregacaoContratos", u"TipoAgregacaoContrato", V::Texto},
    {u"ajusteTabuaBiometrica", u"AJUSTEBIOMETRICO", V::ZeroSeN},
    {u"percentTxCancContratos", u"TAXACANCELAMENTO", V::Valor},
    {u"percentInflacaoMedica", u"INFLACAOESTIMADA", V::Valor},
    {u"percentReajPlanoInd", u"REAJUSTEESTIMADOINDIVIDUAL", V::Valor},
    {u"percentReajPlanoCol", u"REAJUSTEESTIMADOCOLETIVO", V::Valor},
    {u"utilizacaoFaixaEtaria", u"UTILIZAFAIXAETARIA", V::ZeroSeN},
    {u"metodoInterpolacao", u"METODOINTERPOLACAO", V::Texto},
    {u"valorEstFluxoCaixa", u"ESTIMATIVACONCCORENTE", V::Valor},
};

// The first two leaves have no column and are filled from the filing's quarter, so they repeat the
// same values in every entry.
constexpr TFolha kFolhasRiscoMercado[] = {
    {u"nrAnoReferencia", {}, V::AnoDoTrimestre},
    {u"tpTrimestreReferencia", {}, V::NumeroDoTrimestre},
    {u"cdContaContabil", u"conta_contabil", V::Texto},
    {u"vlValor", u"valor", V::Valor},
    {u"tpSinal", u"sinal", V::Sinal},
    {u"vlPrazoPonderadoFluxo", u"prazo_medio", V::Prazo},
    {u"tpIndexador", u"indexador", V::Indexador},
};

// An entry has from 9 to 13 elements: the three instalment counts disappear when not positive, and
// dataAdesaoRefis when there is no date.
constexpr TFolha kFolhasContaCorrenteCooperado[] = {
    {u"tipoImposto", u"tipoimposto", V::Texto},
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
    {u"valorSaldoFinalTrim", u"valorSaldoFinalTrim", V::Valor},
};

constexpr TFolha kFolhasTributoPassivo[] = {
    {u"codigo", u"id_conta", V::Texto},
    {u"dataCompetencia", u"dtCompetencia", V::Data},
    {u"valorInicial", u"valorInicialTrim", V::Valor},
    {u"valorPago", u"valorPagoTrim", V::Valor},
    {u"valorAtualMone", u"valorAtualMone", V::Valor},
    {u"valorSaldoFinal", u"valorSaldoFinalTrim", V::Valor},
};

// valor_contabil is the one amount in these lists written as Decimal instead of Valor, so it keeps
// the decimals it is stored with.
constexpr TFolha kFolhasAtivoImobiliario[] = {
    {u"rgi", u"id_rgi", V::Texto},
    {u"redePropria", u"rede_propria", V::UmSeS},
    {u"assistencial", u"Assistencial", V::UmSeS},
    {u"valorContabil", u"valor_contabil", V::Decimal},
};

// What is to be invoiced has neither operator nor due date: the first two only.
constexpr TFolha kFolhasIntercambio[] = {
    {u"saldo", u"saldoIntercambio", V::Valor},
    {u"assistencia", u"tipoCobertura", V::Texto},
    {u"operadora", u"registroOperadora", V::Texto},
    {u"dataVencimento", u"dataVencimento", V::Data},
};

constexpr TFolha kFolhasIdadePassivo[] = {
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

// From 2018 the credits with operators are pre- and post-established apart; up to 2017
// they are the one column credOper in their place.
constexpr TFolha kFolhasIdadeAtivo[] = {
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
// Takes the place of credOperPre in FolhasIdadeAtivo for quarters before 2018.
constexpr TFolha kCredOperAte2017{u"credOper", u"credito_operadoras", V::Valor};
// clang-format on

// The eventual intercâmbio of one kind (the column tipo), each its row element.
TSecao intercambio(QStringView linha, const QString &tipo, std::span<const TFolha> folhas)
{
    // The section keeps only views of linha and folhas, so both must outlive it: literals and the
    // constant lists above do. The name in parametros has to match the :ptipo of the condition.
    return {
        .bloco = u"intercambioEventual",
        .blocoDoChamador = true,
        .linha = linha,
        .tabela = u"Intercambio_Eventual",
        .condicao = u"tipo = :ptipo",
        .parametros = {{u"ptipo"_s, tipo}},
        .ordem = u"registroOperadora",
        .proposito = u"ler o intercâmbio eventual",
        .folhas = folhas,
        .avisarPorLinha = true,
    };
}

// Ties a quadro to the section that writes it, for the search in SecaoDaTabela.
struct TSecaoDoQuadro {
    TQuadroDIOPS quadro;
    TSecao secao;
};

using Q = TQuadroDIOPS;

// A quadro should appear once, since the search stops at the first match. The fields of an entry
// must follow their declaration order in TSecao, as C++ demands of designated initialisers. Two
// quadros share the block "contratosEstipulados" but read different tables, with different leaves
// and defaults.
const TSecaoDoQuadro kTabela[] = {
    {Q::qdoContratoEstipulado,
     {
         .bloco = u"contratosEstipulados",
         .linha = u"contrato",
         .tabela = u"Contrato_Estipulado",
         .ordem = u"id_operadora_ans",
         .proposito = u"ler os contratos estipulados",
         .folhas = kFolhasContratosEstipulados,
         .semLinhas = TSemLinhas::Padrao,
         .padrao = kPadraoContratosEstipulados,
         .avisarPorLinha = true,
     }},
    {Q::qdoContrato,
     {
         .bloco = u"contratosEstipulados",
         .linha = u"contrato",
         .tabela = u"CONTRATO",
         .ordem = u"Tipo_Contrato",
         .proposito = u"ler os contratos",
         .leitura = TLeitura::Atual,
         .folhas = kFolhasContratos,
         .semLinhas = TSemLinhas::Padrao,
         .padrao = kPadraoContratos,
         .avisarPorLinha = true,
     }},
    {Q::qdoSegregacaoCorresp,
     {
         .bloco = u"eventoCorresponsabilidade",
         .linha = u"lancEventoCorresponsabilidade",
         .tabela = u"SEGREGACAOCORRESP",
         .condicao = u"codigo <> -1", // the template row
         .proposito = u"ler a segregação da corresponsabilidade",
         .folhas = kFolhasEventoCorresponsabilidade,
     }},
    {Q::qdoModeloPadraoCapital,
     {
         .bloco = u"modeloPadraoCapital",
         .linha = u"lancModeloPadraoCapital",
         .tabela = u"ModeloPadraoCapital",
         .proposito = u"ler o modelo padrão de capital",
         .folhas = kFolhasModeloPadraoCapital,
         // The quarter's row is created with zeros when missing.
         .completar = [](const QString &operadora,
                         const QString &trimestre) { TModeloPadraoCapital().CriarTrimestre(operadora, trimestre); },
     }},
    {Q::qdoTAP,
     {
         .bloco = u"testeAdequacaoPassivo",
         .linha = u"lancTesteAdequacaoPassivo",
         .tabela = u"TAP",
         .ordem = u"sequencial",
         .proposito = u"ler o teste de adequação de passivo",
         .folhas = kFolhasTesteAdequacaoPassivo,
     }},
    // Read on the current quarter, dated by the filing's (see TLeitura).
    {Q::qdoRiscoMercado,
     {
         .bloco = u"quadroRiscoMercado",
         .linha = u"lancQuadroRiscoMercado",
         .tabela = u"RISCO_MERCADO",
         .proposito = u"ler o risco de mercado",
         .leitura = TLeitura::Atual,
         .folhas = kFolhasRiscoMercado,
         .semLinhas = TSemLinhas::Nada,
         .avisarPorLinha = true,
     }},
};

} // namespace

// Returns null for a quadro that has no row in kTabela, so the caller must check before using it.
// The pointer is to a constant of the program and is not to be freed.
const TSecao *SecaoDaTabela(TQuadroDIOPS quadro)
{
    for (const TSecaoDoQuadro &s : kTabela)
        if (s.quadro == quadro)
            return &s.secao;
    return nullptr;
}

// The block name must be that of the block the caller opened, because Escrever goes back to it by
// this name after each row. Without real estate nothing is added to it.
const TSecao kAtivoImobiliario{
    .bloco = u"ativoGarantidor",
    .blocoDoChamador = true,
    .linha = u"ativoImobiliario",
    .tabela = u"ativo_imobiliario",
    .ordem = u"id_rgi",
    .proposito = u"ler os ativos imobiliários",
    .folhas = kFolhasAtivoImobiliario,
    .avisarPorLinha = true,
};

// The rows are ordered by sequencia, which is not among the leaves and so is neither selected nor
// written. Without rows the block itself is left out.
const TSecao kContaCorrenteCooperado{
    .bloco = u"contaCorrenteCooperado",
    .linha = u"lancContaCorrenteCooperado",
    .tabela = u"Tributo_Saldo",
    .ordem = u"sequencia",
    .proposito = u"ler a conta corrente do cooperado",
    .folhas = kFolhasContaCorrenteCooperado,
    .semLinhas = TSemLinhas::Nada,
};

const TSecao kTributoPassivo{
    .bloco = u"tributoPassivo",
    .linha = u"lancTributoPassivo",
    .tabela = u"Tributo_Conta",
    .ordem = u"id_conta",
    .proposito = u"ler os tributos passivos",
    .folhas = kFolhasTributoPassivo,
    .semLinhas = TSemLinhas::Nada,
};

// The sections come in the order in which their entries are to be written: receivable "R", payable
// "P", to be invoiced "F". They are built at the first call and kept, so the span stays valid
// afterwards.
std::span<const TSecao> TiposIntercambioEventual()
{
    static const std::array<TSecao, 3> tipos = {
        intercambio(u"aReceber", u"R"_s, kFolhasIntercambio),
        intercambio(u"aPagar", u"P"_s, kFolhasIntercambio),
        intercambio(u"aFaturar", u"F"_s, std::span(kFolhasIntercambio).first(2)),
    };
    return tipos;
}

std::span<const TFolha> FolhasIdadePassivo() { return kFolhasIdadePassivo; }

// Gives a list of its own, as the leaves depend on the quarter: ten from 2018, nine before. A
// caller should keep one list for the whole statement, along with the indices that go with it.
std::vector<TFolha> FolhasIdadeAtivo(const QString &trimestre)
{
    std::vector<TFolha> folhas(std::begin(kFolhasIdadeAtivo), std::end(kFolhasIdadeAtivo));
    // Comparing as text works because quarters have a fixed width with the year first: "201704"
    // comes before "201801".
    if (trimestre < u"201801"_s) {
        // The result is used without a check for the end, so credOperPre must remain in
        // kFolhasIdadeAtivo under that name.
        const auto pre = std::find_if(
            folhas.begin(), folhas.end(), [](const TFolha &f) { return f.elemento == u"credOperPre"; });
        *pre = kCredOperAte2017;
        // Removes whatever follows the replaced leaf, so credOperPos must stay directly after
        // credOperPre. For "201704" the seventh leaf becomes credOper and the eighth is now
        // outrosCredComPlano.
        folhas.erase(pre + 1);
    }
    return folhas;
}

} // namespace GerarXmlQuadro
