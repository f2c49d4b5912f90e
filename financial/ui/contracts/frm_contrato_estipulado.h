#pragma once
// "Contrato Estipulado": one counterpart's registration (six digits, looked up in the
// register of other operators) and the quarter's billing.
#include "financial/contracts/contrato_estipulado_quadro.h"
#include "framework/ui/kv_frm_dialog.h"

class QLineEdit;
class QToolButton;

class TFrmContratoEstipulado : public TKVfrmDialog {
    Q_OBJECT
public:
    // A new row, or the given one to edit.
    explicit TFrmContratoEstipulado(const TContratoEstipuladoLinha *Linha = nullptr, QWidget *parent = nullptr);

    // Leaving the registration: six digits, then the lookup.
    void dbeId_Operadora_ansExit();
    void btnPesquisarClick();

    QLineEdit *dbeId_Operadora_ans = nullptr;
    QToolButton *btnPesquisar = nullptr;
    QLineEdit *edtNome = nullptr;
    QLineEdit *edtCNPJ = nullptr;
    QLineEdit *dbeSaldo = nullptr;

protected:
    void btnOKClick() override;
    void done(int r) override;

private:
    void pesquisar();

    // Leaving the registration as the dialog closes looks nothing up.
    bool m_fechando = false;

    bool m_novo = true;
    qint64 m_id = 0;
};
