/*
 * Runs the OK of a row dialog as three steps, check, write and close, and stops at the first that
 * fails.
 */
#include "financial/ui/linha_edit_dialog.h"

#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

void TLinhaEditDialog::MostrarFalhaAoGravar(const std::exception &erro)
{
    KVWindows::MessageBox(u"Erro ao salvar os dados.\n"_s + QString::fromUtf8(erro.what()), u"Erro"_s, KVMsg::IconStop);
}

TKVCurrency TLinhaEditDialog::Valor(const QLineEdit *Campo)
{
    TKVCurrency valor;
    if (!TKVCurrency::TryParse(Campo->text(), valor))
        valor = TKVCurrency();
    return valor;
}

void TLinhaEditDialog::btnOKClick()
{
    if (!Conferir())
        return;
    // Just the write is guarded: an exception thrown by Conferir goes on to the caller.
    try {
        Gravar();
    } catch (const std::exception &e) {
        MostrarFalhaAoGravar(e);
        return;
    }
    // Reached once the row is written.
    TKVfrmDialog::btnOKClick();
}
