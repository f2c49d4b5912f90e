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
    static const QRegularExpression brasileiro(u"^([+-]?)(\\d{1,3}(?:\\.\\d{3})+|\\d*),(\\d+)$|^([+-]?)(\\d{1,3}(?:\\.\\d{3})+),?$"_s);
    static const QRegularExpression ponto(u"^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"_s);
    if (ponto.match(texto).hasMatch())
        return texto;
    const QRegularExpressionMatch m = brasileiro.match(texto);
    if (!m.hasMatch())
        return QString();
    if (m.capturedLength(4) + m.capturedLength(5) > 0)
        return m.captured(4) + m.captured(5).remove(u'.');
    QString inteiro = m.captured(2).remove(u'.');
    return m.captured(1) + (inteiro.isEmpty() ? u"0"_s : inteiro) + u'.' + m.captured(3);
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
        throw EKVError(u"Valor inválido: "_s + t);
    // A DECIMAL(15,2) column holds thirteen digits before the comma.
    static const QRegularExpression cabe(u"^-?\\d{1,13}(\\.\\d*)?$"_s);
    if (!cabe.match(centavos).hasMatch())
        throw EKVError(u"Valor fora do limite permitido (até 9.999.999.999.999,99): "_s + t);
    return TKVCurrency::ParseDecimal(centavos);
}

} // namespace ValorDigitado
