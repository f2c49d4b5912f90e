#include "framework/ui/kv_frm_form.h"

#include "framework/ui/kv_windows_widgets.h"

#include <QApplication>
#include <QChildEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

TKVfrmForm::TKVfrmForm(QWidget *parent) : QDialog(parent)
{
    resize(447, 202);
    // The form sees keys before its controls: they go through this filter first.
    watchKeysOf(this);
}

TKVfrmForm::~TKVfrmForm()
{
    // What is left of the descendant forms must not see the events of the controls
    // destroyed with the form.
    removeEventFilter(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->removeEventFilter(this);
}

void TKVfrmForm::watchKeysOf(QWidget *widget)
{
    // Installed again, the filter comes first once more, before those the window's
    // own code installed since.
    widget->installEventFilter(this);
    for (QWidget *w : widget->findChildren<QWidget *>())
        w->installEventFilter(this);
}

bool TKVfrmForm::SelecionarLinha(const QString &) { return false; }

void TKVfrmForm::reject() { done(KVModalResult::mrCancel); }

void TKVfrmForm::CenterForm() { KVWindows::PlaceCentred(this, nullptr); }

void TKVfrmForm::showEvent(QShowEvent *event)
{
    // Also the controls that were placed without telling their parent.
    watchKeysOf(this);
    // A docked form keeps its place inside its container.
    if (!m_centred && isWindow()) {
        KVWindows::FitToTitleAndContents(this);
        KVWindows::PlaceCentred(this, m_centreOnOrigin ? KVWindows::OriginWindow(this) : nullptr);
        m_centred = true;
        m_placing = true;
    }
    QDialog::showEvent(event);
}

bool TKVfrmForm::event(QEvent *event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::Show && !m_shown) {
        m_shown = true;
        FirstShow();
    }
    // Once framed and in front, the window manager's borders are known: a title bar
    // it put above the screen's top comes back onto the screen.
    if (event->type() == QEvent::WindowActivate && m_placing && isWindow()) {
        m_placing = false;
        KVWindows::KeepOnScreen(this);
    }
    return handled;
}

void TKVfrmForm::SelectNextControl(bool forward)
{
    QWidget *start = focusWidget();
    if (!start || !isAncestorOf(start))
        start = this;
    QWidget *w = start;
    for (;;) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == start)
            return;
        if (w != this && isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

bool TKVfrmForm::FormKeyDown(QKeyEvent *event)
{
    if (!(m_keyEnter && m_keyArrow))
        return false;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        SelectNextControl(true);
        break;
    case Qt::Key_Up:
        SelectNextControl(false);
        break;
    default:
        break;
    }
    return false;
}

bool TKVfrmForm::FormKeyPress(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && m_keyEsc) {
        // A view docked in a window is not a window of its own: closing it would leave
        // its panel empty. There Esc is left to the focused control.
        if (!isWindow())
            return false;
        close();
        return true;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_keyEnter)
        return true;
    return false;
}

void TKVfrmForm::keyPressEvent(QKeyEvent *event)
{
    // Esc closes only through KeyEsc; the dialog's own Esc handling is not used.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TKVfrmForm::eventFilter(QObject *watched, QEvent *event)
{
    // A control placed in the form, or in one of its controls, is watched from then on.
    if (event->type() == QEvent::ChildAdded) {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child->isWidgetType())
            watchKeysOf(static_cast<QWidget *>(child));
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || !w->isWidgetType())
        return false;
    // Only the innermost base form around the receiver handles the key.
    TKVfrmForm *owner = nullptr;
    for (QWidget *p = w; p; p = p->parentWidget()) {
        if (auto *f = qobject_cast<TKVfrmForm *>(p)) {
            owner = f;
            break;
        }
        // Another window (a message box over the form) keeps its keys.
        if (p->isWindow())
            break;
    }
    if (owner != this)
        return false;
    // A key the focused control ignored comes back here for its parents: handle it once.
    QWidget *focus = focusWidget();
    if (w != (focus ? focus : this))
        return false;
    // A popup (a combo box list, a menu) keeps its own keys.
    if (QApplication::activePopupWidget())
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const bool consumedDown = FormKeyDown(key);
    if (consumedDown)
        return true;
    return FormKeyPress(key);
}
