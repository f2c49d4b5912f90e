/*
 * Connects a grid of import findings to its details and its printed report, and builds the filter,
 * error box and buttons for review windows. ConfigurarGrade has to run first, with the model
 * already set, because it stores the grid and column that the row and print methods use. Printing
 * lets the caller build the document, hands it to ShowReport and then puts the remembered row
 * back. The static builders keep no state and hand the new widgets straight to the caller.
 */
#include "framework/ui/zq_lista_erros_importacao.h"

#include "framework/system/kv_exception.h"
#include "framework/system/kv_windows.h"
#include "framework/ui/kv_windows_widgets.h"
#include "framework/ui/report/kv_report.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace Qt::StringLiterals;

TZQListaErrosImportacao::TZQListaErrosImportacao()
{
    // The report takes the address of the document, so both have to stay alive until Preview
    // returns.
    ShowReport = [](const TKVReportDocument &document) {
        TKVReport report(&document);
        report.Preview();
    };
}

TZQListaErrosImportacao::~TZQListaErrosImportacao() = default;

void TZQListaErrosImportacao::ConfigurarGrade(QTableView *grade,
                                              bool aparenciaPadrao,
                                              int colunaAtual,
                                              std::function<void()> detalhar)
{
    m_grade = grade;
    m_colunaAtual = colunaAtual;
    if (aparenciaPadrao)
        KVWindows::SetDefaultGridLayout(grade);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->verticalHeader()->setVisible(false);
    // The connection is tied to the selection model the grid has now. A later setModel creates
    // another selection model, so detalhar would no longer run and the grid would have to be
    // configured again.
    QObject::connect(grade->selectionModel(),
                     &QItemSelectionModel::currentRowChanged,
                     grade,
                     [detalhar = std::move(detalhar)](const QModelIndex &, const QModelIndex &) { detalhar(); });
}

int TZQListaErrosImportacao::CurrentRow() const
{
    const QModelIndex current = m_grade->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TZQListaErrosImportacao::SetCurrentRow(int row)
{
    const QAbstractItemModel *model = m_grade->model();
    // With three rows the accepted values are 0 to 2; -1 or 3 clears the current cell, which is
    // how "nothing selected" is restored after printing.
    if (row < 0 || row >= model->rowCount()) {
        m_grade->setCurrentIndex(QModelIndex());
        return;
    }
    m_grade->setCurrentIndex(model->index(row, m_colunaAtual));
    m_grade->selectRow(row);
}

void TZQListaErrosImportacao::ImprimirErros(const std::function<TKVReportDocument()> &relatorio)
{
    // An empty ShowReport turns printing off before the document is even built.
    if (!ShowReport)
        return;
    // A row number is kept rather than an index, since an index becomes invalid if building the
    // report resets the model.
    const int remembered = CurrentRow();
    m_grade->setUpdatesEnabled(false);
    try {
        const TKVReportDocument doc = relatorio();
        // The try block covers building and showing alike, so after an EKVError from either one
        // the row and the painting are still restored below.
        ShowReport(doc);
    } catch (const EKVError &e) {
        KVWindows::MessageBox(e.message(), u"Erro"_s);
    }
    // The row is set while painting is still off, so a passing selection is not drawn.
    SetCurrentRow(remembered);
    m_grade->setUpdatesEnabled(true);
}

void TZQListaErrosImportacao::CriarFiltro(QWidget *janela,
                                          QBoxLayout *layout,
                                          QRadioButton *&erros,
                                          QRadioButton *&todos)
{
    auto *grupo = new QGroupBox(u" Filtrar "_s, janela);
    auto *linha = new QHBoxLayout(grupo);
    erros = new QRadioButton(u"Erros"_s, grupo);
    erros->setObjectName(u"rdgErros"_s);
    todos = new QRadioButton(u"Todos Lançamentos"_s, grupo);
    todos->setObjectName(u"rdgTodos"_s);
    // The two choices exclude each other because they share the group box as parent. The default
    // is set before the caller receives the pointers, so a handler connected later does not run
    // for it.
    todos->setChecked(true);
    linha->addWidget(erros);
    linha->addWidget(todos);
    linha->addStretch(1);
    layout->addWidget(grupo);
}

QPlainTextEdit *TZQListaErrosImportacao::CriarMemoErro(QWidget *janela, QBoxLayout *layout, const QString &nome)
{
    layout->addWidget(new QLabel(u"Erro(s) identificado(s):"_s, janela));
    auto *memo = new QPlainTextEdit(janela);
    memo->setObjectName(nome);
    memo->setReadOnly(true);
    memo->setMaximumHeight(80);
    layout->addWidget(memo);
    return memo;
}

void TZQListaErrosImportacao::CriarBotoes(
    QWidget *janela, QBoxLayout *layout, QPushButton *&imprimir, QPushButton *&concluir, QPushButton *&cancelar)
{
    // Created without a parent; addLayout at the end hands it to the window's layout.
    auto *linha = new QHBoxLayout;
    imprimir = new QPushButton(u"Imprimir"_s, janela);
    imprimir->setObjectName(u"btnImprimir"_s);
    concluir = new QPushButton(u"&Concluir"_s, janela);
    concluir->setObjectName(u"btnConcluir"_s);
    cancelar = new QPushButton(u"&Cancelar"_s, janela);
    cancelar->setObjectName(u"btnCancelar"_s);
    linha->addWidget(imprimir);
    linha->addStretch(1);
    linha->addWidget(concluir);
    linha->addWidget(cancelar);
    layout->addLayout(linha);
}
