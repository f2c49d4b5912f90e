#pragma once
// The entry of one programme or fund of a part: its identifier (an ANS registration,
// or for part "FCP" also a CNPJ), its name and its two balances.
#include "financial/pfcda/composicao_pfcda_quadro.h"
#include "framework/ui/kv_frm_dialog.h"

class QLineEdit;
class QRadioButton;

class TFrmComposicaoPFCDA : public TKVfrmDialog {
    Q_OBJECT
public:
    // A new row of part Tipo ("FCP" or "FCA"), or the given one to edit.
    TFrmComposicaoPFCDA(const QString &Tipo, const TComposicaoPFCDALinha *Linha = nullptr, QWidget *parent = nullptr);

protected:
    void btnOKClick() override;

private:
    void escolher();

    QString m_tipo;
    int m_composicaoPFCDAID = -1;
    QRadioButton *m_rbRegistroANS = nullptr;
    QRadioButton *m_rbCNPJ = nullptr;
    QLineEdit *m_edtRegistroANS = nullptr;
    QLineEdit *m_edtCNPJ = nullptr;
    QLineEdit *m_edtProgramaFundo = nullptr;
    QLineEdit *m_edtSaldoCredor = nullptr;
    QLineEdit *m_edtSaldoDevedor = nullptr;
};
