#pragma once
// "Intercâmbio Eventual a Faturar": the amount still to be billed of one kind of
// cover in the current quarter (one row per cover; the cover is fixed once the row exists).
#include "financial/ui/linha_edit_dialog.h"
#include "framework/data/kv_data_dataset.h"

class QComboBox;
class QLineEdit;

class TFrmIntercambioEventualAFaturar : public TLinhaEditDialog {
    Q_OBJECT
public:
    // id: the row's ID, -1 for a new row.
    explicit TFrmIntercambioEventualAFaturar(int id, QWidget *parent = nullptr);

protected:
    void FirstShow() override;
    bool Conferir() override;
    void Gravar() override;

private:
    int m_id = -1;
    // Insert for a new row, whose cover the user chooses; Edit for a stored one.
    TKVDataSetState m_state;
    // What the last OK checked.
    TKVCurrency m_saldo;
    QString m_cobertura;
    QComboBox *m_cbxTipo = nullptr;
    QLineEdit *m_edtOdontologico = nullptr;
};
