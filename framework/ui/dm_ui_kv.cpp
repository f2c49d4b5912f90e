/*
 * Applies a named skin to the whole application and adjusts widgets through an event filter
 * installed on qApp. SetSkinName looks the name up in a fixed table, builds a palette and style
 * sheet from the row, corrects text colours with too little contrast and stores the name, from
 * which the colour getters find the row again. The filter swaps the default delegate of item
 * views, fits dialogs to the screen and their contents, and draws "short|long" hints. Create has
 * to run first, since the constructor installs the filter and the first skin.
 */
#include "framework/ui/dm_ui_kv.h"

#include "framework/ui/kv_translations.h"
#include "framework/ui/kv_ui.h"
#include "framework/ui/kv_windows_widgets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QHelpEvent>
#include <QLocale>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QWidget>

namespace {
TdmUIKV *g_instance = nullptr;

// The views' own default delegate, but a cell drawn on a background of its own
// keeps a text colour that reads on it under every skin.
class ReadableCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The base call comes first because it fills the option with the cell's own brushes and
    // colours, which KeepCellReadable then has to judge.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        TKVUI::KeepCellReadable(option);
    }
};

// The dark flag, not the text colour, decides whether window, button, link and placeholder colours
// take their light variants in paletteOf.
struct Skin {
    const char *name;
    QColor window, button, base, alternate, highlight, text, header;
    bool dark;
};

// Our own colour sets under the skin names the program stores.
const std::vector<Skin> &skins()
{
    // Built on first use and never changed afterwards, so the pointers findSkin hands out stay
    // valid until the program ends. SkinNames reports the rows in this order.
    static const std::vector<Skin> list = {
        // clang-format off
        {"Office2010Blue", QColor(207, 221, 238), QColor(225, 234, 246), Qt::white, QColor(238, 244, 251),
         QColor(255, 226, 141), Qt::black, QColor(191, 211, 235), false},
        {"Office2010Silver", QColor(233, 236, 240), QColor(244, 246, 248), Qt::white, QColor(244, 246, 248),
         QColor(255, 226, 141), Qt::black, QColor(220, 224, 230), false},
        // Dark skins are dark inside too: white texts (and the tree's arrows) on dark grids.
        {"Office2010Black", QColor(83, 83, 83), QColor(100, 100, 100), QColor(58, 58, 58), QColor(70, 70, 70),
         QColor(255, 214, 110), Qt::white, QColor(150, 150, 150), true},
        {"Office2007Blue", QColor(191, 219, 255), QColor(214, 232, 255), Qt::white, QColor(234, 243, 255),
         QColor(255, 213, 120), Qt::black, QColor(176, 207, 247), false},
        {"Office2007Silver", QColor(222, 225, 230), QColor(238, 240, 243), Qt::white, QColor(242, 243, 245),
         QColor(255, 213, 120), Qt::black, QColor(208, 212, 219), false},
        {"Office2007Black", QColor(83, 83, 83), QColor(100, 100, 100), QColor(58, 58, 58), QColor(70, 70, 70),
         QColor(255, 213, 120), Qt::white, QColor(160, 160, 160), true},
        {"Office2007Pink", QColor(247, 215, 232), QColor(252, 232, 243), Qt::white, QColor(253, 240, 247),
         QColor(255, 213, 120), Qt::black, QColor(240, 196, 221), false},
        {"Office2007Green", QColor(206, 230, 202), QColor(226, 241, 223), Qt::white, QColor(238, 247, 236),
         QColor(255, 213, 120), Qt::black, QColor(190, 220, 184), false},
        {"Coffee", QColor(221, 208, 188), QColor(236, 227, 212), Qt::white, QColor(245, 239, 230),
         QColor(214, 180, 120), Qt::black, QColor(205, 188, 163), false},
        {"Seven", QColor(233, 239, 247), QColor(243, 246, 251), Qt::white, QColor(245, 248, 252), QColor(204, 232, 255),
         Qt::black, QColor(222, 231, 243), false},
        // clang-format on
    };
    return list;
}

const Skin *findSkin(const QString &name)
{
    for (const Skin &s : skins())
        if (name.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

QPalette paletteOf(const Skin &s)
{
    QPalette p;
    p.setColor(QPalette::Window, s.window);
    p.setColor(QPalette::Button, s.button);
    p.setColor(QPalette::Base, s.base);
    p.setColor(QPalette::AlternateBase, s.alternate);
    p.setColor(QPalette::Highlight, s.highlight);
    // Black on dark skins too, because the highlight colours in the table are light on every row.
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::Text, s.text);
    p.setColor(QPalette::ButtonText, s.dark ? Qt::white : Qt::black);
    p.setColor(QPalette::WindowText, s.dark ? Qt::white : Qt::black);
    p.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    p.setColor(QPalette::ToolTipText, Qt::black);
    // The disabled greys have to follow the calls above: setColor without a group writes all
    // groups and would overwrite them.
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(128, 128, 128));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(140, 140, 140));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(140, 140, 140));
    p.setColor(QPalette::PlaceholderText, s.dark ? QColor(170, 170, 170) : QColor(110, 110, 110));
    p.setColor(QPalette::Link, s.dark ? QColor(175, 210, 255) : QColor(0, 70, 160));
    p.setColor(QPalette::LinkVisited, p.color(QPalette::Link));
    return p;
}

// A text role that would not read on its background becomes black or white.
void keepReadable(QPalette &p)
{
    // Link is listed twice because links appear on windows and inside text areas. The second check
    // starts from the colour the first one left.
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
        {QPalette::WindowText, QPalette::Window},
        {QPalette::Text, QPalette::Base},
        {QPalette::ButtonText, QPalette::Button},
        {QPalette::HighlightedText, QPalette::Highlight},
        {QPalette::ToolTipText, QPalette::ToolTipBase},
        {QPalette::Link, QPalette::Window},
        {QPalette::Link, QPalette::Base},
    };
    // The Disabled group is left out, so greyed texts stay grey even when their contrast is below
    // the minimum.
    for (const auto &[fore, back] : pairs)
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            if (TKVColors::ContrastRatio(p.color(group, fore), p.color(group, back)) < TKVColors::MinimumContrast)
                p.setColor(group, fore, TKVColors::Readable(p.color(group, fore), p.color(group, back)));
}

// Derived from the header colour and not from the skin's text colour: Office2010Black has white
// text on its dark grids, but a lighter grey header of 150, 150, 150.
QColor headerText(const Skin &s) { return TKVColors::TextOn(s.header); }

QString styleSheetOf(const Skin &s)
{
    // %1 is the header colour, %2 its darker border, %3 the button colour and %4 the header text.
    // darker(125) divides the brightness by 1.25, so a header grey of 150 gets a border grey of
    // 120.
    return QStringLiteral("QHeaderView::section { background-color: %1; color: %4; border: 0px;"
                          " border-right: 1px solid %2; border-bottom: 1px solid %2; padding: 2px 4px; }"
                          "QToolBar { background-color: %3; border: 0px; }"
                          "QStatusBar { background-color: %3; }")
        .arg(s.header.name(), s.header.darker(125).name(), s.button.name(), headerText(s).name());
}
} // namespace

TdmUIKV *TdmUIKV::Instance() { return g_instance; }

TdmUIKV *TdmUIKV::Create()
{
    // g_instance is assigned only after the constructor returns, so code reached from the
    // constructor still gets nullptr from Instance().
    if (!g_instance)
        g_instance = new TdmUIKV();
    return g_instance;
}

void TdmUIKV::Destroy()
{
    // QObject's destructor also takes the event filter off qApp. Clearing the pointer lets a later
    // Create build a new instance.
    delete g_instance;
    g_instance = nullptr;
}

TdmUIKV::TdmUIKV()
{
    Img16x16.SetSize(16, 16);
    Img32x32.SetSize(32, 32);
    Img48x48.SetSize(48, 48);
    // The style name has to be read before SetSkinName below switches to Fusion, or the way back
    // to the native look would be lost.
    if (qApp && qApp->style())
        m_nativeStyle = qApp->style()->name();
    // Standard buttons and dialogs in Brazilian Portuguese (already in place when
    // the program installed them before its first question).
    m_translationsLoaded = KVTranslations::Install();
    if (qApp) {
        qApp->installEventFilter(this);
        SetSkinName(QStringLiteral("Office2010Blue"));
    }
}

TdmUIKV::~TdmUIKV() = default;

QStringList TdmUIKV::SkinNames()
{
    QStringList out;
    for (const Skin &s : skins())
        out << QLatin1String(s.name);
    return out;
}

bool TdmUIKV::IsKnownSkin(const QString &skinName) { return findSkin(skinName) != nullptr; }

void TdmUIKV::SetSkinName(const QString &skinName)
{
    if (!qApp)
        return;
    const Skin *skin = findSkin(skinName);
    if (!skin) {
        // With the name empty, the colour getters find no row and fall back to the application
        // palette.
        m_skinName.clear();
        if (!m_nativeStyle.isEmpty())
            QApplication::setStyle(QStyleFactory::create(m_nativeStyle));
        // Read after the style switch, so that the palette belongs to the style now in use.
        QPalette native = QApplication::style()->standardPalette();
        keepReadable(native);
        QApplication::setPalette(native);
        qApp->setStyleSheet(QString());
        return;
    }
    // Stores the table's spelling: "office2010blue" is kept as "Office2010Blue".
    m_skinName = QLatin1String(skin->name);
    // Fusion draws its controls from the palette, while native styles may ignore parts of it and
    // leave the skin half applied.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette palette = paletteOf(*skin);
    keepReadable(palette);
    QApplication::setPalette(palette);
    qApp->setStyleSheet(styleSheetOf(*skin));
}

QColor TdmUIKV::GridBackground() const
{
    const Skin *skin = findSkin(m_skinName);
    return skin ? skin->base : QApplication::palette().color(QPalette::Base);
}

QColor TdmUIKV::HeaderColor() const
{
    const Skin *skin = findSkin(m_skinName);
    return skin ? skin->header : QApplication::palette().color(QPalette::Button);
}

QColor TdmUIKV::HeaderTextColor() const
{
    // Falls back to ButtonText because HeaderColor falls back to Button; the two getters have to
    // stay a matching pair.
    const Skin *skin = findSkin(m_skinName);
    return skin ? headerText(*skin) : QApplication::palette().color(QPalette::ButtonText);
}

// With shown text "Save (F2)" and hint "Save|Writes the record<br>and closes", the caption is
// "Save" and the text is "Writes the record", a line break, "and closes".
TdmUIKV::Hint TdmUIKV::FormatHint(const QString &shownText, const QString &controlHint)
{
    QString shown = shownText;
    const int paren = shown.indexOf(QLatin1Char('('));
    if (paren >= 0)
        shown = shown.left(paren).trimmed();
    // A plain hint that only repeats the shown text gets no caption, so the same words do not
    // appear twice.
    if (shown == controlHint && !controlHint.contains(QLatin1Char('|')))
        return {QString(), shown};
    const int bar = controlHint.indexOf(QLatin1Char('|'));
    // Only the first '|' separates; later ones stay in the text.
    QString text = bar >= 0 ? controlHint.mid(bar + 1) : controlHint;
    text.replace(QStringLiteral("<br>"), QStringLiteral("\n"), Qt::CaseInsensitive);
    return {shown, text};
}

bool TdmUIKV::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Polish) {
        auto *view = qobject_cast<QAbstractItemView *>(watched);
        // Comparing meta-objects finds the exact default class. A delegate class that declares
        // Q_OBJECT has its own and is kept; one without it looks like the default and is replaced.
        // The view is made the parent because setItemDelegate does not take ownership.
        if (view && view->itemDelegate() &&
            view->itemDelegate()->metaObject() == &QStyledItemDelegate::staticMetaObject)
            view->setItemDelegate(new ReadableCellDelegate(view));
        return false;
    }
    // Every dialog of the program is kept on the screen once the window manager has framed
    // it (the base forms see to their own).
    if (event->type() == QEvent::WindowActivate) {
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (dialog && dialog->isWindow() && !dialog->inherits("TKVfrmForm") &&
            !dialog->property("kvMantidoNaTela").toBool()) {
            // Activation comes back each time the user returns to the dialog. The mark limits the
            // correction to the first time, so a dialog the user has moved stays where it was put.
            dialog->setProperty("kvMantidoNaTela", true);
            KVWindows::KeepOnScreen(dialog);
        }
        return false;
    }
    // Every dialog of the program shows its whole title and contents.
    if (event->type() == QEvent::Show) {
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (dialog && dialog->isWindow() && !dialog->inherits("QFileDialog")) {
            // The filter runs before the box handles its own Show event, so the fitting waits for
            // the next turn of the event loop. Passing the dialog as context cancels the call if
            // it is destroyed first.
            if (dialog->inherits("QMessageBox")) // it sizes itself when shown: grow it afterwards
                QTimer::singleShot(0, dialog, [dialog] { KVWindows::FitToTitleAndContents(dialog); });
            else
                KVWindows::FitToTitleAndContents(dialog);
        }
        return false;
    }
    if (event->type() != QEvent::ToolTip)
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    // Hints without a '|' go on to Qt's normal tooltip handling.
    if (!w || !w->toolTip().contains(QLatin1Char('|')))
        return false;
    // "short|long" hints: the short part in bold above the long one.
    const QString hint = w->toolTip();
    const Hint h = FormatHint(hint.left(hint.indexOf(QLatin1Char('|'))), hint);
    // Escaping comes before the line breaks are turned into tags, or the tags themselves would be
    // shown as text.
    QString html = h.text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    if (!h.caption.isEmpty())
        html = QStringLiteral("<b>") + h.caption.toHtmlEscaped() + QStringLiteral("</b><br>") + html;
    QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), html, w);
    // Consumes the event, so the widget does not replace this tooltip with the raw hint.
    return true;
}
