#pragma once
// "Contrap-Eventos de Corresp 2018": the 2018 ceded co-responsibility considerations and
// the known or notified events of the current operator, filed with quarter 201904, on
// two tabs. The templates are made when missing; each typed amount takes the sign of
// its line and is saved at once, and the total rows follow.
#include "financial/ui/frm_quadro_secao_view.h"

class QTabWidget;
class TContrap2018GradeModel;

class TFrmContrapEventos2018View : public TFrmQuadroSecaoView {
    Q_OBJECT
public:
    explicit TFrmContrapEventos2018View(QWidget *parent = nullptr);

    void alImprimirExecute() override;

protected:
    void AntesDeMostrar() override;
    void LerQuadro() override;

private:
    QTabWidget *m_pgcContrapEventos = nullptr;
    TKVGridView *m_cxGridContraprestacoes = nullptr;
    TKVGridView *m_cxGridEventos = nullptr;
    TKVGridView *criarGrade(TContrap2018GradeModel *modelo,
                            const QString &nome,
                            const QString &bandaFixa,
                            const QString &primeira,
                            const QString &segunda);
    TContrap2018GradeModel *m_contraprestacoes = nullptr;
    TContrap2018GradeModel *m_eventos = nullptr;
};
