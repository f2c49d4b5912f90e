#pragma once
// The operator's solvency quadro of the quarter: the equity lines compared with the
// solvency margin and the participations with the names of the controlled companies
// (empty when the CNPJ is not one of them).
#include "reports/base/rpt_diops.h"

class TRptSolvencia final : public TrptDIOPS {
public:
    TRptSolvencia();
    QString ClassName() const override { return QStringLiteral("TRptSolvencia"); }
    QString Prefixo() const override { return QStringLiteral("Solvencia"); }

    // The body both solvency reports print: the equity lines, then once the
    // participations (CNPJ, the name field given, value).
    static void Layout(const TRptDataSet &patrimonio,
                       const TRptDataSet &participacoes,
                       const QString &campoNome,
                       TKVReportDocument &document);
    // Reads the quarter's equity lines of one kind of company ("Operadora", "Seguradora").
    static void AbrirPatrimonio(TRptDataSet &patrimonio,
                                TRptDataSet::TParams params,
                                const QString &tipoEmpresa,
                                const QString &purpose);

protected:
    void CarregarDados() override;

private:
    TRptDataSet &qryParticipacao;
};
