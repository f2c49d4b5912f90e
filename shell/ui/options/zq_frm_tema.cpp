#include "shell/ui/options/zq_frm_tema.h"

#include "framework/ui/dm_ui_kv.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

TZQFrmTema::TZQFrmTema(QWidget *parent) : TZQFrmOpcaoPagina(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Escolha um dos Temas abaixo"), this));
    lbTema = new QListWidget(this);
    layout->addWidget(lbTema, 1);
    connect(lbTema, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        const QString skin = m_tema.GetNome(item->text());
        if (TdmUIKV *ui = TdmUIKV::Instance())
            ui->SetSkinName(skin);
        Gravar(QStringLiteral("Tema"), skin);
    });
}

void TZQFrmTema::FormShow()
{
    lbTema->clear();
    for (const QString &e : m_tema.GetSLTema())
        lbTema->addItem(e.section(QLatin1Char(';'), 0, 0));
    const TdmUIKV *ui = TdmUIKV::Instance();
    const QString atual = ui ? ui->SkinName() : Valor(QStringLiteral("Tema"));
    if (!atual.isEmpty())
        lbTema->setCurrentRow(m_tema.GetItemIndex(atual));
    lbTema->setFocus();
}
