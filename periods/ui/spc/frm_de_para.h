#pragma once
// "Conta de-para (SPC x ANS)": one row of the correspondence table, new or edited;
// the ANS description follows the typed or looked-up ANS account. Checks and writing
// are those of SPCDePara; a refusal keeps the dialog open.
#include "framework/ui/kv_frm_dialog.h"
#include "periods/spc/spc_de_para.h"

class QLineEdit;
class QToolButton;

class TFrmDePara : public TKVfrmDialog {
    Q_OBJECT
public:
    explicit TFrmDePara(QWidget *parent = nullptr);

    // The row the dialog works on; novo for an inclusion.
    void Editar(const TDeParaLinha &linha, bool novo);
    TDeParaLinha Linha() const;

    // Trims the ANS account and shows its description from the chart in force.
    void AtualizarDescricaoANS();

protected Q_SLOTS:
    void btnOKClick() override;

private:
    bool m_novo = true;
    QLineEdit *m_edtContaSPC = nullptr;
    QLineEdit *m_edtDescricaoSPC = nullptr;
    QLineEdit *m_edtContaANS = nullptr;
    QToolButton *m_btnPesquisarANS = nullptr;
    QLineEdit *m_edtDescricaoANS = nullptr;
};
