#pragma once
// A base form with the OK/Cancelar button row at the bottom right.
#include "framework/ui/kv_frm_form.h"

class QPushButton;
class QWidget;
class QHBoxLayout;
class QVBoxLayout;

class TKVfrmDialog : public TKVfrmForm {
    Q_OBJECT
public:
    explicit TKVfrmDialog(QWidget *parent = nullptr);

    // The dialog's two commands, which the windows built on it and their tests
    // throughout the program reach (also by the object names "btnOK" and "btnCancel").
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
    // Where descendants put their controls (above the button row).
    QWidget *ClientArea() const { return m_client; }

protected Q_SLOTS:
    virtual void btnOKClick();
    virtual void btnCancelClick();

protected:
    // Reached by the dialogs built on it that add their own buttons.
    QWidget *pnLeft = nullptr;  // the bottom row
    QWidget *pnRight = nullptr; // the buttons, right-aligned in it

private:
    QWidget *m_client = nullptr;
};
