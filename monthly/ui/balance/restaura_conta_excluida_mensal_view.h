#pragma once
// Confirms and runs the restore of the accounts deleted from the current monthly
// trial balance, keeping the accounts with balances or zeroing all. Closes with OK
// once the question was answered, so the calling view reloads its grid; a failure
// is shown and the dialog stays open.
#include "framework/ui/kv_frm_dialog_wh.h"

class QRadioButton;

class TRestauraContaExcluidaMensalView : public TKVfrmDialogWH {
    Q_OBJECT
public:
    explicit TRestauraContaExcluidaMensalView(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

protected Q_SLOTS:
    void btnOKClick() override;

private:
    void restaurar();

    QRadioButton *m_rbManterSaldo = nullptr;
    QRadioButton *m_rbZerarSaldo = nullptr;
};
