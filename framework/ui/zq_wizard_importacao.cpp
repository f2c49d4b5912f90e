#include "framework/ui/zq_wizard_importacao.h"

#include "framework/ui/kv_frm_form.h"

void TZQWizardImportacao::done(int result)
{
    if (m_executando)
        return;
    if (result == QDialog::Accepted && currentId() == m_idConcluir) {
        Concluir();
        return;
    }
    if (result == QDialog::Accepted) {
        QWizard::done(int(KVModalResult::mrOk));
        return;
    }
    // QWizard checks the current page before closing with any result other than
    // Rejected: cancelling must close without those checks.
    QDialog::done(int(KVModalResult::mrCancel));
}
