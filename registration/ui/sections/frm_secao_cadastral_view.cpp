/*
 * Shows a section's rows in a read-only grid and passes inserting, editing and deleting to the
 * section's overrides. Recarregar is the centre: it runs the query, loads m_dados, orders it and
 * makes the former row current again by its key. Showing the window, a saved dialog and a
 * confirmed delete all end there. The grid reads m_colunas, which stands over m_dados and settles
 * the columns, so a row number serves for both models but a column number does not.
 */
#include "registration/ui/sections/frm_secao_cadastral_view.h"

#include "framework/system/kv_windows.h"
#include "framework/system/kv_user_interface.h"
#include "framework/ui/kv_dataset_model.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_ui.h"
#include "registration/sections/secao_gravacao.h"
#include "registration/ui/sections/campos_secao.h"

#include <QAction>
#include <QHeaderView>
#include <QShowEvent>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TKVGridColumn ColunaMascarada(const QString &caption, const QString &fieldName, const QString &mask)
{
    TKVGridColumn c = ColunaSecao(caption, fieldName);
    c.editor = TKVColumnEditor::Mask;
    c.mask = mask;
    return c;
}

// Fourteen digit places here and eleven in ColunaCPF, over the same cpf_cnpj field: the section's
// choice between the two decides how its numbers read.
TKVGridColumn ColunaCNPJ() { return ColunaMascarada(u"CNPJ"_s, u"cpf_cnpj"_s, u"##.###.###/####-##;0; "_s); }

TKVGridColumn ColunaCPF() { return ColunaMascarada(u"CPF"_s, u"cpf_cnpj"_s, u"###.###.###-##;0; "_s); }

std::vector<TKVGridColumn> ColunasPessoaDocumento()
{
    TKVGridColumn documento = ColunaSecao(u"CPF/CNPJ"_s, u"fcpf_cnpj"_s);
    // A company number with its mask is 18 characters long (14 digits and 4 signs); 18 * 8 makes
    // the least width 144.
    documento.minWidth = 18 * 8;
    return {ColunaSecao(u"Pessoa"_s, u"tipo_pessoa"_s), documento};
}

TFrmSecaoCadastralView::TFrmSecaoCadastralView(TSecaoLista secao, QWidget *parent)
    : TKVfrmForm(parent), m_secao(std::move(secao))
{
    // Read from m_secao because the parameter secao has already been moved from.
    setWindowTitle(m_secao.titulo);
    // InserirAcimaDaGrade casts layout() back to QVBoxLayout, so the root layout must keep this
    // type.
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    m_barra = new QToolBar(this);
    m_barra->setObjectName(u"barra"_s);
    m_barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_alNovo = m_barra->addAction(u"Novo"_s);
    m_alEditar = m_barra->addAction(u"Editar"_s);
    m_alExcluir = m_barra->addAction(u"Excluir"_s);
    m_barra->addSeparator();
    m_alImprimir = m_barra->addAction(u"Imprimir"_s);
    m_alNovo->setObjectName(u"alNovo"_s);
    m_alEditar->setObjectName(u"alEditar"_s);
    m_alExcluir->setObjectName(u"alExcluir"_s);
    m_alImprimir->setObjectName(u"alImprimir"_s);
    for (QAction *a : {m_alNovo, m_alEditar, m_alExcluir, m_alImprimir})
        a->setToolTip(a->text());
    raiz->addWidget(m_barra);

    m_cxGrid = new QTableView(this);
    m_cxGrid->setObjectName(u"cxGrid"_s);
    m_cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_cxGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_cxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Sorting by header stays off: SelecionarChave uses a row number of the data directly as a row
    // of the grid.
    m_cxGrid->setSortingEnabled(false);
    m_cxGrid->verticalHeader()->hide();
    m_cxGrid->horizontalHeader()->setStretchLastSection(true);
    raiz->addWidget(m_cxGrid, 1);
    m_dados = new TKVDataSetModel(this);
    m_colunas = new TKVGridColumnsModel(this);
    m_colunas->setSourceModel(m_dados);
    m_cxGrid->setModel(m_colunas);
    // The view does not take ownership of a delegate; the grid is given as its parent so that it
    // is freed with it.
    m_cxGrid->setItemDelegate(new TKVGridDelegate(m_colunas, m_cxGrid));

    connect(m_alNovo, &QAction::triggered, this, &TFrmSecaoCadastralView::novo);
    connect(m_alEditar, &QAction::triggered, this, &TFrmSecaoCadastralView::editar);
    connect(m_alExcluir, &QAction::triggered, this, &TFrmSecaoCadastralView::excluir);
    connect(m_alImprimir, &QAction::triggered, this, [this] { KVCamposSecao::Imprimir(Relatorio(), windowTitle()); });
    // The grid sends this signal whatever the state of the actions, so a section that has disabled
    // "Editar" is respected here too.
    connect(m_cxGrid, &QTableView::doubleClicked, this, [this] {
        if (m_alEditar->isEnabled())
            editar();
    });
    // Must follow setModel, which gives the view a new selection model; a connection made earlier
    // would be to the old one.
    connect(m_cxGrid->selectionModel(),
            &QItemSelectionModel::currentRowChanged,
            this,
            &TFrmSecaoCadastralView::atualizarAcoesComuns);
    // During construction the virtual AtualizarAcoes is still this class's empty one; a section's
    // own actions are set by later calls, such as the one ending Recarregar.
    atualizarAcoesComuns();
}

// Runs at each show event, not just the first, so a window hidden and shown again reads its rows
// anew.
void TFrmSecaoCadastralView::showEvent(QShowEvent *event)
{
    TKVfrmForm::showEvent(event);
    if (m_colunas->Columns().empty())
        m_colunas->SetColumns(m_secao.colunas);
    Recarregar();
}

void TFrmSecaoCadastralView::Recarregar()
{
    // The key has to be taken before Load changes the rows. With no current row the value is
    // invalid and no search is made below.
    const QVariant chave = LinhaAtual().value(CampoChave());
    // Recarregar is public and may run before the window is first shown, so it sets the columns
    // itself when they are still empty.
    if (m_colunas->Columns().empty())
        m_colunas->SetColumns(m_secao.colunas);
    m_dados->Load(*Consultar());
    if (!OrdemNome().isEmpty())
        m_dados->OrdenarPorNome(OrdemNome());
    Carregado(*m_dados);
    for (int c = 0; c < m_colunas->columnCount(); ++c)
        m_cxGrid->resizeColumnToContents(c);
    if (chave.isValid())
        SelecionarChave(chave);
    // If no row is current by now, the first one becomes so; a list with rows thus leaves the
    // common actions usable.
    if (!m_cxGrid->currentIndex().isValid() && RowCount() > 0)
        m_cxGrid->setCurrentIndex(m_colunas->index(0, 0));
    // Called directly, since the selection signal need not fire: a list that has become empty must
    // still turn the actions off.
    atualizarAcoesComuns();
}

TKVQueryPtr TFrmSecaoCadastralView::Consultar() const
{
    // The table name is the section's own, never input.
    return TSecaoGravacao::Linhas(Tabela());
}

// A number out of range leaves the current row as it was.
void TFrmSecaoCadastralView::SelecionarLinha(int row)
{
    if (row >= 0 && row < m_dados->rowCount())
        m_cxGrid->setCurrentIndex(m_colunas->index(row, 0));
}

int TFrmSecaoCadastralView::RowCount() const { return m_dados->rowCount(); }

QVariantMap TFrmSecaoCadastralView::LinhaAtual() const
{
    QVariantMap linha;
    const QModelIndex atual = m_cxGrid->currentIndex();
    if (!atual.isValid())
        return linha;
    const int row = m_colunas->mapToSource(m_colunas->index(atual.row(), 0)).row();
    if (row < 0)
        return linha;
    // Takes the fields of the data, also those without a grid column. Names are lower-cased, so
    // lookups must use lower case, and that includes the campoChave a section gives: Recarregar
    // looks it up as written. A cell without an item keeps its name with an invalid value.
    for (int c = 0; c < m_dados->columnCount(); ++c)
        linha.insert(m_dados->headerData(c, Qt::Horizontal, KVGridRoles::FieldNameRole).toString().toLower(),
                     m_dados->item(row, c) ? m_dados->item(row, c)->data(Qt::EditRole) : QVariant());
    return linha;
}

bool TFrmSecaoCadastralView::SelecionarLinha(const QString &chave) { return SelecionarChave(chave); }

// Values are compared as text, so a number 12 from the data matches the "12" of a validation
// finding. If the key field is not among the columns, coluna stays -1, the row loop does not run
// and the result is false. With repeated keys the first row wins.
bool TFrmSecaoCadastralView::SelecionarChave(const QVariant &chave)
{
    int coluna = -1;
    for (int c = 0; c < m_dados->columnCount(); ++c)
        if (m_dados->headerData(c, Qt::Horizontal, KVGridRoles::FieldNameRole)
                .toString()
                .compare(CampoChave(), Qt::CaseInsensitive) == 0)
            coluna = c;
    for (int r = 0; coluna >= 0 && r < m_dados->rowCount(); ++r) {
        if (m_dados->item(r, coluna) && m_dados->item(r, coluna)->data(Qt::EditRole).toString() == chave.toString()) {
            // The grid shows the data's rows in their order; its first column need not be the data's first.
            m_cxGrid->setCurrentIndex(m_colunas->index(r, 0));
            m_cxGrid->scrollTo(m_cxGrid->currentIndex());
            return true;
        }
    }
    return false;
}

void TFrmSecaoCadastralView::atualizarAcoesComuns()
{
    const bool temLinha = RowCount() > 0 && m_cxGrid->currentIndex().isValid();
    m_alEditar->setEnabled(temLinha);
    m_alExcluir->setEnabled(temLinha);
    m_alImprimir->setEnabled(temLinha);
    // Comes last, so a section can still disable what was enabled above.
    AtualizarAcoes();
}

void TFrmSecaoCadastralView::InserirAcimaDaGrade(QWidget *painel)
{
    auto *raiz = static_cast<QVBoxLayout *>(layout());
    // A notice panel may have put itself at the top already.
    raiz->removeWidget(painel);
    // The grid's position is asked for after the removal, which may shift it. With panel 0, bar 1
    // and grid 2, removal leaves the grid at 1; the panel goes in at 1 and the grid moves to 2. A
    // later panel lands below the earlier ones.
    raiz->insertWidget(raiz->indexOf(m_cxGrid), painel);
}

void TFrmSecaoCadastralView::InserirAviso(const QString &aviso)
{
    InserirAcimaDaGrade(TKVUI::ShowMessageAlert(aviso, this, 60));
}

// A section whose rows have no "nome" field needs its own version, or the quotes come out empty.
QString TFrmSecaoCadastralView::PerguntaExclusao(const QVariantMap &linha) const
{
    return PerguntaExcluir() + u'"' + linha.value(u"nome"_s).toString() + u"\" ?"_s;
}

void TFrmSecaoCadastralView::novo()
{
    if (!PodeIncluir())
        return;
    if (AbrirDialogo({}))
        Recarregar();
}

// An empty map would open the dialog as a new row, so this relies on "Editar" being enabled only
// with a current row.
void TFrmSecaoCadastralView::editar()
{
    if (AbrirDialogo(LinhaAtual()))
        Recarregar();
}

void TFrmSecaoCadastralView::excluir()
{
    // One copy of the row serves both the question and the delete, so the row named to the user is
    // the row deleted.
    const QVariantMap linha = LinhaAtual();
    if (linha.isEmpty())
        return;
    if (KVWindows::MessageBox(PerguntaExclusao(linha), u"Excluir"_s, KVMsg::YesNo | KVMsg::IconQuestion) !=
        KVMsg::IdYes)
        return;
    try {
        ExcluirLinha(linha);
    } catch (const std::exception &e) {
        KVWindows::MessageBox(
            u"Erro ao excluir os dados.\n"_s + QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::IconStop);
    }
    // Also after a failure, so the list shows what the database really holds.
    Recarregar();
}
