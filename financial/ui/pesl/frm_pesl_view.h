#pragma once
// "Segregação PESL" until 2021: the PESL segregation of the current operator and
// quarter, read-only, with the beneficiaries of the previous year and the totals;
// "Editar" opens the dialog and shows what it stored.
#include "financial/pesl/segregacao_pesl.h"
#include "financial/ui/frm_quadro_view.h"

#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QToolBar;

class TFrmPESLView : public TFrmQuadroView {
    Q_OBJECT
public:
    explicit TFrmPESLView(QWidget *parent = nullptr);

    TSegregacaoPESL &Segregacao() { return m_segregacao; }
    void alEditarExecute();
    void alImprimirExecute();

    QAction *alEditar = nullptr;
    QAction *alImprimir = nullptr;
    QToolBar *barTools = nullptr;
    QLabel *lblQtd = nullptr;
    QLabel *lblAte = nullptr;
    QLabel *lblMais = nullptr;
    QLabel *lblRodape = nullptr;
    QLabel *lblColunaPropria = nullptr;
    QLineEdit *edtQtd = nullptr;
    // Own portfolio, assumed co-responsibility, their total: within the window,
    // earlier, and the total.
    QLineEdit *edtAte = nullptr, *edtMais = nullptr, *edtTotalPropria = nullptr;
    QLineEdit *edtAteCA = nullptr, *edtMaisCA = nullptr, *edtTotalCA = nullptr;
    QLineEdit *edtTotalAte = nullptr, *edtTotalMais = nullptr, *edtTotal = nullptr;

protected:
    void LerQuadro() override;

private:
    void mostrar();
    TSegregacaoPESL m_segregacao;
    std::vector<QWidget *> m_corresp;
};
