#pragma once
// A window's widgets built one line each: a widget with the object name the window's
// tests and its own code find it by, the window's name, caption and opening size, and
// the small "..." button that looks a value or a file up beside its field.
#include <QSize>
#include <QString>

class QToolButton;
class QWidget;

namespace KVWidgets {

// widget, named objectName:
//   m_btnNova = KVWidgets::Named(new QPushButton(u"Nova"_s, this), u"btnNova"_s);
template <class TWidget>
TWidget *Named(TWidget *widget, const QString &objectName)
{
    widget->setObjectName(objectName);
    return widget;
}

// The window's object name, its caption and the size it opens with.
void Identify(QWidget *window, const QString &objectName, const QString &title, const QSize &size);

// A "..." button, named objectName, for the field beside it.
QToolButton *LookupButton(QWidget *parent, const QString &objectName);

} // namespace KVWidgets
