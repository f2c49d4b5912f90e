#pragma once
// Driving a section grid the way the user does: find a cell, type into its editor
// and press Enter; read what the grid shows.
#include "framework/ui/kv_grid_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStackedWidget>
#include <QString>

namespace diops::test::grade {

inline int Coluna(const TKVGridView *grade, const QString &campo)
{
    const auto &colunas = grade->ColumnsModel()->Columns();
    for (size_t i = 0; i < colunas.size(); ++i)
        if (colunas[i].fieldName.compare(campo, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

// The row whose first column (the description) reads texto.
inline int Linha(const TKVGridView *grade, const QString &texto)
{
    for (int r = 0; r < grade->model()->rowCount(); ++r)
        if (grade->model()->index(r, 0).data().toString().trimmed() == texto)
            return r;
    return -1;
}

inline QModelIndex Celula(const TKVGridView *grade, const QString &linha, const QString &campo)
{
    return grade->model()->index(Linha(grade, linha), Coluna(grade, campo));
}

// What the cell shows, as the grid's delegate writes it ("1.234,56").
inline QString Mostrado(const TKVGridView *grade, const QString &linha, const QString &campo)
{
    const QModelIndex i = Celula(grade, linha, campo);
    const auto *delegate = static_cast<const TKVGridDelegate *>(grade->itemDelegate());
    return delegate->TextFor(grade->ColumnsModel()->Columns().at(static_cast<size_t>(i.column())), i.data());
}

// Opens the cell's editor, types texto and presses Enter. False when the grid
// opened no editor (the cell takes no input).
inline bool Digitar(TKVGridView *grade, const QString &linha, const QString &campo, const QString &texto)
{
    const QModelIndex i = Celula(grade, linha, campo);
    if (!i.isValid())
        return false;
    // A grid on a tab the user is not looking at is brought forward first.
    for (QWidget *w = grade; w && w->parentWidget(); w = w->parentWidget())
        if (auto *pilha = qobject_cast<QStackedWidget *>(w->parentWidget()))
            pilha->setCurrentWidget(w);
    grade->setCurrentIndex(i);
    grade->edit(i);
    // Editors closed before wait hidden for their deferred deletion.
    QLineEdit *editor = nullptr;
    for (QLineEdit *e : grade->viewport()->findChildren<QLineEdit *>())
        if (e->isVisible())
            editor = e;
    if (!editor)
        return false;
    editor->setText(texto);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    QApplication::processEvents();
    return true;
}

// The editor the grid has open (a refused text keeps it open), or null.
inline QLineEdit *EditorAberto(TKVGridView *grade)
{
    const QModelIndex i = grade->currentIndex();
    return i.isValid() ? qobject_cast<QLineEdit *>(grade->indexWidget(i)) : nullptr;
}

// Esc in the open editor: the cell is given up. False when no editor was open.
inline bool Desistir(TKVGridView *grade)
{
    QLineEdit *editor = EditorAberto(grade);
    if (!editor)
        return false;
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(editor, &esc);
    QApplication::processEvents();
    return !EditorAberto(grade);
}

} // namespace diops::test::grade
