#pragma once
// "Copiar IN-20 Trimestre Anterior": replaces the current quarter's IN 20 rows with the
// carry-over of the previous quarter's. A failure is shown and the dialog stays open
// with the current quarter as it was.
#include "framework/ui/kv_frm_dialog_wh.h"

class QLineEdit;

class TFrmCopiarIn20 : public TKVfrmDialogWH {
    Q_OBJECT
public:
    explicit TFrmCopiarIn20(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

protected Q_SLOTS:
    void btnOKClick() override;

private:
    QLineEdit *m_edtTrimestreAtual = nullptr;
    QLineEdit *m_edtTrimestreAnterior = nullptr;
};
