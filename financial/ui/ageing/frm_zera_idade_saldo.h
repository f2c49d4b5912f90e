#pragma once
// Asks which side of the ageing quadro is cleared ("Todos" unless the user picks
// "A Pagar" or "A Receber") and clears it on "&OK". A failure is shown and the
// dialog stays open with nothing cleared.
#include "financial/ageing/foltra_types.h"
#include "framework/ui/kv_frm_dialog_wh.h"

class QRadioButton;

class TFrmZeraIdadeSaldo : public TKVfrmDialogWH {
    Q_OBJECT
public:
    explicit TFrmZeraIdadeSaldo(QWidget *parent = nullptr);

    TTipoIdadeSaldo GetTipoIdadeSaldo() const;

protected Q_SLOTS:
    void btnOKClick() override;

private:
    QRadioButton *m_rdgTodos = nullptr;
    QRadioButton *m_rdgPagar = nullptr;
    QRadioButton *m_rdgReceber = nullptr;
};
