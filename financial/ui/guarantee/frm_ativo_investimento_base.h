#pragma once
// What the "Ativo de Investimento" dialogs of both layouts share: custody, asset code,
// dates, type of asset (searched by F5) or "Tipo Outros" and the amounts, read from and
// written to the row; OK checks the row by the rule of the layout and saves it. Each
// layout adds its own fields below.
#include "financial/guarantee/ativo_garantidor_dados.h"
#include "framework/ui/kv_frm_dialog.h"

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QToolButton;

class TFrmAtivoInvestimentoBase : public TKVfrmDialog {
    Q_OBJECT
public:
    const TAtivoRegistro &Registro() const { return m_registro; }
    // The lookup of the types; while their list is missing, the warning that says so
    // and that the type typed is kept.
    void btnTipoBemClick();
    // Leaving the type's box shows its description.
    void edtTipoBemExit();

protected:
    // What differs between the layouts in the shared fields.
    struct TCampos {
        int TamanhoCodigo;       // the asset code's length
        QString AvisoVencimento; // the hint beside the due date
    };
    TFrmAtivoInvestimentoBase(const TAtivoRegistro &registro, const TCampos &campos, QWidget *parent);
    QFormLayout *Formulario() const { return m_form; }
    TAtivoRegistro &RegistroEditado() { return m_registro; }
    // The fields of the layout into the row, and the layout's rule over the row.
    virtual void LerCamposDoLayout() = 0;
    virtual void Validar(TAtivoRegistro &registro, TKVAlertList &alertas) = 0;

    void btnOKClick() override;
    bool FormKeyDown(QKeyEvent *event) override;

    // The custody "OUTROS" and the type of asset exclude each other (the 2016 layout).
    QComboBox *Custodia() const { return m_cbxCustodia; }
    void TravarPorCustodia();

private:
    void lerCampos();

    TAtivoRegistro m_registro;
    QFormLayout *m_form = nullptr;
    QComboBox *m_cbxCustodia = nullptr;
    QLineEdit *m_edtCodigoAtivo = nullptr;
    QLineEdit *m_edtDataEmissao = nullptr;
    QLineEdit *m_edtDataVencimento = nullptr;
    QLineEdit *m_edtTipoOutros = nullptr;
    QLineEdit *m_edtTipoBem = nullptr;
    QToolButton *m_btnTipoBem = nullptr;
    QLabel *m_lblTipoBemDescricao = nullptr;
    QLineEdit *m_edtQuantidade = nullptr;
    QLineEdit *m_edtPrecoUnitario = nullptr;
    QLineEdit *m_edtValorContabil = nullptr;
};
