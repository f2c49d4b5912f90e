#pragma once
// "Solvência": the dialog of one participation of the solvency quadro. The CNPJ is
// chosen among the controlled companies of the quarter (the button or F5) and
// read-only when an existing participation is edited; OK checks everything at once,
// shows every alert together and saves only when none remains.
#include "financial/solvency/solvencia_quadro.h"
#include "framework/ui/kv_frm_dialog_wh.h"

class QAction;
class QLineEdit;

class TfrmSolvencia : public TKVfrmDialogWH {
    Q_OBJECT
public:
    // cpfCnpj empty: a new participation of the quadro's kind of company.
    TfrmSolvencia(TSolvenciaQuadro &quadro, const QString &cpfCnpj, QWidget *parent = nullptr);

    bool Nova() const { return m_nova; }
    // The lookup of the controlled companies; the chosen CNPJ goes into the CNPJ box.
    void btnCNPJClick();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

protected Q_SLOTS:
    void btnOKClick() override;

private:
    void atualizarNome();
    TSolvenciaQuadro &m_quadro;
    bool m_nova;
    QLineEdit *m_edtCNPJ = nullptr;
    QAction *m_btnCNPJ = nullptr;
    QLineEdit *m_edtNome = nullptr;
    QLineEdit *m_edtValor = nullptr;
};
