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

protected:
    void LerQuadro() override;

private:
    void mostrar();
    TSegregacaoPESL m_segregacao;
    std::vector<QWidget *> m_corresp;
    QAction *m_alEditar = nullptr;
    QAction *m_alImprimir = nullptr;
    QToolBar *m_barTools = nullptr;
    QLabel *m_lblQtd = nullptr;
    QLabel *m_lblAte = nullptr;
    QLabel *m_lblMais = nullptr;
    QLabel *m_lblRodape = nullptr;
    QLabel *m_lblColunaPropria = nullptr;
    QLineEdit *m_edtQtd = nullptr;
    // Own portfolio, assumed co-responsibility, their total: within the window,
    // earlier, and the total.
    QLineEdit *m_edtAte = nullptr, *m_edtMais = nullptr, *m_edtTotalPropria = nullptr;
    QLineEdit *m_edtAteCA = nullptr, *m_edtMaisCA = nullptr, *m_edtTotalCA = nullptr;
    QLineEdit *m_edtTotalAte = nullptr, *m_edtTotalMais = nullptr, *m_edtTotal = nullptr;
};
