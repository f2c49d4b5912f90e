/*
 * Holds the amount fields shared by the dialogs that include an account and keeps the final
 * balance in step with them. The formula comes from the dialog as a callable, so this widget knows
 * no account rule. Leaving an amount field recalculates silently, while Ler, called on OK, parses
 * the same texts again and reports the first bad one.
 */
#include "periods/ui/accounts/conta_valores_edicao.h"

#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"

#include <QFormLayout>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace {

// An empty or blank field counts as zero, so a user may leave out a debit or credit; other text
// must pass TryParse.
bool lerValorDigitado(const QLineEdit *campo, TKVCurrency &valor)
{
    const QString texto = campo->text().trimmed();
    if (texto.isEmpty()) {
        valor = TKVCurrency();
        return true;
    }
    return TKVCurrency::TryParse(texto, valor);
}

} // namespace

TContaValoresEdicao::TContaValoresEdicao(TCalculo calculo, QWidget *parent)
    : QWidget(parent), m_calculo(std::move(calculo))
{
    auto *form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    // The table holds the addresses of the member pointers, so the loop can create each field and
    // store it in its member; the members may be used only after it.
    const std::pair<QLineEdit **, QString> campos[] = {{&m_edtSaldoAnterior, u"Saldo Anterior"_s},
                                                       {&m_edtDebito, u"Débito"_s},
                                                       {&m_edtCredito, u"Crédito"_s},
                                                       {&m_edtSaldoFinal, u"Saldo Final"_s}};
    for (const auto &[campo, rotulo] : campos) {
        *campo = new QLineEdit(u"0,00"_s, this);
        (*campo)->setAlignment(Qt::AlignRight);
        (*campo)->setMaximumWidth(160);
        form->addRow(rotulo, *campo);
    }
    m_edtSaldoAnterior->setObjectName(u"edtSaldoAnterior"_s);
    m_edtDebito->setObjectName(u"edtDebito"_s);
    m_edtCredito->setObjectName(u"edtCredito"_s);
    m_edtSaldoFinal->setObjectName(u"edtSaldoFinal"_s);
    m_edtSaldoFinal->setReadOnly(true);
    m_edtSaldoFinal->setFocusPolicy(Qt::NoFocus);
    for (QLineEdit *e : {m_edtSaldoAnterior, m_edtDebito, m_edtCredito})
        connect(e, &QLineEdit::editingFinished, this, &TContaValoresEdicao::Recalcular);
}

// Reads in screen order and stops at the first bad field, which gets the focus. Amounts before it
// are already written to the caller's variables, so these count only when the result is true.
bool TContaValoresEdicao::Ler(TKVCurrency &saldoAnterior, TKVCurrency &debito, TKVCurrency &credito) const
{
    const std::tuple<QLineEdit *, TKVCurrency *, QString> campos[] = {
        {m_edtSaldoAnterior, &saldoAnterior, u"Saldo Anterior"_s},
        {m_edtDebito, &debito, u"Débito"_s},
        {m_edtCredito, &credito, u"Crédito"_s}};
    for (const auto &[campo, valor, rotulo] : campos)
        if (!lerValorDigitado(campo, *valor)) {
            KVWindows::AlertBox(u"Valor inválido em "_s + rotulo + u": "_s + campo->text());
            campo->setFocus();
            return false;
        }
    return true;
}

// If one of the three texts is no amount, the final balance keeps its former text and no box
// appears, since the user may still be typing elsewhere.
void TContaValoresEdicao::Recalcular()
{
    TKVCurrency sa, d, c;
    if (lerValorDigitado(m_edtSaldoAnterior, sa) && lerValorDigitado(m_edtDebito, d) &&
        lerValorDigitado(m_edtCredito, c))
        m_edtSaldoFinal->setText(m_calculo(sa, d, c).ToString(2));
}
