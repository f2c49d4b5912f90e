#pragma once
// "Controladas": the controlled and affiliated companies of the current quarter.
// Deleting a company deletes the solvency participations that refer to it, and the
// question says so.
#include "registration/ui/sections/frm_secao_cadastral_view.h"

class TfrmControladaView : public TFrmSecaoCadastralView {
    Q_OBJECT
public:
    explicit TfrmControladaView(QWidget *parent = nullptr);

protected:
    QString PerguntaExclusao(const QVariantMap &linha) const override;
    bool AbrirDialogo(const QVariantMap &linha) override;
    void ExcluirLinha(const QVariantMap &linha) override;
};
