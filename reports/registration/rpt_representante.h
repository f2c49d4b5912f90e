#pragma once
// The representatives of the quarter by name, with their identity document, country,
// position, address and the whole name of their municipality.
#include "reports/base/rpt_diops.h"

#include <QStringList>

class TRptRepresentante final : public TrptDIOPS {
public:
    TRptRepresentante();
    QString ClassName() const override { return QStringLiteral("TRptRepresentante"); }
    QString Prefixo() const override { return QStringLiteral("Representante"); }

protected:
    void CarregarDados() override;

private:
    // "id - descricao" of the representative's municipality, the name whole; empty
    // when the row has no municipality.
    QString municipioDescricao(int row) const;

    QStringList m_municipioDescricao; // per row of qryMain
};
