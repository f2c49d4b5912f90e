#pragma once
// "Contrap-Eventos de Corresp 2018": the 2018 ceded co-responsibility considerations and
// the known or notified events of the current operator, filed with quarter 201904, on
// two tabs. The templates are made when missing; each typed amount takes the sign of
// its line and is saved at once, and the total rows follow.
#include "financial/ui/frm_quadro_view.h"

class QAction;
class QLabel;
class QTabWidget;
class QToolBar;
class TContrap2018GradeModel;
class TKVGridView;

class TFrmContrapEventos2018View : public TFrmQuadroView {
    Q_OBJECT
public:
    explicit TFrmContrapEventos2018View(QWidget *parent = nullptr);

    void alImprimirExecute();

    QTabWidget *pgcContrapEventos = nullptr;
    TKVGridView *cxGridContraprestacoes = nullptr;
    TKVGridView *cxGridEventos = nullptr;
    QAction *alImprimir = nullptr;
    QToolBar *barTools = nullptr;
    QLabel *PRecebemEntradaDados = nullptr;
    QLabel *lblLegenda = nullptr;

protected:
    void AntesDeMostrar() override;
    void LerQuadro() override;

private:
    TKVGridView *criarGrade(TContrap2018GradeModel *modelo, const QString &nome, const QString &bandaFixa,
                            const QString &primeira, const QString &segunda);
    TContrap2018GradeModel *m_contraprestacoes = nullptr;
    TContrap2018GradeModel *m_eventos = nullptr;
};
