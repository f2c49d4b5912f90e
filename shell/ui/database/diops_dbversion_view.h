#pragma once
// "Versão do Banco de dados": the schema version recorded in the open database.
// F12 lets the user write another one (checked before it is written).
#include "framework/ui/kv_frm_form.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TDBVersionView : public TKVfrmForm {
    Q_OBJECT
public:
    explicit TDBVersionView(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    bool FormKeyDown(QKeyEvent *event) override;

private Q_SLOTS:
    void btnUpdateClick();

private:
    void FormShow();
    QLabel *m_cxLabel1 = nullptr;
    QLineEdit *m_edtDbVersion = nullptr;
    QPushButton *m_bntOk = nullptr;
    QPushButton *m_btnUpdate = nullptr;
};
