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

    // Where descendants put their controls (above the button row).
    QWidget *ClientArea() const { return m_client; }
    // Hides OK and Cancelar, for a dialog docked in another window that has its own.
    void OcultarBotoes();

protected Q_SLOTS:
    virtual void btnOKClick();
    virtual void btnCancelClick();

protected:
    // The dialog's two commands (object names "btnOK" and "btnCancel").
    QPushButton *m_btnOK = nullptr;
    QPushButton *m_btnCancel = nullptr;
    // Reached by the dialogs built on it that add their own buttons.
    QWidget *m_pnLeft = nullptr;  // the bottom row
    QWidget *m_pnRight = nullptr; // the buttons, right-aligned in it

private:
    QWidget *m_client = nullptr;
};
