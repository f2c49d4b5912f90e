/*
 * Shows a warning as a picture and rich text in a coloured panel at the top of the form, and
 * passes clicks on its links to LinkAtivado. setAviso replaces the whole text at each call.
 */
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
    m_p2 = new QWidget(this);
    m_p2->setObjectName(QStringLiteral("p2"));
    TKVUI::SetPanelColor(m_p2, TKVColors::WarningAlert());
    auto *l = new QHBoxLayout(m_p2);
    m_imgHeader = new QLabel(m_p2);
    m_imgHeader->setObjectName(QStringLiteral("imgHeader"));
    KVRes::PrepareImage(m_imgHeader);
    KVRes::GetImage32(m_imgHeader, QStringLiteral("KV_WARNING32"));
    l->addWidget(m_imgHeader, 0, Qt::AlignTop);
    m_htmlLabel = new QLabel(m_p2);
    m_htmlLabel->setObjectName(QStringLiteral("htmlLabel"));
    // Set explicitly because setAviso joins the lines with <br>, which plain text would show
    // literally.
    m_htmlLabel->setTextFormat(Qt::RichText);
    m_htmlLabel->setWordWrap(true);
    // Long lines wrap at the width the window has; they never widen it.
    m_htmlLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_htmlLabel->setMinimumWidth(1);
    l->addWidget(m_htmlLabel, 1);
    connect(m_htmlLabel, &QLabel::linkActivated, this, &TZQFrmPaginaAviso::LinkAtivado);
    root->addWidget(m_p2);
    root->addStretch(1);
}

void TZQFrmPaginaAviso::setAviso(const QString &value)
{
    // The two-character line end comes first in the pattern; tried after a single \r it would
    // count as two breaks. Text "a\r\nb\nc" gives a, b and c, shown as a<br>b<br>c.
    m_lines = value.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    m_htmlLabel->setText(m_lines.join(QStringLiteral("<br>")));
}
