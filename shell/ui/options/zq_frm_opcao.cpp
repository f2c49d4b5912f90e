#include "shell/ui/options/zq_frm_opcao.h"

#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "framework/ui/dm_ui_kv.h"
#include "framework/ui/kv_windows_widgets.h"
#include "shell/core/diops_opcao.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

TZQFrmOpcao::TZQFrmOpcao(QWidget *parent) : TKVfrmDialog(parent)
{
    resize(720, 480);
    if (TdmUIKV *ui = TdmUIKV::Instance())
        m_temaAtual = ui->SkinName();
    auto *row = new QHBoxLayout(ClientArea());
    row->setContentsMargins(4, 4, 4, 0);
    NavBar = new QListWidget(ClientArea());
    NavBar->setFixedWidth(210);
    row->addWidget(NavBar);
    PForm = new QWidget(ClientArea());
    auto *pageLayout = new QVBoxLayout(PForm);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    row->addWidget(PForm, 1);
    connect(NavBar, &QListWidget::itemClicked, this, &TZQFrmOpcao::linkClicado);
}

TZQFrmOpcao::~TZQFrmOpcao() = default;

void TZQFrmOpcao::CarregarNavBar(const QStringList &sl)
{
    NavBar->clear();
    for (const QString &caption : sl) {
        if (caption == u"Servidor Proxy") {
            auto *separator = new QListWidgetItem(NavBar);
            separator->setFlags(Qt::NoItemFlags);
            separator->setSizeHint(QSize(10, 8));
        }
        new QListWidgetItem(caption, NavBar);
    }
}

QStringList TZQFrmOpcao::Links() const
{
    QStringList links;
    for (int i = 0; i < NavBar->count(); ++i)
        if (NavBar->item(i)->flags() != Qt::NoItemFlags)
            links << NavBar->item(i)->text();
    return links;
}

bool TZQFrmOpcao::SelecionarLink(const QString &caption)
{
    for (int i = 0; i < NavBar->count(); ++i) {
        QListWidgetItem *item = NavBar->item(i);
        if (item->flags() != Qt::NoItemFlags && KVString::Equals(item->text(), caption)) {
            NavBar->setCurrentItem(item);
            linkClicado(item);
            return true;
        }
    }
    return false;
}

void TZQFrmOpcao::linkClicado(QListWidgetItem *item)
{
    if (!item || item->flags() == Qt::NoItemFlags)
        return;
    try {
        ControlarNavBar(item->text().toUpper());
    } catch (const std::exception &e) {
        KVUserInterface::Current().MessageBox(QString::fromUtf8(e.what()), QStringLiteral("Erro"),
                                              KVMsg::OK | KVMsg::IconWarning);
    }
}

void TZQFrmOpcao::AbrirOpcao()
{
    m_novo = DiopsOpcao::AbrirOpcao(qryOpcao);
}

void TZQFrmOpcao::MostrarPagina(QWidget *page, bool bind)
{
    if (!page)
        return;
    if (m_pagina) {
        m_pagina->close();
        m_pagina->deleteLater();
    }
    m_pagina = page;
    page->setParent(PForm);
    page->setWindowFlags(Qt::Widget);
    PForm->layout()->addWidget(page);
    if (bind)
        if (auto *p = qobject_cast<TZQFrmOpcaoPagina *>(page))
            p->SetDataSource(&qryOpcao);
    page->show();
}

void TZQFrmOpcao::btnCancelClick()
{
    TKVfrmDialog::btnCancelClick();
    if (TdmUIKV *ui = TdmUIKV::Instance())
        ui->SetSkinName(m_temaAtual);
}
