/*
 * Opens a workbook, picks the reader for its format from the leading bytes and gives back the rows
 * of the first sheet. The format readers signal trouble with TKVSpreadsheetFault, which knows no
 * file name; ReadFirstSheet catches it and Refuse rethrows it as an EKVError that names the file.
 * Importers then take cells as text through CellText, which leads to TKVSheetCell::Text and, for
 * numbers and dates, to the two conversion functions at the end.
 */
#include "framework/files/kv_spreadsheet_reader.h"

#include "framework/files/kv_file_error.h"
#include "framework/files/kv_spreadsheet_format.h"
#include "framework/files/kv_xls_reader.h"
#include "framework/files/kv_xlsx_reader.h"
#include "framework/system/kv_exception.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {

const QString kCellNewLine = QStringLiteral("\r\n");

[[noreturn]] void NotAWorkbook(const QString &fileName)
{
    throw EKVError(QStringLiteral("O arquivo não é uma planilha do Excel (.xls ou .xlsx): ") + fileName);
}

// The message of a reader's fault, naming the file.
[[noreturn]] void Refuse(const QString &fileName, const TKVSpreadsheetFault &fault)
{
    using TKind = TKVSpreadsheetFault::TKind;
    switch (fault.Kind) {
    case TKind::NotAWorkbook:
        // NotAWorkbook does not return, so control never falls into the next case.
        NotAWorkbook(fileName);
    case TKind::Encrypted:
        throw EKVError(QStringLiteral("A planilha está protegida por senha e não pode ser lida: ") + fileName +
                       kCellNewLine + QStringLiteral("Remova a senha da planilha e tente novamente."));
    case TKind::NoSheet:
        throw EKVError(QStringLiteral("A planilha não contém nenhuma aba: ") + fileName);
    case TKind::TooLarge:
        throw EKVError(QStringLiteral("A planilha é grande demais para ser lida: ") + fileName + kCellNewLine +
                       fault.Detail);
    // Damaged leaves the switch for the throw at the end, so every path through this function
    // throws, as [[noreturn]] demands.
    case TKind::Damaged:
        break;
    }
    throw EKVError(QStringLiteral("A planilha está danificada e não pode ser lida: ") + fileName + kCellNewLine +
                   fault.Detail);
}

} // namespace

QString TKVSheetCell::Text() const
{
    switch (Kind) {
    case TKVCellKind::ckText:
    case TKVCellKind::ckError:
        return Value;
    case TKVCellKind::ckNumber:
        return IsDate ? KVSpreadsheet::SerialToDateText(Number) : KVSpreadsheet::NumberToText(Number);
    case TKVCellKind::ckBoolean:
        return Number != 0 ? QStringLiteral("VERDADEIRO") : QStringLiteral("FALSO");
    case TKVCellKind::ckEmpty:
        break;
    }
    return QString();
}

namespace KVSpreadsheet {

QList<TKVSheetRow> ReadFirstSheet(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.exists())
        throw EKVError(QStringLiteral("O arquivo não existe ") + fileName);
    // The path exists but is a folder or something else that is not a regular file.
    if (!info.isFile())
        NotAWorkbook(fileName);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EKVError(QStringLiteral("Não foi possível abrir a planilha: ") + fileName + kCellNewLine +
                       KVFileError::Texto(file));
    // peek leaves the file position at 0, so the readAll below still gets the signature bytes.
    const QByteArray head = file.peek(8);
    try {
        // This is the ZIP signature, and the one below is that of the OLE compound file. They only
        // choose the reader; whether the content really is a workbook is settled later.
        if (head.startsWith("PK\x03\x04"))
            return TKVXlsxReader(fileName).ReadFirstSheet();
        if (head == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) {
            const QByteArray content = file.readAll();
            return TKVXlsReader(content).ReadFirstSheet();
        }
    } catch (const TKVSpreadsheetFault &fault) {
        Refuse(fileName, fault);
    }
    // Reached when neither signature matches, which includes a file too short to hold one.
    NotAWorkbook(fileName);
}

QString CellText(const TKVSheetRow &row, int column)
{
    return column >= 0 && column < row.size() ? row.at(column).Text() : QString();
}

QString NumberToText(double value)
{
    if (!std::isfinite(value))
        return QString();
    // Round to the 15 significant digits a spreadsheet keeps, then write
    // without exponent.
    const double rounded = QString::number(value, 'g', 15).toDouble();
    // 0.1 + 0.2 is stored as 0.30000000000000004; the rounding brings it to 0.3 and the result is
    // "0,3". The shortest form adds no padding zeros.
    QString text = QString::number(rounded, 'f', QLocale::FloatingPointShortest);
    if (text == QStringLiteral("-0"))
        text = QStringLiteral("0");
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString SerialToDateText(double serial)
{
    // The last day any spreadsheet program shows is 31/12/9999.
    if (!std::isfinite(serial) || serial < 0 || serial >= 2958466)
        return QString();
    // Whole seconds, rounded, so that 0.99999999 of a day is the next midnight.
    const qint64 seconds = std::llround(serial * 86400.0);
    // The split comes after the rounding, so a time that rounds up to midnight moves into the next
    // day. For 1.5 there are 129600 seconds: day 1 and 43200 left over, which gives "01/01/1900
    // 12:00:00".
    const qint64 days = seconds / 86400;
    const qint64 time = seconds % 86400;
    const QString clock = QStringLiteral("%1:%2:%3")
                              .arg(time / 3600, 2, 10, QLatin1Char('0'))
                              .arg(time / 60 % 60, 2, 10, QLatin1Char('0'))
                              .arg(time % 60, 2, 10, QLatin1Char('0'));
    // With no whole day there is only a time to show, so serial 0 gives "00:00:00".
    if (days == 0)
        return clock;
    // Day 60 is the 29/02/1900 the 1900 system counts; the days before it are
    // one nearer the epoch.
    const QDate epoch(1899, 12, 30);
    // Day 59 is moved on by one and gives 28/02/1900, day 60 is written by hand because QDate has
    // no such date, and day 61 gives 01/03/1900 without adjustment.
    const QString date = days == 60 ? QStringLiteral("29/02/1900")
                                    : epoch.addDays(days < 60 ? days + 1 : days).toString(QStringLiteral("dd/MM/yyyy"));
    return time == 0 ? date : date + QLatin1Char(' ') + clock;
}

} // namespace KVSpreadsheet
