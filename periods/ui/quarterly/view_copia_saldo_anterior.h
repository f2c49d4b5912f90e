#pragma once
// "Copiar Saldo Anterior": an earlier quarter chosen from the list; the checks and the
// copy of CopiaSaldoAnteriorView. A refusal or an error keeps the dialog open.
#include "framework/ui/kv_frm_dialog_wh.h"

class QComboBox;

class TViewCopiaSaldoAnterior : public TKVfrmDialogWH {
    Q_OBJECT
public:
    explicit TViewCopiaSaldoAnterior(QWidget *parent = nullptr);

    QString m_trimestreID;

protected:
    void resizeEvent(QResizeEvent *event) override;

protected Q_SLOTS:
    void btnOKClick() override;

private:
    // The header as tall as its text needs at the window's width.
    void ajustarCabecalho();
    QComboBox *m_cbTrimestre = nullptr;
};
