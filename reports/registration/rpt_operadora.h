#pragma once
// The operator of the quarter: names, both addresses with their municipalities,
// its classification and its phones, one line each.
#include "reports/base/rpt_diops.h"

class TRptOperadora final : public TrptDIOPS {
public:
    TRptOperadora();
    QString ClassName() const override { return QStringLiteral("TRptOperadora"); }
    QString Prefixo() const override { return QStringLiteral("OPS_Trimestre"); }

protected:
    void CarregarDados() override;

public:
    // The phone lines of the operator in the quarter: tipo padded to 10, then ddi,
    // ddd, numero and ramal 5 blanks apart, each line ending with a line break.
    static QString TextoTelefones(const TRptDataSet &telefones);

private:
    QString municipio(const QVariant &idMunicipio) const;
};
