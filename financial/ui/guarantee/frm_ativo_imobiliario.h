#pragma once
// "Ativo Imobiliário" of the layout before 2016: the registry data, dates, values and
// owner of one property and its address, with the search of the type of property and
// of the municipality (F5) and the address of a postal code from the API server.
#include "entities/ui/address/campos_endereco.h"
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

    const TAtivoRegistro &Registro() const { return m_registro; }
    void btnTipoBemClick();
    void btnMunicipioClick();
    // Street, district and municipality of the postal code; the row keeps its address on a failure.
    void btnBuscarCEPClick();
    void atualizarDescricoes();

private:
    // The editors of the property and of its address, by column of the row.
    QLineEdit *m_edtRGI = nullptr;
    QLineEdit *m_edtTipoBem = nullptr;
    QToolButton *m_btnTipoBem = nullptr;
    QLabel *m_lblTipoBemDescricao = nullptr;
    QLineEdit *m_edtNomeCartorio = nullptr;
    QLineEdit *m_edtArea = nullptr;
    QLineEdit *m_edtDataAquisicao = nullptr;
    QLineEdit *m_edtDataAvaliacao = nullptr;
    QLineEdit *m_edtDataVenda = nullptr;
    QComboBox *m_cbxRedePropria = nullptr;
    QLineEdit *m_edtPrecoUnitario = nullptr;
    QLineEdit *m_edtValorContabil = nullptr;
    QComboBox *m_cbxTipoAtivo = nullptr;
    TCamposEndereco m_endereco;
    QToolButton *m_btnMunicipio = nullptr;
    QLabel *m_lblMunicipioDescricao = nullptr;
    QPushButton *m_btnBuscarCEP = nullptr;

protected:
    void btnOKClick() override;
    bool FormKeyDown(QKeyEvent *event) override;

private:
    void lerCampos();
    TAtivoRegistro m_registro;
    QString m_rgiOriginal;
};
