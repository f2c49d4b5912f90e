#pragma once
// "Análise Fluxo de Caixa": the frame of a comparison of a quarter's three monthly
// cash flows with its quarterly cash flow, line by line. Nothing fills it yet and no
// visible control opens it.
#include "framework/ui/kv_frm_form.h"

class QStandardItemModel;
class TKVGridView;

class TFluxoCaixaMensalAnaliseView : public TKVfrmForm {
    Q_OBJECT
public:
    explicit TFluxoCaixaMensalAnaliseView(QWidget *parent = nullptr);

private:
    TKVGridView *m_cxGridAnalise = nullptr;
};
