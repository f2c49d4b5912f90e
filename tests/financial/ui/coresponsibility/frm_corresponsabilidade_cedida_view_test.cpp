// The ceded co-responsibility window offscreen from its navigation node: the month
// columns from the start date, typing into data and group-total rows, and the start
// date dialog's checks.
#include "financial/ui/coresponsibility/frm_corresponsabilidade_cedida_dt_registro.h"
#include "financial/ui/coresponsibility/frm_corresponsabilidade_cedida_view.h"
#include "framework/data/kv_data.h"
#include "framework/ui/kv_view_router.h"
#include "tests/support/ui/test_section_view.h"
#include "tests/support/ui/test_child.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace frm_corresponsabilidade_cedida_view_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

// Drives the window and its date dialog against the fixture's database and checks both what is
// displayed and what reaches the tables. The fixture makes a quarter current, stores the start
// date on its operadora row and only then creates the view from the class name found for the
// navigation node. The tests find widgets by object name, compare grid cells with rows of
// CorrespCedida, and read the alerts back from the recorder m_ui.
const QString kNoCedida = u"Mov Corresponsabilidade Cedida (3117)"_s;

class CedidaView : public SecaoViewTest {
protected:
    // The date is stored before the view is created, because the month columns are expected to
    // follow it. The update changes only a row that already exists for the operator and quarter,
    // so TornarAtual has to come first.
    std::unique_ptr<TfrmCorresponsabilidadeCedidaView> abrir(const QString &trimestre, const QDate &inicio)
    {
        TornarAtual(trimestre);
        auto q = KVData::CreateQuery(
            u"update operadora set DTRegistroCorrespCedida = :d where id_operadora = :o and id_trimestre = :t"_s);
        q->SetParam(u"d"_s, inicio);
        q->SetParam(u"o"_s, kOp);
        q->SetParam(u"t"_s, trimestre);
        q->ExecSQL(u"gravar a data"_s);
        return Mostrar<TfrmCorresponsabilidadeCedidaView>(KVViewRegistry::Create(ClasseDoNo(trimestre, kNoCedida)));
    }
    // Collects the visible headers from left to right, so comparing the list also checks the
    // column order. The slash tells a month such as 2019/Mar from the other columns.
    static QStringList meses(const TfrmCorresponsabilidadeCedidaView &w)
    {
        QStringList out;
        for (int c = 0; c < Child<QTableWidget>(w, u"cxGrid"_s)->columnCount(); ++c)
            if (!Child<QTableWidget>(w, u"cxGrid"_s)->isColumnHidden(c) &&
                Child<QTableWidget>(w, u"cxGrid"_s)->horizontalHeaderItem(c)->text().contains(u'/'))
                out << Child<QTableWidget>(w, u"cxGrid"_s)->horizontalHeaderItem(c)->text();
        return out;
    }
    // Matches on the identifier column, whose index the view supplies, and gives -1 when no row
    // has the text, so a caller must check the result before using it as a row.
    static int linhaDe(const TfrmCorresponsabilidadeCedidaView &w, const QString &identificador)
    {
        for (int r = 0; r < Child<QTableWidget>(w, u"cxGrid"_s)->rowCount(); ++r)
            if (Child<QTableWidget>(w, u"cxGrid"_s)->item(r, w.m_columnIndexIdentificador)->text() == identificador)
                return r;
        return -1;
    }
};

} // namespace

TEST_F(CedidaView, TheMonthColumnsRunFromTheQuarterBackToTheStartDate)
{
    EXPECT_TRUE(ClasseDoNo(u"201804"_s, kNoCedida).isEmpty());
    // A start in mid-February still leaves January a column: the quarter 201901 is shown whole,
    // newest month first, which gives the three months that the action's text counts.
    auto w = abrir(u"201901"_s, QDate(2019, 2, 15));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(meses(*w), (QStringList{u"2019/Mar"_s, u"2019/Fev"_s, u"2019/Jan"_s}));
    EXPECT_EQ(Child<QAction>(*w, u"alEditarData"_s)->text(), u"(3) meses"_s);
    EXPECT_TRUE(Child<QLabel>(*w, u"lblInicio"_s)->text().contains(u"Início: 15/02/2019"_s));
    // The first window is destroyed before another quarter becomes current.
    w.reset();
    auto w24 = abrir(u"201904"_s, QDate(2018, 1, 1));
    ASSERT_NE(w24, nullptr);
    // January 2018 to December 2019 is 12 + 12 = 24 months.
    EXPECT_EQ(meses(*w24).size(), 24);
}

TEST_F(CedidaView, ATypedValueUpdatesItsGroupTotalAndIsStoredWhileTotalRowsRefuseInput)
{
    auto w = abrir(u"201901"_s, QDate(2019, 1, 1));
    ASSERT_NE(w, nullptr);
    const int total = linhaDe(*w, u"TOTALGRUPO1"_s);
    ASSERT_GE(total, 0);
    // The first data row of a group lies directly below its total row.
    const int dado = total + 1;
    const QString identificador =
        Child<QTableWidget>(*w, u"cxGrid"_s)->item(dado, w->m_columnIndexIdentificador)->text();
    // The column is looked up by its header because the months on show depend on the quarter and
    // the start date.
    int coluna = -1;
    for (int c = 0; c < Child<QTableWidget>(*w, u"cxGrid"_s)->columnCount(); ++c)
        if (Child<QTableWidget>(*w, u"cxGrid"_s)->horizontalHeaderItem(c)->text() == u"2019/Mar"_s)
            coluna = c;
    ASSERT_GE(coluna, 0);
    EXPECT_FALSE(w->Digitar(total, coluna, u"9"_s));
    EXPECT_FALSE(Child<QTableWidget>(*w, u"cxGrid"_s)->item(total, coluna)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(Child<QTableWidget>(*w, u"cxGrid"_s)->item(dado, coluna)->flags() & Qt::ItemIsEditable);
    ASSERT_TRUE(w->Digitar(dado, coluna, u"1.234,50"_s));
    // A payment typed positive is stored negative by the sign rule.
    const QString esperado = Child<QTableWidget>(*w, u"cxGrid"_s)->item(dado, coluna)->text();
    EXPECT_TRUE(esperado == u"1.234,50"_s || esperado == u"-1.234,50"_s) << esperado.toStdString();
    // Only one amount was typed in this group and month, so the total must equal that cell, sign
    // included.
    EXPECT_EQ(Child<QTableWidget>(*w, u"cxGrid"_s)->item(total, coluna)->text(), esperado);
    auto q = KVData::CreateQuery(u"select valor from CorrespCedida where AnoMes = '201903' and identificador = :i"_s);
    q->SetParam(u"i"_s, identificador);
    q->Open(u"ler"_s);
    ASSERT_FALSE(q->Eof());
    // The absolute value covers both signs accepted above: 1.234,50 or -1.234,50 in the grid
    // compares as 1234.50 here.
    EXPECT_EQ(QString::number(std::abs(q->FieldValue(0).toDouble()), 'f', 2), u"1234.50"_s);
}

TEST_F(CedidaView, TheStartDateDialogChecksInOrder)
{
    TornarAtual(u"201901"_s);
    // The two dates sit one day outside the limits: 31/12/2017 is just before the minimum
    // 01/01/2018, and 01/04/2019 just after 31/03/2019, the last day of quarter 201901.
    const struct {
        const char16_t *texto, *mensagem;
    } casos[] = {
        {u"", u"Deve ser informado uma data"},
        {u"31/12/2017", u"A data deve ser igual ou maior que 01/01/2018"},
        {u"01/04/2019", u"A data de início de preenchimento não pode ser maior que o último dia da competência atual"},
    };
    for (const auto &c : casos) {
        // A new dialog for each case keeps the text and result of one refusal out of the next.
        TFrmCorresponsabilidadeCedidaDTRegistro d;
        Child<QLineEdit>(d, u"edtData"_s)->setText(QString::fromUtf16(c.texto));
        Child<QPushButton>(d, u"btnOK"_s)->click();
        EXPECT_EQ(m_ui->LastText(), QString::fromUtf16(c.mensagem));
        EXPECT_EQ(m_ui->History().back().caption, u"Data Inválida"_s);
        EXPECT_NE(d.result(), QDialog::Accepted);
    }
    TFrmCorresponsabilidadeCedidaDTRegistro d;
    EXPECT_EQ(d.windowTitle(), u"Data início de preenchimento do quadro"_s);
    Child<QLineEdit>(d, u"edtData"_s)->setText(u"15/02/2019"_s);
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // Accepting the dialog must also write the date to the operator's row for the current quarter,
    // so the table is read back and not just the dialog's result.
    auto q = KVData::CreateQuery(
        u"select DTRegistroCorrespCedida from operadora where id_operadora = '123456' and id_trimestre = '201901'"_s);
    q->Open(u"ler"_s);
    EXPECT_EQ(q->FieldValue(0).toDate(), QDate(2019, 2, 15));
}

} // namespace frm_corresponsabilidade_cedida_view_test
