#pragma once
// "Telefone": one phone of the caller's in-memory phone table, on the row the caller
// appended or put in edit state. OK checks it with the phone rules and posts it;
// any other close cancels the row's changes.
#include "framework/ui/kv_frm_dialog.h"

class QComboBox;
class QLineEdit;
class TKVMemTable;

class TFrmTelefone : public TKVfrmDialog {
    Q_OBJECT
public:
    // The table stays the caller's; its current row is in insert or edit state.
    TFrmTelefone(TKVMemTable &telefone, const QString &nome, QWidget *parent = nullptr);

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

protected Q_SLOTS:
    void btnOKClick() override;

private:
    void paraTabela();
    TKVMemTable &m_telefone;
    bool m_postado = false;

    QComboBox *m_cbTipo = nullptr;
    QLineEdit *m_edtDDI = nullptr;
    QLineEdit *m_edtDDD = nullptr;
    QLineEdit *m_edtNumero = nullptr;
    QLineEdit *m_edtRamal = nullptr;
    QLineEdit *m_edtNome = nullptr;
};
