#include "framework/ui/kv_ui.h"

#include "framework/ui/kv_res.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace TKVColors {
QColor WarningAlert()
{
    return QToolTip::palette().color(QPalette::ToolTipBase);
}

namespace {
double luminance(const QColor &c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
} // namespace

double ContrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor TextOn(const QColor &background)
{
    return ContrastRatio(background, Qt::black) >= ContrastRatio(background, Qt::white) ? QColor(Qt::black)
                                                                                         : QColor(Qt::white);
}
} // namespace TKVColors

namespace TKVUI {

void FocusNextRow(QTableView *grid)
{
    if (!grid || !grid->model())
        return;
    const QModelIndex current = grid->currentIndex();
    if (!current.isValid())
        return;
    QAbstractItemModel *m = grid->model();
    // An open cell editor is a child of the viewport holding the focus.
    QWidget *focus = QApplication::focusWidget();
    const bool editing = focus && focus != grid->viewport() && grid->viewport()->isAncestorOf(focus);
    QModelIndex next;
    if (current.row() < m->rowCount() - 1) {
        next = m->index(current.row() + 1, current.column());
    } else {
        for (int c = current.column() + 1; c < m->columnCount(); ++c)
            if (!grid->isColumnHidden(c)) {
                next = m->index(0, c);
                break;
            }
    }
    if (!next.isValid())
        return;
    grid->setCurrentIndex(next);
    if (editing)
        grid->edit(next);
}

int GetWidthString(const QString &value)
{
    return QFontMetrics(QApplication::font()).horizontalAdvance(value);
}

int GetWidthString(int value)
{
    return GetWidthString(QString(std::max(0, value), QLatin1Char('0'))) + 15;
}

QString AlertHtml(const QString &msg)
{
    QString html = msg;
    html.replace(QStringLiteral("\r\n"), QStringLiteral("<br />"));
    html.replace(QLatin1Char('\n'), QStringLiteral("<br />"));
    html.replace(QLatin1Char('\r'), QStringLiteral("<br />"));
    return html;
}

void SetPanelColor(QWidget *panel, const QColor &background)
{
    if (!panel)
        return;
    const QColor text = TKVColors::TextOn(background);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, background);
    pal.setColor(QPalette::WindowText, text);
    pal.setColor(QPalette::Text, text);
    panel->setPalette(pal);
    // Under the skin's style sheet the children take the application's palette,
    // not the panel's: their text colour is set by a style sheet of the panel.
    panel->setStyleSheet(QStringLiteral("QLabel, QCheckBox, QRadioButton { color: %1; }").arg(text.name()));
}

QWidget *ShowMessageAlert(const QString &msg, QWidget *parent, int height)
{
    if (!parent)
        return nullptr;
    auto *strip = new QWidget(parent);
    strip->setObjectName(QStringLiteral("kvMessageAlert"));
    strip->setFixedHeight(height == 0 ? 40 : height);
    SetPanelColor(strip, TKVColors::WarningAlert());
    auto *l = new QHBoxLayout(strip);
    l->setContentsMargins(5, 2, 5, 2);
    auto *img = new QLabel(strip);
    KVRes::PrepareImage(img);
    KVRes::GetImage32(img, QStringLiteral("KV_WARNING32"));
    l->addWidget(img);
    auto *text = new QLabel(AlertHtml(msg), strip);
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    l->addWidget(text, 1);
    // At the top of the parent's own layout when it has one.
    if (auto *box = qobject_cast<QBoxLayout *>(parent->layout()))
        box->insertWidget(0, strip);
    else {
        strip->setGeometry(0, 0, parent->width(), strip->height());
        strip->show();
    }
    return strip;
}

} // namespace TKVUI
