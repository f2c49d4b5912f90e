#pragma once
// "Intercâmbio Eventual a Faturar": the amount still to be billed of one kind of
// cover in the current quarter (one row per cover; the cover is fixed once the row exists).
#include "framework/ui/kv_frm_dialog.h"

class QComboBox;
class QLineEdit;

class TFrmIntercambioEventualAFaturar : public TKVfrmDialog {
    Q_OBJECT
public:
    // m_id: the row's ID, -1 for a new row.
    explicit TFrmIntercambioEventualAFaturar(int m_id, QWidget *parent = nullptr);

    QComboBox *cbxTipo = nullptr;
    QLineEdit *edtOdontologico = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

protected Q_SLOTS:
    void btnOKClick() override;

private:
    int m_id = -1;
    int m_state = 3;
    bool m_mostrado = false;
};
