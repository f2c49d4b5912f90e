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

protected:
    void FirstShow() override;

private:
    QTabWidget *m_pgcParcelas = nullptr;
    QWidget *m_tbsOperadoras = nullptr;
    QWidget *m_tbsFundos = nullptr;
    TFrmOperadoraCreditosDebitosCRCList *m_frmLista = nullptr;
    TFrmFundosInvestimentosCRC *m_frmFundos = nullptr;
};
