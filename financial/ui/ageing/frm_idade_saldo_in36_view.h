#pragma once
// The ageing window of the quarters from 201001 to 201104.
#include "financial/ui/ageing/frm_idade_saldo_view.h"

class TFrmIdadeSaldoIN36View : public TFrmIdadeSaldoView {
    Q_OBJECT
public:
    explicit TFrmIdadeSaldoIN36View(QWidget *parent = nullptr) : TFrmIdadeSaldoView(TIdadeSaldoVersao::IN36, parent) {}
};
