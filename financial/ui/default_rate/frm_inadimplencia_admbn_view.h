#pragma once
// "Percentual Inadimplência - Administradora de Benefícios": whether the benefit
// administrator has its own authorised methodology for the default rate and the
// percentage found. The row is created when missing; every close request checks it
// and a failing check keeps the window open.
#include "financial/default_rate/inadimplencia_admbn_dao.h"
#include "framework/ui/kv_frm_form.h"

class QComboBox;
class QLineEdit;

class TFrmInadimplenciaAdmbnView : public TKVfrmForm {
    Q_OBJECT
public:
    explicit TFrmInadimplenciaAdmbnView(QWidget *parent = nullptr);

    void cbxMetodologiaChange();
    void alImprimirExecute();
    // The checks of a close request: true when the row was stored (or nothing was
    // loaded); false after showing the first failing check.
    bool PodeFechar();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    TInadimplenciaAdmbnModel m_model;
    bool m_carregado = false;
    QComboBox *m_cbxMetodologia = nullptr;
    QLineEdit *m_edtPercentual = nullptr;
};
