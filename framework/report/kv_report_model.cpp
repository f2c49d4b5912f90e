#include "framework/report/kv_report_model.h"

#include <QDate>
#include <QDateTime>
#include <cmath>
#include <limits>

TKVReportColumn TKVReportColumn::Text(const QString &caption, double width, bool wordWrap)
{
    TKVReportColumn c;
    c.Caption = caption;
    c.Width = width;
    c.WordWrap = wordWrap;
    return c;
}

TKVReportColumn TKVReportColumn::Number(const QString &caption, double width, int decimals, bool sum)
{
    TKVReportColumn c;
    c.Caption = caption;
    c.Width = width;
    c.Align = TKVReportAlign::Right;
    c.Format = TKVReportFormat::Number;
    c.Decimals = decimals;
    c.Sum = sum;
    return c;
}

TKVReportColumn TKVReportColumn::Date(const QString &caption, double width)
{
    TKVReportColumn c;
    c.Caption = caption;
    c.Width = width;
    c.Align = TKVReportAlign::Center;
    c.Format = TKVReportFormat::Date;
    return c;
}

void TKVReportTable::AddRow(const QVariantList &values, bool bold)
{
    TKVReportRow row;
    row.Values = values;
    row.Bold = bold;
    Rows.push_back(std::move(row));
}

QPageLayout TKVReportPageSetup::ToPageLayout() const
{
    return QPageLayout(QPageSize(Size), Orientation, MarginsMm, QPageLayout::Millimeter);
}

TKVReportPart &TKVReportDocument::AddPart(const QString &caption, TKVReportNewPage newPage)
{
    TKVReportPart part;
    part.Caption = caption;
    part.NewPage = newPage;
    Parts.push_back(std::move(part));
    return Parts.back();
}

namespace {

// Parses decimal text exactly into ten-thousandths; digits beyond the fourth
// decimal are rounded half away from zero.
bool parseDecimal(QString text, qint64 &units)
{
    text = text.trimmed();
    if (text.isEmpty()) {
        units = 0;
        return true;
    }
    bool negative = false;
    int i = 0;
    if (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+')) {
        negative = text[0] == QLatin1Char('-');
        i = 1;
    }
    qint64 whole = 0;
    qint64 frac = 0;
    int fracDigits = 0;
    bool roundUp = false;
    bool seenSep = false;
    bool anyDigit = false;
    for (; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch == QLatin1Char('.') || ch == QLatin1Char(',')) {
            if (seenSep)
                return false;
            seenSep = true;
            continue;
        }
        if (!ch.isDigit())
            return false;
        anyDigit = true;
        const int d = ch.digitValue();
        if (!seenSep) {
            if (whole > (std::numeric_limits<qint64>::max() / TKVReportAmount::Scale - 9) / 10)
                return false;
            whole = whole * 10 + d;
        } else if (fracDigits < 4) {
            frac = frac * 10 + d;
            ++fracDigits;
        } else if (fracDigits == 4) {
            roundUp = d >= 5;
            ++fracDigits;
        }
    }
    if (!anyDigit)
        return false;
    for (int k = std::min(fracDigits, 4); k < 4; ++k)
        frac *= 10;
    units = whole * TKVReportAmount::Scale + frac + (roundUp ? 1 : 0);
    if (negative)
        units = -units;
    return true;
}

} // namespace

TKVReportAmount TKVReportAmount::FromVariant(const QVariant &value, bool *ok)
{
    TKVReportAmount result;
    bool good = true;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
        result.m_units = value.toLongLong() * Scale;
        break;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble() * double(Scale);
        good = std::isfinite(d) && std::fabs(d) < 9.0e18;
        if (good)
            result.m_units = std::llround(d);
        break;
    }
    default:
        if (value.isNull() || !value.isValid())
            break;
        good = parseDecimal(value.toString(), result.m_units);
        if (!good)
            result.m_units = 0;
    }
    if (ok)
        *ok = good;
    return result;
}

namespace {

QString groupThousands(quint64 value)
{
    QString digits = QString::number(value);
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char('.');
        out += digits[i];
    }
    return out;
}

} // namespace

QString TKVReportAmount::Format(int decimals) const
{
    decimals = std::clamp(decimals, 0, 4);
    qint64 divisor = 1;
    for (int i = decimals; i < 4; ++i)
        divisor *= 10;
    const bool negative = m_units < 0;
    quint64 magnitude = negative ? quint64(-(m_units + 1)) + 1 : quint64(m_units);
    quint64 rounded = (magnitude + quint64(divisor) / 2) / quint64(divisor); // half away from zero
    quint64 fracScale = 1;
    for (int i = 0; i < decimals; ++i)
        fracScale *= 10;
    const quint64 whole = rounded / fracScale;
    const quint64 frac = rounded % fracScale;
    QString text = groupThousands(whole);
    if (decimals > 0)
        text += QLatin1Char(',') + QString::number(frac).rightJustified(decimals, QLatin1Char('0'));
    if (negative && rounded != 0)
        text.prepend(QLatin1Char('-'));
    return text;
}

QString KVReportFormat::FormatInteger(qint64 value)
{
    const QString text = groupThousands(value < 0 ? quint64(-(value + 1)) + 1 : quint64(value));
    return value < 0 ? QLatin1Char('-') + text : text;
}

QString KVReportFormat::FormatValue(const TKVReportColumn &column, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (column.Format) {
    case TKVReportFormat::Text:
        return value.toString();
    case TKVReportFormat::Number: {
        if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
            return QString();
        bool ok = false;
        const TKVReportAmount amount = TKVReportAmount::FromVariant(value, &ok);
        return ok ? amount.Format(column.Decimals) : value.toString();
    }
    case TKVReportFormat::Date:
    case TKVReportFormat::DateTime: {
        QDateTime dt;
        if (value.typeId() == QMetaType::QDate)
            dt = QDateTime(value.toDate(), QTime(0, 0));
        else if (value.typeId() == QMetaType::QDateTime)
            dt = value.toDateTime();
        else {
            const QString text = value.toString().trimmed();
            dt = QDateTime::fromString(text, Qt::ISODate);
            if (!dt.isValid())
                dt = QDateTime(QDate::fromString(text, Qt::ISODate), QTime(0, 0));
            if (!dt.isValid())
                return text;
        }
        return dt.toString(column.DateFormat);
    }
    }
    return value.toString();
}
