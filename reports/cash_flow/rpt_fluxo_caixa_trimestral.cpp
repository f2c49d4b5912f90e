/*
 * Builds the quarterly cash flow report and supplies the query and the row rule that
 * TRptFluxoCaixaMensal uses too. The constructor opens the data and stores the total colour; the
 * layout later reads that colour and applies the rule to each row. A change to either shared
 * method therefore alters both reports.
 */
#include "reports/cash_flow/rpt_fluxo_caixa_trimestral.h"

#include "reports/base/rpt_table.h"

TRptFluxoCaixaTrimestral::TRptFluxoCaixaTrimestral()
{
    LerOperadoraTrimestre();
    SetTitulo(QStringLiteral("FLUXO DE CAIXA TRIMESTRAL"));
    CarregarDados();
    frxReport.SetVariable(varCorZebrado, RptTable::CorTotal());
    frxReport.SetLayout([this](const TRptReport &report, TKVReportDocument &document) {
        const QColor cor = report.Variable(varCorZebrado).value<QColor>();
        TKVReportTable table = RptTable::Build(
            qryMain,
            {RptTable::Text(QStringLiteral("Descrição"), QStringLiteral("descricao"), 6),
             RptTable::Amount(QStringLiteral("Valor"), QStringLiteral("valor"), 2)},
            [&cor](const TRptDataSet &data, int row, TKVReportRow &line) {
                RegraLinha(data.Text(row, QStringLiteral("id_sequencia")), cor, line);
            });
        document.AddPart().Items.push_back(std::move(table));
    });
    DataModuleCreate();
}

void TRptFluxoCaixaTrimestral::CarregarDados() { AbrirFluxoCaixa(qryMain, ParamsOperadoraTrimestre()); }

void TRptFluxoCaixaTrimestral::AbrirFluxoCaixa(TRptDataSet &data, const TRptDataSet::TParams &operadoraTrimestre)
{
    data.Open({QStringLiteral("select * from Fluxo_Caixa where id_operadora = :pid_operadora and "
                              "id_trimestre = :pid_trimestre order by id_sequencia")},
              operadoraTrimestre,
              QStringLiteral("ler o fluxo de caixa do trimestre"));
}

void TRptFluxoCaixaTrimestral::RegraLinha(const QString &id_sequencia, const QColor &cor, TKVReportRow &row)
{
    static const QStringList totais = {
        QStringLiteral("A00"), QStringLiteral("B00"), QStringLiteral("C00"), QStringLiteral("T00")};
    // Surrounding blanks are ignored but case is not: " A00 " is a total, while "a00" and "A01"
    // are not.
    const bool total = totais.contains(id_sequencia.trimmed());
    row.Bold = total;
    // A default QColor is invalid, which marks the row as having no shade of its own.
    row.Shade = total ? cor : QColor();
}
