#pragma once
// The window "Ocorreu um Problema": an unexpected error in full, with the
// offer to send it to support as an error report.
#include "framework/ui/kv_frm_dialog_wh.h"

#include <functional>

class QLabel;
class QPlainTextEdit;

class TKVFrmGlobalError : public TKVfrmDialogWH {
    Q_OBJECT
public:
    // Sends a report (subject, body) to the support address of the product;
    // returns false when sending failed. Given by the e-mail layer.
    using TKVClientSmtp = std::function<bool(const QString &subject, const QString &body)>;

    explicit TKVFrmGlobalError(QWidget *parent = nullptr);

    QString MSGErro() const { return m_msgErro; }
    void SetMSGErro(const QString &value) { m_msgErro = value; }
    // Not given: the send button stays disabled.
    void SetClientSMTP(TKVClientSmtp client) { m_client = std::move(client); }

protected:
    void showEvent(QShowEvent *event) override;
    void btnOKClick() override;

private:
    void prepare();
    QString m_msgErro;
    QString m_nomeAplicativo;
    QString m_nomeEmpresa;
    TKVClientSmtp m_client;
    bool m_prepared = false;
    QLabel *m_cxLabel1 = nullptr;
    QLabel *m_cxLabel2 = nullptr;
    QLabel *m_cxLabel3 = nullptr;
    QPlainTextEdit *m_memoError = nullptr;
    QLabel *m_lblLinkDescricao = nullptr;
    QLabel *m_lblLink = nullptr;
};
