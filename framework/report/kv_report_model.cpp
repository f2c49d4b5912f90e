/*
 * Builds the columns, fields, rows and parts of a report document and turns their variant values
 * into text. ToCurrency and ToDateTime do the reading for both the field builders and the
 * formatting functions, so a change in what they accept shows in both. A value they cannot read as
 * a number or date is shown as its own text, without an exact value beside it.
 */
#include "framework/report/kv_report_model.h"

#include "framework/data/kv_data_amount.h"
#include "framework/system/kv_exception.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>

TKVReportColumn TKVReportColumn::Text(const QString &caption, double width, bool wordWrap)
{
    TKVReportColumn c;
    c.Caption = caption;
    c.Width = width;
    c.WordWrap = wordWrap;
    return c;
}

// The amount travels with its own decimals, so one cell can differ from its column: FormatValue
// prints it with these. The range is 0 to 4, so 6 is stored as 4.
QVariant TKVReportAmount::Of(const TKVCurrency &value, int decimals)
{
    return QVariant::fromValue(TKVReportAmount{value, std::clamp(decimals, 0, 4)});
}

bool KVReportFormat::IsAmount(const QVariant &value)
{
    // Compares the exact stored type: a plain number or a bare TKVCurrency in the variant does not
    // count.
    return value.metaType() == QMetaType::fromType<TKVReportAmount>();
}

TKVReportField TKVReportField::Amount(const QString &label, const QVariant &value, int decimals)
{
    TKVReportField field;
    field.Label = label;
    field.Decimals = std::clamp(decimals, 0, 4);
    TKVCurrency amount;
    // A null value or empty text leaves only the label, with no text and no number. This has to
    // come before ToCurrency, which reads empty text as zero.
    if (value.isNull() || value.toString().isEmpty())
        return field;
    // Text that is no number, such as "n/a", is shown unchanged and Number stays unset.
    if (!KVReportFormat::ToCurrency(value, amount)) {
        field.Value = value.toString();
        return field;
    }
    field.Value = amount.ToString(field.Decimals);
    // Value is limited to the field's decimals, while Number keeps the unformatted amount.
    field.Number = amount.Raw();
    return field;
}

TKVReportField TKVReportField::Date(const QString &label, const QVariant &value, const QString &format)
{
    TKVReportField field;
    field.Label = label;
    QDateTime dateTime;
    // An unreadable date keeps its trimmed text, and DateValue and DateFormat stay unset, so the
    // field counts as plain text.
    if (!KVReportFormat::ToDateTime(value, dateTime)) {
        field.Value = value.isNull() ? QString() : value.toString().trimmed();
        return field;
    }
    field.Value = dateTime.toString(format);
    field.DateValue = dateTime;
    field.DateFormat = format;
    return field;
}

TKVReportColumn TKVReportColumn::Number(const QString &caption, double width, int decimals, bool sum)
{
    TKVReportColumn c;
    c.Caption = caption;
    c.Width = width;
    c.Align = TKVReportAlign::Right;
    c.Format = TKVReportFormat::Number;
    // Stored as given; FormatNumber limits it to 0 to 4 when it prints.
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

TKVReportColumn TKVReportColumn::Picture(const QString &caption, double width, double size)
{
    TKVReportColumn c;
    c.Caption = caption;
    c.Width = width;
    c.Align = TKVReportAlign::Center;
    c.Format = TKVReportFormat::Picture;
    c.PictureSize = size;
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
    // Refers to the part stored in Parts, not to the local one just moved from, so the caller can
    // go on filling it.
    return Parts.back();
}

bool KVReportFormat::ToCurrency(const QVariant &value, TKVCurrency &amount)
{
    // Only the value is taken; the decimals that came with it are left to FormatValue.
    if (IsAmount(value)) {
        amount = value.value<TKVReportAmount>().Value;
        return true;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
        return KVDataAmount::TryFromVariant(value, amount);
    case QMetaType::Double:
    case QMetaType::Float:
        // A report prints binary numbers too (counts, rates): rounded once to four decimals.
        try {
            // FromDouble reports a number it cannot hold by raising EKVError, which becomes the
            // plain false that the other branches give.
            amount = TKVCurrency::FromDouble(value.toDouble());
            return true;
        } catch (const EKVError &) {
            return false;
        }
    default:
        // Types not listed above, strings among them, arrive here; those that KVDataAmount does
        // not recognise go on to be read as text.
        if (KVDataAmount::IsAmount(value))
            return KVDataAmount::TryFromVariant(value, amount);
        break;
    }
    const QString text = value.isValid() && !value.isNull() ? value.toString().trimmed() : QString();
    // Null and blank values succeed as zero. Callers that want an empty cell instead have to test
    // for them first, as FormatNumber does.
    if (text.isEmpty()) {
        amount = TKVCurrency();
        return true;
    }
    // The order matters for text that both parsers accept: the result of TryParseDecimal wins.
    return TKVCurrency::TryParseDecimal(text, amount) || TKVCurrency::TryParse(text, amount);
}

bool KVReportFormat::ToDateTime(const QVariant &value, QDateTime &dateTime)
{
    if (!value.isValid() || value.isNull())
        return false;
    // A date without a time becomes midnight of that day.
    if (value.typeId() == QMetaType::QDate)
        dateTime = QDateTime(value.toDate(), QTime(0, 0));
    else if (value.typeId() == QMetaType::QDateTime)
        dateTime = value.toDateTime();
    else {
        const QString text = value.toString().trimmed();
        // Text has to be in ISO form, as "2024-03-05T14:30:00" or "2024-03-05"; the second gives
        // midnight. When neither reading works, dateTime is left invalid and the result is false.
        dateTime = QDateTime::fromString(text, Qt::ISODate);
        if (!dateTime.isValid())
            dateTime = QDateTime(QDate::fromString(text, Qt::ISODate), QTime(0, 0));
    }
    return dateTime.isValid();
}

// Goes through TKVCurrency so that whole numbers are written the same way as amounts with no
// decimals.
QString KVReportFormat::FormatInteger(qint64 value) { return TKVCurrency::FromInteger(value).ToString(0); }

QString
KVReportFormat::FormatNumber(const TKVReportColumn &column, const QVariant &value, std::optional<TKVCurrency> &amount)
{
    // Cleared first, so amount holds a value only when the returned text shows a number; blank and
    // unreadable values leave it empty.
    amount.reset();
    if (!value.isValid() || value.isNull())
        return QString();
    if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
        return QString();
    TKVCurrency read;
    if (!ToCurrency(value, read))
        return value.toString();
    // The amount is handed back as read, whatever the column's decimals: 1.2345 in a column of two
    // keeps all four here, and only the text is shortened.
    amount = read;
    return read.ToString(std::clamp(column.Decimals, 0, 4));
}

QString KVReportFormat::FormatValue(const TKVReportColumn &column, const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    // Comes before the column's format, so an amount with its own decimals prints with them even
    // in a text column.
    if (IsAmount(value)) {
        const auto amount = value.value<TKVReportAmount>();
        return amount.Value.ToString(std::clamp(amount.Decimals, 0, 4));
    }
    switch (column.Format) {
    case TKVReportFormat::Text:
        return value.toString();
    // A picture has no text form, so its cell text is empty.
    case TKVReportFormat::Picture:
        return QString();
    case TKVReportFormat::Number: {
        std::optional<TKVCurrency> amount;
        return FormatNumber(column, value, amount);
    }
    case TKVReportFormat::Date:
    case TKVReportFormat::DateTime: {
        QDateTime dt;
        // A value that is no date is still shown, as trimmed text.
        if (!ToDateTime(value, dt))
            return value.toString().trimmed();
        return dt.toString(column.DateFormat);
    }
    }
    return value.toString();
}
