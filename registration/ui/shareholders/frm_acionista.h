#pragma once
// "Acionista": one shareholder of the current quarter. Its percentage is taken
// against the quarter's total of quotas; OK stores it and recalculates the totals.
#include "entities/registration/acionista_entity.h"
#include "framework/system/kv_system_currency.h"
#include "registration/ui/sections/frm_secao_entidade.h"

#include <QVariantMap>

class QComboBox;
class QLabel;
class QLineEdit;

class TfrmAcionista : public TFrmSecaoEntidade<TAcionista> {
    Q_OBJECT
public:
    // An empty row inserts a new shareholder; otherwise the row to edit.
    explicit TfrmAcionista(const QVariantMap &linha, QWidget *parent = nullptr);

    // The mask of the person type (a natural person's number cut to 11 digits).
    void TrocarMascara();
    // The percentage of the typed quantity against the quarter's total.
    void CalcularPercentual();

protected:
    void FirstShow() override;
    void AntesDeValidar() override { CalcularPercentual(); }
    void ValidarInclusao(TAcionista &a, TKVAlertList &alertas) override;
    // A quantity typed as no whole number is named by the rules, not taken for missing.
    void PrepararRegras(TAcionista &entidade) const override;
    void paraModelo(TAcionistaModel &m) const override;
    void Salvar(TAcionistaModel &m) override;

private:
    TKVCurrency m_percentual;
    QLineEdit *m_edtNome = nullptr;
    QLineEdit *m_edtCPFCNPJ = nullptr;
    QComboBox *m_cbTipoPessoa = nullptr;
    QLineEdit *m_edtQuantidade = nullptr;
    QLabel *m_lblPercentual = nullptr;
};
