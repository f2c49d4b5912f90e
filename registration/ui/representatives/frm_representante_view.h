#pragma once
// "Representantes": the representatives of the current quarter, at most two (one
// before the ANS, one under RN 117); kept for the reports.
#include "registration/ui/sections/frm_secao_cadastral_view.h"

class TfrmRepresentanteView : public TFrmSecaoCadastralView {
    Q_OBJECT
public:
    explicit TfrmRepresentanteView(QWidget *parent = nullptr);

protected:
    bool PodeIncluir() override;
    bool AbrirDialogo(const QVariantMap &linha) override;
    void ExcluirLinha(const QVariantMap &linha) override;
};
