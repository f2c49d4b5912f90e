#pragma once
// What the windows that list the findings of an import share, whatever window they
// are built on: the grid of the findings, read-only with one whole row selected, whose
// current row the window details below it; the printed list shown through a
// replaceable preview; and, for the reviews that confirm an import, the "Erros" /
// "Todos Lançamentos" filter, the box of the current line's errors and the row of
// "Imprimir", "&Concluir" and "&Cancelar". Each window keeps its model, its columns and
// what its details show.
#include "framework/report/kv_report_model.h"

#include <QString>
#include <functional>

class QBoxLayout;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QWidget;

class TZQListaErrosImportacao {
public:
    // Shows a report; the program's preview window unless replaced (tests).
    std::function<void(const TKVReportDocument &)> ShowReport;

    // Row of the selected entry (-1 when none).
    int CurrentRow() const;
    // Selects a row (none when out of range); the cell of the current column has the focus.
    void SetCurrentRow(int row);

protected:
    TZQListaErrosImportacao();
    virtual ~TZQListaErrosImportacao();
    TZQListaErrosImportacao(const TZQListaErrosImportacao &) = delete;
    TZQListaErrosImportacao &operator=(const TZQListaErrosImportacao &) = delete;

    // The grid, its model already set; aparenciaPadrao: the program's grid look first.
    // detalhar runs whenever the current row changes.
    void ConfigurarGrade(QTableView *grade, bool aparenciaPadrao, int colunaAtual, std::function<void()> detalhar);
    QTableView *Grade() const { return m_grade; }

    // Shows the report relatorio builds, the grid still and its selection kept meanwhile;
    // a failure is said in a message box.
    void ImprimirErros(const std::function<TKVReportDocument()> &relatorio);

    // The filter box of the reviews: "Erros" or "Todos Lançamentos" (checked).
    static void CriarFiltro(QWidget *janela, QBoxLayout *layout, QRadioButton *&erros, QRadioButton *&todos);
    // "Erro(s) identificado(s):" and the box that shows them, read-only.
    static QPlainTextEdit *CriarMemoErro(QWidget *janela, QBoxLayout *layout, const QString &nome);
    // "Imprimir" on the left, "&Concluir" and "&Cancelar" on the right.
    static void CriarBotoes(
        QWidget *janela, QBoxLayout *layout, QPushButton *&imprimir, QPushButton *&concluir, QPushButton *&cancelar);

private:
    QTableView *m_grade = nullptr;
    int m_colunaAtual = 0;
};
