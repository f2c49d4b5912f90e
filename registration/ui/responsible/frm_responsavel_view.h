#pragma once
// "Responsáveis": the persons or firms responsible for the accounting, the actuarial
// work and the audit in the current quarter, one per kind; kept for the reports.
#include "registration/ui/sections/frm_secao_cadastral_view.h"

class TfrmResponsavelView : public TFrmSecaoCadastralView {
    Q_OBJECT
public:
    explicit TfrmResponsavelView(QWidget *parent = nullptr);

protected:
    bool AbrirDialogo(const QVariantMap &linha) override;
    void ExcluirLinha(const QVariantMap &linha) override;
    void Carregado(TKVDataSetModel &dados) override;
};
