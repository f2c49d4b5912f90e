#pragma once
// "Segregação Corresponsabilidade": the events of the operator's own beneficiaries and
// of those served in co-responsibility, with their total, for the current operator and
// quarter. Each typed amount is saved at once and the total follows; the total row
// takes no input.
#include "financial/ui/frm_quadro_secao_view.h"

class QLabel;
class TSegregacaoCorrespGradeModel;

class TfrmSegregacaoCorrespView : public TFrmQuadroSecaoView {
    Q_OBJECT
public:
    explicit TfrmSegregacaoCorrespView(QWidget *parent = nullptr);

    void alImprimirExecute() override;

protected:
    void LerQuadro() override;
    void FirstShow() override;

private:
    TKVGridView *m_cxGrid1 = nullptr;
    QLabel *m_lblCabecalho = nullptr;
    TSegregacaoCorrespGradeModel *m_modelo = nullptr;
};
