// The three premium windows offscreen on a new database, opened by their navigation names.
#include "entities/model/entities_services.h"
#include "entities/quadros/cp_receber_entity.h"
#include "entities/quadros/cp_repassar_entity.h"
#include "financial/ui/premiums/frm_contraprestacao_receber_view.h"
#include "financial/ui/premiums/frm_contraprestacao_repassar_view.h"
#include "financial/ui/premiums/frm_cp_periodo_cobertura_view.h"
#include "framework/data/kv_application_vars.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/data/kv_windows_application.h"
#include "framework/report/kv_report_model.h"
#include "framework/system/kv_service_registry.h"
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
#include <QComboBox>
#include <QLabel>
#include <gtest/gtest.h>

namespace frm_premios_views_test {

using namespace diops::test;
using namespace diops::test::grade;
using namespace Qt::StringLiterals;

namespace {

// Fixture for the three windows. A test makes a quarter current, opens a window by its registered
// name, types into the grid and compares the shown text with the stored value. Printing is checked
// by standing in for the preview service and keeping what it is given.
class PremiosView : public SecaoViewTest {
protected:
    // Makes the quarter current before the window is created, so the window loads that quarter. It
    // creates no receivable or pass-on lines. Tests that need them do not use this helper: they
    // create the lines first and then open the window themselves.
    template <class T>
    std::unique_ptr<T> abrir(const QString &trimestre, const QString &nome)
    {
        TornarAtual(trimestre);
        return Mostrar<T>(KVViewRegistry::Create(nome));
    }
    // The documents the windows hand to the preview.
    void capturarPreview()
    {
        // The report header names the operator.
        TKVApplication::GetInstance()->SetVar(KVAppVars::NomeOperadora, u"OPERADORA DE TESTE S.A."_s);
        // The callback holds a pointer to this fixture, so the registration must not outlive the
        // test; TearDown removes it.
        TKVApplication::GetInstance()->SetVar(KVAppVars::CnpjOperadora, u"12345678000195"_s);
        KVServiceRegistry::Register(EntitiesServices::ReportPreview,
                                    [this](const TKVReportDocument &doc, const QString &nome) {
                                        // The document arrives by reference and is copied here, so
                                        // a test can read it after the print action has returned.
                                        documentos.push_back(doc);
                                        arquivos << nome;
                                    });
    }
    // Runs after each test of the fixture, including those that did not register a preview.
    void TearDown() override { KVServiceRegistry::Unregister(EntitiesServices::ReportPreview); }

    // Filled together with arquivos, one entry in each per print, so the same index in both means
    // the same print.
    std::vector<TKVReportDocument> documentos;
    QStringList arquivos;
};

// Gives the value as the database holds it, with a point and no thousands separator. The expected
// 1234.56 is therefore the same amount that the grid shows as 1.234,56.
QString Valor(const FinancialTestDatabase &db, const QString &sql) { return db.scalar(sql); }

// The steps build on each other: amounts typed in the loop are part of the totals checked later,
// and the second window reads what the first one stored.
TEST_F(PremiosView, CoveragePeriodsAreMadeOnFirstOpeningAndTakeNoNegativeAmount)
{
    auto w = abrir<TFrmCPPeriodoCoberturaView>(u"201904"_s, DiopsViews::TFrmCPPeriodoCoberturaView);
    ASSERT_NE(w, nullptr);
    TKVGridView *g = Child<TKVGridView>(*w, u"cxGrid"_s);
    // The test inserts no lines itself, so the 33 rows come from opening the window.
    EXPECT_EQ(
        db.count(
            u"select count(*) from CPPeriodoCobertura where id_operadora = '123456' and id_trimestre = '201904'"_s),
        33);
    // The grid has one row more than the table: the sums are shown but not stored as a line.
    ASSERT_EQ(g->model()->rowCount(), 34); // the lines and their sums
    EXPECT_EQ(g->model()->index(0, 0).data().toString(), u"À iniciar"_s);

    const QString anteriores = u"Iniciado em meses anteriores (**)"_s;
    // On line 116 only the overdue and the to-fall-due amounts take input.
    const struct {
        // One flag drives three checks per column: whether typing is accepted, which background
        // the cell has, and whether a closed cell stays blank.
        const char *campo;
        bool aceita;
    } casos[] = {{"MValorEmitido", false},
                 {"MValorRecebido", false},
                 {"MValorVencido", true},
                 {"MValorVencer", true},
                 {"FValorEmitido", false},
                 {"FValorRecebido", false},
                 {"FValorVencido", true},
                 {"FValorVencer", true}};
    for (const auto &c : casos) {
        const QString campo = QString::fromLatin1(c.campo);
        // The accepted columns keep this 1,00. It comes back below in the total of MValorVencido.
        EXPECT_EQ(Digitar(g, anteriores, campo, u"1,00"_s), c.aceita) << c.campo;
        const QVariant fundo = Celula(g, anteriores, campo).data(Qt::BackgroundRole);
        EXPECT_EQ(fundo, QVariant(QBrush(c.aceita ? TKVColors::FieldAcceptValueGrid() : TKVColors::Total())))
            << c.campo;
        // A closed cell shows empty text, not 0,00, so the user can tell it from an amount of
        // zero.
        if (!c.aceita) {
            EXPECT_EQ(Mostrado(g, anteriores, campo), QString()) << c.campo;
        }
    }
    // The minus sign is dropped, not refused: typing succeeds and 1234.56 is both shown and
    // stored.
    ASSERT_TRUE(Digitar(g, u"Iniciado no dia 1 (*)"_s, u"MValorEmitido"_s, u"-1.234,56"_s));
    EXPECT_EQ(Mostrado(g, u"Iniciado no dia 1 (*)"_s, u"MValorEmitido"_s), u"1.234,56"_s);
    EXPECT_EQ(Valor(db, u"select MValorEmitido from CPPeriodoCobertura where Identificador = '085'"_s), u"1234.56"_s);
    ASSERT_TRUE(Digitar(g, u"Iniciado no dia 31 (*)"_s, u"MValorVencido"_s, u"0,10"_s));
    // 1,00 from the loop plus 0,10 typed on the line above gives 1,10.
    EXPECT_EQ(Mostrado(g, u"Total"_s, u"MValorVencido"_s), u"1,10"_s);
    // The loop's 1,00 was refused in this column, so the total holds just the one accepted amount,
    // already without its sign.
    EXPECT_EQ(Mostrado(g, u"Total"_s, u"MValorEmitido"_s), u"1.234,56"_s);
    // The sums refuse input even in a column where ordinary lines accept it.
    EXPECT_FALSE(Digitar(g, u"Total"_s, u"MValorVencer"_s, u"5"_s));
    EXPECT_FALSE(Digitar(g, u"À iniciar"_s, u"Descricao"_s, u"x"_s));
    EXPECT_TRUE(Child<QLabel>(*w, u"lblInformativo"_s)->text().startsWith(u"(*) Deve ser informado a totalidade"_s));

    capturarPreview();
    Child<QAction>(*w, u"alImprimir"_s)->trigger();
    // If nothing was printed, the last message shown to the user is added to the failure text,
    // which usually tells why.
    ASSERT_EQ(documentos.size(), 1u) << m_ui->LastText().toStdString();
    // The file name joins the operator 123456 with the quarter, where 201904 is written as 2019T4.
    EXPECT_EQ(arquivos.value(0), u"CPPeriodoCobertura_123456_2019T4"_s);

    // A second opening finds the lines and makes none.
    auto outra = Mostrar<TFrmCPPeriodoCoberturaView>(KVViewRegistry::Create(DiopsViews::TFrmCPPeriodoCoberturaView));
    ASSERT_NE(outra, nullptr);
    // Counted without a filter on operator or quarter, so lines added under another key would show
    // up too.
    EXPECT_EQ(db.count(u"select count(*) from CPPeriodoCobertura"_s), 33);
    // The amount was typed in the first window, so finding it here shows that it was stored and
    // loaded again.
    EXPECT_EQ(Mostrado(Child<TKVGridView>(*outra, u"cxGrid"_s), u"Iniciado no dia 1 (*)"_s, u"MValorEmitido"_s),
              u"1.234,56"_s);
}

TEST_F(PremiosView, AFindingsKeyMakesItsCoveragePeriodLineCurrent)
{
    auto w = abrir<TFrmCPPeriodoCoberturaView>(u"201904"_s, DiopsViews::TFrmCPPeriodoCoberturaView);
    ASSERT_NE(w, nullptr);
    TKVGridView *g = Child<TKVGridView>(*w, u"cxGrid"_s);
    // The key is the line's Identificador, the same 085 that the query in the test above uses for
    // day 1.
    EXPECT_TRUE(w->SelecionarLinha(u"085"_s));
    EXPECT_EQ(g->currentIndex().row(), Linha(g, u"Iniciado no dia 1 (*)"_s));
    EXPECT_TRUE(w->SelecionarLinha(u"116"_s));
    EXPECT_EQ(g->currentIndex().row(), Linha(g, u"Iniciado em meses anteriores (**)"_s));
    // An unknown key returns false, which lets the caller know that no line was selected.
    EXPECT_FALSE(w->SelecionarLinha(u"999"_s));
}

TEST_F(PremiosView, ReceivablesTakeTheSignOfTheirLineAndTheSubtotalsFollow)
{
    // The order matters: the quarter must exist, then its receivable lines, and only then is the
    // window opened. The window does not make the lines itself, as the next test shows.
    db.CriarTrimestre(kOp, u"201604"_s);
    TCPReceberDAL().CriarEstrutura(kOp, u"201604"_s);
    SetCurrent(kOp, u"201604"_s);
    auto w = Mostrar<TFrmContraprestacaoReceberView>(
        KVViewRegistry::Create(DiopsViews::TFrmContraprestacaoReceberView));
    ASSERT_NE(w, nullptr);
    TKVGridView *g = Child<TKVGridView>(*w, u"cxGrid"_s);
    ASSERT_EQ(g->model()->rowCount(), 29); // 28 lines and the separator
    EXPECT_EQ(g->model()->index(0, 0).data().toString(), u"Saldo inicial do mês (Preestabelecido)"_s);
    // Months run backwards: Mes1 is the last month of the quarter and Mes3 the first. For 201604
    // that makes Mes1 201612 and Mes3 201610, which the queries below rely on.
    EXPECT_EQ(g->BandedHeader()->BandAt(1).caption, u"2016/Dez"_s);

    const QString codigo3 = u"Vencidos há mais de 60 dias e até 90 dias"_s;
    const QString codigo22 = u"Novas constituições referentes a provisão para perda com vencimento no mês n-1"_s;
    const QString codigo5 = u"A vencer até 30 dias"_s;
    // This line holds positive amounts, so the typed -100 turns into 100,00.
    ASSERT_TRUE(Digitar(g, codigo3, u"ContraprestacaoIndividualMes1"_s, u"-100"_s));
    EXPECT_EQ(Mostrado(g, codigo3, u"ContraprestacaoIndividualMes1"_s), u"100,00"_s);
    // A provision line for losses works the other way round: 100 typed without a sign becomes
    // -100,00 and is drawn in red.
    ASSERT_TRUE(Digitar(g, codigo22, u"ContraprestacaoColetivoMes3"_s, u"100"_s));
    EXPECT_EQ(Mostrado(g, codigo22, u"ContraprestacaoColetivoMes3"_s), u"-100,00"_s);
    EXPECT_EQ(Celula(g, codigo22, u"ContraprestacaoColetivoMes3"_s).data(Qt::ForegroundRole),
              QVariant(QBrush(Qt::red)));
    ASSERT_TRUE(Digitar(g, u"Vencidos até 30 dias"_s, u"ContraprestacaoIndividualMes1"_s, u"0,05"_s));
    // 100,00 from the line above 60 days plus 0,05 from this one gives 100,05.
    EXPECT_EQ(Mostrado(g, u"Saldo inicial do mês (Preestabelecido)"_s, u"ContraprestacaoIndividualMes1"_s),
              u"100,05"_s);
    EXPECT_EQ(Mostrado(g,
                       u"Total das novas constituições referentes a Provisão para Perda (Preestabelecido)"_s,
                       u"ContraprestacaoColetivoMes3"_s),
              u"-100,00"_s);
    // The subtotal is stored as a line of its own, SI_MES, so it has to be written again whenever
    // one of its lines changes.
    EXPECT_EQ(Valor(db,
                    u"select l.ContraprestacaoIndividual from CPReceberLancamento l where l.AnoMes = '201612' "
                    "and l.Identificador = 'SI_MES'"_s),
              u"100.05"_s);
    // The table has no month in its column names: the grid field ContraprestacaoColetivoMes3
    // becomes column ContraprestacaoColetivo in the row of 201610. The stored amount carries the
    // corrected sign.
    EXPECT_EQ(Valor(db,
                    u"select l.ContraprestacaoColetivo from CPReceberLancamento l where l.AnoMes = '201610' "
                    "and l.Identificador = 'NOVAS_CP_RECEBER_MES_1'"_s),
              u"-100"_s);

    // Provisions only on lines 1 to 4; subtotals and the separator take no input.
    EXPECT_FALSE(Digitar(g, codigo5, u"ProvisionadoIndividualMes2"_s, u"7"_s));
    EXPECT_EQ(Mostrado(g, codigo5, u"ProvisionadoIndividualMes2"_s), QString());
    EXPECT_EQ(Celula(g, codigo5, u"ProvisionadoIndividualMes2"_s).data(Qt::BackgroundRole),
              QVariant(QBrush(TKVColors::Total())));
    // The same line and month accept a contraprestação, so it is the provision column that is
    // closed and not the whole line.
    EXPECT_TRUE(Digitar(g, codigo5, u"ContraprestacaoColetivoMes2"_s, u"7"_s));
    EXPECT_FALSE(Digitar(g, u"Saldo inicial do mês (Preestabelecido)"_s, u"ContraprestacaoIndividualMes1"_s, u"7"_s));
    EXPECT_FALSE(Digitar(g, QString(), u"ContraprestacaoIndividualMes1"_s, u"7"_s));

    // The pro-rata answer is stored at once.
    Child<QComboBox>(*w, u"cbReceitaProRata"_s)
        ->setCurrentIndex(Child<QComboBox>(*w, u"cbReceitaProRata"_s)->findData(u"N"_s));
    EXPECT_EQ(Valor(db, u"select ReceitaProRata from CPReceber"_s), u"N"_s);

    capturarPreview();
    Child<QAction>(*w, u"alImprimir"_s)->trigger();
    ASSERT_EQ(documentos.size(), 1u);
    // The stored N is printed as Não at the end of the question, which is the last line of the
    // footer.
    EXPECT_EQ(documentos[0].Footer.Lines.back().Left,
              u"A Operadora reconhece a receita pró-rata dia em relação ao período mensal de competência? (Não)"_s);

    // Zeroing asks first: No keeps the amounts, Yes zeroes them.
    m_ui->QueueAnswer(KVMsg::IdNo);
    // The answer is queued before the action is triggered, because the question is asked while the
    // trigger is still running.
    Child<QAction>(*w, u"alZerar"_s)->trigger();
    EXPECT_EQ(m_ui->History().back().caption, u"Excluir"_s);
    EXPECT_EQ(m_ui->LastText(), u"Deseja zerar todo o movimento?"_s);
    // Three rows hold an amount in this column, all in 201612: 100 and 0,05 as typed, and their
    // stored subtotal 100,05.
    EXPECT_EQ(db.count(u"select count(*) from CPReceberLancamento where ContraprestacaoIndividual <> 0"_s), 3);
    m_ui->QueueAnswer(KVMsg::IdYes);
    Child<QAction>(*w, u"alZerar"_s)->trigger();
    // All four amount columns are checked, so the -100 and the 7 typed in the other column must be
    // gone as well, subtotals included.
    EXPECT_EQ(db.count(u"select count(*) from CPReceberLancamento where ContraprestacaoIndividual <> 0 or "
                       "ProvisionadoColetivo <> 0 or ContraprestacaoColetivo <> 0 or ProvisionadoIndividual <> 0"_s),
              0);
    // The open grid follows without being reopened. A zeroed cell shows 0,00, unlike a closed
    // cell, which is blank.
    EXPECT_EQ(Mostrado(g, codigo3, u"ContraprestacaoIndividualMes1"_s), u"0,00"_s);
}

TEST_F(PremiosView, AReceivableQuarterWithoutItsHeaderShowsNoLines)
{
    // The quarter is made current here without CriarEstrutura, so there is neither a header nor
    // lines to load.
    auto w = abrir<TFrmContraprestacaoReceberView>(u"201604"_s, DiopsViews::TFrmContraprestacaoReceberView);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Child<TKVGridView>(*w, u"cxGrid"_s)->model()->rowCount(), 0);
    // With no header there is no stored answer, and index -1 means that nothing is selected,
    // rather than a default of yes or no.
    EXPECT_EQ(Child<QComboBox>(*w, u"cbReceitaProRata"_s)->currentIndex(), -1);
}

TEST_F(PremiosView, PassOnValuesUpdateTheTotalAndAreStoredForTheirMonth)
{
    db.CriarTrimestre(kOp, u"202304"_s);
    TCPRepassarDAL().CriarEstrutura(kOp, u"202304"_s);
    // A second operator gets the same lines for the same quarter, so that a write missing its
    // operator filter would be noticed at the end.
    TCPRepassarDAL().CriarEstrutura(u"654321"_s, u"202304"_s);
    SetCurrent(kOp, u"202304"_s);
    auto w = Mostrar<TFrmContraprestacaoRepassarView>(
        KVViewRegistry::Create(DiopsViews::TFrmContraprestacaoRepassarView));
    ASSERT_NE(w, nullptr);
    TKVGridView *g = Child<TKVGridView>(*w, u"cxGrid"_s);
    ASSERT_EQ(g->model()->rowCount(), 6);
    // Column 0 holds the description, so column 1 is Mes1, the last month of the quarter, and
    // column 3 is Mes3, the first.
    EXPECT_EQ(g->model()->headerData(1, Qt::Horizontal).toString(), u"2023/Dez"_s);
    EXPECT_EQ(g->model()->headerData(3, Qt::Horizontal).toString(), u"2023/Out"_s);
    ASSERT_TRUE(Digitar(g, u"Vencidos até 30 dias"_s, u"valorMes1"_s, u"10,25"_s));
    // Unlike the receivables, these lines keep the sign as typed.
    ASSERT_TRUE(Digitar(g, u"A Vencer"_s, u"valorMes1"_s, u"-0,25"_s));
    // The point separates thousands here, so this is one thousand and not 1,000 with three
    // decimals.
    ASSERT_TRUE(Digitar(g, u"A Vencer"_s, u"valorMes3"_s, u"1.000"_s));
    // 10,25 - 0,25 = 10,00; each month has its own total, so the 1.000 typed in Mes3 does not
    // enter.
    EXPECT_EQ(Mostrado(g, u"TOTAL"_s, u"valorMes1"_s), u"10,00"_s);
    EXPECT_EQ(Mostrado(g, u"TOTAL"_s, u"valorMes3"_s), u"1.000,00"_s);
    EXPECT_EQ(Celula(g, u"TOTAL"_s, u"valorMes1"_s).data(Qt::BackgroundRole), QVariant(QBrush(TKVColors::Total())));
    EXPECT_EQ(Celula(g, u"A Vencer"_s, u"valorMes1"_s).data(Qt::ForegroundRole), QVariant(QBrush(Qt::red)));
    EXPECT_FALSE(Digitar(g, u"TOTAL"_s, u"valorMes2"_s, u"3"_s));
    EXPECT_EQ(Valor(db,
                    u"select Valor from CPRepassar where OperadoraID = '123456' and AnoMes = '202312' "
                    "and Identificador = 'VENCIDOS_30'"_s),
              u"10.25"_s);
    EXPECT_EQ(Valor(db,
                    u"select Valor from CPRepassar where OperadoraID = '123456' and AnoMes = '202310' "
                    "and Identificador = 'A_VENCER'"_s),
              u"1000"_s);
    // The other operator's lines still have no value at all, so each amount went to the current
    // operator alone.
    EXPECT_EQ(db.count(u"select count(*) from CPRepassar where OperadoraID = '654321' and Valor is not null"_s), 0);

    // Checked by the report name requested from the controller, not by a preview document as for
    // the other two windows.
    EXPECT_EQ(RelatoriosAoImprimir(*w), std::vector<TReportName>{TReportName::rptnCPRepassar});
}

} // namespace

} // namespace frm_premios_views_test
