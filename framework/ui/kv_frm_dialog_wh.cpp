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

    PHeader = new QWidget(this);
    PHeader->setObjectName(QStringLiteral("PHeader"));
    PHeader->setFixedHeight(56);
    TKVUI::SetPanelColor(PHeader, Qt::white);
    PHeader->setFocusPolicy(Qt::NoFocus);
    auto *header = new QHBoxLayout(PHeader);
    header->setContentsMargins(5, 5, 5, 5);
    HTMLabel = new QLabel(PHeader);
    HTMLabel->setObjectName(QStringLiteral("HTMLabel"));
    HTMLabel->setTextFormat(Qt::RichText);
    HTMLabel->setWordWrap(true);
    HTMLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    HTMLabel->setTextInteractionFlags(Qt::NoTextInteraction);
    header->addWidget(HTMLabel, 1);
    PImage = new QWidget(PHeader);
    PImage->setObjectName(QStringLiteral("PImage"));
    PImage->setFixedWidth(40);
    auto *imageBox = new QVBoxLayout(PImage);
    imageBox->setContentsMargins(0, 0, 0, 0);
    imgHeader = new QLabel(PImage);
    imgHeader->setObjectName(QStringLiteral("imgHeader"));
    imageBox->addWidget(imgHeader, 0, Qt::AlignCenter);
    header->addWidget(PImage);
    root->addWidget(PHeader);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    root->addWidget(line);

    m_client = new QWidget(this);
    root->addWidget(m_client, 1);

    auto *bottom = new QWidget(this);
    bottom->setFixedHeight(33);
    auto *row = new QHBoxLayout(bottom);
    row->setContentsMargins(0, 0, 8, 0);
    row->addStretch(1);
    pnRight = new QWidget(bottom);
    pnRight->setObjectName(QStringLiteral("pnRight"));
    pnRight->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    auto *buttons = new QHBoxLayout(pnRight);
    buttons->setContentsMargins(0, 4, 0, 4);
    buttons->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("&OK"), pnRight);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setMinimumSize(81, 25);
    btnCancel = new QPushButton(QStringLiteral("&Cancelar"), pnRight);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setMinimumSize(71, 25);
    for (QPushButton *b : {btnOK, btnCancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        buttons->addWidget(b);
    }
    row->addWidget(pnRight);
    root->addWidget(bottom);
    connect(btnOK, &QPushButton::clicked, this, &TKVfrmDialogWH::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TKVfrmDialogWH::btnCancelClick);

    SetImageHeader(QStringLiteral("KV_INFORMATION32"));
}

void TKVfrmDialogWH::SetTextHeader(const QString &text)
{
    m_headerLines << text;
    HTMLabel->setText(m_headerLines.join(QStringLiteral("<br>")));
}

QString TKVfrmDialogWH::TextHeader() const
{
    return m_headerLines.join(QStringLiteral("\n"));
}

void TKVfrmDialogWH::SetImageHeader(const QString &imageName)
{
    KVRes::PrepareImage(imgHeader);
    KVRes::GetImage32(imgHeader, imageName);
}

void TKVfrmDialogWH::SetHeaderHeight(int height)
{
    PHeader->setFixedHeight(height);
}

void TKVfrmDialogWH::btnOKClick()
{
    done(KVModalResult::mrOk);
}

void TKVfrmDialogWH::btnCancelClick()
{
    done(KVModalResult::mrCancel);
}
