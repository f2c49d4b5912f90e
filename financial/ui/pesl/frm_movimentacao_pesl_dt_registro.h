#pragma once
// "Data início de preenchimento do quadro": the start date of the PESL movement, kept
// on the current quarter's operator row. A date after the last month of the quarter is
// refused; any day of that month is accepted.
#include "framework/ui/kv_frm_dialog_wh.h"

class QLineEdit;

class TFrmMovimentacaoPESLDTRegistro : public TKVfrmDialogWH {
    Q_OBJECT
public:
    explicit TFrmMovimentacaoPESLDTRegistro(QWidget *parent = nullptr);

    // The header of the quarter: "e pós" on its second line up to 201604.
    static QString Cabecalho(const QString &trimestre);

    QString m_id_Trimestre;

protected:
    void showEvent(QShowEvent *event) override;
    void btnOKClick() override;

private:
    bool m_mostrado = false;
    QLineEdit *m_edtDTRegistro = nullptr;
};
