#pragma once
// "Apuração Capital CRC": the credit-risk capital of the current quarter on two tabs,
// the counterpart operators of parcel 1 and the investment funds of parcel 2.
#include "framework/ui/kv_frm_form.h"

class QTabWidget;
class TFrmFundosInvestimentosCRC;
class TFrmOperadoraCreditosDebitosCRCList;

class TFrmApuracaoCapitalCRC : public TKVfrmForm {
    Q_OBJECT
public:
    explicit TFrmApuracaoCapitalCRC(QWidget *parent = nullptr);

    QTabWidget *pgcParcelas = nullptr;
    QWidget *tbsOperadoras = nullptr;
    QWidget *tbsFundos = nullptr;
    TFrmOperadoraCreditosDebitosCRCList *FrmLista = nullptr;
    TFrmFundosInvestimentosCRC *FrmFundos = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_mostrado = false;
};
