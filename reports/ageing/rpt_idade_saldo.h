#pragma once
// Ageing of the quarter's balances in the layout of its period: up to 200804 the
// receivables of the older tables; from 200901 the payables and, on a new page, the
// receivables of the IN 24 tables, in the layouts of 2010, 2013 and 2018.
#include "reports/base/rpt_module.h"

class TRptIdadeSaldo final : public TRptModule {
public:
    TRptIdadeSaldo();
    QString ClassName() const override { return QStringLiteral("TRptIdadeSaldo"); }
    QString Prefixo() const override { return QStringLiteral("Idade_Saldo"); }
    const TRptReport *RelatorioImpresso() const override { return m_escolhido; }

    // The report of a quarter (codes compared as text): "frxReport" before 200901,
    // "frxReport2010" up to 201204, "frxReport2013" before 201801, "frxReport2018" after.
    static QString Leiaute(const QString &trimestre);

private:
    // The tables of the quarter's generation.
    void abrir();

    TRptDataSet &qryAtivo;
    TRptDataSet &qryPassivo;
    TRptReport *m_escolhido = nullptr;
};
