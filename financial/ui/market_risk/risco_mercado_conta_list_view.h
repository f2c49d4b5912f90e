#pragma once
// "Contas": the market-risk account list to pick an account from.
#include "financial/market_risk/risco_mercado_conta_dao.h"
#include "framework/ui/kv_frm_dialog.h"

class QTableWidget;

class TRiscoMercadoContaListView : public TKVfrmDialog {
    Q_OBJECT
public:
    explicit TRiscoMercadoContaListView(QWidget *parent = nullptr);

    // In: the account typed (the list starts on the first account beginning with it).
    // Out after OK: the account picked by a double click, else the one passed in.
    QString Conta;
    void cxGridDblClick(int linha);

protected:
    void FirstShow() override;

private:
    QList<TRiscoMercadoContaEntity> m_contas;
    QTableWidget *m_cxGrid = nullptr;
};
