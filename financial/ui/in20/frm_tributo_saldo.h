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

protected Q_SLOTS:
    void btnOKClick() override;

private:
    void paraModelo();
    TTributo_SaldoModel m_linha;
    QString m_id_Conta;
    bool m_novo = false;
    QLabel *m_lblConta = nullptr;
    QComboBox *m_cbxTipoImposto = nullptr;
    QLineEdit *m_edtNomeImposto = nullptr;
    QLineEdit *m_edtDataCompetencia = nullptr;
    QLineEdit *m_edtDataAdesaoRefis = nullptr;
    QSpinBox *m_edtQtdeParcelas = nullptr;
    QDoubleSpinBox *m_edtValorTotalFinanciado = nullptr;
    QDoubleSpinBox *m_edtValorTotalPago = nullptr;
    QSpinBox *m_edtQtdeParcelasDevidas = nullptr;
    QSpinBox *m_edtQtdeParcelasPagas = nullptr;
    QDoubleSpinBox *m_edtValorSaldoTrim = nullptr;
    QDoubleSpinBox *m_edtValorPagoTrim = nullptr;
    QDoubleSpinBox *m_edtValorAtualMone = nullptr;
    QDoubleSpinBox *m_edtValorSaldoFinalTrim = nullptr;
};
