/*
 * Lets the user choose, for each tax balance of the quarter, the account it belongs to. The
 * constructor reads the balances into m_saldos and gives each one a grid row with a combo box;
 * btnOKClick writes the choices into a copy and passes the full list to In20Quadro::Vincular. Grid
 * row r and m_saldos[r] are the same balance, so the grid must not be sorted or lose rows.
 */
#include "financial/ui/in20/frm_in20_vincular_conta.h"

#include "financial/in20/in20_quadro.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_widgets.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TFrmIN20VincularConta::TFrmIN20VincularConta(QWidget *parent) : TKVfrmDialog(parent)
{
    KVWidgets::Identify(this, u"TFrmIN20VincularConta"_s, u"Vincular Conta"_s, {760, 420});
    auto *root = new QVBoxLayout(ClientArea());
    root->setContentsMargins(6, 6, 6, 6);
    m_cxGrid = KVWidgets::Named(new QTableWidget(ClientArea()), u"cxGrid"_s);
    m_cxGrid->setColumnCount(3);
    m_cxGrid->setHorizontalHeaderLabels({u"Tipo Imposto"_s, u"Nome Imposto"_s, u"Conta"_s});
    m_cxGrid->verticalHeader()->hide();
    m_cxGrid->horizontalHeader()->setStretchLastSection(true);
    m_cxGrid->setColumnWidth(1, 260);
    root->addWidget(m_cxGrid);

    const QList<QPair<QString, QString>> contas = In20Quadro::ContasVinculaveis();
    m_saldos = In20Quadro::SaldosDoTrimestre();
    m_cxGrid->setRowCount(static_cast<int>(m_saldos.size()));
    for (int r = 0; r < m_cxGrid->rowCount(); ++r) {
        const TTributo_SaldoModel &m = m_saldos[size_t(r)];
        for (int c = 0; c < 2; ++c) {
            auto *item = new QTableWidgetItem(m.AsString(c == 0 ? u"tipoImposto"_s : u"nomeImposto"_s));
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            m_cxGrid->setItem(r, c, item);
        }
        auto *combo = new QComboBox(m_cxGrid);
        // The user sees number and description, while the item's data is the number alone, which
        // findData and Conta work with.
        for (const auto &c : contas)
            combo->addItem(c.first + u" - "_s + c.second, c.first);
        const QString atual = m.AsString(u"Id_Conta"_s);
        // An account that is not offered for linking is added with its bare number. Without it
        // findData would return -1, the combo would show no choice and OK would pass on an empty
        // account.
        if (combo->findData(atual) < 0)
            combo->addItem(atual, atual);
        combo->setCurrentIndex(combo->findData(atual));
        m_cxGrid->setCellWidget(r, 2, combo);
    }
}

// An account missing from the combo leaves it without a choice, and Conta then returns an empty
// text.
void TFrmIN20VincularConta::SetConta(int linha, const QString &conta)
{
    auto *combo = qobject_cast<QComboBox *>(m_cxGrid->cellWidget(linha, 2));
    if (combo)
        combo->setCurrentIndex(combo->findData(conta));
}

QString TFrmIN20VincularConta::Conta(int linha) const
{
    auto *combo = qobject_cast<QComboBox *>(m_cxGrid->cellWidget(linha, 2));
    return combo ? combo->currentData().toString() : QString();
}

void TFrmIN20VincularConta::btnOKClick()
{
    // Works on a copy, so m_saldos stays as read if Vincular fails and the dialog stays open for
    // another try.
    std::vector<TTributo_SaldoModel> saldos = m_saldos;
    for (int r = 0; r < static_cast<int>(saldos.size()); ++r)
        saldos[size_t(r)].SetValue(u"Id_Conta"_s, Conta(r));
    try {
        In20Quadro::Vincular(saldos);
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
        return;
    }
    TKVfrmDialog::btnOKClick();
}
