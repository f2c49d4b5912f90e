/*
 * Builds a dialog with a header of text and picture, a client area and a button row, and keeps the
 * header tall enough for its text. New text, a new least height, and resize or layout events on
 * the header all lead to AjustarCabecalho, which applies the height worked out by AlturaCabecalho.
 * OK passes a length check before the virtual btnOKClick.
 */
#include "framework/ui/kv_frm_dialog_wh.h"

#include "framework/ui/kv_campo_limitado.h"
#include "framework/ui/kv_dialog_buttons.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_ui.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TKVfrmDialogWH::TKVfrmDialogWH(QWidget *parent) : TKVfrmForm(parent)
{
    SetCentreOnMainWindow(true);
    resize(544, 300);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    m_pHeader = new QWidget(this);
    m_pHeader->setObjectName(QStringLiteral("PHeader"));
    m_pHeader->setFixedHeight(m_headerHeight);
    m_pHeader->installEventFilter(this);
    TKVUI::SetPanelColor(m_pHeader, Qt::white);
    m_pHeader->setFocusPolicy(Qt::NoFocus);
    auto *header = new QHBoxLayout(m_pHeader);
    header->setContentsMargins(5, 5, 5, 5);
    m_hTMLabel = new QLabel(m_pHeader);
    m_hTMLabel->setObjectName(QStringLiteral("HTMLabel"));
    m_hTMLabel->setTextFormat(Qt::RichText);
    m_hTMLabel->setWordWrap(true);
    m_hTMLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_hTMLabel->setTextInteractionFlags(Qt::NoTextInteraction);
    header->addWidget(m_hTMLabel, 1);
    m_pImage = new QWidget(m_pHeader);
    m_pImage->setObjectName(QStringLiteral("PImage"));
    m_pImage->setFixedWidth(40);
    auto *imageBox = new QVBoxLayout(m_pImage);
    imageBox->setContentsMargins(0, 0, 0, 0);
    m_imgHeader = new QLabel(m_pImage);
    m_imgHeader->setObjectName(QStringLiteral("imgHeader"));
    imageBox->addWidget(m_imgHeader, 0, Qt::AlignCenter);
    header->addWidget(m_pImage);
    root->addWidget(m_pHeader);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    root->addWidget(line);

    m_client = new QWidget(this);
    root->addWidget(m_client, 1);

    const TKVLinhaBotoes botoes = CriarLinhaBotoes(this, 81);
    m_pnRight = botoes.direita;
    m_btnOK = botoes.ok;
    m_btnCancel = botoes.cancelar;
    root->addWidget(botoes.linha);
    // A text longer than its column is refused before the dialog's own OK runs.
    connect(m_btnOK, &QPushButton::clicked, this, [this] {
        if (KVCampoLimitado::ConferirTamanhos(this))
            btnOKClick();
    });
    connect(m_btnCancel, &QPushButton::clicked, this, &TKVfrmDialogWH::btnCancelClick);

    // Gives every dialog a default picture, which descendants replace by calling this again.
    SetImageHeader(QStringLiteral("KV_INFORMATION32"));
}

void TKVfrmDialogWH::SetTextHeader(const QString &text)
{
    // Lines accumulate and are never replaced: calls with "A" and "B" show "A<br>B", while
    // TextHeader returns them separated by a newline, tags included.
    m_headerLines << text;
    m_hTMLabel->setText(m_headerLines.join(QStringLiteral("<br>")));
    AjustarCabecalho();
}

QString TKVfrmDialogWH::TextHeader() const { return m_headerLines.join(QStringLiteral("\n")); }

void TKVfrmDialogWH::SetImageHeader(const QString &imageName)
{
    KVRes::PrepareImage(m_imgHeader);
    KVRes::GetImage32(m_imgHeader, imageName);
}

void TKVfrmDialogWH::SetHeaderHeight(int height)
{
    // A smaller value can shrink the header again, but not below what its text needs.
    m_headerHeight = height;
    AjustarCabecalho();
}

int TKVfrmDialogWH::AlturaCabecalho() const
{
    // What the text needs at the width it has beside the picture, the header's borders
    // included; never below the height the window asked for.
    const QLayout *l = m_pHeader->layout();
    const QMargins m = l ? l->contentsMargins() : QMargins();
    // A layout may report a negative spacing, which counts as 0. With a window 544 wide, margins
    // of 5, a spacing of 6 and the 40-pixel picture, the text gets 544 - 10 - 46 = 488. The
    // picture is tested with isHidden, since before the window is shown isVisible would be false
    // for it too.
    const int spacing = l ? std::max(0, l->spacing()) : 0;
    // The header spans the window: its width is the window's, also before it is laid out.
    const int largura = width() - m.left() - m.right() - (m_pImage->isHidden() ? 0 : m_pImage->width() + spacing);
    int texto = 0;
    // A wrapped label's height depends on its width, so heightForWidth is asked first. An empty
    // text counts as 0.
    if (!m_hTMLabel->text().isEmpty() && largura > 0)
        texto = m_hTMLabel->hasHeightForWidth() ? m_hTMLabel->heightForWidth(largura) : m_hTMLabel->sizeHint().height();
    // With a least height of 56 and margins of 5, a text 30 high gives max(56, 40) = 56, and one
    // 64 high gives 74.
    return std::max(m_headerHeight, texto + m.top() + m.bottom());
}

void TKVfrmDialogWH::AjustarCabecalho()
{
    const int altura = AlturaCabecalho();
    // Setting the height causes another resize event, which comes back here through eventFilter.
    // Skipping an unchanged height ends that cycle.
    if (m_pHeader->minimumHeight() != altura || m_pHeader->maximumHeight() != altura)
        m_pHeader->setFixedHeight(altura);
}

bool TKVfrmDialogWH::eventFilter(QObject *watched, QEvent *event)
{
    // The header grows to its text: a new width lays the text out anew, and a new text
    // asks the header's layout again.
    if (watched == m_pHeader && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        AjustarCabecalho();
    // Header events are only observed, not consumed. The base filter must still run, as it handles
    // the keys of the form and its controls.
    return TKVfrmForm::eventFilter(watched, event);
}

void TKVfrmDialogWH::btnOKClick() { done(KVModalResult::mrOk); }

void TKVfrmDialogWH::btnCancelClick() { done(KVModalResult::mrCancel); }
