/*
 * Gives a window its name, caption and opening size, and builds the "..." button, which belongs to
 * the parent passed in.
 */
#include "framework/ui/kv_widgets.h"

#include <QToolButton>
#include <QWidget>

namespace KVWidgets {

void Identify(QWidget *window, const QString &objectName, const QString &title, const QSize &size)
{
    window->setObjectName(objectName);
    window->setWindowTitle(title);
    window->resize(size);
}

QToolButton *LookupButton(QWidget *parent, const QString &objectName)
{
    auto *button = Named(new QToolButton(parent), objectName);
    button->setText(QStringLiteral("..."));
    return button;
}

} // namespace KVWidgets
