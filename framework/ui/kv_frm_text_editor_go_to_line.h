#pragma once
// Asks the text editor for a line number between 1 and the text's last line.
#include "framework/ui/kv_frm_dialog.h"

class QLabel;
class QLineEdit;

class TKVFrmTextEditorGoToLine : public TKVfrmDialog {
    Q_OBJECT
public:
    explicit TKVFrmTextEditorGoToLine(QWidget *parent = nullptr);

    int QuantLinha = 0; // in: number of lines of the text
    int LineNumber = 0; // out: the chosen line

    // The OK button: a number outside 1..QuantLinha is refused with a message
    // and the number field keeps the focus; otherwise LineNumber is set and the
    // dialog closes with OK. Returns true when accepted.
    bool Confirm();

protected:
    void showEvent(QShowEvent *event) override;

protected Q_SLOTS:
    void btnOKClick() override;

private:
    QLineEdit *m_edtLinha = nullptr;
    QLabel *m_lblIntervalo = nullptr;
};
