/*
 * Shows the progress of a running operation in stacked panels: a busy strip, a bar for the current
 * step and a bar for the whole, each shown or hidden by a flag. The caller sets the flags before
 * the first show, which fits the window's height to them. From then on the operation reports
 * through Update, which copies the subject's figures and texts to the visible panels and lets Qt
 * handle pending events, so the window stays alive without the operation returning to the event
 * loop.
 */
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

// These labels are in no layout, so whoever sets their text must also size them; they stay hidden
// until then.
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

    m_pHeader = panel(this, 15, "PHeader");
    m_pAnimate = panel(this, 78, "PAnimate");
    m_cxProgressBar = new QProgressBar(m_pAnimate);
    m_cxProgressBar->setObjectName(QStringLiteral("cxProgressBar"));
    m_cxProgressBar->setGeometry(12, 24, width - 24, 24);
    m_cxProgressBar->setFormat(QStringLiteral("Aguarde"));
    m_cxProgressBar->setTextVisible(true);
    m_cxProgressBar->setAlignment(Qt::AlignCenter);

    m_pProgress = panel(this, 53, "PProgress");
    m_lblFixedText = hiddenLabel(m_pProgress, 12, 6);
    m_lblFixedText->setObjectName(QStringLiteral("lblFixedText"));
    m_lblVarText = hiddenLabel(m_pProgress, 12, 6);
    m_lblVarText->setObjectName(QStringLiteral("lblVarText"));
    m_progressBar = new QProgressBar(m_pProgress);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setGeometry(12, 26, width - 24, 18);
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);

    m_pGlobal = panel(this, 53, "PGlobal");
    m_lblGlobalFixedText = hiddenLabel(m_pGlobal, 12, 6);
    m_lblGlobalFixedText->setObjectName(QStringLiteral("lblGlobalFixedText"));
    m_lblGlobalVarText = hiddenLabel(m_pGlobal, 12, 6);
    m_lblGlobalVarText->setObjectName(QStringLiteral("lblGlobalVarText"));
    m_progressBarGlobal = new QProgressBar(m_pGlobal);
    m_progressBarGlobal->setObjectName(QStringLiteral("progressBarGlobal"));
    m_progressBarGlobal->setGeometry(12, 26, width - 24, 18);
    m_progressBarGlobal->setRange(0, 100);
    m_progressBarGlobal->setValue(0);

    m_panel1 = panel(this, 19, "Panel1");
    m_panelCancel->setFixedHeight(34);
    for (QWidget *p : {m_pHeader, m_pAnimate, m_pProgress, m_pGlobal, m_panel1})
        root->addWidget(p);
    // Takes up any spare height, so that the cancel panel stays at the bottom.
    root->addStretch(1);
    root->addWidget(m_panelCancel);
    // Lays out for the flags' default values; showEvent does it again once the caller has had the
    // chance to change them.
    SetProgressInformation();
}

// Starts from the full height and takes off each hidden panel. The header and the strip exclude
// each other, so one of the two always comes off: with the strip and both bars 277 - 15 = 262,
// with the strip alone 262 - 53 - 53 = 156. Returns the height with the caption, not the client
// height it sets.
int TKVFrmProgress::SetProgressInformation()
{
    int height = 277;
    m_pAnimate->setVisible(ShowAnimateImage);
    m_pProgress->setVisible(ShowProgress);
    m_pGlobal->setVisible(ShowProgressGlobal);
    m_pHeader->setVisible(!ShowAnimateImage);
    if (!ShowAnimateImage)
        height -= m_pAnimate->height();
    if (!ShowProgress)
        height -= m_pProgress->height();
    if (!ShowProgressGlobal)
        height -= m_pGlobal->height();
    if (ShowAnimateImage)
        height -= m_pHeader->height();
    // The designed height counts the caption; the client area is the rest.
    setFixedHeight(height - kFrameHeight);
    return height;
}

void TKVFrmProgress::showEvent(QShowEvent *event)
{
    // Only the first show lays out; flags changed later need a call to SetProgressInformation.
    if (!m_laidOut) {
        m_cxProgressBar->setRange(0, 0); // busy strip
        SetProgressInformation();
        m_laidOut = true;
    }
    TKVFrmProgressBase::showEvent(event);
}

void TKVFrmProgress::SetText(const QString &text)
{
    m_lblFixedText->setText(text);
    m_lblFixedText->adjustSize();
    m_lblFixedText->show();
    // Keeps the variable text 5 pixels after the fixed one: a fixed text 80 wide at x = 12 puts it
    // at 97.
    m_lblVarText->move(m_lblFixedText->x() + m_lblFixedText->width() + 5, m_lblVarText->y());
}

void TKVFrmProgress::SetVarText(const QString &text)
{
    m_lblVarText->setText(text);
    m_lblVarText->adjustSize();
    m_lblVarText->show();
    // Paints at once, without waiting for the event loop, which a busy operation may not reach
    // soon.
    m_lblVarText->repaint();
}

void TKVFrmProgress::SetGlobalText(const QString &text)
{
    m_lblGlobalFixedText->setText(text);
    m_lblGlobalFixedText->adjustSize();
    m_lblGlobalFixedText->show();
    m_lblGlobalVarText->move(m_lblGlobalFixedText->x() + m_lblGlobalFixedText->width() + 5, m_lblGlobalVarText->y());
}

void TKVFrmProgress::SetVarGlobalText(const QString &text)
{
    m_lblGlobalVarText->setText(text);
    m_lblGlobalVarText->adjustSize();
    m_lblGlobalVarText->show();
}

// Handlers may run inside the processEvents call that ends this method, so info is not read after
// it.
void TKVFrmProgress::Update(TSubject *subject)
{
    if (!subject)
        return;
    const TSubjectInfo &info = subject->SubjectInfo();
    if (ShowProgress) {
        // The maximum goes first: when it grows from 100 to 200, a position of 150 would otherwise
        // be cut to 100.
        if (m_progressBar->maximum() != info.Max)
            m_progressBar->setMaximum(info.Max);
        // QProgressBar ignores a value outside its range; clamped, 120 of 100 shows a full bar
        // instead of leaving the old position.
        m_progressBar->setValue(std::clamp(info.Position, m_progressBar->minimum(), m_progressBar->maximum()));
        if (ShowVarText)
            SetVarText(info.VarText);
        // A blank text keeps the one already shown.
        if (!KVString::Trim(info.Text).isEmpty())
            SetText(info.Text);
    }
    if (ShowProgressGlobal) {
        if (m_progressBarGlobal->maximum() != info.GlobalMax)
            m_progressBarGlobal->setMaximum(info.GlobalMax);
        if (!KVString::Trim(info.GlobalText).isEmpty())
            SetGlobalText(info.GlobalText);
        m_progressBarGlobal->setValue(
            std::clamp(info.GlobalPosition, m_progressBarGlobal->minimum(), m_progressBarGlobal->maximum()));
    }
    // Where a click on Cancel is handled while the operation runs.
    QApplication::processEvents();
}
