#include "registration/ui/phones/telefones_grade.h"

#include "framework/ui/kv_dataset_model.h"
#include "registration/ui/phones/frm_telefone.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TTelefonesGrade::TTelefonesGrade(const QString &idField, QWidget *parent) : QWidget(parent)
{
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    cxGridTelefone = new QTableView(this);
    cxGridTelefone->setObjectName(u"cxGridTelefone"_s);
    cxGridTelefone->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGridTelefone->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGridTelefone->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGridTelefone->setSortingEnabled(false);
    cxGridTelefone->verticalHeader()->hide();
    cxGridTelefone->setMinimumSize(360, 120);
    h->addWidget(cxGridTelefone, 1);
    auto *botoes = new QVBoxLayout;
    btnInsertTelefone = new QPushButton(u"&Novo"_s, this);
    btnInsertTelefone->setObjectName(u"btnInsertTelefone"_s);
    btnEditarTelefone = new QPushButton(u"&Editar"_s, this);
    btnEditarTelefone->setObjectName(u"btnEditarTelefone"_s);
    btnExcluirTelefone = new QPushButton(u"&Excluir"_s, this);
    btnExcluirTelefone->setObjectName(u"btnExcluirTelefone"_s);
    for (QPushButton *b : {btnInsertTelefone, btnEditarTelefone, btnExcluirTelefone}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    botoes->addStretch(1);
    h->addLayout(botoes);
    m_grade = new TKVDataSetModel(this);
    cxGridTelefone->setModel(m_grade);

    m_telefones.AddField(u"Tipo"_s, TKVDataType::String, 10);
    m_telefones.AddField(u"DDI"_s, TKVDataType::String, 2);
    m_telefones.AddField(u"DDD"_s, TKVDataType::String, 2);
    m_telefones.AddField(u"Numero"_s, TKVDataType::String, 8);
    m_telefones.AddField(u"Ramal"_s, TKVDataType::String, 4);
    m_telefones.AddField(idField, TKVDataType::Integer);
    m_telefones.Open();
    Executar = [](QDialog &d) { return d.exec(); };

    connect(btnInsertTelefone, &QPushButton::clicked, this, &TTelefonesGrade::Novo);
    connect(btnEditarTelefone, &QPushButton::clicked, this, &TTelefonesGrade::Editar);
    connect(btnExcluirTelefone, &QPushButton::clicked, this, &TTelefonesGrade::Excluir);
    connect(cxGridTelefone, &QTableView::doubleClicked, this, &TTelefonesGrade::Editar);
    Recarregar();
}

void TTelefonesGrade::Recarregar()
{
    const int atual = qMax(0, cxGridTelefone->currentIndex().row());
    m_grade->Load(m_telefones);
    cxGridTelefone->setColumnHidden(5, true);
    cxGridTelefone->resizeColumnsToContents();
    const bool temLinha = m_telefones.RecordCount() > 0;
    if (temLinha)
        cxGridTelefone->setCurrentIndex(m_grade->index(qBound(0, atual, m_telefones.RecordCount() - 1), 0));
    btnEditarTelefone->setEnabled(temLinha);
    btnExcluirTelefone->setEnabled(temLinha);
}

void TTelefonesGrade::irParaLinhaAtual()
{
    const int linha = qMax(0, cxGridTelefone->currentIndex().row());
    m_telefones.First();
    for (int i = 0; i < linha && !m_telefones.Eof(); ++i)
        m_telefones.Next();
}

void TTelefonesGrade::abrir()
{
    // The window frees itself when it closes.
    Executar(*new TFrmTelefone(m_telefones, Nome ? Nome() : QString(), this));
    Recarregar();
}

void TTelefonesGrade::Novo()
{
    m_telefones.Append();
    abrir();
}

void TTelefonesGrade::Editar()
{
    if (m_telefones.RecordCount() == 0)
        return;
    irParaLinhaAtual();
    m_telefones.Edit();
    abrir();
}

void TTelefonesGrade::Excluir()
{
    if (m_telefones.RecordCount() == 0)
        return;
    irParaLinhaAtual();
    m_telefones.Delete();
    Recarregar();
}
