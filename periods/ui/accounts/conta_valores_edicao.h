#pragma once
// The four amounts of an account being included: opening balance, debit and credit
// typed in Brazilian form, the final balance computed on leaving a field and never typed.
#include "framework/system/kv_system_currency.h"

#include <QWidget>
#include <functional>

class QLineEdit;

class TContaValoresEdicao : public QWidget {
    Q_OBJECT
public:
    using TCalculo = std::function<TKVCurrency(const TKVCurrency &, const TKVCurrency &, const TKVCurrency &)>;
    TContaValoresEdicao(TCalculo calculo, QWidget *parent = nullptr);

    // False, after a warning box naming the field, when a typed value is no amount.
    bool Ler(TKVCurrency &saldoAnterior, TKVCurrency &debito, TKVCurrency &credito) const;
    void Recalcular();

private:
    TCalculo m_calculo;
    QLineEdit *m_edtSaldoAnterior = nullptr;
    QLineEdit *m_edtDebito = nullptr;
    QLineEdit *m_edtCredito = nullptr;
    QLineEdit *m_edtSaldoFinal = nullptr;
};
