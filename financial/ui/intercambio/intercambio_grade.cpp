/*
 * Shows the rows of a dataset in a read-only table with an optional total below it. Rows go from
 * the dataset into m_dados and from there through m_colunas, which gives the view its declared
 * columns; the row numbers of the public methods are those of m_dados. SetColunas has to come
 * before Carregar, because the load reads m_campoSoma for the total and fits the declared columns
 * to their contents. A reload recognises the current row by field values, not by position, so it
 * can be found again after sorting.
 */
#include "financial/ui/intercambio/intercambio_grade.h"

#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data_dataset.h"
#include "framework/ui/kv_dataset_model.h"
#include "framework/ui/kv_widgets.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TIntercambioGrade::TIntercambioGrade(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_cxGrid = KVWidgets::Named(new QTableView(this), u"cxGrid"_s);
    m_cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_cxGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_cxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_cxGrid->setSortingEnabled(false);
    m_cxGrid->verticalHeader()->hide();
    m_cxGrid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_cxGrid, 1);
    m_lblTotal = KVWidgets::Named(new QLabel(this), u"lblTotal"_s);
    m_lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lblTotal->setStyleSheet(u"font-weight: bold; padding: 2px 6px;"_s);
    layout->addWidget(m_lblTotal);
    m_dados = new TKVDataSetModel(this);
    m_colunas = new TKVGridColumnsModel(this);
    m_colunas->setSourceModel(m_dados);
    m_cxGrid->setModel(m_colunas);
    m_cxGrid->setItemDelegate(new TKVGridDelegate(m_colunas, m_cxGrid));
    // setModel gives the view a new selection model, so this connection has to come after it.
    connect(m_cxGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TIntercambioGrade::LinhaMudou);
    connect(m_cxGrid, &QTableView::doubleClicked, this, &TIntercambioGrade::LinhaDuploClique);
}

void TIntercambioGrade::SetColunas(std::vector<TKVGridColumn> colunas, const QString &campoSoma)
{
    m_colunas->SetColumns(std::move(colunas));
    m_campoSoma = campoSoma;
    m_lblTotal->setVisible(!campoSoma.isEmpty());
}

void TIntercambioGrade::Carregar(TKVDataSet &dados, const QStringList &chave)
{
    // The values are copied before Load replaces the rows they are read from.
    const QVariantMap anterior = LinhaAtual();
    m_dados->Load(dados);
    // The lists are of operators by name, in Portuguese order, not the engine's by code point.
    m_dados->OrdenarPorNome(u"nome"_s);
    m_total = TKVCurrency();
    // An empty list gives -1, which SetLinhaAtual ignores.
    int atual = RowCount() > 0 ? 0 : -1;
    for (int r = 0; r < RowCount(); ++r) {
        const QVariantMap linha = Linha(r);
        if (!m_campoSoma.isEmpty())
            m_total += QuadroValor::FromField(linha.value(m_campoSoma.toLower()));
        // With no earlier row or no key fields nothing can match, and the first row stays chosen.
        // When several rows match the key, the last one wins, as the loop goes on to add up the
        // total.
        bool mesma = !anterior.isEmpty() && !chave.isEmpty();
        for (const QString &c : chave)
            mesma = mesma && linha.value(c.toLower()) == anterior.value(c.toLower());
        if (mesma)
            atual = r;
    }
    for (int c = 0; c < m_colunas->columnCount(); ++c)
        m_cxGrid->resizeColumnToContents(c);
    m_lblTotal->setText(u"Total: "_s + m_total.ToString(2));
    SetLinhaAtual(atual);
    // Sent even when the row number did not change, since row 0 may now hold other values and an
    // empty list has no row to move to. Listeners can get more than one signal per load.
    Q_EMIT LinhaMudou();
}

int TIntercambioGrade::RowCount() const { return m_dados->rowCount(); }

// Keys are the field names in lower case, so lookups must lower theirs too. A row out of range
// gives an empty map, which is how LinhaAtual reports that there is no current row.
QVariantMap TIntercambioGrade::Linha(int row) const
{
    QVariantMap linha;
    if (row < 0 || row >= m_dados->rowCount())
        return linha;
    for (int c = 0; c < m_dados->columnCount(); ++c)
        linha.insert(m_dados->headerData(c, Qt::Horizontal, KVGridRoles::FieldNameRole).toString().toLower(),
                     m_dados->index(row, c).data(Qt::EditRole));
    return linha;
}

int TIntercambioGrade::LinhaAtualIndice() const
{
    const QModelIndex atual = m_cxGrid->currentIndex();
    return atual.isValid() ? m_colunas->mapToSource(m_colunas->index(atual.row(), 0)).row() : -1;
}

QVariantMap TIntercambioGrade::LinhaAtual() const { return Linha(LinhaAtualIndice()); }

void TIntercambioGrade::SetLinhaAtual(int row)
{
    if (row < 0 || row >= RowCount())
        return;
    // The declared columns keep the rows of the data, in their order.
    m_cxGrid->setCurrentIndex(m_colunas->index(row, 0));
}

void TIntercambioGrade::FocarLinhas() { m_cxGrid->setFocus(); }
