#pragma once
// The import of a monthly XML file, not built: the window explains what the import
// would do and, on OK, says why nothing was imported. Nothing is read or changed.
#include "framework/ui/kv_frm_dialog_wh.h"

class QLineEdit;
class QToolButton;

class TXmlMensalImportaView : public TKVfrmDialogWH {
    Q_OBJECT
public:
    explicit TXmlMensalImportaView(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

protected Q_SLOTS:
    void btnOKClick() override;

private:
    void btnProcurarClick();

    QLineEdit *m_edtNomeArquivo = nullptr;
    QToolButton *m_btnProcurar = nullptr;
};
