#include "framework/ui/kv_frm_splash.h"

#include <QLabel>
#include <QVBoxLayout>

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
