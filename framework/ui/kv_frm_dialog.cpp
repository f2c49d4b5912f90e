/*
 * Lays out a client area above a row with OK and Cancelar, for descendants to fill. An OK click
 * first passes the length check and only then reaches the virtual btnOKClick, so an override can
 * validate further and decide itself whether to call done.
 */
#include "framework/ui/kv_frm_dialog.h"

#include "framework/ui/kv_campo_limitado.h"
#include "framework/ui/kv_dialog_buttons.h"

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

    const TKVLinhaBotoes botoes = CriarLinhaBotoes(this, 71);
    m_pnLeft = botoes.linha;
    m_pnLeft->setObjectName(QStringLiteral("pnLeft"));
    m_pnRight = botoes.direita;
    m_btnOK = botoes.ok;
    m_btnCancel = botoes.cancelar;
    root->addWidget(m_pnLeft);
    // A text longer than its column is refused before the dialog's own OK runs.
    connect(m_btnOK, &QPushButton::clicked, this, [this] {
        if (KVCampoLimitado::ConferirTamanhos(this))
            btnOKClick();
    });
    connect(m_btnCancel, &QPushButton::clicked, this, &TKVfrmDialog::btnCancelClick);
}

void TKVfrmDialog::OcultarBotoes()
{
    // Hides the two buttons only; the row and whatever a descendant added to it stay visible.
    m_btnOK->setVisible(false);
    m_btnCancel->setVisible(false);
}

void TKVfrmDialog::btnOKClick() { done(KVModalResult::mrOk); }

void TKVfrmDialog::btnCancelClick() { done(KVModalResult::mrCancel); }
