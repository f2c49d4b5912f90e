#pragma once
// A base form with a white header (HTML text and a 32-pixel picture) above the
// client area and the OK/Cancelar button row at the bottom.
#include "framework/ui/kv_frm_form.h"

class QLabel;
class QPushButton;
class QWidget;

class TKVfrmDialogWH : public TKVfrmForm {
    Q_OBJECT
public:
    explicit TKVfrmDialogWH(QWidget *parent = nullptr);

    // Appends one more line to the header (HTML tags such as <b> allowed).
    void SetTextHeader(const QString &text);
    QString TextHeader() const;
    // The named 32-pixel picture (NO_PICTURE32 when unknown).
    void SetImageHeader(const QString &imageName);
    void SetHeaderHeight(int height);

    // The dialog's two commands, which the windows built on it and their tests
    // throughout the program reach (also by the object names "btnOK" and "btnCancel").
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
    QWidget *ClientArea() const { return m_client; }

protected Q_SLOTS:
    virtual void btnOKClick();
    virtual void btnCancelClick();

protected:
    // The header and the button row, which the dialogs built on it fill or hide.
    QWidget *PHeader = nullptr;
    QLabel *HTMLabel = nullptr;
    QWidget *PImage = nullptr;
    QLabel *imgHeader = nullptr;
    QWidget *pnRight = nullptr;

private:
    QStringList m_headerLines;
    QWidget *m_client = nullptr;
};
