#pragma once
// The ageing window of the quarters from 201201.
#include "financial/ui/ageing/frm_idade_saldo_view.h"

class TFrmIdadeSaldoIN290View : public TFrmIdadeSaldoView {
    Q_OBJECT
public:
    explicit TFrmIdadeSaldoIN290View(QWidget *parent = nullptr) : TFrmIdadeSaldoView(TIdadeSaldoVersao::RN290, parent)
    {
    }
};
