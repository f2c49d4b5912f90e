#pragma once
// The quarter's profit and loss lines with the descriptions of the layout of its
// period (2008 up to quarter 201504, 2016 after), the line "Total" in bold.
#include "reports/base/rpt_diops.h"

class TRptLucroPrejuizo final : public TrptDIOPS {
public:
    TRptLucroPrejuizo();
    QString ClassName() const override { return QStringLiteral("TRptLucroPrejuizo"); }
    QString Prefixo() const override { return QStringLiteral("Lucro_Prejuizo"); }

protected:
    void CarregarDados() override;
};
