#pragma once
// "Ativo de Investimento" of the layout from 2016: custody, asset code, dates, type of
// asset (searched by F5) or "Tipo Outros", amounts, "Emissor" and the internal "Vinculado"
// mark. The custody "OUTROS" locks the type of asset, any other custody "Tipo Outros".
// OK checks the row (rule, repeated custody and code, type of asset) and saves it.
#include "financial/guarantee/ativo_garantidor_dados.h"
#include "framework/ui/kv_frm_dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

class TFrmAtivoInvestimento2016 : public TKVfrmDialog {
    Q_OBJECT
public:
    explicit TFrmAtivoInvestimento2016(const TAtivoRegistro &Registro, QWidget *parent = nullptr);

    const TAtivoRegistro &Registro() const { return FRegistro; }
    void cbxCustodiaChange();
    void btnTipoBemClick();
    // Leaving the type's box shows its description.
    void edtTipoBemExit();

    QComboBox *cbxCustodia = nullptr;
    QLineEdit *edtCodigoAtivo = nullptr;
    QLineEdit *edtDataEmissao = nullptr;
    QLineEdit *edtDataVencimento = nullptr;
    QLineEdit *edtTipoOutros = nullptr;
    QLineEdit *edtTipoBem = nullptr;
    QToolButton *btnTipoBem = nullptr;
    QLabel *lblTipoBemDescricao = nullptr;
    QLineEdit *edtQuantidade = nullptr;
    QLineEdit *edtPrecoUnitario = nullptr;
    QLineEdit *edtValorContabil = nullptr;
    QLineEdit *edtEmissor = nullptr;
    QComboBox *cbxVinculado = nullptr;
    QLineEdit *edtCNPJEmissor = nullptr;

protected:
    void btnOKClick() override;
    bool FormKeyDown(QKeyEvent *event) override;

private:
    void lerCampos();
    TAtivoRegistro FRegistro;
};
