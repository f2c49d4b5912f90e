#pragma once
// "PESL": the dialog that edits the PESL segregation of the current operator and
// quarter together with the beneficiaries of the previous year. OK stores both at
// once; Cancelar changes nothing.
#include "financial/pesl/segregacao_pesl.h"
#include "framework/ui/kv_frm_dialog.h"

class QLabel;
class QLineEdit;

// An amount box of the PESL segregation, aligned right; read-only in the window.
QLineEdit *CampoValorPESL(QWidget *parent, const QString &nome, bool somenteLeitura = false);

class TfrmPESL : public TKVfrmDialog {
    Q_OBJECT
public:
    explicit TfrmPESL(QWidget *parent = nullptr);

    TSegregacaoPESL &Segregacao() { return m_segregacao; }

    QLabel *lblCabecalho = nullptr;
    QLabel *lblQtd = nullptr;
    QLabel *lblAte = nullptr;
    QLabel *lblMais = nullptr;
    QLabel *lblRodape = nullptr;
    QLabel *lblColunaPropria = nullptr;
    QLineEdit *edtQtd = nullptr;
    QLineEdit *edtAte = nullptr;
    QLineEdit *edtMais = nullptr;
    QLineEdit *edtAteCA = nullptr;
    QLineEdit *edtMaisCA = nullptr;
    QLabel *lblTotalPropria = nullptr;
    QLabel *lblTotalCA = nullptr;
    QWidget *pnCorresp = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

protected Q_SLOTS:
    void btnOKClick() override;

private:
    void atualizarRotulos();
    void atualizarTotais();
    TSegregacaoPESL m_segregacao;
    bool m_carregado = false;
};
