#pragma once
// "Segregação Corresponsabilidade": the events of the operator's own beneficiaries and
// of those served in co-responsibility, with their total, for the current operator and
// quarter. Each typed amount is saved at once and the total follows; the total row
// takes no input.
#include "financial/ui/frm_quadro_view.h"

class QAction;
class QLabel;
class QToolBar;
class TKVGridView;
class TSegregacaoCorrespGradeModel;

class TfrmSegregacaoCorrespView : public TFrmQuadroView {
    Q_OBJECT
public:
    explicit TfrmSegregacaoCorrespView(QWidget *parent = nullptr);

    void alImprimirExecute();

    TKVGridView *cxGrid1 = nullptr;
    QAction *alImprimir = nullptr;
    QToolBar *barTools = nullptr;
    QLabel *lblCabecalho = nullptr;
    QLabel *PRecebemEntradaDados = nullptr;
    QLabel *lblLegenda = nullptr;

protected:
    void LerQuadro() override;
    void showEvent(QShowEvent *event) override;

private:
    TSegregacaoCorrespGradeModel *m_modelo = nullptr;
    bool m_ajustada = false;
};
