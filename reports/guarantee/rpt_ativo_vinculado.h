#pragma once
// "ATIVO VINCULADO" of the layout before 2016: one framed block per property with its
// registry data and address, the total of their book values, then (on a new page when
// a property was printed) one framed block per investment with theirs.
#include "framework/system/kv_system_currency.h"
#include "reports/base/rpt_diops.h"

class TRptAtivoVinculado final : public TrptDIOPS {
public:
    TRptAtivoVinculado();
    QString ClassName() const override { return QStringLiteral("TRptAtivoVinculado"); }
    QString Prefixo() const override { return QStringLiteral("Ativo_Vinculado"); }

    // The view's sum of the real estate's book values; kept for the caller, not printed.
    TKVCurrency m_totalValorContabilImobiliario;
    TKVCurrency m_totalValorContabilInvestimento;

    // "#####-###" of the stored eight digits.
    static QString CEP(const QString &digitos);

protected:
    void CarregarDados() override;

private:
    TRptDataSet &qryAtivo_Investimento;
};
