#pragma once
// The edit dialog of one co-responsibility entry: the counterpart's registration (six
// digits, looked up in the register of other operators) and the balance.
#include "financial/coresponsibility/corresponsabilidade_quadro.h"
#include "financial/ui/registro_operadora_dialog.h"

class QLineEdit;

class TFrmCorresponsabilidade : public TRegistroOperadoraDialog {
    Q_OBJECT
public:
    // A new entry of type Tipo ("A"/"T"), or the given one to edit.
    explicit TFrmCorresponsabilidade(const QString &Tipo,
                                     const TLancamentoCorresponsabilidade *Lancamento = nullptr,
                                     QWidget *parent = nullptr);

    // Leaving the registration: six digits, then the lookup.
    void dbeId_Operadora_ansExit();

protected:
    void Pesquisar() override;
    QStringList Validar() override;
    void Gravar() override;

private:
    QLineEdit *m_dbeSaldo = nullptr;

    QString m_tipo;
    bool m_novo = true;
};
