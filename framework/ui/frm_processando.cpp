/*
 * Builds a fixed-size window with a label above a busy bar and centres it on its screen. The timer
 * tick raises whichever window the static FrmProcessando names, which need not be this one; the
 * constructor leaves that pointer alone.
 */
#include "framework/ui/frm_processando.h"

#include <QLabel>
#include <QScreen>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

TFrmProcessando *TFrmProcessando::FrmProcessando = nullptr;

TFrmProcessando::TFrmProcessando(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Processando"));
    setFixedSize(537, 100);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(9, 12, 9, 12);
    m_lblAction = new QLabel(this);
    m_lblAction->setObjectName(QStringLiteral("lblAction"));
    m_lblAction->setAlignment(Qt::AlignCenter);
    m_lblAction->setFixedWidth(519);
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    // Equal minimum and maximum make the bar a moving busy indicator without a percentage.
    m_progressBar->setRange(0, 0);
    m_progressBar->setValue(0);
    l->addWidget(m_lblAction);
    l->addWidget(m_progressBar);
    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("timer1"));
    m_timer1->setInterval(200);
    connect(m_timer1, &QTimer::timeout, this, &TFrmProcessando::Timer1Timer);
    // Relies on the fixed size set above: rect().center() is 268, 49 for 537 by 100.
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
}

TFrmProcessando::~TFrmProcessando()
{
    // Destroying another instance must not clear the shared pointer.
    if (FrmProcessando == this)
        FrmProcessando = nullptr;
}

void TFrmProcessando::Timer1Timer()
{
    if (FrmProcessando)
        FrmProcessando->raise();
}
