#pragma once
// The ageing window of the quarters up to 200804, over the tables of that generation.
#include "financial/ui/ageing/frm_idade_saldo_view.h"

class TFrmIdadeSaldoIN09View : public TFrmIdadeSaldoView {
    Q_OBJECT
public:
    explicit TFrmIdadeSaldoIN09View(QWidget *parent = nullptr) : TFrmIdadeSaldoView(TIdadeSaldoVersao::IN09, parent) {}
};
