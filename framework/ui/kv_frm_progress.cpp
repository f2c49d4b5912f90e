#include "framework/ui/kv_frm_progress.h"

#include "framework/system/kv_system_strings.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {
QWidget *panel(QWidget *parent, int height, const char *name)
{
    auto *p = new QWidget(parent);
    p->setObjectName(QLatin1String(name));
    p->setFixedHeight(height);
    return p;
}

QLabel *hiddenLabel(QWidget *parent, int x, int y)
{
    auto *l = new QLabel(parent);
    l->move(x, y);
    l->hide();
    return l;
}
} // namespace

TKVFrmProgress::TKVFrmProgress(QWidget *parent) : TKVFrmProgressBase(parent)
{
    // No system-menu buttons: the window closes when its caller frees it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    const int width = 356;
    setFixedWidth(width);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    PHeader = panel(this, 15, "PHeader");
    PAnimate = panel(this, 78, "PAnimate");
    cxProgressBar = new QProgressBar(PAnimate);
    cxProgressBar->setGeometry(12, 24, width - 24, 24);
    cxProgressBar->setFormat(QStringLiteral("Aguarde"));
    cxProgressBar->setTextVisible(true);
    cxProgressBar->setAlignment(Qt::AlignCenter);

    PProgress = panel(this, 53, "PProgress");
    lblFixedText = hiddenLabel(PProgress, 12, 6);
    lblVarText = hiddenLabel(PProgress, 12, 6);
    ProgressBar = new QProgressBar(PProgress);
    ProgressBar->setGeometry(12, 26, width - 24, 18);
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);

    PGlobal = panel(this, 53, "PGlobal");
    lblGlobalFixedText = hiddenLabel(PGlobal, 12, 6);
    lblGlobalVarText = hiddenLabel(PGlobal, 12, 6);
    ProgressBarGlobal = new QProgressBar(PGlobal);
    ProgressBarGlobal->setGeometry(12, 26, width - 24, 18);
    ProgressBarGlobal->setRange(0, 100);
    ProgressBarGlobal->setValue(0);

    Panel1 = panel(this, 19, "Panel1");
    PanelCancel->setFixedHeight(34);
    for (QWidget *p : {PHeader, PAnimate, PProgress, PGlobal, Panel1})
        root->addWidget(p);
    root->addStretch(1);
    root->addWidget(PanelCancel);
    SetProgressInformation();
}

int TKVFrmProgress::SetProgressInformation()
{
    int height = 277;
    PAnimate->setVisible(ShowAnimateImage);
    PProgress->setVisible(ShowProgress);
    PGlobal->setVisible(ShowProgressGlobal);
    PHeader->setVisible(!ShowAnimateImage);
    if (!ShowAnimateImage)
        height -= PAnimate->height();
    if (!ShowProgress)
        height -= PProgress->height();
    if (!ShowProgressGlobal)
        height -= PGlobal->height();
    if (ShowAnimateImage)
        height -= PHeader->height();
    // The designed height counts the caption; the client area is the rest.
    setFixedHeight(height - kFrameHeight);
    return height;
}

void TKVFrmProgress::showEvent(QShowEvent *event)
{
    if (!m_laidOut) {
        cxProgressBar->setRange(0, 0); // busy strip
        SetProgressInformation();
        m_laidOut = true;
    }
    TKVFrmProgressBase::showEvent(event);
}

void TKVFrmProgress::SetText(const QString &text)
{
    lblFixedText->setText(text);
    lblFixedText->adjustSize();
    lblFixedText->show();
    lblVarText->move(lblFixedText->x() + lblFixedText->width() + 5, lblVarText->y());
}

void TKVFrmProgress::SetVarText(const QString &text)
{
    lblVarText->setText(text);
    lblVarText->adjustSize();
    lblVarText->show();
    lblVarText->repaint();
}

void TKVFrmProgress::SetGlobalText(const QString &text)
{
    lblGlobalFixedText->setText(text);
    lblGlobalFixedText->adjustSize();
    lblGlobalFixedText->show();
    lblGlobalVarText->move(lblGlobalFixedText->x() + lblGlobalFixedText->width() + 5, lblGlobalVarText->y());
}

void TKVFrmProgress::SetVarGlobalText(const QString &text)
{
    lblGlobalVarText->setText(text);
    lblGlobalVarText->adjustSize();
    lblGlobalVarText->show();
}

void TKVFrmProgress::Update(TSubject *subject)
{
    if (!subject)
        return;
    const TSubjectInfo &info = subject->SubjectInfo();
    if (ShowProgress) {
        if (ProgressBar->maximum() != info.Max)
            ProgressBar->setMaximum(info.Max);
        ProgressBar->setValue(std::clamp(info.Position, ProgressBar->minimum(), ProgressBar->maximum()));
        if (ShowVarText)
            SetVarText(info.VarText);
        if (!KVString::Trim(info.Text).isEmpty())
            SetText(info.Text);
    }
    if (ShowProgressGlobal) {
        if (ProgressBarGlobal->maximum() != info.GlobalMax)
            ProgressBarGlobal->setMaximum(info.GlobalMax);
        if (!KVString::Trim(info.GlobalText).isEmpty())
            SetGlobalText(info.GlobalText);
        ProgressBarGlobal->setValue(
            std::clamp(info.GlobalPosition, ProgressBarGlobal->minimum(), ProgressBarGlobal->maximum()));
    }
    // Where a click on Cancel is handled while the operation runs.
    QApplication::processEvents();
}
