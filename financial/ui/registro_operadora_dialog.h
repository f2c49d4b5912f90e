#pragma once
// The edit dialog of one row keyed by another operator's registration: the registration
// with its lookup button, the counterpart's name and CNPJ, then the row's own fields.
// The alerts of what was typed are errors, shown titled with the current operator.
#include "financial/ui/linha_edit_dialog.h"

#include <QString>
#include <QStringList>

class QFormLayout;
class QLineEdit;
class QToolButton;

class TRegistroOperadoraDialog : public TLinhaEditDialog {
    Q_OBJECT
public:
    // The register of other operators: the chosen one goes to the registration.
    void btnPesquisarClick();

protected:
    struct TRotulos {
        QString Registro;
        QString Nome;
        QString CNPJ;
    };

    // NomeRegistro is the registration editor's object name.
    TRegistroOperadoraDialog(const QString &NomeRegistro, const TRotulos &Rotulos, QWidget *parent);

    // Where the row's own fields go, below the counterpart.
    QFormLayout *Formulario() const { return m_form; }
    QLineEdit *Registro() const { return m_registro; }
    QString RegistroDigitado() const;

    void MostrarContraparte(const QString &Nome, const QString &CNPJ);
    void LimparContraparte();
    // An existing row keeps its registration and starts on its first own field.
    void Abrir(bool Existente, QWidget *PrimeiroCampo);
    // Leaving the registration as the dialog closes looks nothing up.
    bool Fechando() const { return m_fechando; }

    virtual void Pesquisar() = 0;
    // The alerts of what was typed; empty when it can be saved.
    virtual QStringList Validar() = 0;

    bool Conferir() final;
    void done(int r) override;

private:
    QFormLayout *m_form = nullptr;
    QLineEdit *m_registro = nullptr;
    QToolButton *m_btnPesquisar = nullptr;
    QLineEdit *m_edtNome = nullptr;
    QLineEdit *m_edtCNPJ = nullptr;
    bool m_fechando = false;
};
