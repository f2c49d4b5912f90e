#pragma once
// Colours of the user interface and a few grid and panel helpers.
#include <QColor>
#include <QString>

class QStyleOptionViewItem;
class QTableView;
class QWidget;

namespace TKVColors {
inline QColor FieldAcceptValueGrid() { return QColor(192, 220, 192); }
inline QColor InformationAlert() { return QColor(213, 234, 255); }
// The system's information-background colour.
QColor WarningAlert();
inline QColor ErrorAlert() { return QColor(255, 176, 176); }
inline QColor ReportAlternateColor() { return QColor(192, 192, 192); }
inline QColor Total() { return QColor(192, 192, 192); }
// Contrast ratio of two colours (1 to 21) by their relative luminance; texts
// read well from 4.5 on.
double ContrastRatio(const QColor &a, const QColor &b);
// Black or white, whichever reads better on background.
QColor TextOn(const QColor &background);
// The lowest contrast at which a text counts as readable.
constexpr double MinimumContrast = 4.5;
// text itself when it reads on background (contrast of at least
// MinimumContrast); else the same hue made darker or lighter until it does, so
// that a red amount stays red; black or white when no shade of it reads.
QColor Readable(const QColor &text, const QColor &background);
} // namespace TKVColors

namespace TKVUI {
// Next row in the same column; after the last row, the first row of the next
// visible column. Opens the editor when the view is editing.
void FocusNextRow(QTableView *grid);
// Width in pixels of a label showing value in the default font.
int GetWidthString(const QString &value);
// Width of a text of value zeros, plus 15.
int GetWidthString(int value);
// A warning strip at the top of parent (height 40 when 0) with the
// KV_WARNING32 picture and msg as HTML; line breaks become <br />.
QWidget *ShowMessageAlert(const QString &msg, QWidget *parent, int height = 0);
// A panel of its own fixed colour: filled with background, its texts (and
// those of the labels and boxes inside it) black or white, whichever reads
// better, whatever the skin around it.
void SetPanelColor(QWidget *panel, const QColor &background);
// A cell drawn on a background of its own (the model's BackgroundRole) gets a
// text colour that reads on it, whatever the skin's text colour is.
void KeepCellReadable(QStyleOptionViewItem *option);
// The HTML text ShowMessageAlert shows for msg.
QString AlertHtml(const QString &msg);
} // namespace TKVUI
