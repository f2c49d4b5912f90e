// The PESL movement window and its two dialogs offscreen on a new database, before and
// from 2017, with movement rows written by the tests.
#include "financial/ui/pesl/frm_mov_pesl_validacao.h"
#include "financial/ui/pesl/frm_movimentacao_pesl_dt_registro.h"
#include "financial/ui/pesl/frm_movimentacao_pesl_view.h"
#include "framework/period/competencia.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_view_router.h"
#include "framework/system/diops_view_names.h"
#include "tests/support/test_pesl.h"
#include "tests/support/ui/test_grid.h"
#include "tests/support/ui/test_section_view.h"
#include "tests/support/ui/test_widgets.h"
#include "validation/result/lista_validacao.h"
#include "validation/result/zq_tb_valida_erro.h"
#include "tests/support/ui/test_child.h"

#include <QLabel>
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace frm_movimentacao_pesl_view_test {

using namespace diops::test;
using namespace Qt::StringLiterals;
using namespace diops::test::grade;
namespace pesl = diops::test::pesl;

// Drives the movement window by typing into grid cells, triggering actions and answering message
// boxes, then compares what the grid shows with what the tables hold. The window is created
// through the view registry after the quarter and its start date are stored, so rows or options it
// must find on opening have to be written first. Answers to questions are queued in m_ui before
// the click that raises them, and its history is cleared where a test counts messages or reads
// them by position. The two dialogs are opened directly, without the window, and need just a
// current quarter.
class MovimentacaoPeslView : public SecaoViewTest {
protected:
    // The quarter made current with its start date; the window shown.
    std::unique_ptr<TfrmMovimentacaoPESLView> abrir(const QString &trimestre, const QDate &inicio)
    {
        // The quarter has to exist and be current before its start date is registered, and both
        // must be in place before the window is created, since the months it offers depend on that
        // date.
        preparar(trimestre);
        pesl::registrar(kOp, trimestre, inicio);
        return Mostrar<TfrmMovimentacaoPESLView>(KVViewRegistry::Create(DiopsViews::TfrmMovimentacaoPESLView));
    }
    // The operator's quarter, once, made current.
    void preparar(const QString &trimestre) const
    {
        // A test may call this first, to store an option, and then reach it again through abrir.
        // The count keeps the second call from creating the same operator and quarter again.
        if (db.count(QStringLiteral("select count(*) from operadora where id_operadora = '%1' and id_trimestre = '%2'")
                         .arg(kOp, trimestre)) == 0)
            TornarAtual(trimestre);
        // Runs even when the row was already there, so the quarter is current after either path.
        SetCurrent(kOp, trimestre);
    }
    // The stored value of a line in a month, as exact decimal text ("" when empty).
    QString gravado(const QString &tabela, const QString &mes, const QString &identificador) const
    {
        // A missing line gives "sem linha" while a line without a value gives "", so a test can
        // tell a row that was not created from one that is merely empty.
        return pesl::mes(tabela, kOp, mes).value(identificador, QStringLiteral("sem linha"));
    }
    // The grid row whose description starts so.
    static int linhaDaDescricao(const TKVGridView *g, const QString &inicio)
    {
        // The search stops at the first row whose text begins with the given words and gives -1
        // when none does, so a caller checks the result before using it as a row number.
        const int coluna = Coluna(g, QStringLiteral("Descricao"));
        for (int r = 0; r < g->model()->rowCount(); ++r)
            if (g->model()->index(r, coluna).data().toString().startsWith(inicio))
                return r;
        return -1;
    }
    static QString mostrado(const TKVGridView *g, int linha, const QString &campo)
    {
        // Takes a row number, where Mostrado looks the row up by a text. Group totals are found by
        // description and read this way.
        const QModelIndex i = g->model()->index(linha, Coluna(g, campo));
        // The model's data is the raw value; the delegate turns it into the text a user sees, such
        // as "-120,50". The index's column number also picks the column definition, so both must
        // count columns in the same order.
        const auto *delegate = static_cast<const TKVGridDelegate *>(g->itemDelegate());
        return delegate->TextFor(g->ColumnsModel()->Columns().at(static_cast<size_t>(i.column())), i.data());
    }
    void opcaoCalculoAutomatico(const char *valor) const
    {
        // Without a row the update below would match nothing and the option would silently stay
        // unset. The insert takes the current quarter, so preparar has to run before this.
        if (db.count(QStringLiteral("select count(*) from opcao where id_operadora = '%1'").arg(kOp)) == 0)
            db.exec({QStringLiteral("insert into opcao (opcaoid, id_operadora, id_trimestre) values (1, '%1', '%2')")
                         .arg(kOp, QuadroValor::TrimestreAtual())});
        db.exec({QStringLiteral("update opcao set CalcMovPESLAuto = '%1'").arg(QString::fromLatin1(valor))});
    }
};

TEST_F(MovimentacaoPeslView, BeforeAndFrom2017)
{
    // antes2017 is the switch behind most expectations: it decides whether the three actions are
    // visible and how many months the date action announces.
    struct Caso {
        const char *trimestre;
        QDate inicio;
        bool antes2017;
        const char *tabela;
        QString descricao;
    };
    // One quarter on each side of the change: the older one keeps its movement in
    // MovPESLLancamento, the newer one in MovEventoIndenizavel, and the description column's
    // header differs as well.
    const Caso casos[] = {
        // clang-format off
        {"201604", QDate(2016, 7, 1), true, "MovPESLLancamento",
         QStringLiteral(
             "Obs. Para as OPS que apropriam os impostos retidos pelo crédito haverá diferença entre Saldo Inicial e "
             "Final do quadro x balancete.")},
        {"201701", QDate(2016, 12, 1), false, "MovEventoIndenizavel", QStringLiteral("Descrição")},
        // clang-format on
    };
    for (const Caso &c : casos) {
        auto w = abrir(QString::fromLatin1(c.trimestre), c.inicio);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Movimentação da Provisão de Eventos/Sinistros a Liquidar"));
        EXPECT_EQ(Child<QAction>(*w, u"acCalculoAutomatico"_s)->isVisible(), c.antes2017) << c.trimestre;
        EXPECT_EQ(Child<QAction>(*w, u"acInformacao"_s)->isVisible(), c.antes2017) << c.trimestre;
        EXPECT_EQ(Child<QAction>(*w, u"alParametrizacao"_s)->isVisible(), c.antes2017) << c.trimestre;
        TKVGridView *g = Child<TKVGridView>(*w, u"cxGrid"_s);
        EXPECT_EQ(g->model()->headerData(Coluna(g, QStringLiteral("Descricao")), Qt::Horizontal).toString(),
                  c.descricao);
        EXPECT_EQ(Child<QLabel>(*w, u"lblInicio"_s)->text(),
                  QStringLiteral("Início: ") + c.inicio.toString(QStringLiteral("dd/MM/yyyy")));
        // The number counts the months from the start date to the end of the quarter. From 1 July
        // 2016 to December gives 6; from 1 December 2016 to March 2017 gives 4, so the start may
        // lie before the quarter itself.
        EXPECT_EQ(Child<QAction>(*w, u"alEditarData"_s)->text(),
                  c.antes2017 ? QStringLiteral("(6) meses") : QStringLiteral("(4) meses"));
        // Coluna gives -1 for a field without a column: the identifier that ties a row to its
        // stored line is not offered in the grid.
        EXPECT_EQ(Coluna(g, QStringLiteral("Identificador")), -1);
        // Every month got its rows in the quarter's table.
        const QString ultimo = TCompetenciaTrimestral::ConverterParaMensal(QString::fromLatin1(c.trimestre));
        EXPECT_FALSE(pesl::mes(QString::fromLatin1(c.tabela), kOp, ultimo).isEmpty()) << c.trimestre;
    }
    // The hint is a static text, so it is read without a window; a line break in it shows that it
    // spans several lines.
    EXPECT_NE(TfrmMovimentacaoPESLView::DicaCalculoAutomatico().count(QLatin1Char('\n')), 0);
}

TEST_F(MovimentacaoPeslView, PaymentsTurnNegativeAndTheGroupTotalFollows)
{
    auto w = abrir(QStringLiteral("201604"), QDate(2016, 10, 1));
    ASSERT_NE(w, nullptr);
    TKVGridView *g = Child<TKVGridView>(*w, u"cxGrid"_s);
    // The total is located by its description, while the payment lines below are addressed by the
    // texts "30" and "31".
    const int total = linhaDaDescricao(g, QStringLiteral("Total pago no mês"));
    ASSERT_GE(total, 0);
    // A group total takes no input.
    EXPECT_FALSE(g->model()->flags(g->model()->index(total, Coluna(g, QStringLiteral("Valor1")))) & Qt::ItemIsEditable);
    // The amount is typed without a sign, yet the payment line keeps it as -100.00. Valor1 is the
    // newest month, December 2016, which is why the stored value is looked up under 201612.
    ASSERT_TRUE(Digitar(g, QStringLiteral("30"), QStringLiteral("Valor1"), QStringLiteral("100")));
    EXPECT_EQ(gravado(pesl::kLancamento, QStringLiteral("201612"), QStringLiteral("TT_PAGO_AVISADO_MES_1")),
              QStringLiteral("-100.00"));
    EXPECT_EQ(Mostrado(g, QStringLiteral("30"), QStringLiteral("Valor1")), QStringLiteral("-100,00"));
    // With a single payment entered, the group total equals it, sign included.
    EXPECT_EQ(mostrado(g, total, QStringLiteral("Valor1")), QStringLiteral("-100,00"));
    // An amount typed with a minus stays negative and is not flipped to positive. The total
    // becomes -100.00 + -20.50 = -120.50.
    ASSERT_TRUE(Digitar(g, QStringLiteral("31"), QStringLiteral("Valor1"), QStringLiteral("-20,5")));
    EXPECT_EQ(mostrado(g, total, QStringLiteral("Valor1")), QStringLiteral("-120,50"));
    // The total is stored with the lines.
    EXPECT_EQ(gravado(pesl::kLancamento, QStringLiteral("201612"), QStringLiteral("TOTALGRUPO1")),
              QStringLiteral("-120.50"));
    // A text that is no amount changes nothing.
    Digitar(g, QStringLiteral("30"), QStringLiteral("Valor1"), QStringLiteral("1.5"));
    // Lets events still pending after the refused text run before the table is read, so that a
    // delayed write would be noticed.
    QApplication::processEvents();
    EXPECT_EQ(gravado(pesl::kLancamento, QStringLiteral("201612"), QStringLiteral("TT_PAGO_AVISADO_MES_1")),
              QStringLiteral("-100.00"));
}

TEST_F(MovimentacaoPeslView, AutomaticCalculationTakesTheInitialBalanceOnlyInTheEarliestMonth)
{
    // The option row needs a current quarter, and the option must be stored before the window
    // opens, because the check box takes its state from it.
    preparar(QStringLiteral("201604"));
    opcaoCalculoAutomatico("S");
    auto w = abrir(QStringLiteral("201604"), QDate(2016, 10, 1));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Child<QCheckBox>(*w, u"chkCalculoAutomatico"_s)->isChecked());
    TKVGridView *g = Child<TKVGridView>(*w, u"cxGrid"_s);
    // December is the newest month (Valor1), October the earliest (Valor3).
    ASSERT_TRUE(Digitar(g, QStringLiteral("0"), QStringLiteral("Valor1"), QStringLiteral("500")));
    // The empty text means the December line exists without a value; a missing line would have
    // given "sem linha". Digitar reports success here although the window drops the amount, so the
    // table is what proves the refusal.
    EXPECT_EQ(gravado(pesl::kLancamento, QStringLiteral("201612"), QStringLiteral("SI_MES")), QString()); // still empty
    EXPECT_NE(Mostrado(g, QStringLiteral("0"), QStringLiteral("Valor1")), QStringLiteral("500,00"));
    // October is the first month of the period, so no earlier month can supply its opening balance
    // and the typed one is accepted.
    ASSERT_TRUE(Digitar(g, QStringLiteral("0"), QStringLiteral("Valor3"), QStringLiteral("500")));
    // New notices add to the balance: 500 opening plus 40 gives the 540.00 expected for the end of
    // October.
    ASSERT_TRUE(Digitar(g, QStringLiteral("33"), QStringLiteral("Valor3"), QStringLiteral("40")));
    // The final balance of October and the opening balances of the later months follow.
    EXPECT_EQ(gravado(pesl::kLancamento, QStringLiteral("201610"), QStringLiteral("SL_PSL")), QStringLiteral("540.00"));
    // November has no movement of its own, so it opens with 540.00 and hands the same amount on to
    // December.
    EXPECT_EQ(gravado(pesl::kLancamento, QStringLiteral("201611"), QStringLiteral("SI_MES")), QStringLiteral("540.00"));
    EXPECT_EQ(gravado(pesl::kLancamento, QStringLiteral("201612"), QStringLiteral("SI_MES")), QStringLiteral("540.00"));
    // While the calculation is on, row 62 takes no typing, checked here in the middle month,
    // November.
    EXPECT_FALSE(
        g->model()->flags(g->model()->index(Linha(g, QStringLiteral("62")), Coluna(g, QStringLiteral("Valor2")))) &
        Qt::ItemIsEditable);
}

TEST_F(MovimentacaoPeslView, TurningTheCalculationOnAndAnsweringNoChangesNothing)
{
    preparar(QStringLiteral("201604"));
    // With the option off, the opening balance of December can be typed, which the automatic
    // calculation would refuse. That gives the question below something to lose.
    opcaoCalculoAutomatico("N");
    auto w = abrir(QStringLiteral("201604"), QDate(2016, 10, 1));
    ASSERT_NE(w, nullptr);
    TKVGridView *g = Child<TKVGridView>(*w, u"cxGrid"_s);
    ASSERT_TRUE(Digitar(g, QStringLiteral("0"), QStringLiteral("Valor1"), QStringLiteral("77")));
    // The whole table is kept as text, so a change to any row or month would show after the
    // refusal, not just one to the line typed above.
    const QString antes = db.Conteudo({QStringLiteral("MovPESLLancamento")});
    EXPECT_FALSE(Child<QCheckBox>(*w, u"chkCalculoAutomatico"_s)->isChecked());
    // Removes earlier messages so that the size of 1 counts the confirmation alone.
    m_ui->ClearHistory();
    // The question is raised inside click(), so its answer must already be waiting when the click
    // happens.
    m_ui->QueueAnswer(KVMsg::IdNo);
    Child<QCheckBox>(*w, u"chkCalculoAutomatico"_s)->click();
    ASSERT_EQ(m_ui->History().size(), 1u);
    EXPECT_EQ(m_ui->History()[0].caption, QStringLiteral("Cálculo Automático"));
    EXPECT_TRUE(m_ui->History()[0].text.endsWith(
        QStringLiteral("serão recalculados, e os dados anteriores serão perdidos.\r\n\r\nConfirma?")));
    // The click itself has already ticked the box when the question appears; answering No has to
    // take the tick back.
    EXPECT_FALSE(Child<QCheckBox>(*w, u"chkCalculoAutomatico"_s)->isChecked());
    EXPECT_EQ(db.Conteudo({QStringLiteral("MovPESLLancamento")}), antes);
    EXPECT_EQ(Mostrado(g, QStringLiteral("0"), QStringLiteral("Valor1")), QStringLiteral("77,00"));
    // Yes: the option is stored and the formulas recompute the opening balance of December.
    m_ui->QueueAnswer(KVMsg::IdYes);
    // The box is clear again after the refusal, so this second click turns the calculation on once
    // more and asks again.
    Child<QCheckBox>(*w, u"chkCalculoAutomatico"_s)->click();
    EXPECT_TRUE(Child<QCheckBox>(*w, u"chkCalculoAutomatico"_s)->isChecked());
    EXPECT_EQ(db.scalar(QStringLiteral("select CalcMovPESLAuto from opcao")), QStringLiteral("S"));
    // The typed 77 is gone: October has neither an opening balance nor movement, so zero is
    // carried through November into December.
    EXPECT_EQ(gravado(pesl::kLancamento, QStringLiteral("201612"), QStringLiteral("SI_MES")), QStringLiteral("0.00"));
}

TEST_F(MovimentacaoPeslView, ZeroingAsksAndClearsEveryMonth)
{
    auto w = abrir(QStringLiteral("201604"), QDate(2016, 10, 1));
    ASSERT_NE(w, nullptr);
    // Valor2 is the middle month, November, so the check covers a month other than the newest one.
    ASSERT_TRUE(Digitar(
        Child<TKVGridView>(*w, u"cxGrid"_s), QStringLiteral("33"), QStringLiteral("Valor2"), QStringLiteral("12")));
    m_ui->QueueAnswer(KVMsg::IdNo);
    Child<QAction>(*w, u"alZerar"_s)->trigger();
    EXPECT_EQ(m_ui->LastText(), QStringLiteral("Deseja zerar todo o movimento?"));
    // After No the amount is still stored, which shows that the question comes before any
    // clearing.
    EXPECT_EQ(gravado(pesl::kLancamento, QStringLiteral("201611"), QStringLiteral("NOVOS_AVISOS_MES")),
              QStringLiteral("12.00"));
    m_ui->QueueAnswer(KVMsg::IdYes);
    Child<QAction>(*w, u"alZerar"_s)->trigger();
    // Clearing writes 0.00 into the line; it neither deletes the row nor leaves the value empty.
    EXPECT_EQ(gravado(pesl::kLancamento, QStringLiteral("201611"), QStringLiteral("NOVOS_AVISOS_MES")),
              QStringLiteral("0.00"));
}

TEST_F(MovimentacaoPeslView, TheStartDateMayBeAnyDayOfTheQuartersLastMonthButNotLater)
{
    TornarAtual(QStringLiteral("201604"));
    struct Caso {
        const char *digitado;
        QString recusa;
    };
    // The limit is the last day of the quarter: 31/12/2016 is accepted and 01/01/2017, one day
    // later, is refused. An empty recusa marks the dates that must be accepted.
    const Caso casos[] = {
        // clang-format off
        {"", QStringLiteral("Deve ser informado uma data")},
        {"01/01/2017",
         QStringLiteral("A data de início de preenchimento não pode ser maior que o último dia da competência atual")},
        {"31/12/2016", QString()},
        {"01/12/2016", QString()},
        // clang-format on
    };
    for (const Caso &c : casos) {
        // Each case reads its message at position 0, so the messages of the case before must be
        // gone.
        m_ui->ClearHistory();
        TFrmMovimentacaoPESLDTRegistro dialogo;
        int resultado = -1;
        // Has to be arranged before exec(), which blocks until the dialog ends. A refused date
        // leaves the dialog open, so the helper closes it afterwards and exec() returns something
        // other than mrOk.
        WhenModalThenClose([&](QWidget *) {
            Child<QLineEdit>(dialogo, u"edtDTRegistro"_s)->setText(QString::fromLatin1(c.digitado));
            Child<QPushButton>(dialogo, u"btnOK"_s)->click();
        });
        resultado = dialogo.exec();
        if (c.recusa.isEmpty()) {
            EXPECT_EQ(resultado, KVModalResult::mrOk) << c.digitado;
            // The typed day/month/year text is converted to ISO form to match the database text:
            // "01/12/2016" must come back as "2016-12-01".
            EXPECT_EQ(
                db.scalar(
                    QStringLiteral("select cast(DTRegistro as varchar(10)) from operadora where id_operadora = '%1' "
                                   "and id_trimestre = '201604'")
                        .arg(kOp)),
                QDate::fromString(QString::fromLatin1(c.digitado), QStringLiteral("dd/MM/yyyy")).toString(Qt::ISODate));
        } else {
            EXPECT_NE(resultado, KVModalResult::mrOk) << c.digitado;
            ASSERT_FALSE(m_ui->History().empty()) << c.digitado;
            EXPECT_EQ(m_ui->History()[0].text, c.recusa);
            EXPECT_EQ(m_ui->History()[0].caption, QStringLiteral("Data Inválida"));
        }
    }
    // The heading depends on the quarter: up to 2016 it names both kinds of contract, from 2017
    // just the first. The <br> is part of the searched text, so the longer wording cannot pass for
    // the shorter one.
    EXPECT_TRUE(TFrmMovimentacaoPESLDTRegistro::Cabecalho(QStringLiteral("201604"))
                    .contains(QStringLiteral("de pré e pós<br>")));
    EXPECT_TRUE(
        TFrmMovimentacaoPESLDTRegistro::Cabecalho(QStringLiteral("201701")).contains(QStringLiteral("de pré <br>")));
}

TEST_F(MovimentacaoPeslView, SettingsClosedByTheCloseBoxAreStoredOnlyWhenComplete)
{
    TornarAtual(QStringLiteral("201604"));
    // Fills the five lists and leaves through the window's close, not a button. With completo
    // false the last list stays without a choice.
    const auto abrirEFechar = [&](bool completo) {
        m_ui->ClearHistory();
        auto dialogo = std::make_unique<TFrmMovPESLValidacao>();
        dialogo->show();
        // Indexed by the column enumeration, so the codes must stand in its order. A null entry
        // stands for a list left empty.
        const char *valores[] = {"PRE", "MH", "N", "S", completo ? "S" : nullptr};
        for (int c = 0; c < TMovPESLValidacaoParametros::Colunas; ++c) {
            QComboBox *lista = dialogo->Lista(static_cast<TMovPESLValidacaoParametros::Coluna>(c));
            // Choices are found by their stored code, not by the visible text; index -1 clears the
            // selection.
            lista->setCurrentIndex(valores[c] ? lista->findData(QString::fromLatin1(valores[c])) : -1);
        }
        dialogo->close(); // the close box
        // Lets work queued by the closing finish before the dialog is destroyed and the table is
        // read.
        QApplication::processEvents();
    };
    abrirEFechar(false);
    ASSERT_FALSE(m_ui->History().empty());
    // Reads the last message, so one raised while the lists were being filled would not disturb
    // the check.
    EXPECT_EQ(m_ui->History().back().text, QStringLiteral("Todos os campos devem ser preenchidos"));
    EXPECT_EQ(m_ui->History().back().caption, QStringLiteral("Preenchimento Quadro"));
    // The settings row exists after the refused close, but its coverage is null although a value
    // was chosen: none of an incomplete form is kept in that column. The coalesce tells null from
    // an empty text.
    EXPECT_EQ(
        db.scalar(QStringLiteral("select coalesce(Cobertura, 'vazio') from MovPESLValidacao where OperadoraID = '%1'")
                      .arg(kOp)),
        QStringLiteral("vazio"));
    abrirEFechar(true);
    // In SQL, joining with a null gives null, so the text matches only when all five columns are
    // filled: PRE, MH, N, S, S.
    EXPECT_EQ(db.scalar(QStringLiteral("select Modalidade || Cobertura || RessarcimentoSUS || OutrasFormasPagamento || "
                                       "OutrasRecCop from MovPESLValidacao where OperadoraID = '%1'")
                            .arg(kOp)),
              QStringLiteral("PREMHNSS"));
    // The second close fills the row that was already there and does not add another.
    EXPECT_EQ(db.count(QStringLiteral("select count(*) from MovPESLValidacao")), 1);
}

TEST_F(MovimentacaoPeslView, SettingsTheRegulatorRefusesAreWarnedButKept)
{
    TornarAtual(QStringLiteral("201604"));
    TFrmMovPESLValidacao dialogo;
    dialogo.show();
    QComboBox *sus = dialogo.Lista(TMovPESLValidacaoParametros::RessarcimentoSUS);
    // Changing the index from code also emits the list's change signal, so the warning comes at
    // once, without storing or closing the dialog.
    sus->setCurrentIndex(sus->findData(QStringLiteral("S")));
    ASSERT_FALSE(m_ui->History().empty());
    EXPECT_EQ(m_ui->History().back().caption, QStringLiteral("Atenção"));
    EXPECT_TRUE(m_ui->History().back().text.contains(QStringLiteral("valores SUS")));
    // The warning informs but does not undo the choice: the parameters still hold S.
    EXPECT_EQ(dialogo.Parametros().Valor(TMovPESLValidacaoParametros::RessarcimentoSUS), QStringLiteral("S"));
    // Restoring the defaults replaces the warned S by N and puts AM in the coverage list.
    Child<QPushButton>(dialogo, u"btnRestaurarPadrao"_s)->click();
    EXPECT_EQ(sus->currentData().toString(), QStringLiteral("N"));
    EXPECT_EQ(dialogo.Lista(TMovPESLValidacaoParametros::Cobertura)->currentData().toString(), QStringLiteral("AM"));
    // Leaves through Cancel, as the close box would check and store the settings.
    Child<QPushButton>(dialogo, u"btnCancel"_s)->click();
}

TEST_F(MovimentacaoPeslView, CheckingStoredQuartersShowsNothingWithoutMovement)
{
    auto w = abrir(QStringLiteral("201701"), QDate(2017, 1, 1));
    ASSERT_NE(w, nullptr);
    // Must come after the window is opened, because opening creates the rows of every month. With
    // the table empty there is no movement to check.
    db.exec({QStringLiteral("delete from MovEventoIndenizavel")});
    m_ui->ClearHistory();
    Child<QAction>(*w, u"alValidarTrimestres"_s)->trigger();
    // Neither a message nor a question is expected; if one appears, its text is printed with the
    // failure.
    EXPECT_TRUE(m_ui->History().empty()) << m_ui->LastText().toStdString();
}

// Stands for the financial validation window in list mode: keeps what it was given and
// closes itself once shown.
class ListaDeAchados : public QDialog, public IListaValidacao {
public:
    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        ++mostrada;
        // Closing is put off until the event loop runs again, so the show event finishes first.
        // Without it a modal call would wait for a user who is not there.
        QTimer::singleShot(0, this, [this] { reject(); });
    }
    // Copies the findings out while the result is at hand, since the checks run after this window
    // has closed.
    void MostrarLista(TZQTBValidaErro &Resultado) override
    {
        erros = Resultado.GetQtdErros();
        avisos = Resultado.GetQtdAvisos();
        // The list is static and outlives each window, so lines of an earlier call must be dropped
        // first.
        linhas.clear();
        TKVMemTable &d = Resultado.Dataset();
        for (d.First(); !d.Eof(); d.Next())
            linhas << d.FieldByName(QStringLiteral("Tipo")).toString() + QLatin1Char('|') +
                          d.FieldByName(QStringLiteral("Quadro")).toString();
    }
    // The tested window creates this dialog through the registry and the test gets no pointer to
    // it, so the results are static. A count still at -1 means that the list was not delivered, as
    // opposed to 0 findings.
    inline static int mostrada = 0;
    inline static int erros = -1;
    inline static int avisos = -1;
    inline static QStringList linhas;
};

TEST_F(MovimentacaoPeslView, CheckingStoredQuartersWithWarningsOnlyListsThem)
{
    // The class must be registered under the validation window's name before the action runs,
    // since the action finds the window by that name.
    KVViewRegistry::RegisterClass<ListaDeAchados>(DiopsViews::TValidaFinanceiroView);
    // New notices in March 2016 and none in the trial balance: a finding of quarter 2016/01,
    // a warning; the later quarters agree.
    pesl::lancar(pesl::kLancamento, kOp, QStringLiteral("201603"), QStringLiteral("NOVOS_AVISOS_MES"), "100");
    // The start date of 1 January 2016 brings March, and with it the first quarter, into the range
    // that is checked.
    auto w = abrir(QStringLiteral("201604"), QDate(2016, 1, 1));
    ASSERT_NE(w, nullptr);
    m_ui->ClearHistory();
    Child<QAction>(*w, u"alValidarTrimestres"_s)->trigger();
    // Withdrawn as soon as the action returns, so that the registration does not reach into other
    // tests.
    KVViewRegistry::UnRegisterClass(DiopsViews::TValidaFinanceiroView);
    EXPECT_EQ(ListaDeAchados::mostrada, 1);
    // With warnings alone the findings go to the list and no message box appears.
    EXPECT_TRUE(m_ui->History().empty()) << m_ui->LastText().toStdString();
    EXPECT_EQ(ListaDeAchados::erros, 0);
    EXPECT_EQ(ListaDeAchados::avisos, 1);
    // Each line joins the finding's type and its section with a bar.
    EXPECT_EQ(ListaDeAchados::linhas, QStringList{QStringLiteral("aviso|Movimentação PESL")});
}

TEST_F(MovimentacaoPeslView, AFailingCopyLeavesTheMovementAsItWas)
{
    auto w = abrir(QStringLiteral("201701"), QDate(2016, 12, 1));
    ASSERT_NE(w, nullptr);
    // Gives the target table a value of its own, so the later comparison covers real movement and
    // not just empty rows.
    ASSERT_TRUE(Digitar(
        Child<TKVGridView>(*w, u"cxGrid"_s), QStringLiteral("33"), QStringLiteral("Valor2"), QStringLiteral("9")));
    // The amount to copy lies in the table used before 2017, under the same month and identifier
    // as its target.
    pesl::lancar(pesl::kLancamento, kOp, QStringLiteral("201612"), QStringLiteral("NOVOS_AVISOS_MES"), "123");
    // The engine refuses one of the copied rows.
    db.exec({QStringLiteral(
        "alter table MovEventoIndenizavel add constraint ck_teste_copia check (Valor is null or Valor <> 123)")});
    // Takes the target line away before the snapshot. A failed copy must not leave it created, and
    // the successful one later has to put it back.
    db.exec({QStringLiteral(
        "delete from MovEventoIndenizavel where AnoMes = '201612' and Identificador = 'NOVOS_AVISOS_MES'")});
    const QString antes = db.Conteudo({QStringLiteral("MovEventoIndenizavel")});
    m_ui->ClearHistory();
    // One answer is enough: the first message is the question and the second reports the failure.
    m_ui->QueueAnswer(KVMsg::IdYes);
    Child<QAction>(*w, u"alCopiarDados"_s)->trigger();
    ASSERT_GE(m_ui->History().size(), 2u);
    EXPECT_EQ(m_ui->History()[0].caption, QStringLiteral("Copiar Dados"));
    EXPECT_TRUE(m_ui->History()[1].text.contains(QStringLiteral("nada foi gravado")))
        << m_ui->History()[1].text.toStdString();
    // Rows copied before the refused one must be undone too, so the whole table is compared with
    // the snapshot.
    EXPECT_EQ(db.Conteudo({QStringLiteral("MovEventoIndenizavel")}), antes);
    // Without the refusal the copy replaces the months before 2017.
    db.exec({QStringLiteral("alter table MovEventoIndenizavel drop constraint ck_teste_copia")});
    m_ui->ClearHistory();
    m_ui->QueueAnswer(KVMsg::IdYes);
    Child<QAction>(*w, u"alCopiarDados"_s)->trigger();
    EXPECT_EQ(m_ui->LastText(), QStringLiteral("Os saldos dos meses anteriores foram copiados com sucesso"));
    EXPECT_EQ(gravado(pesl::kIndenizavel, QStringLiteral("201612"), QStringLiteral("NOVOS_AVISOS_MES")),
              QStringLiteral("123.00"));
}

TEST_F(MovimentacaoPeslView, TheNavigationNodesOpenTheWindow)
{
    // The node's title changes with the quarter, but both titles lead to the same window class,
    // which adapts itself to the period.
    EXPECT_EQ(ClasseDoNo(QStringLiteral("201604"), QStringLiteral("Movimentação da PESL")),
              QString(DiopsViews::TfrmMovimentacaoPESLView));
    EXPECT_EQ(ClasseDoNo(QStringLiteral("201701"), QStringLiteral("Mov Eventos Indenizáveis (411)")),
              QString(DiopsViews::TfrmMovimentacaoPESLView));
    // The settings dialog has no node checked here, so its registration is tested directly.
    EXPECT_TRUE(KVViewRegistry::IsRegistered(DiopsViews::TFrmMovPESLValidacao));
}

} // namespace frm_movimentacao_pesl_view_test
