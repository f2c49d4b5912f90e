#pragma once
// The considerations to pass on of the quarter: the five movement lines with the
// values of the last, the middle and the first month, and the line "TOTAL" in bold.
#include "framework/data/kv_data_mem_table.h"
#include "reports/base/rpt_diops.h"

#include <vector>

class TrptCPRepassar final : public TrptDIOPS {
public:
    TrptCPRepassar();
    QString ClassName() const override { return QStringLiteral("TrptCPRepassar"); }
    QString Prefixo() const override { return QStringLiteral("Contraprestação Repassar"); }

    const TKVMemTable &tbTemp() const { return m_tbTemp; }

protected:
    // The lines come from the pass-on service, not from a statement of the module.
    void CarregarDados() override {}

private:
    TKVMemTable m_tbTemp;
    // Descricao and the three values of each line of tbTemp, in order.
    std::vector<QVariantList> m_linhas;
};
