#pragma once
// "Copiar cadastral entre Trimestres": copies the registration data of the current
// operator from one of its quarters into another, replacing the target's. The copy
// runs in one transaction: a failure leaves the target as it was.
#include "framework/ui/kv_frm_dialog_wh.h"

class QComboBox;

class TCopiaCadastralView : public TKVfrmDialogWH {
    Q_OBJECT
public:
    explicit TCopiaCadastralView(QWidget *parent = nullptr);

protected:
    void FirstShow() override;

protected Q_SLOTS:
    void btnOKClick() override;

private:
    bool confirmar();
    bool copiar();

    QComboBox *m_cbTrimestreOrigem = nullptr;
    QComboBox *m_cbTrimestreDestino = nullptr;
};
