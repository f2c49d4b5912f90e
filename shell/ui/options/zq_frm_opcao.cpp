/*
 * Builds the frame of the options dialog: a list of links beside a container that holds one page
 * at a time. A click goes through linkClicado to ControlarNavBar, which a descendant overrides to
 * choose a page and can dock it with MostrarPagina. Bound pages receive the address of the same
 * qryOpcao, so they work on one shared row.
 */
#include "shell/ui/options/zq_frm_opcao.h"

#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "framework/ui/dm_ui_kv.h"
#include "framework/ui/kv_windows_widgets.h"
#include "shell/core/diops_opcao.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

TZQFrmOpcao::TZQFrmOpcao(QWidget *parent) : TKVfrmDialog(parent)
{
    resize(720, 480);
    // Read before a page can change the skin, because btnCancelClick puts this value back.
    if (TdmUIKV *ui = TdmUIKV::Instance())
        m_temaAtual = ui->SkinName();
    auto *row = new QHBoxLayout(ClientArea());
    row->setContentsMargins(4, 4, 4, 0);
    m_navBar = new QListWidget(ClientArea());
    m_navBar->setObjectName(u"navBar"_s);
    m_navBar->setFixedWidth(210);
    row->addWidget(m_navBar);
    m_pForm = new QWidget(ClientArea());
    m_pForm->setObjectName(u"pForm"_s);
    auto *pageLayout = new QVBoxLayout(m_pForm);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_pForm, 1);
    connect(m_navBar, &QListWidget::itemClicked, this, &TZQFrmOpcao::linkClicado);
}

TZQFrmOpcao::~TZQFrmOpcao() = default;

void TZQFrmOpcao::CarregarNavBar(const QStringList &sl)
{
    m_navBar->clear();
    for (const QString &caption : sl) {
        if (caption == u"Servidor Proxy") {
            // A separator is a row of the same list without item flags; the other methods tell it
            // from a link by those flags.
            auto *separator = new QListWidgetItem(m_navBar);
            separator->setFlags(Qt::NoItemFlags);
            separator->setSizeHint(QSize(10, 8));
        }
        new QListWidgetItem(caption, m_navBar);
    }
    // As wide as its longest caption (never narrower than designed): no page name is cut.
    m_navBar->ensurePolished();
    // The width adds the frame on both sides, a scroll bar and 4 spare pixels. A text of 230 with
    // a frame of 1 and a bar of 16 gives 252, while a text of 150 gives 172 and stays at 210.
    const int texto = static_cast<QAbstractItemView *>(m_navBar)->sizeHintForColumn(0);
    const int barra = m_navBar->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_navBar);
    m_navBar->setFixedWidth(std::max(210, texto + 2 * m_navBar->frameWidth() + barra + 4));
    m_navBar->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QStringList TZQFrmOpcao::Links() const
{
    QStringList links;
    for (int i = 0; i < m_navBar->count(); ++i)
        if (m_navBar->item(i)->flags() != Qt::NoItemFlags)
            links << m_navBar->item(i)->text();
    return links;
}

bool TZQFrmOpcao::SelecionarLink(const QString &caption)
{
    for (int i = 0; i < m_navBar->count(); ++i) {
        QListWidgetItem *item = m_navBar->item(i);
        if (item->flags() != Qt::NoItemFlags && KVString::Equals(item->text(), caption)) {
            m_navBar->setCurrentItem(item);
            // Setting the current item emits no itemClicked, so the handler is called directly.
            linkClicado(item);
            return true;
        }
    }
    return false;
}

void TZQFrmOpcao::linkClicado(QListWidgetItem *item)
{
    // Separators also reach this slot and must not open a page.
    if (!item || item->flags() == Qt::NoItemFlags)
        return;
    try {
        // Overrides of ControlarNavBar receive the caption in upper case and must compare against
        // that form.
        ControlarNavBar(item->text().toUpper());
    } catch (const std::exception &e) {
        KVUserInterface::Current().MessageBox(
            QString::fromUtf8(e.what()), QStringLiteral("Erro"), KVMsg::OK | KVMsg::IconWarning);
    }
}

void TZQFrmOpcao::AbrirOpcao() { m_novo = DiopsOpcao::AbrirOpcao(qryOpcao); }

void TZQFrmOpcao::MostrarPagina(QWidget *page, bool bind)
{
    if (!page)
        return;
    if (m_pagina) {
        // The old page is closed at once but deleted later from the event loop, so events still
        // under way can finish with it.
        m_pagina->close();
        m_pagina->deleteLater();
    }
    m_pagina = page;
    page->setParent(m_pForm);
    page->setWindowFlags(Qt::Widget);
    m_pForm->layout()->addWidget(page);
    // Binding comes before show(), so a page already has its row when it appears.
    if (bind)
        if (auto *p = qobject_cast<TZQFrmOpcaoPagina *>(page))
            p->SetDataSource(&qryOpcao);
    page->show();
}

void TZQFrmOpcao::ReservarEspaco(QWidget *page)
{
    if (!page)
        return;
    // Owns the page from here on, so it is destroyed on return once it has been measured.
    const std::unique_ptr<QWidget> medida(page);
    page->hide();
    page->setParent(m_pForm);
    page->setWindowFlags(Qt::Widget);
    page->ensurePolished();
    const QSize precisa = page->minimumSizeHint().expandedTo(page->minimumSize());
    // Sizes only grow: after pages needing 400x300 and 350x380 the minimum is 400x380.
    m_pForm->setMinimumSize(m_pForm->minimumSize().expandedTo(precisa));
    resize(size().expandedTo(minimumSizeHint()));
}

void TZQFrmOpcao::btnCancelClick()
{
    TKVfrmDialog::btnCancelClick();
    if (TdmUIKV *ui = TdmUIKV::Instance())
        ui->SetSkinName(m_temaAtual);
}

void TZQFrmOpcao::MarcarPrimeiroLink()
{
    // Changing the current row emits no itemClicked, so linkClicado does not run.
    if (m_navBar->count() > 0)
        m_navBar->setCurrentRow(0);
}
