/*
 * Draws a turning ring while a send runs. A timer moves the angle and asks for a repaint, and it
 * runs only between showEvent and hideEvent. The ring moves only while events are being processed.
 */
#include "transmission/ui/progress/frm_circular_progress.h"

#include <QApplication>
#include <QPainter>
#include <QTimer>

TFrmCircularProgress::TFrmCircularProgress(QWidget *parent) : TKVfrmForm(parent)
{
    setWindowTitle(QStringLiteral("Enviando XML..."));
    setFixedSize(220, 160);
    SetCentreOnMainWindow(true);
    SetKeyEsc(false);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    m_timer = new QTimer(this);
    m_timer->setInterval(40);
    connect(m_timer, &QTimer::timeout, this, [this] {
        // 12 degrees every 40 ms make a full turn in 30 steps, about 1.2 seconds; 348 wraps to 0.
        m_angulo = (m_angulo + 12) % 360;
        update();
    });
}

void TFrmCircularProgress::Mostrar()
{
    show();
    // show() only queues the paint, so the pending events are run before the caller goes on.
    QApplication::processEvents();
}

void TFrmCircularProgress::showEvent(QShowEvent *event)
{
    TKVfrmForm::showEvent(event);
    m_timer->start();
}

void TFrmCircularProgress::hideEvent(QHideEvent *event)
{
    m_timer->stop();
    TKVfrmForm::hideEvent(event);
}

void TFrmCircularProgress::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // At 220 by 160 the ring is 110 pixels wide, with its corner at (55, 25).
    const int lado = qMin(width(), height()) - 50;
    const QRectF anel((width() - lado) / 2.0, (height() - lado) / 2.0, lado, lado);
    painter.setPen(QPen(QColor(225, 230, 238), 9, Qt::SolidLine, Qt::RoundCap));
    painter.drawEllipse(anel);
    // A head that fades into its tail, turning clockwise.
    for (int i = 0; i < 12; ++i) {
        QColor cor(36, 104, 180);
        // Falls from 255 at the head to 35 at the last of the 12 pieces.
        cor.setAlpha(255 - i * 20);
        painter.setPen(QPen(cor, 9, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock. The 90
        // puts angle 0 at the top and the minus turns the ring clockwise: at 12 the head starts at
        // 78 degrees, passed as 1248.
        painter.drawArc(anel, (90 - m_angulo + i * 10) * 16, 10 * 16);
    }
}
