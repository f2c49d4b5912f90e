#include "framework/ui/zq_frm_pagina_aviso.h"

#include "framework/ui/kv_res.h"
#include "framework/ui/kv_ui.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

TZQFrmPaginaAviso::TZQFrmPaginaAviso(QWidget *parent) : TKVfrmForm(parent)
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(8, 8, 8, 8);
    P2 = new QWidget(this);
    TKVUI::SetPanelColor(P2, TKVColors::WarningAlert());
    auto *l = new QHBoxLayout(P2);
    ImgHeader = new QLabel(P2);
    KVRes::PrepareImage(ImgHeader);
    KVRes::GetImage32(ImgHeader, QStringLiteral("KV_WARNING32"));
    l->addWidget(ImgHeader, 0, Qt::AlignTop);
    HTMLLabel = new QLabel(P2);
    HTMLLabel->setTextFormat(Qt::RichText);
    HTMLLabel->setWordWrap(true);
    // Long lines wrap at the width the window has; they never widen it.
    HTMLLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    HTMLLabel->setMinimumWidth(1);
    l->addWidget(HTMLLabel, 1);
    root->addWidget(P2);
    root->addStretch(1);
}

void TZQFrmPaginaAviso::setAviso(const QString &value)
{
    m_lines = value.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    HTMLLabel->setText(m_lines.join(QStringLiteral("<br>")));
}
