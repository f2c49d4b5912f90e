#pragma once
// "Localizar Operadora": finds a counterpart of the parcel-1 list by the beginning of
// its name or of its registration.
#include "financial/crc/creditos_debitos_crc_quadro.h"
#include "framework/ui/kv_frm_dialog.h"

class QLineEdit;
class QRadioButton;

class TFrmLocalizarCreditosDebitosCRC : public TKVfrmDialog {
    Q_OBJECT
public:
    explicit TFrmLocalizarCreditosDebitosCRC(QWidget *parent = nullptr);

    // The rows searched (the list's).
    QList<TLinhaCreditosDebitosCRC> DataSet;
    // After OK: the row found, -1 when none matched.
    int Encontrada = -1;

protected:
    void btnOKClick() override;

private:
    void escolher(bool porRegistro);
    QRadioButton *m_rbNome = nullptr;
    QRadioButton *m_rbRegistroANS = nullptr;
    QLineEdit *m_edtConteudo = nullptr;
};
