#pragma once
// The review of a co-responsibility import as printed from the review window: the
// lines shown there with their errors, under the quarterly header.
#include "financial/coresponsibility/importar_corresponsabilidade.h"
#include "reports/base/rpt_module.h"

#include <QList>

class TRptImportarCorresponsabilidadeErro final : public TRptModule {
public:
    explicit TRptImportarCorresponsabilidadeErro(const QList<TLinhaImportacaoCorresp> &Linhas);
    QString ClassName() const override { return QStringLiteral("TRptImportarCorresponsabilidadeErro"); }
    QString Prefixo() const override { return QStringLiteral("ImportarCorresponsabilidade"); }
    const TRptReport *RelatorioImpresso() const override { return &frxReport; }
    // The preview, with no file name proposed.
    void Visualizar() const;

private:
    QList<TLinhaImportacaoCorresp> m_linhas;
    TRptReport &frxReport;
};
