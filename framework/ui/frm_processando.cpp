#include "framework/ui/frm_processando.h"

#include <QLabel>
#include <QScreen>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

TFrmProcessando *TFrmProcessando::FrmProcessando = nullptr;

TFrmProcessando::TFrmProcessando(QWidget *parent) : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Processando"));
    setFixedSize(537, 100);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(9, 12, 9, 12);
    lblAction = new QLabel(this);
    lblAction->setAlignment(Qt::AlignCenter);
    lblAction->setFixedWidth(519);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setRange(0, 0);
    ProgressBar->setValue(0);
    l->addWidget(lblAction);
    l->addWidget(ProgressBar);
    Timer1 = new QTimer(this);
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, &TFrmProcessando::Timer1Timer);
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
}

TFrmProcessando::~TFrmProcessando()
{
    if (FrmProcessando == this)
        FrmProcessando = nullptr;
}

void TFrmProcessando::Timer1Timer()
{
    if (FrmProcessando)
        FrmProcessando->raise();
}
