#include "framework/ui/kv_frm_dialog_wh.h"

#include "framework/ui/kv_res.h"
#include "framework/ui/kv_ui.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TKVfrmDialogWH::TKVfrmDialogWH(QWidget *parent) : TKVfrmForm(parent)
{
    SetCentreOnMainWindow(true);
    resize(544, 300);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    m_pHeader = new QWidget(this);
    m_pHeader->setObjectName(QStringLiteral("PHeader"));
    m_pHeader->setFixedHeight(56);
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
    connect(m_btnOK, &QPushButton::clicked, this, &TKVfrmDialogWH::btnOKClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &TKVfrmDialogWH::btnCancelClick);

    SetImageHeader(QStringLiteral("KV_INFORMATION32"));
}

void TKVfrmDialogWH::SetTextHeader(const QString &text)
{
    m_headerLines << text;
    m_hTMLabel->setText(m_headerLines.join(QStringLiteral("<br>")));
}

QString TKVfrmDialogWH::TextHeader() const
{
    return m_headerLines.join(QStringLiteral("\n"));
}

void TKVfrmDialogWH::SetImageHeader(const QString &imageName)
{
    KVRes::PrepareImage(m_imgHeader);
    KVRes::GetImage32(m_imgHeader, imageName);
}

void TKVfrmDialogWH::SetHeaderHeight(int height)
{
    m_pHeader->setFixedHeight(height);
}

void TKVfrmDialogWH::btnOKClick()
{
    done(KVModalResult::mrOk);
}

void TKVfrmDialogWH::btnCancelClick()
{
    done(KVModalResult::mrCancel);
}
