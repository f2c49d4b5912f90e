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

    QRadioButton *rbRegistroANS = nullptr, *rbCNPJ = nullptr;
    QLineEdit *edtRegistroANS = nullptr, *edtCNPJ = nullptr;
    QLineEdit *edtProgramaFundo = nullptr, *edtSaldoCredor = nullptr, *edtSaldoDevedor = nullptr;

protected:
    void btnOKClick() override;

private:
    void escolher();

    QString m_tipo;
    int m_composicaoPFCDAID = -1;
};
