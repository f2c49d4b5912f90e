#pragma once
// The edit dialog of one row: OK checks what was typed through the row's core class
// and stays open on any alert; otherwise it saves and closes. A refused write is shown
// and keeps the dialog open with what was typed.
#include "framework/system/kv_system_currency.h"
#include "framework/ui/kv_frm_dialog.h"

#include <exception>

class QLineEdit;

class TLinhaEditDialog : public TKVfrmDialog {
    Q_OBJECT
protected:
    using TKVfrmDialog::TKVfrmDialog;

    // Shows the alerts of what was typed; false when there were any.
    virtual bool Conferir() = 0;
    // Throws when the write is refused.
    virtual void Gravar() = 0;
    // "Erro ao salvar os dados." with the reason, unless the dialog says it otherwise.
    virtual void MostrarFalhaAoGravar(const std::exception &erro);

    // The amount in a money editor; text that does not read as one counts as zero.
    static TKVCurrency Valor(const QLineEdit *Campo);

    void btnOKClick() final;
};
