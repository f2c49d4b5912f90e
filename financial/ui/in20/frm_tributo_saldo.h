#pragma once
// "Discriminação do Saldo  - Passivo Tributário": one discrimination row of an IN 20
// account, edited on a copy that the caller takes on OK. The refinancing fields are
// open only while a REFIS date is given; the final balance follows the start balance,
// the amount paid and the monetary update.
#include "financial/in20/tributo_saldo_base_entity.h"
#include "framework/ui/kv_frm_dialog_wh.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QSpinBox;

class TFrmTributoSaldo : public TKVfrmDialogWH {
    Q_OBJECT
public:
    // novo: the row is being inserted (sequence given on OK).
    TFrmTributoSaldo(const TTributo_SaldoModel &linha, const QString &idConta, bool novo, QWidget *parent = nullptr);

    const TTributo_SaldoModel &Linha() const { return m_linha; }
    // Zeroes and locks the refinancing fields when the REFIS date is empty.
    void AplicarRegraRefis();
    void CalcularSaldoFinal();

    QLabel *lblConta = nullptr;
    QComboBox *cbxTipoImposto = nullptr;
    QLineEdit *edtNomeImposto = nullptr;
    QLineEdit *edtDataCompetencia = nullptr;
    QLineEdit *edtDataAdesaoRefis = nullptr;
    QSpinBox *edtQtdeParcelas = nullptr;
    QDoubleSpinBox *edtValorTotalFinanciado = nullptr;
    QDoubleSpinBox *edtValorTotalPago = nullptr;
    QSpinBox *edtQtdeParcelasDevidas = nullptr;
    QSpinBox *edtQtdeParcelasPagas = nullptr;
    QDoubleSpinBox *edtValorSaldoTrim = nullptr;
    QDoubleSpinBox *edtValorPagoTrim = nullptr;
    QDoubleSpinBox *edtValorAtualMone = nullptr;
    QDoubleSpinBox *edtValorSaldoFinalTrim = nullptr;

protected Q_SLOTS:
    void btnOKClick() override;

private:
    void paraModelo();
    TTributo_SaldoModel m_linha;
    QString m_id_Conta;
    bool m_novo = false;
};
