#pragma once
// The dialog "Suporte Remoto": starts the remote-access tool (downloading it
// first when missing) so that the support team can reach this computer.
#include "framework/data/kv_structs.h"
#include "framework/ui/kv_frm_dialog.h"

class QLabel;
class QLineEdit;

class TKVFrmRemoteSupport : public TKVfrmDialog {
    Q_OBJECT
public:
    explicit TKVFrmRemoteSupport(QWidget *parent = nullptr);

    // Filled by the opener before the dialog is shown; off at creation.
    TKVProxyServerStruct Proxy;

protected:
    void showEvent(QShowEvent *event) override;

protected Q_SLOTS:
    void btnOKClick() override;

private:
    QLabel *m_label3 = nullptr;
    QLineEdit *m_edtCaminho = nullptr;
    QLabel *m_label1 = nullptr;
    QLabel *m_label2 = nullptr;
    QLabel *m_cxLabel1 = nullptr;
    QLabel *m_cxImage = nullptr;
};
