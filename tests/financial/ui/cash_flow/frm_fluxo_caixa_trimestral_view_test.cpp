// The quarterly cash-flow window offscreen on a new database, opened by its navigation
// name, with the quarter's lines as quarter creation writes them.
#include "financial/ui/cash_flow/frm_fluxo_caixa_trimestral_view.h"
#include "framework/system/kv_service_registry.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_ui.h"
#include "framework/ui/kv_view_router.h"
#include "reports/controller/foltra_report_controller.h"
#include "reports/reports_services.h"
#include "framework/system/diops_view_names.h"
#include "tests/support/ui/test_grid.h"
#include "tests/support/ui/test_child.h"
#include "tests/support/ui/test_section_view.h"
#include "tests/support/ui/test_report_request.h"

#include <QAction>
#include <QBrush>
#include <QFont>
#include <gtest/gtest.h>

namespace frm_fluxo_caixa_trimestral_view_test {

using namespace diops::test;
using namespace Qt::StringLiterals;
using namespace diops::test::grade;

// Drives the quarterly cash-flow window through its grid and actions, then checks both what the
// grid shows and what the fluxo_caixa table holds. The fixture writes a quarter's lines with zero
// amounts, creates the window from the view registry and reads single amounts back as text. Tests
// type into cells found by line code, trigger actions by object name, and feed answers to the fake
// message layer, whose history records each question. Answers have to be queued before the action
// that asks for them, and the history is cleared between cases so that counts belong to one case.
class FluxoCaixaTrimestralView : public SecaoViewTest {
protected:
    // The lines carry a stored description of their own: the window shows the reference one.
    std::unique_ptr<TFrmFluxoCaixaTrimestralView> abrir(const QString &trimestre)
    {
        // The quarter is made current and its lines are stored before the window is created, so
        // the window already finds them when it is shown.
        TornarAtual(trimestre);
        // One insert copies every layout line of a year, with all amounts at zero. The year comes
        // from a text comparison that works because quarters are six digits with the year first:
        // "201504" takes the 2008 layout and "201601" the 2016 one.
        db.exec({QStringLiteral(
                     "insert into fluxo_caixa (id_operadora, id_trimestre, id_sequencia, codigo, id_identificador, "
                     "descricao, valor, valor_mes1, valor_mes2, valor_mes3) select '%1', '%2', id_sequencia, "
                     "codigo, id_identificador, 'GRAVADA', 0, 0, 0, 0 from tb_fluxocaixa where ano = '%3'")
                     .arg(kOp,
                          trimestre,
                          trimestre <= QStringLiteral("201504") ? QStringLiteral("2008") : QStringLiteral("2016"))});
        return Mostrar<TFrmFluxoCaixaTrimestralView>(KVViewRegistry::Create(DiopsViews::TFrmFluxoCaixaTrimestralView));
    }
    // The stored amount as exact decimal text ("-150", "1000.12"), or "null".
    static QString lido(const QString &sql)
    {
        // Only the first field of the first row is read. A query without rows gives "sem linha",
        // so a missing line cannot be mistaken for a null amount or a zero.
        auto q = KVData::CreateQuery(sql, true, QStringLiteral("ler o fluxo de caixa do teste"));
        if (q->Eof())
            return QStringLiteral("sem linha");
        // The tests expect two decimals from this text, such as "0.00" or "-150.00".
        return q->FieldValue(0).isNull() ? QStringLiteral("null")
                                         : QuadroValor::FromField(q->FieldValue(0)).ToDecimalText();
    }
    QString valor(const QString &sequencia) const
    {
        // The quarter is not part of the filter, so this suits tests that keep the lines of a
        // single quarter in the table.
        return lido(QStringLiteral("select valor from fluxo_caixa where id_operadora = '%1' and id_sequencia = '%2'")
                        .arg(kOp, sequencia));
    }
    void mensais(const char *sequencia, const char *m1, const char *m2, const char *m3)
    {
        // The arguments go into the SQL as bare numbers and need a decimal point, as in "30.5".
        // Only the month columns change; valor keeps its old amount until the window totals by the
        // detail.
        db.exec(
            {QStringLiteral(
                 "update fluxo_caixa set valor_mes1 = %1, valor_mes2 = %2, valor_mes3 = %3 where id_sequencia = '%4'")
                 .arg(QString::fromLatin1(m1),
                      QString::fromLatin1(m2),
                      QString::fromLatin1(m3),
                      QString::fromLatin1(sequencia))});
    }
};

TEST_F(FluxoCaixaTrimestralView, DescriptionsComeFromTheLayoutYearOfTheQuarter)
{
    // The two quarters stand on either side of the layout change. Both layouts have 37 lines, so
    // the row count cannot tell them apart and the description of A02 does.
    const struct {
        const char *trimestre;
        const char *a02;
        int linhas;
    } casos[] = {{"201504", "Outros Recebimentos Operacionais (+)", 37},
                 {"201601", "Resgate de Aplicações Financeiras (+)", 37}};
    for (const auto &c : casos) {
        auto w = abrir(QString::fromLatin1(c.trimestre));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Fluxo Caixa Trimestral"));
        TKVGridView *g = Child<TKVGridView>(*w, u"cxGridFluxoCaixa"_s);
        EXPECT_EQ(g->model()->rowCount(), c.linhas) << c.trimestre;
        // The third line, A02, in sequence order.
        EXPECT_EQ(g->model()->index(2, Coluna(g, QStringLiteral("descricao"))).data().toString(),
                  QString::fromUtf8(c.a02))
            << c.trimestre;
        // Coluna gives -1 for a column the grid does not have: the sequence orders the lines but
        // is not shown.
        EXPECT_EQ(Coluna(g, QStringLiteral("id_sequencia")), -1);
        EXPECT_EQ(g->model()->headerData(Coluna(g, QStringLiteral("valor")), Qt::Horizontal).toString(),
                  QStringLiteral("Valor Trimestre"));
        // Empties the table so the next quarter is checked against its own lines alone.
        db.exec({QStringLiteral("delete from fluxo_caixa")});
    }
}

TEST_F(FluxoCaixaTrimestralView, TotalsCodesAndDescriptionsTakeNoInput)
{
    auto w = abrir(QStringLiteral("201601"));
    ASSERT_NE(w, nullptr);
    TKVGridView *g = Child<TKVGridView>(*w, u"cxGridFluxoCaixa"_s);
    // These codes are the total lines of the layout; 200 and 400 are the ones stored as B00 and
    // T00.
    for (const char *total : {"100", "200", "300", "400"}) {
        const QString l = QString::fromLatin1(total);
        // Digitar returns false when the cell refuses the edit, so the typed text never reaches
        // the table.
        EXPECT_FALSE(Digitar(g, l, QStringLiteral("valor"), QStringLiteral("10"))) << total;
        EXPECT_TRUE(Celula(g, l, QStringLiteral("descricao")).data(Qt::FontRole).value<QFont>().bold()) << total;
        EXPECT_EQ(Celula(g, l, QStringLiteral("codigo")).data(Qt::BackgroundRole), QVariant(QBrush(TKVColors::Total())))
            << total;
    }
    EXPECT_FALSE(Digitar(g, QStringLiteral("101"), QStringLiteral("descricao"), QStringLiteral("x")));
    EXPECT_FALSE(Digitar(g, QStringLiteral("101"), QStringLiteral("codigo"), QStringLiteral("9")));
    EXPECT_EQ(Celula(g, QStringLiteral("101"), QStringLiteral("valor")).data(Qt::BackgroundRole),
              QVariant(QBrush(TKVColors::FieldAcceptValueGrid())));
    // The set of lines is fixed by the layout, so the model refuses an extra row at the end.
    EXPECT_FALSE(g->model()->insertRow(g->model()->rowCount()));
    EXPECT_EQ(valor(QStringLiteral("T00")), QStringLiteral("0.00"));
}

TEST_F(FluxoCaixaTrimestralView, TypedAmountsTakeTheSignOfTheirDescriptionAndTheTotalsFollow)
{
    auto w = abrir(QStringLiteral("201504"));
    ASSERT_NE(w, nullptr);
    TKVGridView *g = Child<TKVGridView>(*w, u"cxGridFluxoCaixa"_s);
    // The sign typed does not count, the one in the description does: 150 on a "(-)" line is
    // stored as -150.00 and -150 on a "(+)" line as 150.00. The third case has three decimals, and
    // 1000,125 is kept as 1000.12, not 1000.13.
    const struct {
        const char *codigo, *digitado, *gravado;
    } casos[] = {{"206", "150", "-150.00"}, // "(-)" line
                 {"201", "-150", "150.00"}, // "(+)" line
                 {"202", "1000,125", "1000.12"}};
    for (const auto &c : casos) {
        ASSERT_TRUE(Digitar(g, QString::fromLatin1(c.codigo), QStringLiteral("valor"), QString::fromLatin1(c.digitado)))
            << c.codigo;
        // Read from the table straight after typing, with no save step between, so each accepted
        // cell must be written at once.
        EXPECT_EQ(
            lido(
                QStringLiteral("select valor from fluxo_caixa where codigo = '%1'").arg(QString::fromLatin1(c.codigo))),
            QString::fromLatin1(c.gravado))
            << c.codigo;
    }
    // B00 and T00 at once after a B line.
    EXPECT_EQ(Mostrado(g, QStringLiteral("200"), QStringLiteral("valor")), QStringLiteral("1.000,12"));
    // The B lines add up to -150 + 150 + 1000.12 = 1000.12. The other groups are still zero, so
    // the grand total shows the same amount.
    EXPECT_EQ(Mostrado(g, QStringLiteral("400"), QStringLiteral("valor")), QStringLiteral("1.000,12"));
    EXPECT_EQ(Mostrado(g, QStringLiteral("206"), QStringLiteral("valor")), QStringLiteral("-150,00"));
    EXPECT_EQ(Celula(g, QStringLiteral("206"), QStringLiteral("valor")).data(Qt::ForegroundRole),
              QVariant(QBrush(Qt::red)));
    // A text that is no amount changes nothing.
    Digitar(g, QStringLiteral("201"), QStringLiteral("valor"), QStringLiteral("1.5"));
    EXPECT_EQ(valor(QStringLiteral("B01")), QStringLiteral("150.00"));
    EXPECT_EQ(valor(QStringLiteral("B00")), QStringLiteral("1000.12"));
}

TEST_F(FluxoCaixaTrimestralView, TotallingByTheDetailAsksOnceOrTwiceWhenTheDetailIsZero)
{
    auto w = abrir(QStringLiteral("201601"));
    ASSERT_NE(w, nullptr);
    TKVGridView *g = Child<TKVGridView>(*w, u"cxGridFluxoCaixa"_s);
    // Gives A01 an amount that totalling would replace, so "70.00" afterwards proves that a "No"
    // wrote nothing.
    ASSERT_TRUE(Digitar(g, QStringLiteral("101"), QStringLiteral("valor"), QStringLiteral("70")));
    const QString primeira = QStringLiteral(
        "Você deseja totalizar o Fluxo de Caixa Trimestral pelos valores lançados no Fluxo de "
        "Caixa Detalhado ?\r\n\r\nAtenção: Os Valores lançados atualmente serão substituídos.");
    const QString segunda = QStringLiteral(
        "O Fluxo de Caixa Detalhado não contém lançamentos (está zerado), o Fluxo de Caixa "
        "Trimestral também ficará zerado.\r\n\r\nConfirma a totalização?");
    // One run of the action: the answers in the order they are used, the number of questions
    // expected and the stored A01 afterwards.
    struct Caso {
        const char *nome;
        std::vector<int> respostas;
        int perguntas;
        const char *a01;
    };
    // The order matters: the first two cases rely on the 70 typed above, and the last one
    // overwrites it with the zero detail.
    const Caso casos[] = {{"No to the first", {KVMsg::IdNo}, 1, "70.00"},
                          {"zero detail, No to the second", {KVMsg::IdYes, KVMsg::IdNo}, 2, "70.00"},
                          {"zero detail, Yes to both", {KVMsg::IdYes, KVMsg::IdYes}, 2, "0.00"}};
    for (const Caso &c : casos) {
        m_ui->ClearHistory();
        // The questions are asked while the action is being triggered, so the answers must already
        // be waiting.
        for (int r : c.respostas)
            m_ui->QueueAnswer(r);
        Child<QAction>(*w, u"alTotalizar"_s)->trigger();
        // A fatal check, because the lines below index into the history by position.
        ASSERT_EQ(static_cast<int>(m_ui->History().size()), c.perguntas) << c.nome;
        EXPECT_EQ(m_ui->History()[0].text, primeira);
        EXPECT_EQ(m_ui->History()[0].caption, QStringLiteral("Totalizar pelos Mensais"));
        if (c.perguntas == 2) {
            EXPECT_EQ(m_ui->History()[1].text, segunda);
            EXPECT_EQ(m_ui->History()[1].caption, QStringLiteral("Confirma a Totalização"));
        }
        EXPECT_EQ(valor(QStringLiteral("A01")), QString::fromLatin1(c.a01)) << c.nome;
    }
    // With a detail, one question; every line, totals included, takes the sum of its months.
    mensais("A01", "10", "20", "30.5");
    // The total line gets months that do not match its detail lines. A result of 1 + 1 + 1 = 3.00,
    // with A01 at 60.50, shows that totals take their own months and not the sum of the lines.
    mensais("A00", "1", "1", "1");
    m_ui->ClearHistory();
    m_ui->QueueAnswer(KVMsg::IdYes);
    Child<QAction>(*w, u"alTotalizar"_s)->trigger();
    // With amounts in the detail the second question is skipped, so the single queued answer is
    // enough.
    EXPECT_EQ(m_ui->History().size(), 1u);
    // 10 + 20 + 30.5 = 60.50 in the table, and the grid must show it without being reopened.
    EXPECT_EQ(valor(QStringLiteral("A01")), QStringLiteral("60.50"));
    EXPECT_EQ(valor(QStringLiteral("A00")), QStringLiteral("3.00"));
    EXPECT_EQ(Mostrado(g, QStringLiteral("101"), QStringLiteral("valor")), QStringLiteral("60,50"));
}

TEST_F(FluxoCaixaTrimestralView, ImportingOnlySaysItIsComingAndPrintingGoesToTheController)
{
    auto w = abrir(QStringLiteral("201601"));
    ASSERT_NE(w, nullptr);
    // A snapshot of the whole table, compared after the action to show that the notice comes with
    // no write.
    const QString antes = db.Conteudo({QStringLiteral("fluxo_caixa")});
    Child<QAction>(*w, u"alImportar"_s)->trigger();
    ASSERT_EQ(m_ui->History().size(), 1u);
    EXPECT_EQ(m_ui->History()[0].text, QStringLiteral("Aguarde nova versão !"));
    EXPECT_EQ(m_ui->History()[0].caption, QStringLiteral("Em desenvolvimento"));
    EXPECT_EQ(db.Conteudo({QStringLiteral("fluxo_caixa")}), antes);
    // Comparing the full list checks both the report and that printing asks for it exactly once.
    EXPECT_EQ(RelatoriosAoImprimir(*w), std::vector<TReportName>{TReportName::rptnFluxoCaixaTrimestral});
}

TEST_F(FluxoCaixaTrimestralView, TheNavigationNodeOpensTheWindow)
{
    // The node is looked up by its label in the quarter and must lead to the class name the
    // registry knows.
    EXPECT_EQ(ClasseDoNo(QStringLiteral("201601"), QStringLiteral("Fluxo de Caixa Trimestral")),
              QString(DiopsViews::TFrmFluxoCaixaTrimestralView));
    TornarAtual(QStringLiteral("201601"));
    // Goes through the router instead of the registry used by abrir. The cast gives null both for
    // a missing window and for one of another class, so one check covers the two.
    std::unique_ptr<QWidget> w(TKVViewRouter::CreateView(DiopsViews::TFrmFluxoCaixaTrimestralView));
    EXPECT_NE(qobject_cast<TFrmFluxoCaixaTrimestralView *>(w.get()), nullptr);
}

} // namespace frm_fluxo_caixa_trimestral_view_test
