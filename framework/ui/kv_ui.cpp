#include "framework/ui/kv_ui.h"

#include "framework/ui/kv_res.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTextDocument>
#include <QToolTip>
#include <QVBoxLayout>
#include <QChildEvent>
#include <algorithm>
#include <functional>
#include <cmath>

namespace TKVColors {
QColor WarningAlert() { return QToolTip::palette().color(QPalette::ToolTipBase); }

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
QColor Readable(const QColor &text, const QColor &background)
{
    if (ContrastRatio(text, background) >= MinimumContrast)
        return text;
    // A grey (the skin's text) becomes black or white outright.
    if (text.hslSaturationF() < 0.2f)
        return TextOn(background);
    // Towards black on a light background, towards white on a dark one.
    const bool darker = TextOn(background) == QColor(Qt::black);
    QColor c = text;
    for (int step = 0; step < 20; ++step) {
        const float l = darker ? std::max(0.0f, c.lightnessF() - 0.05f) : std::min(1.0f, c.lightnessF() + 0.05f);
        c = QColor::fromHslF(c.hslHueF(), c.hslSaturationF(), l);
        if (ContrastRatio(c, background) >= MinimumContrast)
            return c;
    }
    return TextOn(background);
}
} // namespace TKVColors

namespace {
// Gives the labels added to a coloured panel the panel's link colour.
class PanelLinkPainter : public QObject {
public:
    PanelLinkPainter(QWidget *panel, std::function<void(QLabel *)> paint) : QObject(panel), m_paint(std::move(paint)) {}
    void Watch(QLabel *label)
    {
        label->installEventFilter(this);
        m_paint(label);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ChildPolished:
            if (watched == parent())
                if (auto *label = qobject_cast<QLabel *>(static_cast<QChildEvent *>(event)->child()))
                    Watch(label);
            break;
        // A change of skin polishes the labels again and gives them the
        // application's link colour back; a new rich text is read when the
        // label is drawn.
        case QEvent::Polish:
        case QEvent::StyleChange:
        case QEvent::Paint:
            if (auto *label = qobject_cast<QLabel *>(watched))
                m_paint(label);
            break;
        default:
            break;
        }
        return false;
    }

private:
    std::function<void(QLabel *)> m_paint;
};
} // namespace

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

int GetWidthString(const QString &value) { return QFontMetrics(QApplication::font()).horizontalAdvance(value); }

int GetWidthString(int value) { return GetWidthString(QString(std::max(0, value), QLatin1Char('0'))) + 15; }

void KeepCellReadable(QStyleOptionViewItem *option)
{
    if (!option || option->backgroundBrush.style() == Qt::NoBrush)
        return;
    const QColor back = option->backgroundBrush.color();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        option->palette.setColor(
            group, QPalette::Text, TKVColors::Readable(option->palette.color(group, QPalette::Text), back));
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
    pal.setColor(QPalette::Link, TKVColors::Readable(QColor(0, 70, 160), background));
    panel->setPalette(pal);
    // Under the skin's style sheet the children take the application's palette,
    // not the panel's: their text colour is set by a style sheet of the panel.
    panel->setStyleSheet(QStringLiteral("QLabel, QCheckBox, QRadioButton { color: %1; }").arg(text.name()));
    // Links have no style-sheet property: each label of the panel, now or added
    // later, gets the panel's link colour in its own palette.
    const QColor link = pal.color(QPalette::Link);
    const QString linkStyle = QStringLiteral("a { color: %1; }").arg(link.name());
    const auto paint = [link, linkStyle](QLabel *label) {
        if (label->palette().color(QPalette::Link) != link) {
            QPalette p = label->palette();
            p.setColor(QPalette::Link, link);
            p.setColor(QPalette::LinkVisited, link);
            label->setPalette(p);
        }
        // A label's rich text is drawn with the colour its links were given when
        // the text was read, the application's: the label's own document reads
        // them in the panel's colour, and the text is read again once with it.
        QTextDocument *document = label->findChild<QTextDocument *>();
        if (!document || document->defaultStyleSheet() == linkStyle)
            return;
        document->setDefaultStyleSheet(linkStyle);
        // Through a format that keeps the document (neither is plain text).
        const Qt::TextFormat format = label->textFormat();
        label->setTextFormat(format == Qt::RichText ? Qt::MarkdownText : Qt::RichText);
        label->setTextFormat(format);
    };
    delete panel->findChild<PanelLinkPainter *>(QString(), Qt::FindDirectChildrenOnly);
    auto *painter = new PanelLinkPainter(panel, paint);
    panel->installEventFilter(painter);
    if (auto *self = qobject_cast<QLabel *>(panel))
        paint(self);
    for (QLabel *label : panel->findChildren<QLabel *>())
        painter->Watch(label);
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
