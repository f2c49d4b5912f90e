/*
 * Builds, as plain data, the description of both grids of an ageing window: DaVersao picks the
 * builder of the chart version, which fills a payables and a receivables grid. Each grid goes
 * through the same steps. Its side and table are set first, then its columns and any bands, and
 * only then the rules, because the input columns are derived from the columns already shown. Three
 * of the four versions share the IN24 tables and differ in bands, captions and what the quarter
 * hides. Quarters are compared as text, which orders correctly while they are six-digit strings
 * such as 201001.
 */
#include "financial/ageing/idade_saldo_layout.h"

#include "entities/model/kv_entity_attributes.h"
#include "financial/ageing/idade_saldo_recalculo.h"
#include "framework/system/kv_system_strings.h"

using namespace Qt::StringLiterals;

namespace {

// The description is the one non-total column that regras keeps out of the input columns.
constexpr auto kDescricao = "dias_descricao";

// One band of a banded grid: its caption, the group band above it, and the column it
// holds (none for a group band).
struct TBandaDef {
    QString caption;
    // A position in the same band list, so inserting or moving a band means renumbering every
    // child whose group shifts.
    int pai = -1;
    QString campo;
};

// Returns null when the table has no field of that name, and both callers then fall back: rotulo
// shows the raw field name and coluna uses a width of 0.
const TKVFieldDescription *campoDaTabela(const TIdadeSaldoGrade &g, TIdadeSaldoGeracao geracao, const QString &campo)
{
    for (const TKVFieldDescription &f : IdadeSaldoTabelas::Tabela(geracao, g.lado).Fields)
        if (f.FieldName.compare(campo, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

// The column's label from the table's description, '|' as a line break.
QString rotulo(const TIdadeSaldoGrade &g, TIdadeSaldoGeracao geracao, const QString &campo)
{
    const TKVFieldDescription *f = campoDaTabela(g, geracao, campo);
    return f ? QString(f->ColumnLabel).replace(u'|', u'\n') : campo;
}

// The band is an index into the grid's band list and stays -1 in a plain grid. Centring starts as
// false and is switched on later by centralizar.
TIdadeSaldoColuna coluna(const TIdadeSaldoGrade &g, TIdadeSaldoGeracao geracao, const QString &campo, int banda = -1)
{
    const TKVFieldDescription *f = campoDaTabela(g, geracao, campo);
    return {campo, rotulo(g, geracao, campo), banda, f ? f->ColumnWidth : 0, false};
}

// Each grid starts here, because the label and width lookups use lado to find the right table and
// would otherwise read the default side.
TIdadeSaldoGrade grade(TIdadeSaldoLado lado, TIdadeSaldoGeracao geracao)
{
    TIdadeSaldoGrade g;
    g.lado = lado;
    g.tabela = IdadeSaldoTabelas::NomeTabela(geracao, lado);
    return g;
}

// A grid of one column per field, headed by the field's label.
void colunasSimples(TIdadeSaldoGrade &g, TIdadeSaldoGeracao geracao, const QStringList &campos)
{
    for (const QString &c : campos)
        g.colunas.push_back(coluna(g, geracao, c));
}

// A banded grid: the bands as given; the columns in the order given, each in the band
// that holds it. Fields missing from mostrar (the quarter hides them) get no column,
// and a band whose own column is hidden is hidden too.
void colunasComBandas(TIdadeSaldoGrade &g,
                      TIdadeSaldoGeracao geracao,
                      int altura,
                      const std::vector<TBandaDef> &bandas,
                      const QStringList &ordem,
                      const QStringList &mostrar)
{
    g.comBandas = true;
    g.alturaBanda = altura;
    // Hidden bands are kept in the list and only marked invisible, since dropping one would shift
    // the positions that pai and the columns' banda refer to. A group band holds no field, so it
    // is marked visible whatever the quarter hides.
    for (const TBandaDef &b : bandas)
        g.bandas.push_back({b.caption, b.pai, b.campo.isEmpty() || mostrar.contains(b.campo, Qt::CaseInsensitive)});
    for (const QString &c : ordem) {
        // The sequence comes from ordem alone; mostrar is only a filter, and a name found there
        // but not in ordem gets no column.
        if (!mostrar.contains(c, Qt::CaseInsensitive))
            continue;
        int banda = -1;
        // The position in the full band list is what counts, hidden bands included. In in36, for
        // instance, individual_pre gets band 3. A field that no band names keeps -1, and if two
        // bands named it the last would win.
        for (size_t i = 0; i < bandas.size(); ++i)
            if (bandas[i].campo.compare(c, Qt::CaseInsensitive) == 0)
                banda = static_cast<int>(i);
        g.colunas.push_back(coluna(g, geracao, c, banda));
    }
}

// One band per column, captioned with the column's label.
std::vector<TBandaDef> bandaPorColuna(const TIdadeSaldoGrade &g, TIdadeSaldoGeracao geracao, const QStringList &campos)
{
    std::vector<TBandaDef> bandas;
    // These are all top bands, in the order of campos, so band i belongs to column i as long as
    // the same list is also passed as the column order, as in24 does.
    for (const QString &c : campos)
        bandas.push_back({rotulo(g, geracao, c), -1, c});
    return bandas;
}

// Input columns: every shown money column that is no total; computed rows and totals.
void regras(TIdadeSaldoGrade &g, const QStringList &totais, const QStringList &linhasCalculadas)
{
    // Must run after the columns are added: run earlier, entrada would stay empty and the grid
    // would accept no typing. It appends to entrada, so a second run on the same grid would repeat
    // the names.
    g.totais = totais;
    g.linhasCalculadas = linhasCalculadas;
    // Going through the shown columns, not the table's fields, means that a column hidden for the
    // quarter takes no input either.
    for (const TIdadeSaldoColuna &c : g.colunas)
        if (c.campo != QLatin1String(kDescricao) && !totais.contains(c.campo, Qt::CaseInsensitive))
            g.entrada << c.campo;
}

// Marks only columns that are already in the grid, so it too has to follow the column setup; names
// without a shown column are ignored.
void centralizar(TIdadeSaldoGrade &g, const QStringList &campos)
{
    for (TIdadeSaldoColuna &c : g.colunas)
        if (campos.contains(c.campo, Qt::CaseInsensitive))
            c.centralizada = true;
}

// Joins the lines of a caption without trimming them, so a blank typed at the start or end of a
// part stays in the header text.
QString linhas(std::initializer_list<const char16_t *> partes)
{
    QStringList l;
    for (const char16_t *p : partes)
        l << QString::fromUtf16(p);
    return l.join(u'\n');
}

// ---- IN 09 -------------------------------------------------------------------

TIdadeSaldoLayout in09()
{
    // Takes no quarter, unlike the other builders: nothing is hidden, and both grids are plain,
    // with headers taken from the table's description.
    TIdadeSaldoLayout l;
    l.geracao = TIdadeSaldoGeracao::IN09;
    l.pagar = grade(TIdadeSaldoLado::Pagar, l.geracao);
    l.pagar.titulo = u" Contas a Pagar (Passivo)"_s;
    colunasSimples(l.pagar,
                   l.geracao,
                   {u"dias_descricao"_s,
                    u"evento_liquidar"_s,
                    u"debito_com_operadora"_s,
                    u"comercializacao_s_operacoes"_s,
                    u"outros_debitos"_s});
    // There are no total columns here, so all columns but the description take input. The computed
    // row is recognised by its text TOTAL and stays locked.
    regras(l.pagar, {}, {u"TOTAL"_s});
    l.receber = grade(TIdadeSaldoLado::Receber, l.geracao);
    l.receber.titulo = u" Contas a Receber (Ativo)"_s;
    colunasSimples(l.receber,
                   l.geracao,
                   {u"dias_descricao"_s,
                    u"plano_individual"_s,
                    u"plano_coletivo_pre"_s,
                    u"plano_coletivo_pos"_s,
                    u"taxa_adm"_s,
                    u"creditos_de_operadoras"_s,
                    u"outros_creditos"_s});
    regras(l.receber, {}, {u"TOTAL"_s});
    return l;
}

// ---- IN 24 family --------------------------------------------------------------

const QStringList &totaisPagar()
{
    // One total for each group of payables. Listing them as totals keeps them out of the input
    // columns and gives them the total look.
    static const QStringList t{u"total_plano"_s, u"total_nao_plano"_s};
    return t;
}

const QStringList &totaisReceber()
{
    // The column outros_creditos_nao_planos is not listed here, so it stays an input column
    // although it stands after the total.
    static const QStringList t{u"total"_s};
    return t;
}

// The receivables of IN 24 and IN 36: the description, the columns the total sums, the
// total and the credits outside the plans.
const QStringList &ordemReceberIN24()
{
    // Taking the middle columns from the recalculation's own list keeps the grid in step with what
    // the total sums. A column added there also appears here, and in36 must then be given a band
    // for it, or it falls outside the bands with -1.
    static const QStringList ordem = QStringList{u"dias_descricao"_s} +
                                     IdadeSaldoRecalculo::ColunasTotalReceber(TIdadeSaldoVersao::IN24) +
                                     QStringList{u"total"_s, u"outros_creditos_nao_planos"_s};
    return ordem;
}

// Common start of the three versions that use the IN24 tables. The grids come back without
// columns, so the caller still has to add them and then call regrasIN24.
TIdadeSaldoLayout familiaIN24(const QString &trimestre)
{
    TIdadeSaldoLayout l;
    l.geracao = TIdadeSaldoGeracao::IN24;
    l.pagar = grade(TIdadeSaldoLado::Pagar, l.geracao);
    l.receber = grade(TIdadeSaldoLado::Receber, l.geracao);
    // The two limits do not overlap: 200904 hides row 815, 201102 hides neither row, and 201301
    // hides row 801. An empty quarter sorts before both limits and is treated like the oldest
    // ones.
    if (trimestre < u"201001"_s)
        l.receber.diasOcultos << 815;
    if (trimestre >= u"201301"_s)
        l.receber.diasOcultos << 801;
    return l;
}

// Each builder of the family calls this after its columns are in place. The receivables lock two
// rows, because they have a subtotal besides the balance.
void regrasIN24(TIdadeSaldoLayout &l)
{
    regras(l.pagar, totaisPagar(), {u"SALDO"_s});
    regras(l.receber, totaisReceber(), {u"SALDO"_s, u"SUBTOTAL"_s});
}

TIdadeSaldoLayout in24(const QString &trimestre)
{
    TIdadeSaldoLayout l = familiaIN24(trimestre);
    TIdadeSaldoGrade &p = l.pagar;
    // Looks up payables labels in the table's description, so the leaf captions follow that
    // description here, while in36 and rn290 spell theirs out.
    const auto r = [&](const char16_t *campo) { return rotulo(p, l.geracao, QString::fromUtf16(campo)); };
    const QStringList ordemPagar{u"dias_descricao"_s,
                                 u"evento_liquidar"_s,
                                 u"comercializacao_s_operacoes"_s,
                                 u"debito_com_operadora"_s,
                                 u"outros_debitos"_s,
                                 u"total_plano"_s,
                                 u"prestador_servico"_s,
                                 u"outros_debitos_pagar"_s,
                                 u"total_nao_plano"_s};
    // The second value of each band is its group's position in this list: 1 for the debts of plan
    // operations, 7 for the other debts. The total_plano band, at position 6, thus sits inside
    // group 1. Passing ordemPagar twice shows each of these columns in any quarter.
    colunasComBandas(p,
                     l.geracao,
                     30,
                     {{r(u"dias_descricao"), -1, u"dias_descricao"_s},
                      {u"Débitos de Operações com Planos de Saúde"_s, -1, {}},
                      {r(u"evento_liquidar"), 1, u"evento_liquidar"_s},
                      {r(u"comercializacao_s_operacoes"), 1, u"comercializacao_s_operacoes"_s},
                      {r(u"debito_com_operadora"), 1, u"debito_com_operadora"_s},
                      {r(u"outros_debitos"), 1, u"outros_debitos"_s},
                      {r(u"total_plano"), 1, u"total_plano"_s},
                      {u"Outros Débitos não Relacionados com Planos de Saúdes"_s, -1, {}},
                      {r(u"prestador_servico"), 7, u"prestador_servico"_s},
                      {r(u"outros_debitos_pagar"), 7, u"outros_debitos_pagar"_s},
                      {r(u"total_nao_plano"), 7, u"total_nao_plano"_s}},
                     ordemPagar,
                     ordemPagar);
    const QStringList &ordemReceber = ordemReceberIN24();
    // The same list serves as bands, order and shown columns, so the quarter hides rows in this
    // grid but no columns.
    colunasComBandas(
        l.receber, l.geracao, 40, bandaPorColuna(l.receber, l.geracao, ordemReceber), ordemReceber, ordemReceber);
    regrasIN24(l);
    return l;
}

// The bands of the payables of IN 36, where the plan total stands between the groups.
std::vector<TBandaDef> bandasPagarIN36()
{
    return {
        {linhas({u"Vencimento", u"Financeiro"}), -1, u"dias_descricao"_s},
        {u"Débitos de Operações com Planos de Saúde"_s, -1, {}},
        {u"Total"_s, -1, u"total_plano"_s},
        {u"Outros Débitos Não Relacionados com Planos de Saúde"_s, -1, {}},
        {linhas({u"Eventos/Sinistros", u" a Liquidar", u"(Prestador)"}), 1, u"evento_liquidar"_s},
        {linhas({u"Comercialização sobre", u"Operações"}), 1, u"comercializacao_s_operacoes"_s},
        {linhas({u"Débitos com", u"Operadoras"}), 1, u"debito_com_operadora"_s},
        {linhas({u"Outros Débitos", u"Operações", u"com planos"}), 1, u"outros_debitos"_s},
        {linhas({u"Depósitos de", u"Beneficiários-Contraprest", u"Seguros Recebidos"}), 1, u"deposito_beneficiario"_s},
        {linhas({u"Prestadores", u"Serviço", u"Assist Sáude"}), 3, u"prestador_servico"_s},
        {linhas({u"Débitos com", u"Aquisição de", u"Carteira"}), 3, u"debito_aquisicao_carteira"_s},
        {linhas({u"Outros Débitos", u"Pagar"}), 3, u"outros_debitos_pagar"_s},
        {u"Total"_s, 3, u"total_nao_plano"_s}};
}

// The captions built by these helpers are shared by in36 and rn290, so a change of wording shows
// in both windows.
QString captionTaxaAdm() { return linhas({u"Créditos de ", u"Operações de", u"Administração de", u"Benefícios"}); }
QString captionPre() { return linhas({u"Preço Pré- ", u" estabelecido"}); }
// In in36 this serves individual_pos only; coletivo_pos has its own text there, with no blanks
// around the line break, and does not follow a change made here.
QString captionPos() { return linhas({u"Preço Pós- ", u" estabelecido"}); }

TIdadeSaldoLayout in36(const QString &trimestre)
{
    TIdadeSaldoLayout l = familiaIN24(trimestre);
    const QStringList ordemPagar{u"dias_descricao"_s,
                                 u"evento_liquidar"_s,
                                 u"comercializacao_s_operacoes"_s,
                                 u"debito_com_operadora"_s,
                                 u"outros_debitos"_s,
                                 u"deposito_beneficiario"_s,
                                 u"total_plano"_s,
                                 u"prestador_servico"_s,
                                 u"debito_aquisicao_carteira"_s,
                                 u"outros_debitos_pagar"_s,
                                 u"total_nao_plano"_s};
    // In this band list the groups are at positions 1 and 3, and total_plano is a top band at
    // position 2 between them. Band order and column order are separate: total_plano is the
    // seventh column in ordemPagar, although its band is the third.
    colunasComBandas(l.pagar, l.geracao, 45, bandasPagarIN36(), ordemPagar, ordemPagar);
    centralizar(l.pagar, totaisPagar());

    const QStringList &ordemReceber = ordemReceberIN24();
    // A copy is needed because ordemReceber refers to a list shared with in24, and the unfiltered
    // order is still passed on below.
    QStringList mostrar = ordemReceber;
    // From 201201 this column is not shown and takes no input. Its band stays at position 7,
    // marked invisible, so the bands after it keep their places.
    if (trimestre >= u"201201"_s)
        mostrar.removeAll(u"convenio_receber"_s);
    colunasComBandas(
        l.receber,
        l.geracao,
        40,
        {{linhas({u"Vencimento ", u" Financeiro"}), -1, u"dias_descricao"_s},
         {linhas({u"Planos Individuais/Familiares", u"Mensalidades (Pessoa Física)"}), -1, {}},
         {u"Planos Coletivos Faturas (Pessoa Jurídica)"_s, -1, {}},
         {captionPre(), 1, u"individual_pre"_s},
         {captionPos(), 1, u"individual_pos"_s},
         {captionPre(), 2, u"coletivo_pre"_s},
         {linhas({u"Preço Pós-", u"estabelecido"}), 2, u"coletivo_pos"_s},
         {linhas({u"Convênios ", u"a Receber/", u"Outras"}), -1, u"convenio_receber"_s},
         {captionTaxaAdm(), -1, u"taxa_adm"_s},
         {linhas({u"Participação ", u"Beneficiários", u"Eventos/Sinistros"}), -1, u"participacao_beneficiario"_s},
         {linhas({u"Créditos ", u"Operadoras"}), -1, u"credito_operadoras"_s},
         {linhas({u"Outros Créditos", u"Operações", u"com Planos"}), -1, u"outros_creditos"_s},
         {u"Total"_s, -1, u"total"_s},
         {linhas({u"Outros Créditos ", u"Não Relacionados", u"com Planos"}), -1, u"outros_creditos_nao_planos"_s}},
        ordemReceber,
        mostrar);
    regrasIN24(l);
    // Besides asking for tabs, this flag makes DaVersao fill the tab captions and headings of both
    // grids, which is why no titles are set here.
    l.comAbas = true;
    return l;
}

// The quarter changes the columns of both grids here: the payables lose two of them for a span of
// quarters, and the receivables swap one column for two.
TIdadeSaldoLayout rn290(const QString &trimestre)
{
    TIdadeSaldoLayout l = familiaIN24(trimestre);
    const QStringList ordemPagar{u"dias_descricao"_s,
                                 u"eventossus"_s,
                                 u"evento_liquidar"_s,
                                 u"comercializacao_s_operacoes"_s,
                                 u"debito_com_operadora"_s,
                                 u"outros_debitos"_s,
                                 u"titulosencargos"_s,
                                 u"deposito_beneficiario"_s,
                                 u"total_plano"_s,
                                 u"prestador_servico"_s,
                                 u"debito_aquisicao_carteira"_s,
                                 u"outros_debitos_pagar"_s,
                                 u"total_nao_plano"_s};
    QStringList mostrarPagar = ordemPagar;
    // The upper limit is exclusive: 200904 shows both columns, 201001 to 201204 hide them, and
    // 201301 shows them again.
    if (trimestre >= u"201001"_s && trimestre < u"201301"_s) {
        mostrarPagar.removeAll(u"eventossus"_s);
        mostrarPagar.removeAll(u"titulosencargos"_s);
    }
    // The groups are at positions 1 and 2 in this list, and total_plano is a child of group 1, not
    // a top band as in in36. The numbers therefore cannot be copied from one builder to the other.
    colunasComBandas(
        l.pagar,
        l.geracao,
        45,
        {{linhas({u"Vencimento", u"Financeiro"}), -1, u"dias_descricao"_s},
         {u"Débitos de Operações com Planos de Saúde"_s, -1, {}},
         {u"Outros Débitos Não Relacionados com Planos de Saúde"_s, -1, {}},
         {linhas({u"Eventos/", u"Sinistros a Liquidar", u" (SUS)"}), 1, u"eventossus"_s},
         {linhas({u"Eventos/Sinistros", u" a Liquidar", u"(Prestador)"}), 1, u"evento_liquidar"_s},
         {linhas({u"Comercialização sobre", u"Operações"}), 1, u"comercializacao_s_operacoes"_s},
         {linhas({u"Débitos com", u"Operadoras"}), 1, u"debito_com_operadora"_s},
         {linhas({u"Outros Débitos", u"Operações", u"com planos"}), 1, u"outros_debitos"_s},
         {linhas({u"Tributos e", u"Encargos a", u"Recolher"}), 1, u"titulosencargos"_s},
         {linhas({u"Depósitos de", u"Beneficiários-Contraprest", u"Seguros Recebidos"}), 1, u"deposito_beneficiario"_s},
         {u"Total"_s, 1, u"total_plano"_s},
         {linhas({u"Prestadores", u"Serviço", u"Assist Sáude"}), 2, u"prestador_servico"_s},
         {linhas({u"Débitos com", u"Aquisição de", u"Carteira"}), 2, u"debito_aquisicao_carteira"_s},
         {linhas({u"Outros Débitos", u"Pagar"}), 2, u"outros_debitos_pagar"_s},
         {u"Total"_s, 2, u"total_nao_plano"_s}},
        ordemPagar,
        mostrarPagar);
    centralizar(l.pagar, totaisPagar());

    // Before 201801 the credits with other operators are one column, placed directly in
    // the band "Créditos Operadora"; from 201801 its two sub-bands hold pre and post.
    const bool separados = trimestre >= u"201801"_s;
    // The single credit column and the two that replace it stand side by side, so whichever form
    // the quarter keeps appears in the same place.
    const QStringList ordemReceber{u"dias_descricao"_s,
                                   u"individual_pre"_s,
                                   u"individual_pos"_s,
                                   u"coletivo_pre"_s,
                                   u"coletivo_pos"_s,
                                   u"taxa_adm"_s,
                                   u"participacao_beneficiario"_s,
                                   u"credito_operadoras"_s,
                                   u"credito_operadoras_pre"_s,
                                   u"credito_operadoras_pos"_s,
                                   u"outros_creditos"_s,
                                   u"total"_s,
                                   u"outros_creditos_nao_planos"_s};
    QStringList mostrar = ordemReceber;
    // Just one form remains in mostrar: 201704 keeps credito_operadoras, and 201801 keeps the pre
    // and pos columns.
    if (separados) {
        mostrar.removeAll(u"credito_operadoras"_s);
    } else {
        mostrar.removeAll(u"credito_operadoras_pre"_s);
        mostrar.removeAll(u"credito_operadoras_pos"_s);
    }
    // Position 9 changes its role with the quarter. Before 201801 it holds credito_operadoras, and
    // its children at 10 and 11 are marked invisible because their columns are not shown. From
    // 201801 its field is empty, which makes it a group band and keeps it visible above them. With
    // the field left in place it would be hidden, since mostrar no longer has that column.
    std::vector<TBandaDef> bandas{
        {linhas({u"Vencimento ", u" Financeiro"}), -1, u"dias_descricao"_s},
        {linhas({u"Planos Individuais/Familiares ", u" Mensalidades (Pessoa Física)"}), -1, {}},
        {u"Planos Coletivos Faturas (Pessoa Jurídica)"_s, -1, {}},
        {captionPre(), 1, u"individual_pre"_s},
        {captionPos(), 1, u"individual_pos"_s},
        {captionPre(), 2, u"coletivo_pre"_s},
        {captionPos(), 2, u"coletivo_pos"_s},
        {captionTaxaAdm(), -1, u"taxa_adm"_s},
        {linhas({u"Participação ", u"Beneficiários", u"Eventos/Sinistros"}), -1, u"participacao_beneficiario"_s},
        {u"Créditos Operadora"_s, -1, separados ? QString() : u"credito_operadoras"_s},
        {captionPre(), 9, u"credito_operadoras_pre"_s},
        {captionPos(), 9, u"credito_operadoras_pos"_s},
        {linhas({u"Outros Créditos", u"Operações", u"com Planos"}), -1, u"outros_creditos"_s},
        {u"Total"_s, -1, u"total"_s},
        {linhas({u"Outros Créditos ", u"Não Relacionados", u"com Planos"}), -1, u"outros_creditos_nao_planos"_s}};
    colunasComBandas(l.receber, l.geracao, 40, bandas, ordemReceber, mostrar);
    regrasIN24(l);
    l.comAbas = true;
    // Only this version sets the information line; in the other three it stays empty.
    l.informativo =
        u"O usuário poderá demonstrar a composição dos saldos de contas a pagar e a receber, por vencimento "
        u"financeiro. Os valores são lançados em Reais(R$) e correspondem ao saldo das contas apuradas no "
        u"trimestre ativo"_s;
    return l;
}

} // namespace

// Answers from the columns left after the quarter's filter, so a field that exists in the table
// but is hidden gives false.
bool TIdadeSaldoGrade::Mostra(const QString &campo) const
{
    for (const TIdadeSaldoColuna &c : colunas)
        if (c.campo.compare(campo, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Speaks for the column only. Whether a cell takes input also depends on its row, so callers have
// to check LinhaCalculada as well.
bool TIdadeSaldoGrade::Entrada(const QString &campo) const { return entrada.contains(campo, Qt::CaseInsensitive); }

bool TIdadeSaldoGrade::Total(const QString &campo) const { return totais.contains(campo, Qt::CaseInsensitive); }

// The row is recognised by its stored description, not by its dias key. If the text SALDO were
// changed in the data without changing regrasIN24, the balance row would open for typing.
bool TIdadeSaldoGrade::LinhaCalculada(const QString &descricao) const
{
    for (const QString &l : linhasCalculadas)
        if (KVString::Equals(descricao, l))
            return true;
    return false;
}

namespace IdadeSaldoLayout {

TIdadeSaldoLayout DaVersao(TIdadeSaldoVersao versao, const QString &trimestre)
{
    TIdadeSaldoLayout l;
    // There is no default branch, so a new version needs its own case; without one the layout
    // would come back with empty grids.
    switch (versao) {
    case TIdadeSaldoVersao::IN09:
        l = in09();
        break;
    case TIdadeSaldoVersao::IN24:
        l = in24(trimestre);
        break;
    case TIdadeSaldoVersao::IN36:
        l = in36(trimestre);
        break;
    case TIdadeSaldoVersao::RN290:
        l = rn290(trimestre);
        break;
    }
    // The builders do not set the version, and their result replaces the whole of l, so this has
    // to come after the switch. The quadro later passes this value on to choose the recalculation.
    l.versao = versao;
    // The first branch serves IN36 and RN290. IN09 matches neither branch, because its builder has
    // already set the headings.
    if (l.comAbas) {
        l.pagar.aba = u"A Pagar"_s;
        l.pagar.titulo = u"Distribuição dos Saldos de Contas a Pagar"_s;
        l.receber.aba = u"A Receber"_s;
        l.receber.titulo = u"Distribuição dos Saldos de Contas a Receber"_s;
    } else if (versao == TIdadeSaldoVersao::IN24) {
        l.pagar.titulo = u" Contas a Pagar (Passivo)"_s;
        l.receber.titulo = u" Contas a Receber (Ativo)"_s;
    }
    return l;
}

} // namespace IdadeSaldoLayout
