#pragma once
// The ageing window of the quarters from 200901 to 200904.
#include "financial/ui/ageing/frm_idade_saldo_view.h"

class TFrmIdadeSaldoIN24View : public TFrmIdadeSaldoView {
    Q_OBJECT
public:
    explicit TFrmIdadeSaldoIN24View(QWidget *parent = nullptr) : TFrmIdadeSaldoView(TIdadeSaldoVersao::IN24, parent) {}
};
