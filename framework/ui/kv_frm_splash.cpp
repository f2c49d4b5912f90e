#include "framework/ui/kv_frm_splash.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

TKVfrmSplash::TKVfrmSplash(QWidget *parent) : TKVfrmForm(parent)
{
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    m_imgSplash = new QLabel(this);
    m_imgSplash->setObjectName(QStringLiteral("imgSplash"));
    m_imgSplash->setScaledContents(true);
    l->addWidget(m_imgSplash);
}

void TKVfrmSplash::SetPicture(const QPixmap &picture)
{
    m_imgSplash->setPixmap(picture);
    setFixedSize(picture.size());
    CenterForm();
}

void TKVfrmSplash::MostrarDesenhado(int esperaMaximaMs)
{
    show();
    QWindow *janela = windowHandle();
    // The deadline of the wait below, and what wakes it should no event of the window
    // system come before then.
    QTimer prazo;
    prazo.setSingleShot(true);
    prazo.start(esperaMaximaMs);
    while (janela && !janela->isExposed() && prazo.isActive())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    if (janela && janela->isExposed()) {
        repaint();
        // Sends the drawn picture to the window system now, not after the main window is built.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}
