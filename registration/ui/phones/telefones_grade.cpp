/*
 * Holds a dialog's phones in memory and shows them in a grid. Adding and editing put the table in
 * insert or edit state, let the phone dialog post or cancel the row, and then load the grid again.
 * The grid's current line and the table's own position are separate things, so editing and
 * deleting first move the table to the line selected in the grid.
 */
#include "registration/ui/phones/telefones_grade.h"

#include "entities/registration/telefone_table.h"
#include "framework/ui/kv_dataset_model.h"
#include "registration/ui/phones/frm_telefone.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The phone's columns the grid shows, in order, as the in-memory table names them; the
// table's key comes after them, hidden.
const QStringList kCamposDoTelefoneNaGrade{u"Tipo"_s, u"DDI"_s, u"DDD"_s, u"Numero"_s, u"Ramal"_s};

} // namespace

TTelefonesGrade::TTelefonesGrade(const QString &idField, QWidget *parent) : QWidget(parent)
{
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    m_cxGridTelefone = new QTableView(this);
    m_cxGridTelefone->setObjectName(u"cxGridTelefone"_s);
    m_cxGridTelefone->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_cxGridTelefone->setSelectionMode(QAbstractItemView::SingleSelection);
    m_cxGridTelefone->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid must keep the table's order, because irParaLinhaAtual finds a record by counting up
    // to the grid's row number.
    m_cxGridTelefone->setSortingEnabled(false);
    m_cxGridTelefone->verticalHeader()->hide();
    m_cxGridTelefone->setMinimumSize(360, 120);
    h->addWidget(m_cxGridTelefone, 1);
    auto *botoes = new QVBoxLayout;
    m_btnInsertTelefone = new QPushButton(u"&Novo"_s, this);
    m_btnInsertTelefone->setObjectName(u"btnInsertTelefone"_s);
    m_btnEditarTelefone = new QPushButton(u"&Editar"_s, this);
    m_btnEditarTelefone->setObjectName(u"btnEditarTelefone"_s);
    m_btnExcluirTelefone = new QPushButton(u"&Excluir"_s, this);
    m_btnExcluirTelefone->setObjectName(u"btnExcluirTelefone"_s);
    for (QPushButton *b : {m_btnInsertTelefone, m_btnEditarTelefone, m_btnExcluirTelefone}) {
        // Push buttons inside a QDialog are auto-default unless told otherwise; without this,
        // Enter in the surrounding dialog could press one of them.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    h->addLayout(botoes);
    m_grade = new TKVDataSetModel(this);
    m_cxGridTelefone->setModel(m_grade);

    for (const QString &campo : kCamposDoTelefoneNaGrade)
        m_telefones.AddField(campo, TKVDataType::String, KVTelefoneTable::Coluna(campo)->Size);
    // The key has to be added last: the five visible fields take columns 0 to 4, and Recarregar
    // hides the column after them, number 5.
    m_telefones.AddField(idField, TKVDataType::Integer);
    m_telefones.Open();
    // abrir calls this without a test, unlike Nome, so it must not be left empty.
    Executar = [](QDialog &d) { return d.exec(); };

    connect(m_btnInsertTelefone, &QPushButton::clicked, this, &TTelefonesGrade::Novo);
    connect(m_btnEditarTelefone, &QPushButton::clicked, this, &TTelefonesGrade::Editar);
    connect(m_btnExcluirTelefone, &QPushButton::clicked, this, &TTelefonesGrade::Excluir);
    connect(m_cxGridTelefone, &QTableView::doubleClicked, this, &TTelefonesGrade::Editar);
    Recarregar();
}

void TTelefonesGrade::Recarregar()
{
    // Read before Load, which may reset the grid's current line. Without a current line the row is
    // -1, raised here to 0.
    const int atual = qMax(0, m_cxGridTelefone->currentIndex().row());
    m_grade->Load(m_telefones);
    for (int c = 0; c < kCamposDoTelefoneNaGrade.size(); ++c)
        m_grade->setHeaderData(c, Qt::Horizontal, *KVTelefoneTable::Coluna(kCamposDoTelefoneNaGrade[c])->Caption);
    m_cxGridTelefone->setColumnHidden(static_cast<int>(kCamposDoTelefoneNaGrade.size()), true);
    m_cxGridTelefone->resizeColumnsToContents();
    const bool temLinha = m_telefones.RecordCount() > 0;
    // After the last of three phones is deleted, atual is 2 but only rows 0 and 1 remain, so the
    // bound selects row 1.
    if (temLinha)
        m_cxGridTelefone->setCurrentIndex(m_grade->index(qBound(0, atual, m_telefones.RecordCount() - 1), 0));
    m_btnEditarTelefone->setEnabled(temLinha);
    m_btnExcluirTelefone->setEnabled(temLinha);
}

// Without a current line this stops at the first record; the Eof test ends the walk if the table
// has fewer records than expected.
void TTelefonesGrade::irParaLinhaAtual()
{
    const int linha = qMax(0, m_cxGridTelefone->currentIndex().row());
    m_telefones.First();
    for (int i = 0; i < linha && !m_telefones.Eof(); ++i)
        m_telefones.Next();
}

// The dialog's result is not needed: the table already holds the outcome, and the grid is loaded
// again either way.
void TTelefonesGrade::abrir()
{
    TFrmTelefone dialogo(m_telefones, Nome ? Nome() : QString(), this);
    Executar(dialogo);
    Recarregar();
}

// The row has to exist before abrir, since the phone dialog reads it in its constructor.
void TTelefonesGrade::Novo()
{
    m_telefones.Append();
    abrir();
}

// The disabled button is not enough as a guard, because the method is public and can be called
// directly.
void TTelefonesGrade::Editar()
{
    if (m_telefones.RecordCount() == 0)
        return;
    irParaLinhaAtual();
    m_telefones.Edit();
    abrir();
}

// Only the in-memory table changes here; storing the result is up to the code that reads Tabela().
void TTelefonesGrade::Excluir()
{
    if (m_telefones.RecordCount() == 0)
        return;
    irParaLinhaAtual();
    m_telefones.Delete();
    Recarregar();
}
