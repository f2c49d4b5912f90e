/*
 * Lets the user mark municipalities state by state: the states with their totals on the left, the
 * chosen state's municipalities with check boxes on the right. The marks and the filter are kept
 * by m_regiao and the grids only mirror it, so every action changes m_regiao first and refreshes
 * the grids afterwards. redesenhar rebuilds both grids; atualizarMarcas rewrites the marks in
 * place when the rows are still the same and falls back to redesenhar otherwise. While either
 * writes to the municipality model, m_redesenhando keeps those writes from being handled as ticks
 * by the user. OK turns the marks into a region code and closes the dialog.
 */
#include "registration/ui/operator/frm_regiao_atuacao.h"

#include <QGridLayout>
#include <algorithm>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace {

// A small badge with the state's code: the picture of its row.
QPixmap figuraDoEstado(const QString &uf, int posicao)
{
    QPixmap p(26, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // Steps of 37 degrees give neighbouring positions clearly different hues, and the remainder
    // keeps the value below 360: position 1 gives 37, position 10 gives 370 and so 10.
    g.setBrush(QColor::fromHsv((posicao * 37) % 360, 90, 200));
    g.setPen(Qt::NoPen);
    // The half-pixel inset leaves the smoothed edges room inside the 26 by 16 picture.
    g.drawRoundedRect(QRectF(0.5, 0.5, 25, 15), 4, 4);
    g.setPen(Qt::black);
    QFont f = g.font();
    f.setPixelSize(10);
    f.setBold(true);
    g.setFont(f);
    g.drawText(p.rect(), Qt::AlignCenter, uf);
    return p;
}

// Zero becomes an empty cell, so states without activity stand out; other numbers get Brazilian
// grouping, 1234 becoming 1.234.
QString milhar(int n) { return n == 0 ? QString() : QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n); }

} // namespace

TFrmRegiaoAtuacao::TFrmRegiaoAtuacao(std::vector<TMunicipioAtuacao> &municipios,
                                     std::vector<TUFAtuacao> &ufs,
                                     QWidget *parent)
    : TKVfrmDialogWH(parent), m_ufs(ufs), m_regiao(municipios, ufs)
{
    setWindowTitle(u"Editar Municípios"_s);
    SetTextHeader(u"Informe apenas os Munícipios onde existe esforço de venda de seus Planos"_s);
    SetKeyArrow(false);
    SetKeyEnter(false);
    auto *g = new QGridLayout(ClientArea());
    m_cxGridUF = new QTableView(ClientArea());
    m_cxGridUF->setObjectName(u"cxGridUF"_s);
    m_modeloUF = new QStandardItemModel(this);
    m_modeloUF->setHorizontalHeaderLabels({QString(), u"UF"_s, u"Nome"_s, u"Existente"_s, u"Atuando"_s});
    m_cxGridUF->setModel(m_modeloUF);
    m_cxGridUF->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_cxGridUF->setSelectionMode(QAbstractItemView::SingleSelection);
    m_cxGridUF->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_cxGridUF->verticalHeader()->hide();
    m_cxGridUF->setMinimumWidth(380);
    m_cxGridMunicipio = new QTableView(ClientArea());
    m_cxGridMunicipio->setObjectName(u"cxGridMunicipio"_s);
    m_modeloMunicipio = new QStandardItemModel(this);
    m_cxGridMunicipio->setModel(m_modeloMunicipio);
    m_cxGridMunicipio->verticalHeader()->hide();
    m_cxGridMunicipio->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_cxGridMunicipio->setMinimumWidth(420);
    g->addWidget(m_cxGridUF, 0, 0, 3, 1);

    auto *filtro = new QHBoxLayout;
    m_rdgTodos = new QRadioButton(u"Mostrar Todos"_s, ClientArea());
    m_rdgTodos->setObjectName(u"rdgTodos"_s);
    m_rdgAtuando = new QRadioButton(u"Mostrar somente com atuação"_s, ClientArea());
    m_rdgAtuando->setObjectName(u"rdgAtuando"_s);
    // Checked before the toggled signal is connected, so it causes no redraw while the dialog is
    // still being built.
    m_rdgTodos->setChecked(true);
    filtro->addWidget(m_rdgTodos);
    filtro->addWidget(m_rdgAtuando);
    filtro->addStretch(1);
    filtro->addWidget(new QLabel(u"Localizar"_s, ClientArea()));
    m_edtLocalizar = new QLineEdit(ClientArea());
    m_edtLocalizar->setObjectName(u"edtLocalizar"_s);
    m_edtLocalizar->setMinimumWidth(220); // room for a whole municipality name
    filtro->addWidget(m_edtLocalizar);
    g->addLayout(filtro, 0, 1);
    g->addWidget(m_cxGridMunicipio, 1, 1);
    auto *botoes = new QHBoxLayout;
    auto *marcar = new QPushButton(u"Marcar Todos"_s, ClientArea());
    auto *desmarcar = new QPushButton(u"Desmarcar Todos"_s, ClientArea());
    auto *zerar = new QPushButton(u"Zerar"_s, ClientArea());
    for (QPushButton *b : {marcar, desmarcar, zerar}) {
        // Buttons in a dialog are auto-default unless told otherwise, and Enter in the search box
        // could then press one of these and change many marks at once.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    g->addLayout(botoes, 2, 1);

    connect(m_cxGridUF, &QTableView::clicked, this, [this](const QModelIndex &i) { SelecionarUF(i.row()); });
    // The two radio buttons share a parent and exclude each other, so listening to one is enough:
    // false here means the other was chosen.
    connect(m_rdgTodos, &QRadioButton::toggled, this, [this](bool todos) {
        m_regiao.SetSomenteAtuando(!todos);
        redesenhar();
    });
    connect(marcar, &QPushButton::clicked, this, [this] {
        m_regiao.Marca(u"Sim"_s);
        atualizarMarcas();
    });
    // With only marked rows shown, unmarking can empty the list; atualizarMarcas notices the
    // different rows and rebuilds.
    connect(desmarcar, &QPushButton::clicked, this, [this] {
        m_regiao.Marca(u"Não"_s);
        atualizarMarcas();
    });
    connect(zerar, &QPushButton::clicked, this, [this] {
        m_regiao.Zerar();
        redesenhar();
    });
    connect(m_edtLocalizar, &QLineEdit::textEdited, this, [this](const QString &texto) {
        // The result is used as a grid row, so it has to count in the order of Mostrados. A
        // negative result leaves the current row alone.
        const int i = m_regiao.Localizar(texto);
        if (i >= 0)
            m_cxGridMunicipio->setCurrentIndex(m_modeloMunicipio->index(i, 0));
    });
    connect(m_modeloMunicipio, &QStandardItemModel::itemChanged, this, [this](QStandardItem *item) {
        // itemChanged is raised for any change to any item; only a change in the check box column
        // made outside a refresh counts as a tick.
        if (m_redesenhando || item->column() != 0)
            return;
        const int linha = item->row();
        // The municipality is found by the code stored in the item, not by its row number, which
        // shifts with the filter.
        m_regiao.Marcar(item->data(Qt::UserRole).toInt(), item->checkState() == Qt::Checked);
        // The ticked row becomes current; the list is redrawn after the view has
        // finished with the click that changed it.
        m_cxGridMunicipio->setCurrentIndex(m_modeloMunicipio->index(linha, 0));
        // A direct call could rebuild the model and delete the very item whose signal is still
        // being delivered.
        QMetaObject::invokeMethod(this, &TFrmRegiaoAtuacao::atualizarMarcas, Qt::QueuedConnection);
    });
    // Comes last because it fills both grids and needs the models, m_regiao and the widgets in
    // place.
    SelecionarUF(0);
    // Both lists show a screenful of rows from the start.
    resize(std::max(width(), 980), std::max(height(), 600));
}

void TFrmRegiaoAtuacao::SelecionarUF(int linha)
{
    // The municipalities are loaded before the redraw, which reads them through Mostrados. The row
    // number doubles as the index of the state, as the grid follows the order of m_ufs.
    m_regiao.Carrega_Municipio(linha);
    redesenhar();
    // Setting the current row does not emit clicked, so this does not call the method again.
    m_cxGridUF->setCurrentIndex(m_modeloUF->index(linha, 0));
}

void TFrmRegiaoAtuacao::redesenhar()
{
    m_redesenhando = true;
    // Removing the rows keeps the header labels, whereas clear() on the municipality model below
    // drops them, which is why those are set again each time.
    m_modeloUF->setRowCount(0);
    for (const TUFAtuacao &uf : m_ufs) {
        auto *img = new QStandardItem;
        img->setData(figuraDoEstado(uf.id_uf, uf.Imagem), Qt::DecorationRole);
        QList<QStandardItem *> linha = {img,
                                        new QStandardItem(uf.id_uf),
                                        new QStandardItem(uf.NomeUF),
                                        new QStandardItem(milhar(uf.total_municipio)),
                                        new QStandardItem(milhar(uf.total_atuacao))};
        linha.at(3)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        linha.at(4)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_modeloUF->appendRow(linha);
    }
    m_cxGridUF->resizeColumnsToContents();
    // Emptying the model lost the current row, so it is restored from m_regiao; a negative row
    // means no state is chosen.
    if (m_regiao.LinhaUF() >= 0)
        m_cxGridUF->setCurrentIndex(m_modeloUF->index(m_regiao.LinhaUF(), 0));

    m_modeloMunicipio->clear();
    m_modeloMunicipio->setHorizontalHeaderLabels({u"Atuando"_s, u"UF"_s, u"Descrição"_s, u"Município"_s});
    for (const TMunicipioMarcavel *m : m_regiao.Mostrados()) {
        auto *marca = new QStandardItem;
        marca->setCheckable(true);
        // This blocks typing in the cell but not ticking the box. The municipality grid keeps its
        // default edit triggers, so each item has to refuse editing itself.
        marca->setEditable(false);
        // Anything other than the exact text "Sim", an empty value included, shows as unticked.
        marca->setCheckState(m->atuando == u"Sim"_s ? Qt::Checked : Qt::Unchecked);
        marca->setData(m->id_municipio, Qt::UserRole);
        QList<QStandardItem *> linha = {marca,
                                        new QStandardItem(m->id_uf),
                                        new QStandardItem(m->descricao),
                                        new QStandardItem(QString::number(m->id_municipio))};
        for (int c = 1; c < 4; ++c)
            linha.at(c)->setEditable(false);
        m_modeloMunicipio->appendRow(linha);
    }
    m_cxGridMunicipio->resizeColumnsToContents();
    m_redesenhando = false;
}

void TFrmRegiaoAtuacao::atualizarMarcas()
{
    // Only the column of active municipalities is rewritten; the other state columns keep what
    // redesenhar put there. Row r is matched with m_ufs[r], and the double limit keeps the index
    // within both.
    for (int r = 0; r < m_modeloUF->rowCount() && r < static_cast<int>(m_ufs.size()); ++r)
        m_modeloUF->item(r, 4)->setText(milhar(m_ufs[size_t(r)].total_atuacao));

    const std::vector<const TMunicipioMarcavel *> mostrados = m_regiao.Mostrados();
    // The rows count as the same only if number, codes and order all agree. Unticking one of five
    // rows while only marked ones are shown leaves four against five, which leads to the rebuild.
    bool mesmasLinhas = static_cast<int>(mostrados.size()) == m_modeloMunicipio->rowCount();
    for (int r = 0; mesmasLinhas && r < m_modeloMunicipio->rowCount(); ++r)
        mesmasLinhas = m_modeloMunicipio->item(r, 0)->data(Qt::UserRole).toInt() == mostrados[size_t(r)]->id_municipio;
    if (mesmasLinhas) {
        // The same rows: only the marks change, and the list stays where it is.
        m_redesenhando = true;
        // Without the flag, each changed check box would come back as a tick and queue another
        // refresh.
        for (int r = 0; r < m_modeloMunicipio->rowCount(); ++r)
            m_modeloMunicipio->item(r, 0)->setCheckState(mostrados[size_t(r)]->atuando == u"Sim"_s ? Qt::Checked
                                                                                                   : Qt::Unchecked);
        m_redesenhando = false;
        return;
    }
    // Rows came or went (only the marked ones are shown): the list is rebuilt at the
    // same scroll position, the current row at the same place.
    const int rolagemUF = m_cxGridUF->verticalScrollBar()->value();
    const int rolagem = m_cxGridMunicipio->verticalScrollBar()->value();
    // The rebuild deletes the items behind this index, so afterwards only its row and column
    // numbers are used, never the index itself.
    const QModelIndex atual = m_cxGridMunicipio->currentIndex();
    redesenhar();
    if (atual.isValid() && m_modeloMunicipio->rowCount() > 0) {
        // If the last of five rows was current and one row went, min(4, 3) gives row 3, the new
        // last one.
        const int linha = std::min(atual.row(), m_modeloMunicipio->rowCount() - 1);
        m_cxGridMunicipio->selectionModel()->setCurrentIndex(m_modeloMunicipio->index(linha, atual.column()),
                                                             QItemSelectionModel::ClearAndSelect |
                                                                 QItemSelectionModel::Rows);
    }
    // Scroll positions are restored last, because both the rebuild and the change of current row
    // can move the lists.
    m_cxGridMunicipio->verticalScrollBar()->setValue(rolagem);
    m_cxGridUF->verticalScrollBar()->setValue(rolagemUF);
}

void TFrmRegiaoAtuacao::btnOKClick()
{
    // The code is computed before done(), so it is ready for the caller when the modal loop ends.
    // Nothing is checked here: OK closes the dialog whatever is marked.
    m_id_regiao = m_regiao.CalcularRegiao();
    done(KVModalResult::mrOk);
}
