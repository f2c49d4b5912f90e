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

    QLabel *cxLabel1 = nullptr;
    QLineEdit *edtDbVersion = nullptr;
    QPushButton *bntOk = nullptr;
    QPushButton *btnUpdate = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool FormKeyDown(QKeyEvent *event) override;

private Q_SLOTS:
    void btnUpdateClick();

private:
    void FormShow();
};
