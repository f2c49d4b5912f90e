#include "shell/ui/main/zq_frm_main.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

TZQFrmMain::TZQFrmMain(QWidget *parent) : TKVFrmMain(parent)
{
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TZQFrmMain::showEvent(QShowEvent *event)
{
    TKVFrmMain::showEvent(event);
    QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (s && !event->spontaneous())
        setGeometry(s->availableGeometry());
}
