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
// A caption of the PESL segregation under its object name.
QLabel *RotuloPESL(QWidget *parent, const QString &nome, const QString &texto = QString());

class TfrmPESL : public TKVfrmDialog {
    Q_OBJECT
public:
    explicit TfrmPESL(QWidget *parent = nullptr);

    TSegregacaoPESL &Segregacao() { return m_segregacao; }

protected:
    void FirstShow() override;

protected Q_SLOTS:
    void btnOKClick() override;

private:
    void atualizarRotulos();
    void atualizarTotais();
    TSegregacaoPESL m_segregacao;
    QLabel *m_lblCabecalho = nullptr;
    QLabel *m_lblQtd = nullptr;
    QLabel *m_lblAte = nullptr;
    QLabel *m_lblMais = nullptr;
    QLabel *m_lblRodape = nullptr;
    QLabel *m_lblColunaPropria = nullptr;
    QLineEdit *m_edtQtd = nullptr;
    QLineEdit *m_edtAte = nullptr;
    QLineEdit *m_edtMais = nullptr;
    QLineEdit *m_edtAteCA = nullptr;
    QLineEdit *m_edtMaisCA = nullptr;
    QLabel *m_lblTotalPropria = nullptr;
    QLabel *m_lblTotalCA = nullptr;
    QWidget *m_pnCorresp = nullptr;
};
