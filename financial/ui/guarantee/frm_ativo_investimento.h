#pragma once
// "Ativo de Investimento" of the layout before 2016: the shared fields and the owner of
// the investment ("Tipo Ativo", free only for a self-managed operator with a maintainer).
// OK checks the row (rule and type of asset) and saves it.
#include "financial/ui/guarantee/frm_ativo_investimento_base.h"

class TFrmAtivoInvestimento : public TFrmAtivoInvestimentoBase {
    Q_OBJECT
public:
    explicit TFrmAtivoInvestimento(const TAtivoRegistro &Registro, QWidget *parent = nullptr);

protected:
    void LerCamposDoLayout() override;
    void Validar(TAtivoRegistro &registro, TKVAlertList &alertas) override;

private:
    QComboBox *m_cbxTipoAtivo = nullptr;
};
