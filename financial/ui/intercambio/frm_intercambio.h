#pragma once
// "Intercâmbio": edits one intercâmbio row of the current quarter, a counterpart that
// is an operator ("Sim", known by its ANS registration) or an institution of the
// register ("Não", known by its CNPJ), and its balance. OK checks, then saves.
#include "financial/intercambio/intercambio_entity.h"
#include "financial/ui/linha_edit_dialog.h"

#include <QVariantMap>

class QComboBox;
class QLineEdit;
class QToolButton;

class TFrmIntercambio : public TLinhaEditDialog {
    Q_OBJECT
public:
    // linha: the view's current row (empty for a new one); Tipo "R" or "P".
    TFrmIntercambio(const QVariantMap &linha, const QString &Tipo, QWidget *parent = nullptr);

    QString Tipo() const { return m_tipo; }

    // The layout of the combo's choice and the counterpart's name from the register.
    void AplicarLayout();
    void BuscarNome();
    // Leaving the code: six digits with zeros on the left.
    void SairCodigo();

protected:
    void showEvent(QShowEvent *event) override;
    bool Conferir() override;
    void Gravar() override;

private:
    bool ehOperadora() const;
    QString cnpj() const;
    QVariantMap m_linha;
    TIntercambioModel m_modelo;
    QString m_tipo;
    bool m_inserindo = true;
    bool m_carregou = false;
    QComboBox *m_dbeOperadoraAns = nullptr;
    QLineEdit *m_dbeIdOperadora = nullptr;
    QToolButton *m_btnIdOperadora = nullptr;
    QLineEdit *m_dbeCNPJ = nullptr;
    QToolButton *m_btnCNPJ = nullptr;
    QLineEdit *m_edtNome = nullptr;
    QLineEdit *m_dbcSaldo = nullptr;
};
