#pragma once
// The report model: what a report prints, built in C++ from the caller's data.
// A document is a page set-up, a page header and footer printed on every page,
// a title, parts printed in sequence and a summary. Parts hold text blocks,
// label/value blocks and tables (columns, rows, groups with sums, details).
// Layout (kv_report_layout.h) turns a document into pages; the exports write it
// to PDF, HTML, .xlsx and .docx.
#include "framework/system/kv_system_currency.h"

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

enum class TKVReportAlign { Left, Center, Right };

// How a column shows its values. Number: the column's decimals, thousands
// separated ("1.234,56"); Date/DateTime: DateFormat; Picture: the value is a QImage,
// drawn at the top of its cell at most PictureSize points wide and high.
enum class TKVReportFormat { Text, Number, Date, DateTime, Picture };

struct TKVReportColumn {
    QString Caption;  // "\n" separates caption lines
    double Width = 1; // relative: the columns of a table share the printable width
    TKVReportAlign Align = TKVReportAlign::Left;
    TKVReportFormat Format = TKVReportFormat::Text;
    int Decimals = 2;
    QString DateFormat = QStringLiteral("dd/MM/yyyy");
    bool WordWrap = false;
    bool Sum = false;        // summed in the group footers and the table total
    double PictureSize = 12; // points, for Picture columns
    // Builder helpers: TKVReportColumn::Text("Conta", 2), TKVReportColumn::Number("Valor", 3).
    static TKVReportColumn Text(const QString &caption, double width, bool wordWrap = false);
    static TKVReportColumn Number(const QString &caption, double width, int decimals = 2, bool sum = false);
    static TKVReportColumn Date(const QString &caption, double width);
    static TKVReportColumn Picture(const QString &caption, double width, double size = 12);
};

// A caption printed above several columns ("Preço Pré-estabelecido" over two columns).
struct TKVReportCaptionSpan {
    QString Caption;
    int FirstColumn = 0;
    int Count = 1;
};

struct TKVReportTable;

// An amount with decimals of its own, for a cell of a column that mixes
// amounts and counts: printed thousands separated with those decimals, and
// written to the spreadsheet export as a number.
struct TKVReportAmount {
    TKVCurrency Value;
    int Decimals = 2;

    static QVariant Of(const TKVCurrency &value, int decimals = 2);
};

struct TKVReportRow {
    QVariantList Values; // one per column; numbers as integers, exact decimal text or double; pictures as QImage
    bool Bold = false;
    QColor Shade; // background; invalid = none
    bool Visible = true;
    std::shared_ptr<TKVReportTable> Detail; // printed under the row when it has visible rows
};

struct TKVReportTable {
    std::vector<TKVReportColumn> Columns;
    std::vector<TKVReportCaptionSpan> CaptionSpans;
    bool ShowCaptions = true; // the caption band, repeated at the top of each page the table continues on
    std::vector<TKVReportRow> Rows;
    // Runs before each row prints and may change its style or hide it.
    std::function<void(TKVReportRow &)> RowRule;
    // Grouping: a new group starts where the formatted value of GroupColumn changes.
    int GroupColumn = -1;
    QString GroupHeader = QStringLiteral("%1"); // %1 = the group's value
    QString GroupFooter = QStringLiteral("Total %1");
    bool ShowTotal = false;
    QString TotalCaption = QStringLiteral("Total Geral");
    double FontSize = 8;

    void AddRow(const QVariantList &values, bool bold = false);
};

struct TKVReportText {
    QString Text; // "\n" separates lines; long lines wrap
    TKVReportAlign Align = TKVReportAlign::Left;
    bool Bold = false;
    double FontSize = 9;
    QColor Shade;
    bool Frame = false;
};

struct TKVReportField {
    TKVReportField() = default;
    TKVReportField(QString label, QString value) : Label(std::move(label)), Value(std::move(value)) {}

    QString Label; // "Razão Social:"
    QString Value;
    // The exact amount that Value shows (TKVCurrency::Raw() as qint64), so that
    // the spreadsheet export writes a number; invalid for a text.
    QVariant Number;
    int Decimals = 2;
    // The date that Value shows, so that the spreadsheet export writes a date;
    // invalid for anything else.
    QDateTime DateValue;
    QString DateFormat;

    // An amount printed with its decimals, thousands separated; an empty value
    // gives an empty text, an unreadable one its own text, and neither a number.
    static TKVReportField Amount(const QString &label, const QVariant &value, int decimals = 2);
    // A date printed as format; a value that is no date gives its own text and no date.
    static TKVReportField
    Date(const QString &label, const QVariant &value, const QString &format = QStringLiteral("dd/MM/yyyy"));
};

// Label/value pairs, PerLine pairs to a line.
struct TKVReportFields {
    std::vector<TKVReportField> Fields;
    int PerLine = 2;
    double LabelShare = 0.35; // part of each pair's width taken by the label
    double FontSize = 8;
    bool Frame = false; // a box around every label and value
};

using TKVReportItem = std::variant<TKVReportText, TKVReportFields, TKVReportTable>;

enum class TKVReportNewPage {
    Never,
    Always,    // unless nothing has been printed on the current page yet
    AfterRows, // only when the parts before printed at least one data row
};

struct TKVReportPart {
    QString Caption; // printed bold above the part's items; may be empty
    TKVReportNewPage NewPage = TKVReportNewPage::Never;
    std::vector<TKVReportItem> Items;
};

// One line of the page header or footer. The texts may hold "[Page#]" (or
// "[Page]") and "[TotalPages#]", replaced once the page count is known.
struct TKVReportPageLine {
    QString Left;
    QString Center;
    QString Right;
    bool Bold = false;
    double FontSize = 8;
};

struct TKVReportPageBand {
    std::vector<TKVReportPageLine> Lines;
    bool Frame = false;
    bool IsEmpty() const { return Lines.empty(); }
};

struct TKVReportPageSetup {
    QPageSize::PageSizeId Size = QPageSize::A4;
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    QMarginsF MarginsMm{10, 10, 10, 10};
    QPageLayout ToPageLayout() const;
};

class TKVReportDocument {
public:
    QString Name; // document title of the exports
    TKVReportPageSetup Page;
    TKVReportPageBand Header;
    TKVReportPageBand Footer;
    QString Title; // printed once, under the header of the first page
    std::vector<TKVReportPart> Parts;
    std::vector<TKVReportItem> Summary; // printed after the last part

    TKVReportPart &AddPart(const QString &caption = QString(), TKVReportNewPage newPage = TKVReportNewPage::Never);
};

Q_DECLARE_METATYPE(TKVReportAmount)

namespace KVReportFormat {
// The exact amount of a cell value: an amount, integers and decimal text ("1234.56" as the
// database gives it, or "1.234,56") exactly; doubles rounded once to four
// decimals. False for anything else; empty and null count as 0.
bool ToCurrency(const QVariant &value, TKVCurrency &amount);
// An amount with decimals of its own (TKVReportAmount) in value.
bool IsAmount(const QVariant &value);
// The text a column shows for a value (none for a picture); an amount with
// decimals of its own shows them in any column.
QString FormatValue(const TKVReportColumn &column, const QVariant &value);
// What FormatValue shows in a Number column for a value that is no amount of its own
// (TKVReportAmount), read once: the text, and in amount the exact amount it shows
// (none for an empty value or a text that is no amount).
QString FormatNumber(const TKVReportColumn &column, const QVariant &value, std::optional<TKVCurrency> &amount);
// The date and time of a cell value: QDate, QDateTime or ISO text ("2024-02-29",
// "2024-02-29T10:00:00"). False for anything else, empty included.
bool ToDateTime(const QVariant &value, QDateTime &dateTime);
// "###,###,##0" with the program's thousands separator: 1234 -> "1.234".
QString FormatInteger(qint64 value);
} // namespace KVReportFormat
