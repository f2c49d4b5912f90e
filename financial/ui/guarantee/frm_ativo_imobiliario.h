#pragma once
// "Ativo Imobiliário" of the layout before 2016: the registry data, dates, values and
// owner of one property and its address, with the search of the type of property and
// of the municipality (F5) and the address of a postal code from the API server.
#include "financial/guarantee/ativo_garantidor_dados.h"
#include "framework/ui/kv_frm_dialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class TFrmAtivoImobiliario : public TKVfrmDialog {
    Q_OBJECT
public:
    // The row to edit; RgiOriginal empty for a new one.
    TFrmAtivoImobiliario(const TAtivoRegistro &Registro, const QString &RgiOriginal, QWidget *parent = nullptr);

    const TAtivoRegistro &Registro() const { return FRegistro; }
    void btnTipoBemClick();
    void btnMunicipioClick();
    // Street, district and municipality of the postal code; the row keeps its address on a failure.
    void btnBuscarCEPClick();
    void atualizarDescricoes();

    QLineEdit *edtRGI = nullptr;
    QLineEdit *edtTipoBem = nullptr;
    QToolButton *btnTipoBem = nullptr;
    QLabel *lblTipoBemDescricao = nullptr;
    QLineEdit *edtNomeCartorio = nullptr;
    QLineEdit *edtArea = nullptr;
    QLineEdit *edtDataAquisicao = nullptr;
    QLineEdit *edtDataAvaliacao = nullptr;
    QLineEdit *edtDataVenda = nullptr;
    QComboBox *cbxRedePropria = nullptr;
    QLineEdit *edtPrecoUnitario = nullptr;
    QLineEdit *edtValorContabil = nullptr;
    QComboBox *cbxTipoAtivo = nullptr;
    QLineEdit *edtLogradouro = nullptr;
    QLineEdit *edtNumero = nullptr;
    QLineEdit *edtComplemento = nullptr;
    QLineEdit *edtBairro = nullptr;
    QLineEdit *edtMunicipio = nullptr;
    QToolButton *btnMunicipio = nullptr;
    QLabel *lblMunicipioDescricao = nullptr;
    QLineEdit *edtCEP = nullptr;
    QPushButton *btnBuscarCEP = nullptr;

protected:
    void btnOKClick() override;
    bool FormKeyDown(QKeyEvent *event) override;

private:
    void lerCampos();
    TAtivoRegistro FRegistro;
    QString FRgiOriginal;
};
