/*
 * Shows the progress window and, in destruction, re-enables the program before hiding the window.
 */
#include "framework/ui/kv_progress_scope.h"

#include <QApplication>

void TKVProgressScope::show()
{
    if (m_modal)
        m_window->EnableModalMode();
    m_window->show();
    QApplication::processEvents();
}

TKVProgressScope::~TKVProgressScope()
{
    if (m_modal)
        m_window->DisableModalMode();
    m_window->hide();
}
