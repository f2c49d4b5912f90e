#pragma once
// The branches of the quarter by name with their address, municipality and phones.
#include "reports/base/rpt_diops.h"

#include <QStringList>

class TRptDependencia final : public TrptDIOPS {
public:
    TRptDependencia();
    QString ClassName() const override { return QStringLiteral("TRptDependencia"); }
    QString Prefixo() const override { return QStringLiteral("Dependencia"); }

protected:
    void CarregarDados() override;

public:
    // The phone lines of one branch: tipo, ddi, ddd, numero and ramal 4 blanks
    // apart, each line ending with a line break; empty when it has none.
    static QString TextoTelefones(const TRptDataSet &telefones);

private:
    QString telefones(const QString &cpfCnpj) const;

    QStringList m_telefones; // the phone text per row of qryMain
};
