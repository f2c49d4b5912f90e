/*
 * Prints the trial balance from one data set through one column layout given to both a portrait
 * and a landscape report. The quarter's option decides which of the two RelatorioImpresso returns,
 * and the constructor does the loading and the headers in a fixed order.
 */
#include "reports/balance/rpt_balancete.h"

#include "periods/balance/balancete_entity.h"
#include "reports/base/cabecalho_relatorio.h"
#include "reports/base/rpt_table.h"

namespace {

const QString kTitulo = QStringLiteral("BALANCETE TRIMESTRAL");

} // namespace

TRptBalancete::TRptBalancete()
    : TrptDIOPS(TRptHeaderLayout::Compact),
      frxReportLandscape(AddReport(QStringLiteral("frxReportLandscape"), QPageLayout::Landscape))
{
    LerOperadoraTrimestre();
    SetTitulo(kTitulo);
    // The landscape header is filled here because DataModuleCreate fills the one of frxReport
    // only.
    m_landScape = TBalanceteDAL().RelatorioLandScape();
    if (m_landScape)
        TCabecalhoRelatorio().Preencher(frxReportLandscape, kTitulo);
    // A virtual call from a constructor reaches this class's own version, never one further down;
    // the class is final, so none exists.
    CarregarDados();
    const auto layout = [this](const TRptReport &, TKVReportDocument &document) {
        document.AddPart().Items.push_back(
            RptTable::Build(qryMain,
                            {RptTable::Text(QStringLiteral("Conta"), QStringLiteral("id_conta"), 2, false),
                             RptTable::Text(QStringLiteral("Descrição"), QStringLiteral("descricao"), 6),
                             RptTable::Amount(QStringLiteral("Saldo Inicial"), QStringLiteral("saldo_anterior")),
                             RptTable::Amount(QStringLiteral("Débito"), QStringLiteral("debito")),
                             RptTable::Amount(QStringLiteral("Crédito"), QStringLiteral("credito")),
                             RptTable::Amount(QStringLiteral("Saldo Final"), QStringLiteral("saldo_Final"))}));
    };
    frxReport.SetLayout(layout);
    frxReportLandscape.SetLayout(layout);
    // Has to follow SetTitulo, whose title it reads back and writes again with the rest of the
    // header.
    DataModuleCreate();
}

void TRptBalancete::CarregarDados()
{
    qryMain.Open({QStringLiteral("select * from Balancete where id_operadora = :pid_operadora and "
                                 "id_trimestre = :pid_trimestre order by id_conta")},
                 ParamsOperadoraTrimestre(),
                 QStringLiteral("ler o balancete do trimestre"));
}
