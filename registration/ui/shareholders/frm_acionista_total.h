#pragma once
// "Acionistas / Quotistas - TOTAL": the quarter's total of shares or quotas and
// whether the capital is fully dispersed. A dispersed capital admits no holder of
// more than 5 % and, once confirmed, no shareholders at all.
#include "entities/registration/acionista_total_entity.h"
#include "framework/ui/kv_frm_dialog.h"

class QComboBox;
class QLineEdit;

class TFrmAcionistaTotal : public TKVfrmDialog {
    Q_OBJECT
public:
    explicit TFrmAcionistaTotal(QWidget *parent = nullptr);

    // The remaining quotas and the percentage used for the typed total.
    void Calcular();

protected:
    void showEvent(QShowEvent *event) override;

protected Q_SLOTS:
    void btnOKClick() override;

private:
    TAcionista_TotalModel m_total;

    QComboBox *m_cbPulverizado = nullptr;
    QLineEdit *m_edtQuotasTotal = nullptr;
    QLineEdit *m_edtPercentualUsado = nullptr;
    QLineEdit *m_edtTotal = nullptr;
    QLineEdit *m_edtRestante = nullptr;
};
