/*
 * Draws the start-up picture in code: a 420 by 240 pixmap with a vertical blue gradient and three
 * centred lines of text, handed to the framework's splash on construction. Picture is static and
 * needs only the application object, for the name and version.
 */
#include "shell/ui/main/frm_splash.h"

#include "framework/data/kv_windows_application.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

TfrmSplash::TfrmSplash(QWidget *parent) : TKVfrmSplash(parent)
{
    setObjectName(QStringLiteral("frmSplash"));
    SetPicture(Picture());
}

QPixmap TfrmSplash::Picture()
{
    TKVApplication *app = TKVApplication::GetInstance();
    QPixmap pix(420, 240);
    QPainter p(&pix);
    QLinearGradient g(0, 0, 0, pix.height());
    g.setColorAt(0, QColor(31, 78, 140));
    g.setColorAt(1, QColor(14, 40, 80));
    p.fillRect(pix.rect(), g);
    p.setPen(Qt::white);
    // A copy of the painter's font, so a change to f shows only after the next setFont.
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(34);
    p.setFont(f);
    p.drawText(QRect(0, 60, pix.width(), 60), Qt::AlignCenter, app->ProductName());
    f.setBold(false);
    f.setPixelSize(14);
    p.setFont(f);
    p.drawText(QRect(0, 130, pix.width(), 24), Qt::AlignCenter, QStringLiteral("Versão ") + app->ProductVersion());
    p.drawText(QRect(0, 190, pix.width(), 24), Qt::AlignCenter, QStringLiteral("Carregando..."));
    return pix;
}
