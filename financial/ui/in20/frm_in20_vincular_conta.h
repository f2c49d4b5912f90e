#pragma once
// "Vincular Conta": moves the quarter's discrimination rows from account to account.
// OK stores every row again, each account's rows numbered in list order, in one
// transaction.
#include "financial/in20/tributo_saldo_base_entity.h"
#include "framework/ui/kv_frm_dialog.h"

#include <vector>

class QTableWidget;

class TFrmIN20VincularConta : public TKVfrmDialog {
    Q_OBJECT
public:
    explicit TFrmIN20VincularConta(QWidget *parent = nullptr);

    // The account chosen for a row of the list.
    void SetConta(int linha, const QString &conta);
    QString Conta(int linha) const;

protected Q_SLOTS:
    void btnOKClick() override;

private:
    std::vector<TTributo_SaldoModel> m_saldos;
    QTableWidget *m_cxGrid = nullptr;
};
