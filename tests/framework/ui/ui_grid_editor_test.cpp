// A grid cell that refuses the text typed into it, with the program's real message box on
// screen: the editor stays open on the cell with the text, the model keeps its value,
// and a way out of the editor other than a key opens it again on that cell.
#include "framework/ui/kv_cell_text_check.h"
#include "framework/ui/kv_grid_view.h"
#include "tests/support/ui/test_real_boxes.h"

#include <QApplication>
#include <QDialog>
#include <QVBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStandardItemModel>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <memory>

namespace ui_grid_editor_test {

using namespace diops::test;

namespace {

// Amounts in column "valor" must be digits; the other column takes anything.
class TValores : public QStandardItemModel, public IKVCellTextCheck {
public:
    // The names stored under UserRole match the fieldName of the grid columns made by the fixture.
    // Every row starts with 10 in valor, the value that a refused edit must leave in place.
    TValores() : QStandardItemModel(0, 2)
    {
        setHeaderData(0, Qt::Horizontal, QStringLiteral("nome"), Qt::UserRole);
        setHeaderData(1, Qt::Horizontal, QStringLiteral("valor"), Qt::UserRole);
        for (const char *nome : {"a", "b", "c"})
            appendRow({new QStandardItem(QLatin1String(nome)), new QStandardItem(QStringLiteral("10"))});
    }
    // An empty result accepts the text; any other is the message for the user. The whole condition
    // is tested before the choice, so column 0 accepts everything, while in column 1 a text such
    // as 12x5, which toInt cannot read, comes back as "Valor inválido: 12x5".
    QString RecusaDoTexto(const QModelIndex &index, const QString &texto) const override
    {
        bool numero = false;
        texto.toInt(&numero);
        return index.column() == 1 && !numero ? QStringLiteral("Valor inválido: ") + texto : QString();
    }
};

// Opens the cell's editor and types the text into it.
QLineEdit *abrirEDigitar(QAbstractItemView *grade, const QModelIndex &celula, const QString &texto)
{
    grade->setCurrentIndex(celula);
    grade->edit(celula);
    // Null when the cell has no open editor or it is not a line edit, so callers check the result
    // before they send keys.
    auto *editor = qobject_cast<QLineEdit *>(grade->indexWidget(celula));
    if (editor) {
        editor->setFocus();
        editor->setText(texto);
    }
    return editor;
}

void tecla(QWidget *alvo, int key)
{
    // Backtab is Tab pressed with Shift, so the event carries that modifier as a keyboard's would.
    QKeyEvent press(QEvent::KeyPress, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    QApplication::sendEvent(alvo, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    if (alvo)
        QApplication::sendEvent(alvo, &release);
    // Work queued by the key can queue more in turn, such as opening an editor again; several
    // passes let it settle before the caller checks anything.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

class GradeComEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_grade = std::make_unique<TKVGridView>();
        TKVGridColumn nome, valor;
        nome.fieldName = QStringLiteral("nome");
        valor.fieldName = QStringLiteral("valor");
        m_grade->ColumnsModel()->SetColumns({nome, valor});
        m_grade->SetDataModel(&m_modelo);
        m_grade->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
        m_grade->resize(400, 300);
        // The grid must be on screen and the pending events handled before a test opens an editor
        // and moves the focus to it.
        m_grade->show();
        m_grade->activateWindow();
        QApplication::processEvents();
    }
    // The cell is addressed through the model the grid shows, while valor() below reads the source
    // model, so a check of it sees what was really stored.
    QModelIndex celula(int linha) const { return m_grade->model()->index(linha, 1); }
    QLineEdit *digitar(int linha, const QString &texto) { return abrirEDigitar(m_grade.get(), celula(linha), texto); }
    QString valor(int linha) const { return m_modelo.item(linha, 1)->text(); }

    // Members are freed in reverse order: the grid goes first, while the model it reads and the
    // scope that records the boxes still exist. Keep m_grade last.
    CaixasNaTelaScope m_caixas;
    TValores m_modelo;
    std::unique_ptr<TKVGridView> m_grade;
};

} // namespace

TEST_F(GradeComEditor, ARefusedTextKeepsItsEditorOpenWithEnterTabAndBacktab)
{
    // Counts the boxes expected so far. Each of the four keys must add exactly one, so a refusal
    // reported twice, say for the key and again for the lost focus, would fail the test.
    int vezes = 0;
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Tab), int(Qt::Key_Backtab)}) {
        SCOPED_TRACE(key);
        // QPointer turns null when the editor is deleted, which lets the checks after the key tell
        // an editor that stayed open from one that was freed.
        const QPointer<QLineEdit> editor = digitar(1, QStringLiteral("12x5"));
        ASSERT_TRUE(editor);
        tecla(editor, key);
        ASSERT_TRUE(editor) << "the editor was freed";
        EXPECT_EQ(m_grade->indexWidget(celula(1)), editor.data());
        EXPECT_EQ(editor->text(), QStringLiteral("12x5"));
        // The window gives the focus back to the editor (the platform may leave no window active).
        EXPECT_EQ(m_grade->window()->focusWidget(), editor.data());
        // Tab and Backtab normally move on to a neighbouring cell; a refusal has to hold the
        // current one.
        EXPECT_EQ(m_grade->currentIndex(), celula(1));
        EXPECT_EQ(valor(1), QStringLiteral("10"));
        ASSERT_EQ(m_caixas.Mostradas().size(), ++vezes);
        EXPECT_EQ(m_caixas.Mostradas().last(), QStringLiteral("Atenção: Valor inválido: 12x5"));
        // Esc gives the cell up: nothing changed.
        tecla(editor, Qt::Key_Escape);
        EXPECT_EQ(m_grade->indexWidget(celula(1)), nullptr);
        EXPECT_EQ(valor(1), QStringLiteral("10"));
    }
    // A text the cell takes is stored as before, with no box.
    QLineEdit *editor = digitar(1, QStringLiteral("125"));
    ASSERT_NE(editor, nullptr);
    tecla(editor, Qt::Key_Return);
    EXPECT_EQ(valor(1), QStringLiteral("125"));
    // Still 4, one for each refused key: an accepted text adds no box.
    EXPECT_EQ(m_caixas.Mostradas().size(), vezes);
}

TEST_F(GradeComEditor, LeavingARefusedCellAnotherWayOpensItAgainWithTheText)
{
    const QPointer<QLineEdit> editor = digitar(2, QStringLiteral("abc"));
    ASSERT_TRUE(editor);
    // A click on another cell: the view commits the editor and moves on.
    m_grade->setCurrentIndex(celula(0));
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    // Looked up by cell and not through the first pointer, because the view may have closed that
    // editor and opened another in its place.
    auto *reaberto = qobject_cast<QLineEdit *>(m_grade->indexWidget(celula(2)));
    ASSERT_NE(reaberto, nullptr);
    EXPECT_EQ(reaberto->text(), QStringLiteral("abc"));
    // The current cell was moved to row 0 above and has to be brought back to row 2, where the
    // refused text is.
    EXPECT_EQ(m_grade->currentIndex(), celula(2));
    EXPECT_EQ(valor(2), QStringLiteral("10"));
    // One message in all: leaving the cell and opening it again must not report the same text
    // twice.
    EXPECT_EQ(m_caixas.Mostradas(), QStringList{QStringLiteral("Atenção: Valor inválido: abc")});
    // Corrected in the editor opened again, the value is stored.
    reaberto->setText(QStringLiteral("7"));
    tecla(reaberto, Qt::Key_Return);
    EXPECT_EQ(valor(2), QStringLiteral("7"));
    // A column with no rule takes any text.
    QLineEdit *nome = nullptr;
    m_grade->setCurrentIndex(m_grade->model()->index(0, 0));
    m_grade->edit(m_grade->model()->index(0, 0));
    nome = qobject_cast<QLineEdit *>(m_grade->indexWidget(m_grade->model()->index(0, 0)));
    ASSERT_NE(nome, nullptr);
    nome->setText(QStringLiteral("x y"));
    tecla(nome, Qt::Key_Tab);
    EXPECT_EQ(m_modelo.item(0, 0)->text(), QStringLiteral("x y"));
    // Still the one box from abc; neither the corrected 7 nor the free text in nome adds another.
    EXPECT_EQ(m_caixas.Mostradas().size(), 1);
}

TEST_F(GradeComEditor, AHiddenWindowTakesTheRefusedTextAwayAndChangesNothing)
{
    const QPointer<QLineEdit> editor = digitar(1, QStringLiteral("12x5"));
    ASSERT_TRUE(editor);
    tecla(editor, Qt::Key_Return);
    ASSERT_TRUE(editor);
    m_grade->hide();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    // Unlike a move to another cell, hiding ends the edit for good: there is no editor now, nor
    // after the grid is shown again.
    EXPECT_EQ(m_grade->indexWidget(celula(1)), nullptr);
    m_grade->show();
    QApplication::processEvents();
    EXPECT_EQ(m_grade->indexWidget(celula(1)), nullptr);
    EXPECT_EQ(valor(1), QStringLiteral("10"));
    // The only box is the one Enter raised; hiding the grid must not check the text a second time.
    EXPECT_EQ(m_caixas.Mostradas().size(), 1);
}

namespace {
// A window whose rows live in one of its members: once the member is gone, the
// model must not be asked anything more while the window closes.
class TJanelaComValores : public QDialog {
public:
    // Same rows and rule as TValores, but any read of data after the window has raised its flag
    // fails the test.
    class TModelo : public TValores {
    public:
        using TValores::TValores;
        QVariant data(const QModelIndex &index, int role) const override
        {
            // The pointer is null until the window sets it, so earlier reads pass.
            if (m_livre && *m_livre)
                ADD_FAILURE() << "the model was read after the window freed its rows";
            return TValores::data(index, role);
        }
        const bool *m_livre = nullptr;
    };
    TJanelaComValores()
    {
        m_grade = new TKVGridView(this);
        TKVGridColumn nome, valor;
        nome.fieldName = QStringLiteral("nome");
        valor.fieldName = QStringLiteral("valor");
        m_grade->ColumnsModel()->SetColumns({nome, valor});
        m_modelo = new TModelo;
        // As a child of the window, the model is deleted by the base class destructor, not by the
        // window's own.
        m_modelo->setParent(this);
        m_modelo->m_livre = &m_livre;
        m_grade->SetDataModel(m_modelo);
        (new QVBoxLayout(this))->addWidget(m_grade);
        resize(400, 300);
    }
    // This body runs before the base destructors delete the children, so the flag is already up
    // while the grid and its open editor are taken down. A commit or check made at that point that
    // reads the rows is caught.
    ~TJanelaComValores() override { m_livre = true; }
    TKVGridView *m_grade = nullptr;
    TModelo *m_modelo = nullptr;
    bool m_livre = false;
};
} // namespace

TEST(GradeDeJanela, AWindowFreedWithARefusedTextOpenDoesNotReadItsRowsAgain)
{
    CaixasNaTelaScope caixas;
    {
        // The inner block frees the window while caixas is still recording, so a box raised during
        // the teardown would appear in the final check.
        auto janela = std::make_unique<TJanelaComValores>();
        janela->show();
        janela->activateWindow();
        QApplication::processEvents();
        TKVGridView *g = janela->m_grade;
        const QModelIndex i = g->model()->index(0, 1);
        const QPointer<QLineEdit> editor = abrirEDigitar(g, i, QStringLiteral("abc"));
        ASSERT_TRUE(editor);
        tecla(editor, Qt::Key_Return);
        ASSERT_TRUE(editor);
        EXPECT_EQ(g->indexWidget(i), editor.data());
    }
    EXPECT_EQ(caixas.Mostradas(), QStringList{QStringLiteral("Atenção: Valor inválido: abc")});
}

TEST(GradeDeTabela, ATableWidgetChecksThroughItsDelegate)
{
    CaixasNaTelaScope caixas;
    QTableWidget tabela(2, 1);
    for (int r = 0; r < 2; ++r)
        tabela.setItem(r, 0, new QTableWidgetItem(QStringLiteral("1")));
    // The table has its own built-in model, which does not implement the text check, so the rule
    // is given to the delegate. A view does not own its delegate; the table is passed as parent to
    // free it.
    auto *delegado = new TKVGridDelegate(nullptr, &tabela);
    // Same contract as RecusaDoTexto: an empty string accepts. Only the text x is refused.
    delegado->VerificarTexto = [](const QModelIndex &, const QString &texto) {
        return texto == QStringLiteral("x") ? QStringLiteral("não") : QString();
    };
    tabela.setItemDelegate(delegado);
    tabela.show();
    tabela.activateWindow();
    QApplication::processEvents();
    const QModelIndex i = tabela.model()->index(1, 0);
    const QPointer<QLineEdit> editor = abrirEDigitar(&tabela, i, QStringLiteral("x"));
    ASSERT_TRUE(editor);
    tecla(editor, Qt::Key_Return);
    ASSERT_TRUE(editor);
    // The refused text stays in the same editor while the item keeps its 1, as in the grid view.
    EXPECT_EQ(tabela.indexWidget(i), editor.data());
    EXPECT_EQ(tabela.item(1, 0)->text(), QStringLiteral("1"));
    EXPECT_EQ(caixas.Mostradas(), QStringList{QStringLiteral("Atenção: não")});
}

} // namespace ui_grid_editor_test
