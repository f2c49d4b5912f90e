#pragma once
// The About box: the product line from the application object and the system
// information and support buttons.
#include "framework/ui/kv_frm_form.h"

#include <functional>

class QLabel;
class QPushButton;
class TKVApplication;

class TKVfrmAbout : public TKVfrmForm {
    Q_OBJECT
public:
    // Opens the support contact page (connected by the web-access layer; the
    // address is a product setting). Without it the button is disabled.
    static void SetSupportHandler(std::function<void()> handler);

    explicit TKVfrmAbout(TKVApplication *app, QWidget *parent = nullptr);

    // product name + " (" + version + " " + platform + ")"
    static QString ProductLine(const QString &productName, const QString &version, const QString &platform);

private Q_SLOTS:
    void btnOkClick();
    void btnInfoClick();
    void btnSupportClick();

private:
    QLabel *m_imgIcon = nullptr;
    QLabel *m_lblApp = nullptr;
    QPushButton *m_btnOk = nullptr;
    QPushButton *m_btnInfo = nullptr;
    QPushButton *m_btnSupport = nullptr;
};
