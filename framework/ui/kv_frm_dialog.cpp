#include "framework/ui/kv_frm_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TKVfrmDialog::TKVfrmDialog(QWidget *parent) : TKVfrmForm(parent)
{
    resize(544, 212 + 33);
    SetCentreOnMainWindow(true);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    m_client = new QWidget(this);
    root->addWidget(m_client, 1);

    pnLeft = new QWidget(this);
    pnLeft->setObjectName(QStringLiteral("pnLeft"));
    pnLeft->setFixedHeight(33);
    auto *row = new QHBoxLayout(pnLeft);
    row->setContentsMargins(0, 0, 8, 0);
    row->addStretch(1);
    pnRight = new QWidget(pnLeft);
    pnRight->setObjectName(QStringLiteral("pnRight"));
    pnRight->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    auto *buttons = new QHBoxLayout(pnRight);
    buttons->setContentsMargins(0, 4, 0, 4);
    buttons->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("&OK"), pnRight);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("&Cancelar"), pnRight);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton *b : {btnOK, btnCancel}) {
        b->setMinimumSize(71, 25);
        // Enter and Esc belong to the form's keyboard rules, not to a default button.
        b->setAutoDefault(false);
        b->setDefault(false);
        buttons->addWidget(b);
    }
    row->addWidget(pnRight);
    root->addWidget(pnLeft);
    connect(btnOK, &QPushButton::clicked, this, &TKVfrmDialog::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TKVfrmDialog::btnCancelClick);
}

void TKVfrmDialog::btnOKClick()
{
    done(KVModalResult::mrOk);
}

void TKVfrmDialog::btnCancelClick()
{
    done(KVModalResult::mrCancel);
}
