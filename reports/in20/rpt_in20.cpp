/*
 * Builds a landscape report in which each tax account of the quarter is a table line that carries
 * its own nested table of taxes. The constructor reads operator and quarter, opens one query for
 * the accounts and one for all their taxes, then registers the layout. While the layout builds the
 * account table, it calls tributos() for each line, which picks the matching taxes out of the
 * second data set by account code. Both data sets must therefore be open before the layout runs.
 */
#include "reports/in20/rpt_in20.h"

#include "entities/accounting/plano_conta_periodo_entity.h"
#include "reports/base/cabecalho_relatorio.h"
#include "reports/base/rpt_table.h"

namespace {
// Links the two data sets: the account line passes this field's text to tributos(), which compares
// it with the same field of the tax rows.
const QString kConta = QStringLiteral("id_conta");
}

TRptIN20::TRptIN20()
    : qryTributoConta(AddDataSet(QStringLiteral("qryTributoConta"))),
      qryTributoSaldo(AddDataSet(QStringLiteral("qryTributoSaldo"))),
      frxReport(AddReport(QStringLiteral("frxReport"), QPageLayout::Landscape))
{
    // Comes first because the parameters, the chart lookup and both queries depend on the operator
    // and quarter it reads.
    LerOperadoraTrimestre();
    TRptDataSet::TParams params = ParamsOperadoraTrimestre();
    // Limits the join below to one chart of accounts. Without it, an account present in several
    // charts would come out once per chart and be added to the total as often.
    params.append(
        {QStringLiteral("pPlanoContaID"), TPlanoContaPeriodoDAL().GetPlanoContaIDFromPeriodo(m_id_Trimestre)});
    // The inner join leaves out an account that the chosen chart does not contain, and with it the
    // taxes that would hang below it.
    qryTributoConta.Open({QStringLiteral("select t.*, p.descricao from Tributo_Conta t"),
                          QStringLiteral("inner join PlanoContaEstrutura p on p.id_conta = t.id_conta"),
                          QStringLiteral("where t.id_operadora = :pid_operadora and t.id_trimestre = :pid_trimestre"),
                          QStringLiteral("and p.PlanoContaID = :pPlanoContaID"),
                          QStringLiteral("order by t.id_conta")},
                         params,
                         QStringLiteral("ler as contas de tributos do trimestre"));
    TCabecalhoRelatorio().Preencher(frxReport, QStringLiteral("IN-20"));
    // Every tax row of the quarter at once: each account takes its own below it.
    qryTributoSaldo.Open(
        {QStringLiteral("select * from tributo_saldo"),
         QStringLiteral("where id_operadora = :pOperadoraID"),
         QStringLiteral("and id_trimestre = :pTrimestreID"),
         QStringLiteral("order by id_conta, sequencia")},
        {{QStringLiteral("pOperadoraID"), m_id_Operadora}, {QStringLiteral("pTrimestreID"), m_id_Trimestre}},
        QStringLiteral("ler os tributos do trimestre"));

    // The lambda keeps this and reads the data sets through it, so the report object must outlive
    // its layout.
    frxReport.SetLayout([this](const TRptReport &, TKVReportDocument &document) {
        TKVReportTable contas = RptTable::Build(
            qryTributoConta,
            {RptTable::Text(QStringLiteral("Conta"), kConta, 1.6, false),
             RptTable::Text(QStringLiteral("Descrição"), QStringLiteral("descricao"), 4),
             RptTable::Date(QStringLiteral("Período de Competência do Tributo"), QStringLiteral("dtCompetencia"), 1.4),
             RptTable::Amount(QStringLiteral("Valor Início Trimestre"), QStringLiteral("valorInicialTrim"), 1.5, true),
             RptTable::Amount(QStringLiteral("Valor Pago no Trimestre"), QStringLiteral("valorPagoTrim"), 1.5, true),
             RptTable::Amount(QStringLiteral("Atualização Monetária"), QStringLiteral("valorAtualMone"), 1.5, true),
             RptTable::Amount(
                 QStringLiteral("Saldo Final Trimestre"), QStringLiteral("valorSaldoFinalTrim"), 1.5, true)},
            [this](const TRptDataSet &data, int row, TKVReportRow &line) {
                // Runs once per account line. An account without taxes still gets a detail table,
                // with headings and no rows.
                line.Detail = std::make_shared<TKVReportTable>(tributos(data.Text(row, kConta)));
            });
        contas.ShowTotal = true;
        contas.TotalCaption = QStringLiteral("Total Contas");
        document.AddPart().Items.push_back(std::move(contas));
    });
}

// Goes through the whole tax data set for each account and keeps the rows whose account text is
// equal. The query's order by sequencia is what puts them in order here, since nothing sorts them
// again.
TKVReportTable TRptIN20::tributos(const QString &conta) const
{
    TKVReportTable table;
    table.FontSize = 7;
    // One list defines both the headings and the fields to read, so a column added or moved here
    // stays aligned with its values. The tax type has to remain first, because the row rule
    // further down looks at position 0.
    const std::vector<TRptColumn> columns = {
        RptTable::Text(QStringLiteral("Tipo"), QStringLiteral("tipoimposto"), 0.8, false),
        RptTable::Text(QStringLiteral("Denominação"), QStringLiteral("nomeImposto"), 2.2),
        RptTable::Date(QStringLiteral("Período de Competência"), QStringLiteral("dataCompetencia")),
        RptTable::Date(QStringLiteral("Data Adesão REFIS"), QStringLiteral("dataAdesaoRefis")),
        RptTable::Count(QStringLiteral("Número Total de Parcelas"), QStringLiteral("qtdeParcelas")),
        RptTable::Amount(QStringLiteral("Valor Total Financiado"), QStringLiteral("valorTotalFinanciado"), 1.3, true),
        RptTable::Amount(QStringLiteral("Valor Total Pago"), QStringLiteral("ValorTotalPago"), 1.3, true),
        RptTable::Amount(QStringLiteral("Saldo Início Trimestre"), QStringLiteral("valorSaldoTrim"), 1.3, true),
        RptTable::Count(QStringLiteral("Qtd Parcelas Devidas (Ínicio Trimestre)"),
                        QStringLiteral("qtdeParcelasDevidas")),
        RptTable::Amount(QStringLiteral("Valor Pago no Trimestre"), QStringLiteral("valorPagoTrim"), 1.3, true),
        RptTable::Count(QStringLiteral("Qtd Parcelas Pagas Trimestre"), QStringLiteral("qtdeParcelasPagas")),
        RptTable::Amount(QStringLiteral("Atualização Monetária"), QStringLiteral("valorAtualMone"), 1.3, true),
        RptTable::Amount(QStringLiteral("Saldo Final Trimestre"), QStringLiteral("valorSaldoFinalTrim"), 1.3, true)};
    for (const TRptColumn &c : columns)
        table.Columns.push_back(c.Column);
    for (int r = 0; r < qryTributoSaldo.RecordCount(); ++r) {
        // An exact text comparison: a code stored with other spacing or padding in one of the
        // tables would not match.
        if (qryTributoSaldo.Text(r, kConta) != conta)
            continue;
        TKVReportRow row;
        // Follows the order of columns, so value n belongs under heading n.
        for (const TRptColumn &c : columns)
            row.Values << qryTributoSaldo.Value(r, c.Field);
        table.Rows.push_back(std::move(row));
    }
    // Only the rows that name a tax type are shown.
    table.RowRule = [](TKVReportRow &row) { row.Visible = !row.Values.value(0).toString().trimmed().isEmpty(); };
    table.ShowTotal = true;
    table.TotalCaption = QStringLiteral("Total");
    return table;
}
