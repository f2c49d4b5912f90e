#include "shell/ui/main/zq_frm_main.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

TZQFrmMain::TZQFrmMain(QWidget *parent) : TKVFrmMain(parent)
{
    setWindowState(windowState() | Qt::WindowMaximized);
    // The size it is shown with from the start: the first show then lays the window out
    // once, at this size, instead of first at the size its contents ask for.
    if (QScreen *s = QGuiApplication::primaryScreen())
        setGeometry(s->availableGeometry());
}

void TZQFrmMain::showEvent(QShowEvent *event)
{
    TKVFrmMain::showEvent(event);
    QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (s && !event->spontaneous())
        setGeometry(s->availableGeometry());
}
