#pragma once
// The PESL movement of the current operator (from 2017 the indemnifiable-events
// movement), three months to a block: each block, on a page of its own, lists every
// movement line with the value of each of its months and the period total, the group
// totals shaded; a closing band shows the operator's validation settings.
#include "framework/system/kv_system_currency.h"
#include "reports/base/rpt_module.h"

#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

class TRptMovPESL final : public TRptModule {
public:
    // Reads everything; a stored value that is no number raises EKVError.
    TRptMovPESL();
    QString ClassName() const override { return QStringLiteral("TRptMovPESL"); }
    QString Prefixo() const override;
    const TRptReport *RelatorioImpresso() const override { return &frxReport; }
    // The preview of the report.
    void imprimir() const { Imprimir(); }

    // One line of tbTemp. "FIM" closes each group.
    struct TLinha {
        int GrupoID = 0;
        QVariant Codigo; // empty on the "FIM" line
        QString AnoMes;
        QString Identificador;
        QString Descricao;
        std::optional<TKVCurrency> Valor[3];
        QString AnoMesCaption[3];
    };
    const std::vector<TLinha> &tbTemp() const { return m_tbTemp; }
    const QString &Ano() const { return m_ano; }
    const QString &NomeTabela() const { return m_nomeTabela; }
    // The months of the movement, the latest first.
    const QStringList &Meses() const { return m_meses; }

private:
    void montarGrupos();
    void calcularTotais();

    TRptReport &frxReport;
    QString m_ano;
    QString m_nomeTabela;
    QStringList m_meses;
    std::vector<TLinha> m_tbTemp;
};
