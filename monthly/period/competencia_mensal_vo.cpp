/*
 * Formats a stored digit string for display by running a mask over its digits.
 */
#include "monthly/period/competencia_mensal_vo.h"

namespace MascaraMensal {

QString Aplicar(const QString &value, const QString &mascara)
{
    QString digitos;
    for (const QChar c : value)
        if (c.isDigit())
            digitos += c;
    QString out;
    qsizetype i = 0;
    for (const QChar m : mascara) {
        // With 2024 under ####/## the loop ends before the slash and gives 2024; digits beyond the
        // last # are dropped.
        if (i >= digitos.size())
            break;
        out += m == QLatin1Char('#') ? digitos.at(i++) : m;
    }
    return out;
}

} // namespace MascaraMensal

QString TCompetenciaMensalVO::GetMaskedValue() const
{
    return MascaraMensal::Aplicar(m_value, QStringLiteral("####/##"));
}
