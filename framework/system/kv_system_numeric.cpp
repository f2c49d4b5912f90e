#include "framework/system/kv_system_numeric.h"

#include "framework/system/kv_exception.h"

#include <cfenv>
#include <cmath>

namespace KVNumeric {

namespace {

// Nearest integer to the exact product x * 10^d, halves to even. fma gives the
// rounding error of the product, so a tie is only taken for a true tie.
double roundScaled(double x, double factor)
{
    const double p = x * factor;
    const double err = std::fma(x, factor, -p);
    const double fl = std::floor(p);
    if (p - fl == 0.5 && err != 0)
        return err > 0 ? fl + 1 : fl;
    return std::nearbyint(p); // default mode: to nearest, ties to even
}

} // namespace

double Round(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    if (decimals >= 0 && decimals <= 22) {
        const double factor = std::pow(10.0, decimals); // exact up to 10^22
        const double scaled = roundScaled(value, factor);
        if (!std::isfinite(scaled))
            return value;
        return scaled / factor;
    }
    if (decimals > 22)
        return value;
    const double factor = std::pow(10.0, -decimals);
    return std::nearbyint(value / factor) * factor;
}

QString ToString(double value, int decimals)
{
    double v = Round(value, decimals);
    if (v == 0)
        v = 0; // no "-0"
    QString text = QString::number(v, 'g', 15);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    QString exponent;
    if (e >= 0) {
        // Exponent written as E15 / E-5.
        const int exp = text.mid(e + 1).toInt();
        exponent = QStringLiteral("E") + QString::number(exp);
        text = text.left(e);
    }
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        text[point] = QLatin1Char(',');
        const qsizetype fraction = text.size() - point - 1;
        if (exponent.isEmpty() && fraction < decimals)
            text += QString(decimals - fraction, QLatin1Char('0'));
    }
    return text + exponent;
}

QString StrZero(long long value, int len)
{
    QString text = QString::number(value);
    if (text.size() >= len)
        return text;
    return QString(len - text.size(), QLatin1Char('0')) + text;
}

long long CopyInt(long long value, int posIni, int count)
{
    const QString text = QString::number(value);
    const QString slice = (posIni >= 1 && count > 0) ? text.mid(posIni - 1, count) : QString();
    bool ok = false;
    const long long result = slice.toLongLong(&ok);
    if (slice.isEmpty() || !ok)
        throw EKVError(QStringLiteral("'") + slice + QStringLiteral("' não é um valor inteiro válido"));
    return result;
}

} // namespace KVNumeric
