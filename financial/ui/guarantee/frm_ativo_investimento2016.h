#pragma once
// "Ativo de Investimento" of the layout from 2016: the shared fields, "Emissor" and the
// internal "Vinculado" mark. The custody "OUTROS" locks the type of asset, any other
// custody "Tipo Outros". OK checks the row (rule, repeated custody and code, type of
// asset) and saves it.
#include "financial/ui/guarantee/frm_ativo_investimento_base.h"

class TFrmAtivoInvestimento2016 : public TFrmAtivoInvestimentoBase {
    Q_OBJECT
public:
    explicit TFrmAtivoInvestimento2016(const TAtivoRegistro &Registro, QWidget *parent = nullptr);

    void cbxCustodiaChange() { TravarPorCustodia(); }

protected:
    void LerCamposDoLayout() override;
    void Validar(TAtivoRegistro &registro, TKVAlertList &alertas) override;

private:
    QLineEdit *m_edtEmissor = nullptr;
    QComboBox *m_cbxVinculado = nullptr;
    QLineEdit *m_edtCNPJEmissor = nullptr;
};
