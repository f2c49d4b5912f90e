#include "financial/valor_digitado.h"

#include "framework/data/kv_data_query.h"
#include "framework/system/kv_exception.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace ValorDigitado {

namespace {

// The typed text as a plain decimal with '.', or empty when it is no amount.
QString comoDecimal(const QString &texto)
{
    // Sign, the whole part (plain digits, or groups of three after a first group that
    // does not start with 0), and the decimals after a comma.
    static const QRegularExpression brasileiro(u"^([+-]?)(\\d*|[1-9]\\d{0,2}(?:\\.\\d{3})+)(?:,(\\d+))?$"_s);
    const QRegularExpressionMatch m = brasileiro.match(texto);
    if (!m.hasMatch() || m.capturedLength(2) + m.capturedLength(3) == 0)
        return QString();
    const QString inteiro = m.captured(2).remove(u'.');
    return m.captured(1) + (inteiro.isEmpty() ? u"0"_s : inteiro) + u'.' +
           (m.capturedLength(3) ? m.captured(3) : u"0"_s);
}

} // namespace

TKVCurrency Ler(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return TKVCurrency();
    QString centavos;
    const QString decimal = comoDecimal(t);
    if (decimal.isEmpty() || !KVData::RoundDecimalText(decimal, 2, centavos))
        throw EKVError(TKVCurrency::TypedTextError(t));
    // A DECIMAL(15,2) column holds thirteen digits before the comma.
    static const QRegularExpression cabe(u"^-?\\d{1,13}(\\.\\d*)?$"_s);
    if (!cabe.match(centavos).hasMatch())
        throw EKVError(u"Valor fora do limite permitido (até 9.999.999.999.999,99): "_s + t);
    return TKVCurrency::ParseDecimal(centavos);
}

} // namespace ValorDigitado
