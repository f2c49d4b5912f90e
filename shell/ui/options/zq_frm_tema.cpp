/*
 * Lists the themes of TKVTema by description and marks the one in use. A click turns the
 * description back into a skin name, applies it and records it in the row.
 */
#include "shell/ui/options/zq_frm_tema.h"

#include "framework/ui/dm_ui_kv.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TZQFrmTema::TZQFrmTema(QWidget *parent) : TZQFrmOpcaoPagina(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Escolha um dos Temas abaixo"), this));
    m_lbTema = new QListWidget(this);
    m_lbTema->setObjectName(u"lbTema"_s);
    layout->addWidget(m_lbTema, 1);
    connect(m_lbTema, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        const QString skin = m_tema.GetNome(item->text());
        if (TdmUIKV *ui = TdmUIKV::Instance())
            ui->SetSkinName(skin);
        Gravar(QStringLiteral("Tema"), skin);
    });
}

void TZQFrmTema::FormShow()
{
    m_lbTema->clear();
    for (const QString &e : m_tema.GetSLTema())
        m_lbTema->addItem(e.section(QLatin1Char(';'), 0, 0));
    // The running skin takes precedence over the stored one, which serves only when there is no
    // TdmUIKV instance.
    const TdmUIKV *ui = TdmUIKV::Instance();
    const QString atual = ui ? ui->SkinName() : Valor(QStringLiteral("Tema"));
    if (!atual.isEmpty())
        m_lbTema->setCurrentRow(m_tema.GetItemIndex(atual));
    m_lbTema->setFocus();
}
