/*
 * Lists the accounts read through the DAO and returns the one picked through the public field
 * Conta. The caller sets Conta before the dialog is shown, because FirstShow uses it as a prefix
 * to choose the starting row, and reads it again after exec. Grid rows and m_contas share the same
 * indexes, so the grid must not be sorted on its own.
 */
#include "financial/ui/market_risk/risco_mercado_conta_list_view.h"

#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_widgets.h"
#include "framework/ui/kv_windows_widgets.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The text is read with a decimal point and shown in Brazilian form with four decimals: "12.5"
// becomes "12,5000". Text that is not a number gives an empty cell, while "0" still shows as
// "0,0000".
QString riscoPercentual(const QString &texto)
{
    bool ok = false;
    const double v = texto.toDouble(&ok);
    return ok ? QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 4) : QString();
}

} // namespace

TRiscoMercadoContaListView::TRiscoMercadoContaListView(QWidget *parent) : TKVfrmDialog(parent)
{
    KVWidgets::Identify(this, u"TRiscoMercadoContaListView"_s, u"Contas"_s, {720, 460});
    auto *v = new QVBoxLayout(ClientArea());
    m_cxGrid = KVWidgets::Named(new QTableWidget(0, 3, ClientArea()), u"cxGrid"_s);
    m_cxGrid->setHorizontalHeaderLabels({u"Conta"_s, u"Descrição"_s, u"Percentual"_s});
    m_cxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_cxGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_cxGrid->verticalHeader()->hide();
    m_cxGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_cxGrid->setColumnWidth(0, 110);
    m_cxGrid->setColumnWidth(2, 90);
    KVWindows::SetDefaultGridLayout(m_cxGrid);
    connect(m_cxGrid, &QTableWidget::cellDoubleClicked, this, [this](int linha) { cxGridDblClick(linha); });
    v->addWidget(m_cxGrid, 1);
}

void TRiscoMercadoContaListView::FirstShow()
{
    try {
        // If the read throws, m_contas keeps what it had, which is empty on the first showing, and
        // the grid opens without rows after the message.
        m_contas = TRiscoMercadoContaDAO().Listar();
    } catch (const EKVError &e) {
        KVWindows::MessageBox(e.message(), windowTitle(), KVMsg::IconStop);
    }
    m_cxGrid->setRowCount(int(m_contas.size()));
    int inicio = m_contas.isEmpty() ? -1 : 0;
    bool achou = false;
    for (int r = 0; r < m_contas.size(); ++r) {
        const TRiscoMercadoContaEntity &c = m_contas[r];
        m_cxGrid->setItem(r, 0, new QTableWidgetItem(c.Conta));
        m_cxGrid->setItem(r, 1, new QTableWidgetItem(c.Descricao));
        auto *p = new QTableWidgetItem(riscoPercentual(c.Percentual));
        p->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_cxGrid->setItem(r, 2, p);
        // achou keeps the first match. With "12" typed and the accounts 11, 121 and 122, the list
        // starts on 121; when nothing matches it starts on row 0.
        if (!achou && !Conta.isEmpty() && c.Conta.startsWith(Conta)) {
            inicio = r;
            achou = true;
        }
    }
    if (inicio >= 0)
        m_cxGrid->setCurrentCell(inicio, 0);
    m_cxGrid->setFocus();
}

void TRiscoMercadoContaListView::cxGridDblClick(int linha)
{
    if (linha < 0 || linha >= m_contas.size())
        return;
    // Set before the dialog closes, since the caller reads it as soon as exec returns.
    Conta = m_contas[linha].Conta;
    btnOKClick();
}
