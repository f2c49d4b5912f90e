#pragma once
// The ceded co-responsibility movement of the quadro's months, three months to a page
// group (each group on a new page) with the group totals shaded, then the validation
// settings of the operator.
#include "framework/system/kv_system_currency.h"
#include "reports/base/rpt_module.h"

#include <QList>
#include <QStringList>
#include <array>
#include <optional>

class TRptCorresponsabilidadeCedida final : public TRptModule {
public:
    // One line of a page group.
    struct TLinha {
        int GrupoID = 0;
        int Codigo = 0;
        QString Identificador;
        QString Descricao;
        std::array<std::optional<TKVCurrency>, 3> Valor;
        bool PageBreak = false;
    };

    TRptCorresponsabilidadeCedida();
    QString ClassName() const override { return QStringLiteral("TRptCorresponsabilidadeCedida"); }
    QString Prefixo() const override { return QStringLiteral("Movimentacao_Corresp_Cedida"); }
    const TRptReport *RelatorioImpresso() const override { return &frxReport; }

    const QList<TLinha> &Linhas() const { return m_linhas; }
    // The month captions of each page group ("****" for a group without stored values).
    const QList<QStringList> &CabecalhosGrupos() const { return m_cabecalhos; }

private:
    void carregarGrupo(int GrupoID, const QStringList &Meses);
    void carregarParametros();

    QStringList m_slAnoMes;
    QString FNomeTabela = QStringLiteral("Correspcedida");
    QString FAno;
    QList<TLinha> m_linhas;
    QList<QStringList> m_cabecalhos;
    TRptReport &frxReport;
};
