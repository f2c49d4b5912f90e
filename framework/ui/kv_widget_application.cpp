/*
 * Catches what event handlers throw before it reaches Qt's event loop, and shows it through the
 * current user interface.
 */
#include "framework/ui/kv_widget_application.h"

#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"

#include <cstdio>

namespace {

void widgetApplicationShow(const QString &text)
{
    // An error while the error window itself is shown goes to the standard error only.
    static bool showing = false;
    if (showing) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        return;
    }
    // The error window runs its own event loop, so notify can come back here before it closes.
    showing = true;
    try {
        KVUserInterface::Current().ShowGlobalError(text);
    } catch (...) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    }
    showing = false;
}

} // namespace

TKVWidgetApplication::TKVWidgetApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool TKVWidgetApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        widgetApplicationShow(KVException::Texto(e));
    } catch (...) {
        widgetApplicationShow(QStringLiteral("Ocorreu um erro inesperado; a operação foi interrompida."));
    }
    // The failed event is reported as not handled.
    return false;
}
