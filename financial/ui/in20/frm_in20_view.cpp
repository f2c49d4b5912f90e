/*
 * Shows the quarter's IN 20 accounts in a grid with a totals footer and starts the dialogs that
 * change them. Carregar is the centre: it reads the accounts from In20Quadro, rebuilds the model,
 * restores the current row and refreshes the enabled actions. The handlers find the chosen account
 * through ContaAtual, open their dialog through m_executar and, where the accounts may have
 * changed, call Carregar again. The grid keeps only display texts, so the stored records stay the
 * source for editing.
 */
#include "financial/ui/in20/frm_in20_view.h"

#include "financial/in20/in20_quadro.h"
#include "financial/ui/in20/frm_copiar_in20.h"
#include "financial/ui/in20/frm_importa_in20.h"
#include "financial/ui/in20/frm_in20_vincular_conta.h"
#include "financial/ui/in20/frm_tributo_conta.h"
#include "financial/ui/in20/in20_campos.h"
#include "financial/ui/quadro_grade_view.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_widgets.h"
#include "framework/ui/kv_windows_widgets.h"
#include "framework/system/diops_view_names.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A zero amount is shown as an empty cell; the footer totals do not go through here, so they print
// zero amounts too.
QString ivValor(const TKVCurrency &v) { return v.IsZero() ? QString() : v.ToString(2, true); }

// The order fixes grid columns 3 to 6 and the footer totals; change it together with the header
// labels and nomes in Carregar.
const char16_t *const kIvValores[] = {u"valorInicialTrim", u"valorPagoTrim", u"valorAtualMone", u"valorSaldoFinalTrim"};

} // namespace

TFrmIN20View::TFrmIN20View(QWidget *parent) : TKVfrmForm(parent)
{
    KVWidgets::Identify(this, DiopsViews::TFrmIN20View, u"IN 20 - Cooperados"_s, {1000, 560});
    // Builds an action that belongs to the form and runs the given member function when triggered;
    // nome becomes its object name.
    auto action =
        [this](const char16_t *nome, const char16_t *texto, const char16_t *imagem, void (TFrmIN20View::*f)()) {
            auto *a = new QAction(KVRes::LoadIcon(QString::fromUtf16(imagem)), QString::fromUtf16(texto), this);
            a->setObjectName(QString::fromUtf16(nome));
            connect(a, &QAction::triggered, this, f);
            return a;
        };
    m_alNovo = action(u"alNovo", u"Novo", u"KV_RECORDNEW16", &TFrmIN20View::alNovoExecute);
    m_alEditar = action(u"alEditar", u"Editar", u"KV_RECORDEDIT16", &TFrmIN20View::alEditarExecute);
    m_alExcluir = action(u"alExcluir", u"Excluir", u"KV_DELETE16", &TFrmIN20View::alExcluirExecute);
    m_alImportar = action(u"alImportar", u"Importar", u"KV_FileImport16", &TFrmIN20View::alImportarExecute);
    m_alImprimir = action(u"alImprimir", u"Imprimir", u"KV_Print16", &TFrmIN20View::alImprimirExecute);
    m_alCopiar = action(
        u"alCopiar", u"Copiar Saldo Anterior", u"FOLTRA_COPIACADASTRAL16", &TFrmIN20View::alCopiarExecute);
    m_alVincular = action(u"alVincular", u"Vincular Conta", u"KV_RECORDEDIT16", &TFrmIN20View::alVincularExecute);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto *bar = new QToolBar(this);
    KVWindows::SetDefaultBarManagerConfigure(bar);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->addActions({m_alNovo, m_alEditar, m_alExcluir});
    bar->addSeparator();
    bar->addActions({m_alImportar, m_alImprimir, m_alCopiar, m_alVincular});
    root->addWidget(bar);

    m_modelo = new QStandardItemModel(0, 7, this);
    m_modelo->setHorizontalHeaderLabels({u"Conta Contábil\nPassivo"_s,
                                         u"Descrição"_s,
                                         u"Período de\nCompetência"_s,
                                         u"Valor Início\nTrimestre"_s,
                                         u"Total Pago no\nTrimestre"_s,
                                         u"Atualização\nMonetária"_s,
                                         u"Saldo Final\nTrimestre"_s});
    m_cxGrid = In20Campos::Grade(this, m_modelo);
    m_cxGrid->horizontalHeader()->setMinimumHeight(33);
    m_cxGrid->setColumnWidth(0, 130);
    m_cxGrid->setColumnWidth(1, 330);
    // The grid shares the toolbar's action objects, so enabling or disabling one changes both
    // places.
    m_cxGrid->addActions({m_alNovo, m_alEditar, m_alExcluir, m_alImportar, m_alImprimir, m_alCopiar, m_alVincular});
    connect(m_cxGrid, &QAbstractItemView::doubleClicked, this, [this] { alEditarExecute(); });
    connect(m_cxGrid, &QAbstractItemView::activated, this, [this] { alEditarExecute(); });
    root->addWidget(m_cxGrid, 1);
    m_lblRodape = KVWidgets::Named(new QLabel(this), u"lblRodape"_s);
    m_lblRodape->setContentsMargins(6, 3, 6, 3);
    root->addWidget(m_lblRodape);

    m_executar = [](QDialog &d) { return d.exec(); };
    // No row is current yet, so edit, delete and print start disabled.
    atualizarAcoes();
}

void TFrmIN20View::FirstShow()
{
    try {
        Carregar();
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
    }
}

void TFrmIN20View::Carregar()
{
    // The account number is remembered, not the row, because removeRows drops the current index
    // and the row may move after an insert or a delete.
    const QString atual = ContaAtual();
    m_modelo->removeRows(0, m_modelo->rowCount());
    TKVCurrency somas[4];
    int linhaAtual = 0;
    for (const In20Quadro::TContaLinha &l : In20Quadro::Contas()) {
        const QString conta = l.Conta.AsString(u"Id_Conta"_s);
        const QDate d = l.Conta.AsDate(u"dtCompetencia"_s);
        QList<QStandardItem *> linha{new QStandardItem(conta),
                                     new QStandardItem(l.Descricao),
                                     new QStandardItem(d.isValid() ? d.toString(u"dd/MM/yyyy"_s) : QString())};
        for (int i = 0; i < 4; ++i) {
            const TKVCurrency v = l.Conta.AsCurrency(QString::fromUtf16(kIvValores[i]));
            somas[i] += v;
            auto *item = new QStandardItem(ivValor(v));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            linha << item;
        }
        // rowCount is taken before the append, so it is the index this row is about to get: with
        // two rows already in place the third gets 2. An account no longer listed leaves
        // linhaAtual at 0, the first row.
        if (conta == atual)
            linhaAtual = m_modelo->rowCount();
        m_modelo->appendRow(linha);
    }
    if (m_modelo->rowCount() > 0)
        m_cxGrid->setCurrentIndex(m_modelo->index(linhaAtual, 0));
    QStringList rodape{u"Registro(s): "_s + QString::number(m_modelo->rowCount())};
    const char *nomes[] = {"Início", "Pago", "Atualização", "Saldo Final"};
    for (int i = 0; i < 4; ++i)
        rodape << QString::fromUtf8(nomes[i]) + u": "_s + somas[i].ToString(2, true);
    m_lblRodape->setText(rodape.join(u"    "_s));
    // Has to come after the current row is set, since the enabled state depends on it.
    atualizarAcoes();
}

// Uses the view's row directly in m_modelo, which works while the grid shows the model without a
// sorting or filtering proxy in between.
QString TFrmIN20View::ContaAtual() const
{
    const QModelIndex i = m_cxGrid->currentIndex();
    return i.isValid() ? m_modelo->item(i.row(), 0)->text() : QString();
}

void TFrmIN20View::atualizarAcoes()
{
    const bool temLinha = m_cxGrid->currentIndex().isValid();
    m_alEditar->setEnabled(temLinha);
    m_alExcluir->setEnabled(temLinha);
    // Carregar selects a row whenever there is one, so for the report this means that the list is
    // not empty.
    m_alImprimir->setEnabled(temLinha);
}

void TFrmIN20View::alNovoExecute()
{
    // The operator and quarter come from the application, so the new record is bound to the ones
    // in force before the dialog opens.
    TKVApplication *app = TKVApplication::GetInstance();
    TTributo_ContaModel conta;
    conta.SetValue(u"Id_operadora"_s, app->GetVar(KVAppVars::IdOperadora));
    conta.SetValue(u"Id_trimestre"_s, app->GetVar(KVAppVars::IdTrimestre));
    TFrmTributoConta dialogo(conta, QString(), this);
    m_executar(dialogo);
    Carregar();
}

void TFrmIN20View::alEditarExecute()
{
    const QString atual = ContaAtual();
    if (atual.isEmpty())
        return;
    // The full record is read again for the dialog. If the account has gone meanwhile, no dialog
    // opens and the final Carregar just refreshes the list.
    for (const In20Quadro::TContaLinha &l : In20Quadro::Contas()) {
        if (l.Conta.AsString(u"Id_Conta"_s) != atual)
            continue;
        TFrmTributoConta dialogo(l.Conta, atual, this);
        m_executar(dialogo);
        break;
    }
    Carregar();
}

void TFrmIN20View::alExcluirExecute()
{
    const QString atual = ContaAtual();
    if (atual.isEmpty())
        return;
    // An answer other than Yes leaves before anything is deleted.
    if (KVWindows::MessageBox(u"Deseja excluir este lançamento ?\r\nConta: "_s + atual,
                              u"Excluir"_s,
                              KVMsg::YesNo | KVMsg::IconQuestion) != KVMsg::IdYes)
        return;
    try {
        In20Quadro::ExcluirConta(atual);
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
    }
    // Runs after a failure too, so the grid shows what is really stored.
    Carregar();
}

void TFrmIN20View::alImportarExecute()
{
    TfrmImportaIN20 dialogo(this);
    // Only an OK result means that the file was stored; otherwise the import changed nothing that
    // the grid would have to show.
    if (m_executar(dialogo) == KVModalResult::mrOk)
        Carregar();
}

void TFrmIN20View::alImprimirExecute() { QuadroGradeView::Imprimir(TReportName::rptnIN20, windowTitle()); }

void TFrmIN20View::alCopiarExecute()
{
    TFrmCopiarIn20 dialogo(this);
    if (m_executar(dialogo) == KVModalResult::mrOk)
        Carregar();
}

void TFrmIN20View::alVincularExecute()
{
    // The try also covers the constructor, which already reads the accounts and balances of the
    // quarter.
    try {
        TFrmIN20VincularConta dialogo(this);
        m_executar(dialogo);
    } catch (const std::exception &e) {
        KVWindows::MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
    }
}
