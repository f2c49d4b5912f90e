#pragma once
// "Administradores": the administrators of the current quarter, kept for the reports
// only (the notice above the grid says why).
#include "registration/ui/sections/frm_secao_cadastral_view.h"

class TfrmAdministradorView : public TFrmSecaoCadastralView {
    Q_OBJECT
public:
    explicit TfrmAdministradorView(QWidget *parent = nullptr);

protected:
    bool AbrirDialogo(const QVariantMap &linha) override;
    void ExcluirLinha(const QVariantMap &linha) override;
};
