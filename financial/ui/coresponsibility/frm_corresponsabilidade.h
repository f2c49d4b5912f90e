#pragma once
// The edit dialog of one co-responsibility entry: the counterpart's registration (six
// digits, looked up in the register of other operators) and the balance.
#include "financial/coresponsibility/corresponsabilidade_quadro.h"
#include "framework/ui/kv_frm_dialog.h"

class QLineEdit;
class QToolButton;

class TFrmCorresponsabilidade : public TKVfrmDialog {
    Q_OBJECT
public:
    // A new entry of type Tipo ("A"/"T"), or the given one to edit.
    explicit TFrmCorresponsabilidade(const QString &Tipo, const TLancamentoCorresponsabilidade *Lancamento = nullptr,
                                     QWidget *parent = nullptr);

    // Leaving the registration: six digits, then the lookup.
    void dbeId_Operadora_ansExit();
    void btnPesquisarClick();

    QLineEdit *dbeId_Operadora_ans = nullptr;
    QToolButton *btnPesquisar = nullptr;
    QLineEdit *edtNome = nullptr;
    QLineEdit *edtCNPJ = nullptr;
    QLineEdit *dbeSaldo = nullptr;

protected:
    void btnOKClick() override;

private:
    void pesquisar();

    QString m_tipo;
    bool m_novo = true;
};
