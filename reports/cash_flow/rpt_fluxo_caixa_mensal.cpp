#include "reports/cash_flow/rpt_fluxo_caixa_mensal.h"

#include "framework/system/kv_system_strings.h"
#include "reports/base/rpt_table.h"
#include "reports/cash_flow/rpt_fluxo_caixa_trimestral.h"

namespace {
const QString varMes[3] = {QStringLiteral("varMes1"), QStringLiteral("varMes2"), QStringLiteral("varMes3")};
}

TRptFluxoCaixaMensal::TRptFluxoCaixaMensal()
{
    LerOperadoraTrimestre();
    SetTitulo(QStringLiteral("FLUXO DE CAIXA DETALHADO"));
    frxReport.SetVariable(TRptFluxoCaixaTrimestral::varCorZebrado, RptTable::CorTotal());
    CarregarDados();
    frxReport.SetLayout([this](const TRptReport &report, TKVReportDocument &document) {
        const QColor cor = report.Variable(TRptFluxoCaixaTrimestral::varCorZebrado).value<QColor>();
        TKVReportTable table = RptTable::Build(
            qryMain, {RptTable::Text(QStringLiteral("Descrição"), QStringLiteral("descricao"), 6),
                      RptTable::Amount(report.Text(varMes[0]), QStringLiteral("valor_mes1"), 2),
                      RptTable::Amount(report.Text(varMes[1]), QStringLiteral("valor_mes2"), 2),
                      RptTable::Amount(report.Text(varMes[2]), QStringLiteral("valor_mes3"), 2)},
            [&cor](const TRptDataSet &data, int row, TKVReportRow &line) {
                TRptFluxoCaixaTrimestral::RegraLinha(data.Text(row, QStringLiteral("id_sequencia")), cor, line);
            });
        document.AddPart().Items.push_back(std::move(table));
    });
    DataModuleCreate();
}

QStringList TRptFluxoCaixaMensal::MesesDoTrimestre(const QString &trimestre)
{
    const QString numero = trimestre.mid(4, 2);
    QString meses;
    if (numero == QLatin1String("01"))
        meses = QStringLiteral("Janeiro;Fevereiro;Março");
    else if (numero == QLatin1String("02"))
        meses = QStringLiteral("Abril;Maio;Junho");
    else if (numero == QLatin1String("03"))
        meses = QStringLiteral("Julho;Agosto;Setembro");
    else if (numero == QLatin1String("04"))
        meses = QStringLiteral("Outubro;Novembro;Dezembro");
    return {KVString::XParamStr(1, meses), KVString::XParamStr(2, meses), KVString::XParamStr(3, meses)};
}

void TRptFluxoCaixaMensal::CarregarDados()
{
    const QStringList meses = MesesDoTrimestre(FID_Trimestre);
    for (int i = 0; i < 3; ++i)
        frxReport.SetVariable(varMes[i], meses.value(i));
    TRptFluxoCaixaTrimestral::AbrirFluxoCaixa(qryMain, ParamsOperadoraTrimestre());
}
