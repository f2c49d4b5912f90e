#pragma once
// "Incluir Conta" / "Editar Conta" of a cooperative's 8-digit account by its 7th digit;
// checks and writing of TContaBalanceteRN322.
#include "framework/ui/kv_frm_dialog_wh.h"
#include "periods/accounts/conta_balancete_rn322.h"

class QComboBox;
class QLabel;
class QLineEdit;

class TFrmContaBalanceteRN322 : public TKVfrmDialogWH {
    Q_OBJECT
public:
    explicit TFrmContaBalanceteRN322(QWidget *parent = nullptr);

    // acao ("I" include, "E" edit), the selected account and its description, before the dialog is shown.
    void Iniciar(const QString &acao, const QString &contaSelecionada, const QString &descricaoAtual);
    const TContaBalanceteRN322 &Registro() const { return m_registro; }

protected Q_SLOTS:
    void btnOKClick() override;

private:
    TContaBalanceteRN322 m_registro;
    QLineEdit *m_edtConta = nullptr;
    QComboBox *m_cbDigito7 = nullptr;
    QLineEdit *m_edtDigito8 = nullptr;
    QLineEdit *m_edtDescricao = nullptr;
    QLabel *m_lblAto = nullptr;
    QComboBox *m_cbAto = nullptr;
    QLineEdit *m_edtDigitoOriginal = nullptr;
};
