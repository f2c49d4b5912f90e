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
    // The header's least height; it grows beyond it to show its whole text.
    void SetHeaderHeight(int height);

    QWidget *ClientArea() const { return m_client; }

protected Q_SLOTS:
    virtual void btnOKClick();
    virtual void btnCancelClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The dialog's two commands (object names "btnOK" and "btnCancel").
    QPushButton *m_btnOK = nullptr;
    QPushButton *m_btnCancel = nullptr;
    // The header and the button row, which the dialogs built on it fill or hide.
    QWidget *m_pHeader = nullptr;
    QLabel *m_hTMLabel = nullptr;
    QWidget *m_pImage = nullptr;
    QLabel *m_imgHeader = nullptr;
    QWidget *m_pnRight = nullptr;

private:
    int AlturaCabecalho() const;
    void AjustarCabecalho();

    int m_headerHeight = 56;
    QStringList m_headerLines;
    QWidget *m_client = nullptr;
};
