/*
 * Builds the ageing report by choosing, from the quarter code, both the tables to read and the
 * column layout to print. The constructor registers four reports over two shared data sets, marks
 * the one whose name Leiaute returns, fills its header and then lets abrir read the rows. The
 * layouts call the table builders below, which only list columns; tabela adds the due-range column
 * and the caption groups common to them. The field names in those lists have to exist in the table
 * that abrir picks for the same quarter, so Leiaute and abrir must agree on the generation.
 */
#include "reports/ageing/rpt_idade_saldo.h"

#include "financial/ageing/idade_saldo_tabelas.h"
#include "reports/base/cabecalho_relatorio.h"
#include "reports/base/rpt_table.h"

namespace {

using RptTable::Amount;

const QString kTituloIdadeSaldo = QStringLiteral("IDADE DE SALDOS");
const QString kPre = QStringLiteral("\nPreço Pré-estabelecido");
const QString kPos = QStringLiteral("\nPreço Pós-estabelecido");

TRptColumn vencimento()
{
    return RptTable::Text(QStringLiteral("Vencimento\nFinanceiro"), QStringLiteral("dias_descricao"), 1.3);
}

// The IN 24 layouts have up to fourteen columns: a smaller font keeps their captions whole.
TKVReportTable
tabela(const TRptDataSet &data, std::vector<TRptColumn> valores, std::vector<TKVReportCaptionSpan> spans = {})
{
    // The due-range column goes in front of the amounts, which is why the caption spans of the
    // callers count from 1: column 0 is this one.
    valores.insert(valores.begin(), vencimento());
    TKVReportTable table = RptTable::Build(data, valores);
    // The count already includes the due-range column: the older receivables have 1 + 6 = 7
    // columns and keep size 7, while the 2010 payables have 1 + 10 = 11 and drop to 6.
    table.FontSize = valores.size() > 8 ? 6 : 7;
    table.CaptionSpans = std::move(spans);
    return table;
}

// The column sets of the IN 24 layouts. The payables only tell g2010 from the other two; g2013 and
// g2018 differ in the receivables alone.
enum class TGeracao { g2010, g2013, g2018 };

// Builds the payables as two lists, debts of health plan operations and other debts, each closed
// by its own total, and joins them under one caption per list. From 2013 the first list gains the
// SUS events and the taxes, and its events caption is narrowed to "(Prest)" although the field
// stays evento_liquidar.
TKVReportTable contasPagar(const TRptDataSet &data, TGeracao geracao)
{
    std::vector<TRptColumn> planos;
    if (geracao != TGeracao::g2010)
        planos.push_back(
            Amount(QStringLiteral("Eventos/ Sinistros a Liquidar (SUS)"), QStringLiteral("eventossus"), 1));
    // clang-format off
    planos.push_back(Amount(geracao == TGeracao::g2010 ? QStringLiteral("Eventos/ Sinistros a Liquidar")
                                                       : QStringLiteral("Eventos/ Sinistros a Liquidar (Prest)"),
                            QStringLiteral("evento_liquidar"), 1));
    planos.push_back(
        Amount(QStringLiteral("Comercialização sobre Operações"), QStringLiteral("comercializacao_s_operacoes"), 1));
    planos.push_back(Amount(QStringLiteral("Débitos com Operadoras"), QStringLiteral("debito_com_operadora"), 1));
    planos.push_back(
        Amount(QStringLiteral("Outros Débitos de Operações com Planos"), QStringLiteral("outros_debitos"), 1));
    // clang-format on
    if (geracao != TGeracao::g2010)
        planos.push_back(Amount(QStringLiteral("Tributos Encargos Recolher"), QStringLiteral("titulosencargos"), 1));
    planos.push_back(Amount(
        QStringLiteral("Depósitos Beneficiários - Contraprest/Seg"), QStringLiteral("deposito_beneficiario"), 1));
    planos.push_back(Amount(QStringLiteral("Total"), QStringLiteral("total_plano"), 1));
    std::vector<TRptColumn> outros = {
        Amount(QStringLiteral("Prestadores de Serv. de Assistência a Saúde"), QStringLiteral("prestador_servico"), 1),
        Amount(QStringLiteral("Débitos com Aquisição de Carteira"), QStringLiteral("debito_aquisicao_carteira"), 1)};
    outros.push_back(Amount(QStringLiteral("Outros Débitos a Pagar"), QStringLiteral("outros_debitos_pagar"), 1));
    outros.push_back(Amount(QStringLiteral("Total"), QStringLiteral("Total_nao_plano"), 1));
    // Both sizes are taken before the lists are joined, since the spans need them apart. In 2010
    // the first group has 6 columns from column 1 and the second 4 from column 7; later layouts
    // have 8, so the second starts at column 9.
    const int nPlanos = int(planos.size());
    const int nOutros = int(outros.size());
    planos.insert(planos.end(), outros.begin(), outros.end());
    return tabela(data,
                  planos,
                  {{QStringLiteral("Débitos de Operações com Planos de Saúde"), 1, nPlanos},
                   {QStringLiteral("Outros débitos não Relacionados com Plano de Saúde"), 1 + nPlanos, nOutros}});
}

// Builds the receivables. The first four columns are the same in each generation; what follows
// changes in order and caption as well as in number, so the shared columns are prepared once and
// placed by each branch.
TKVReportTable contasReceber(const TRptDataSet &data, TGeracao geracao)
{
    const QString individuais = QStringLiteral("Planos Individuais/Familiares Mensalidades (Pessoa Física)");
    const QString coletivos = QStringLiteral("Planos Coletivos Faturas (Pessoa Jurídica)");
    std::vector<TRptColumn> columns = {Amount(individuais + kPre, QStringLiteral("individual_pre"), 1),
                                       Amount(individuais + kPos, QStringLiteral("individual_pos"), 1),
                                       Amount(coletivos + kPre, QStringLiteral("coletivo_pre"), 1),
                                       Amount(coletivos + kPos, QStringLiteral("coletivo_pos"), 1)};
    const TRptColumn participacao = Amount(QStringLiteral("Participação dos Beneficiários em Eventos/Sinistros"),
                                           QStringLiteral("participacao_beneficiario"),
                                           1);
    const TRptColumn total = Amount(QStringLiteral("Total"), QStringLiteral("total"), 1);
    const TRptColumn naoPlanos = Amount(
        QStringLiteral("Outros Créditos Não Relacionados com Planos"), QStringLiteral("outros_creditos_nao_planos"), 1);
    const QString operadoras = QStringLiteral("Créditos de Operadoras");
    // The 2010 layout prints the operators' credits before the total. The later ones print them
    // after it, behind the credits not related to plans, and 2018 replaces the single column with
    // a pre-established and a post-established one.
    if (geracao == TGeracao::g2010) {
        columns.push_back(Amount(QStringLiteral("Convênios a Receber/Outras"), QStringLiteral("convenio_receber"), 1));
        columns.push_back(Amount(QStringLiteral("Taxa de administração de Planos"), QStringLiteral("taxa_adm"), 1));
        columns.push_back(Amount(operadoras, QStringLiteral("credito_operadoras"), 1));
        columns.push_back(Amount(QStringLiteral("Outros Créditos"), QStringLiteral("outros_creditos"), 1));
        columns.insert(columns.end(), {participacao, total, naoPlanos});
    } else {
        // clang-format off
        columns.push_back(Amount(QStringLiteral("Créditos de Operações de Administração de Beneficiários"),
                                 QStringLiteral("taxa_adm"), 1));
        columns.push_back(participacao);
        columns.push_back(
            Amount(QStringLiteral("Outros Créditos de Operações com Planos"), QStringLiteral("outros_creditos"), 1));
        // clang-format on
        columns.insert(columns.end(), {total, naoPlanos});
        if (geracao == TGeracao::g2013) {
            columns.push_back(Amount(operadoras, QStringLiteral("credito_operadoras"), 1));
        } else {
            columns.push_back(Amount(operadoras + kPre, QStringLiteral("credito_operadoras_pre"), 1));
            columns.push_back(Amount(operadoras + kPos, QStringLiteral("credito_operadoras_pos"), 1));
        }
    }
    // The span can be fixed at four columns from column 1 because both branches append after the
    // individual and collective pairs. A column inserted among those four would need the span
    // changed too.
    return tabela(
        data,
        columns,
        {{QStringLiteral("Contraprestação Pecuniária / Prêmios a Receber\nMensalidades/Faturas/Seguros a Receber"),
          1,
          4}});
}

TKVReportTable ativoAnterior(const TRptDataSet &data)
{
    return tabela(
        data,
        {Amount(QStringLiteral("Planos Individuais"), QStringLiteral("plano_individual")),
         Amount(QStringLiteral("Planos Coletivos a Preços Pré-estabelecidos"), QStringLiteral("plano_coletivo_pre")),
         Amount(QStringLiteral("Planos Coletivos a Preços Pós-estabelecidos"), QStringLiteral("plano_coletivo_pos")),
         Amount(QStringLiteral("Taxa de Adm./Partic. dos Benef."), QStringLiteral("taxa_adm")),
         Amount(QStringLiteral("Crédito de Operadoras"), QStringLiteral("creditos_de_operadoras")),
         Amount(QStringLiteral("Outros Créditos"), QStringLiteral("outros_creditos"))});
}

} // namespace

// The order matters: the operator and quarter are read first because Leiaute, the header and the
// query parameters depend on them. The layouts are registered while the data sets are still empty
// and read them when they run, after abrir.
TRptIdadeSaldo::TRptIdadeSaldo()
    : qryAtivo(AddDataSet(QStringLiteral("qryAtivo"))), qryPassivo(AddDataSet(QStringLiteral("qryPassivo")))
{
    LerOperadoraTrimestre();
    const QString escolhido = Leiaute(m_id_Trimestre);

    TRptReport &anterior = AddReport(QStringLiteral("frxReport"), QPageLayout::Landscape);
    anterior.SetLayout([this](const TRptReport &, TKVReportDocument &document) {
        document.AddPart(QStringLiteral("CONTAS DE ATIVO")).Items.push_back(ativoAnterior(qryAtivo));
    });
    // The older layout is the starting choice, and the loop replaces it when a name matches;
    // "frxReport" matches none of the three. The pointer is kept while more reports are added, so
    // it relies on AddReport leaving earlier reports where they are.
    m_escolhido = &anterior;
    const std::pair<const char *, TGeracao> geracoes[] = {
        {"frxReport2010", TGeracao::g2010}, {"frxReport2013", TGeracao::g2013}, {"frxReport2018", TGeracao::g2018}};
    for (const auto &[nome, geracao] : geracoes) {
        TRptReport &report = AddReport(QLatin1String(nome), QPageLayout::Landscape);
        // The generation is copied into the lambda because the binding refers to an element of the
        // local array, which is gone once the constructor returns.
        report.SetLayout([this, g = geracao](const TRptReport &, TKVReportDocument &document) {
            document.AddPart(QStringLiteral("DISTRIBUIÇÃO DOS SALDOS DE CONTA A PAGAR"))
                .Items.push_back(contasPagar(qryPassivo, g));
            document.AddPart(QStringLiteral("DISTRIBUIÇÃO DOS SALDOS DE CONTA A RECEBER"), TKVReportNewPage::Always)
                .Items.push_back(contasReceber(qryAtivo, g));
        });
        if (report.Name() == escolhido)
            m_escolhido = &report;
    }
    // The header goes on the report that is shown, before the data are read.
    TCabecalhoRelatorio().Preencher(*m_escolhido, kTituloIdadeSaldo);
    abrir();
}

// Quarter codes are year and quarter in six digits, so comparing them as text follows time: 201204
// gives the 2010 layout, 201301 and 201704 the 2013 one, 201801 the 2018 one.
QString TRptIdadeSaldo::Leiaute(const QString &trimestre)
{
    // The quarters of 2009 keep their ageing in the IN 24 tables, whose columns the
    // 2010 layout prints.
    TIdadeSaldoGeracao geracao;
    // The generation is only looked at when the lookup succeeded, as the variable has no initial
    // value. A quarter without a generation shares the older layout.
    if (!IdadeSaldoTabelas::GeracaoDoTrimestre(trimestre, geracao) || geracao == TIdadeSaldoGeracao::IN09)
        return QStringLiteral("frxReport");
    if (trimestre <= QLatin1String("201204"))
        return QStringLiteral("frxReport2010");
    if (trimestre < QLatin1String("201801"))
        return QStringLiteral("frxReport2013");
    return QStringLiteral("frxReport2018");
}

// Opens both sides from the tables of the quarter's generation. When the quarter has none, neither
// data set is opened and both stay empty.
void TRptIdadeSaldo::abrir()
{
    TIdadeSaldoGeracao geracao;
    if (!IdadeSaldoTabelas::GeracaoDoTrimestre(m_id_Trimestre, geracao))
        return; // a code between 200804 and 200901: no quarter has it
    // Shared by both statements; only values can be bound as parameters, so the table names are
    // joined into the text, and they come from NomeTabela.
    const QString filtro = QStringLiteral("where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre ");
    TRptDataSet::TParams params = ParamsOperadoraTrimestre();
    QStringList ativo = {
        QStringLiteral("select * from ") + IdadeSaldoTabelas::NomeTabela(geracao, TIdadeSaldoLado::Receber), filtro};
    // From 2013 the early billing is not a receivable of the ageing.
    if (geracao == TIdadeSaldoGeracao::IN24 && m_id_Trimestre >= QLatin1String("201301")) {
        // The 201204 receivables keep this row and those of 201301 lose it. In SQL, "<>" also
        // leaves out rows whose dias_descricao is null.
        ativo << QStringLiteral("and dias_descricao <> :pdias_descricao");
        params.append({QStringLiteral("pdias_descricao"), QStringLiteral("(-)Faturamento Antecipado")});
    }
    // Appended last because the optional condition above has to stand before the ordering.
    ativo << QStringLiteral("order by dias");
    qryAtivo.Open(ativo, params, QStringLiteral("ler a idade dos saldos a receber"));
    // Takes a fresh parameter list, since this statement has no :pdias_descricao. It also runs for
    // the older generation, whose layout prints the receivables only.
    qryPassivo.Open({QStringLiteral("select * from ") + IdadeSaldoTabelas::NomeTabela(geracao, TIdadeSaldoLado::Pagar),
                     filtro,
                     QStringLiteral("order by dias")},
                    ParamsOperadoraTrimestre(),
                    QStringLiteral("ler a idade dos saldos a pagar"));
}
