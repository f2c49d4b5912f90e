#pragma once
// "Intercâmbio": edits one intercâmbio row of the current quarter, a counterpart that
// is an operator ("Sim", known by its ANS registration) or an institution of the
// register ("Não", known by its CNPJ), and its balance. OK checks, then saves.
#include "framework/ui/kv_frm_dialog.h"

#include <QVariantMap>

class QComboBox;
class QLineEdit;
class QToolButton;

class TFrmIntercambio : public TKVfrmDialog {
    Q_OBJECT
public:
    // linha: the view's current row (empty for a new one); Tipo "R" or "P".
    TFrmIntercambio(const QVariantMap &linha, const QString &Tipo, QWidget *parent = nullptr);

    QString Tipo() const { return m_tipo; }

    QComboBox *dbeOperadora_Ans = nullptr;
    QLineEdit *dbeId_Operadora = nullptr;
    QToolButton *btnId_Operadora = nullptr;
    QLineEdit *dbeCNPJ = nullptr;
    QToolButton *btnCNPJ = nullptr;
    QLineEdit *edtNome = nullptr;
    QLineEdit *dbcSaldo = nullptr;

    // The layout of the combo's choice and the counterpart's name from the register.
    void AplicarLayout();
    void BuscarNome();
    // Leaving the code: six digits with zeros on the left.
    void SairCodigo();

protected:
    void showEvent(QShowEvent *event) override;

protected Q_SLOTS:
    void btnOKClick() override;

private:
    bool ehOperadora() const;
    QString cnpj() const;
    QVariantMap m_linha;
    QString m_tipo;
    bool m_inserindo = true;
    bool carregou = false;
};
