#pragma once
// "Ativo de Investimento" of the layout before 2016: custody, asset code, dates, type
// of asset (searched by F5), amounts and owner of one investment. OK checks the row
// (rule and type of asset) and saves it.
#include "financial/guarantee/ativo_garantidor_dados.h"
#include "framework/ui/kv_frm_dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

class TFrmAtivoInvestimento : public TKVfrmDialog {
    Q_OBJECT
public:
    explicit TFrmAtivoInvestimento(const TAtivoRegistro &Registro, QWidget *parent = nullptr);

    const TAtivoRegistro &Registro() const { return FRegistro; }
    void btnTipoBemClick();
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
    QComboBox *cbxTipoAtivo = nullptr;

protected:
    void btnOKClick() override;
    bool FormKeyDown(QKeyEvent *event) override;

private:
    TAtivoRegistro FRegistro;
};
