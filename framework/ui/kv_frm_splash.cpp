#include "framework/ui/kv_frm_splash.h"

#include <QLabel>
#include <QVBoxLayout>

TKVfrmSplash::TKVfrmSplash(QWidget *parent) : TKVfrmForm(parent)
{
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    imgSplash = new QLabel(this);
    imgSplash->setScaledContents(true);
    l->addWidget(imgSplash);
}

void TKVfrmSplash::SetPicture(const QPixmap &picture)
{
    imgSplash->setPixmap(picture);
    setFixedSize(picture.size());
    CenterForm();
}
