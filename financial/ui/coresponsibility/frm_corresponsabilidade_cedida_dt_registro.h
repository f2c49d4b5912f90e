#pragma once
// The month from which the ceded co-responsibility quadro is filled: one date,
// checked before it is stored.
#include "framework/ui/kv_frm_dialog_wh.h"

class QLineEdit;

class TFrmCorresponsabilidadeCedidaDTRegistro : public TKVfrmDialogWH {
    Q_OBJECT
public:
    explicit TFrmCorresponsabilidadeCedidaDTRegistro(QWidget *parent = nullptr);

protected:
    void btnOKClick() override;

private:
    // dd/mm/yyyy; blank is no date.
    QLineEdit *m_edtData = nullptr;
};
