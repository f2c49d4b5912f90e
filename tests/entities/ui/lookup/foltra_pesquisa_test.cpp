// The lookup windows: what they list, how they filter and what they give back.
#include "entities/accounting/plano_conta_periodo_entity.h"
#include "entities/registration/operadora_entity.h"
#include "entities/ui/lookup/foltra_pesquisa.h"
#include "entities/ui/lookup/pesquisa.h"
#include "database/foltra_reference_lists.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_application.h"
#include "framework/ui/kv_dataset_model.h"
#include "framework/ui/kv_frm_db_locate.h"
#include "framework/ui/kv_grid_view.h"
#include "tests/support/test_database.h"
#include "tests/support/test_operadora.h"
#include "tests/support/test_reference_folder.h"
#include "tests/support/test_user_interface.h"
#include "tests/support/ui/test_child.h"
#include "tests/support/ui/test_widgets.h"
#include "tests/support/ui/test_child.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace foltra_pesquisa_test {

namespace {

using namespace diops::test;
using namespace Qt::StringLiterals;

// Runs action on the next modal window, then closes it if the action left it open.
void Modal(std::function<void(QWidget *)> action) { WhenModalThenClose(std::move(action)); }

// Gives each test its own database file in a temporary folder, opened as the default connection.
// The tests write rows through m_conn and the lookups then find them there.
class Lookup : public ::testing::Test {
protected:
    // The file has to be created before it can be opened. The application variables live in a
    // singleton, so they are cleared here and again in TearDown; otherwise the operator and
    // quarter chosen by one test would still be set in the next.
    void SetUp() override
    {
        m_db = m_folder.file(QStringLiteral("dados.foltrad"));
        CreateDatabase(m_db, TDatabaseContent::Template);
        m_conn = OpenAsDefault(m_db);
        TKVApplication::GetInstance()->ResetVariablesForTests();
    }
    void TearDown() override
    {
        // Runs before the members are destroyed, so the connection is closed before the temporary
        // folder goes away.
        CloseDefault();
        TKVApplication::GetInstance()->ResetVariablesForTests();
    }

    int Count(const QString &sql) const { return Scalar(m_conn, sql).toInt(); }

    TempFolder m_folder;
    QString m_db;
    // Set by SetUp and closed through CloseDefault, so it is usable only between the two and is
    // not deleted here.
    TKVConnection *m_conn = nullptr;
    ScriptedScope m_scope;
};

TEST_F(Lookup, WithAQuoteInTheSearchTextFindsTheRowAndInjectsNothing)
{
    // The doubled quote is SQL escaping: row 2 is stored as Diretor D'Ávila, with a single one.
    Exec(m_conn,
         {QStringLiteral("insert into tb_cargo (id_cargo, descricao) values (1, 'Conselheiro')"),
          QStringLiteral("insert into tb_cargo (id_cargo, descricao) values (2, 'Diretor D''Ávila')"),
          QStringLiteral("insert into tb_cargo (id_cargo, descricao) values (3, 'Presidente')")});
    QString shownTitle;
    // The action has to be registered before the lookup is called, because Cargo() returns only
    // when its window has closed. What the action sees is copied to locals and compared
    // afterwards.
    Modal([&](QWidget *w) {
        auto *window = qobject_cast<TfrmPesquisa *>(w);
        // Inside a lambda this leaves only the lambda, not the test. The checks after the lookup
        // still run.
        ASSERT_NE(window, nullptr);
        shownTitle = window->windowTitle();
        // Registered from inside the first action, before Dialogo_Localizar opens the inner
        // window, for the same reason as the outer one.
        Modal([](QWidget *l) {
            auto *locate = qobject_cast<TKVFrmDBLocate *>(l);
            ASSERT_NE(locate, nullptr);
            EXPECT_EQ(Child<QComboBox>(*locate, QStringLiteral("cbFields"))->currentText(),
                      QStringLiteral("Descrição"));
            EXPECT_EQ(Child<QLineEdit>(*locate, QStringLiteral("dbeLocalizar"))->text(), QStringLiteral("Diretor D'"));
            Child<QPushButton>(locate, u"btnOK"_s)->click();
        });
        // The text is the start of row 2's description, so confirming the search moves the grid
        // there and the selection below returns its key, 2.
        window->Dialogo_Localizar(QStringLiteral("Diretor D'"));
        Child<QAction>(*window, u"alSelecionar"_s)->trigger();
    });
    EXPECT_EQ(TFOLTRAPesquisa::Cargo(), QStringLiteral("2"));
    EXPECT_EQ(shownTitle, QStringLiteral("Pesquisar - Cargos"));

    // A letter typed in the grid opens Localizar with it already typed.
    QString typed;
    Modal([&](QWidget *w) {
        auto *window = qobject_cast<TfrmPesquisa *>(w);
        ASSERT_NE(window, nullptr);
        Modal([&](QWidget *l) {
            auto *locate = qobject_cast<TKVFrmDBLocate *>(l);
            ASSERT_NE(locate, nullptr);
            typed = Child<QLineEdit>(*locate, QStringLiteral("dbeLocalizar"))->text();
            Child<QPushButton>(locate, u"btnOK"_s)->click();
        });
        // The key goes to the grid itself, not to a search box. P is the start of Presidente, so
        // the confirmed search lands on row 3.
        SendKey(Child<TKVGridView>(*window, u"cxGridPesquisaView"_s), Qt::Key_P, Qt::NoModifier, QStringLiteral("P"));
        Child<QAction>(*window, u"alSelecionar"_s)->trigger();
    });
    EXPECT_EQ(TFOLTRAPesquisa::Cargo(), QStringLiteral("3"));
    EXPECT_EQ(typed, QStringLiteral("P"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from tb_cargo")), 3);

    // Values from the variables are bound: a quote in them matches nothing and breaks nothing.
    SetCurrent(QStringLiteral("12'--1"), QStringLiteral("202401"));
    // A row for 123456 is stored so that an empty result can only come from the operator value not
    // matching. Pasted into the SQL text, 12'--1 would end the literal and turn the rest of its
    // line into a comment.
    Exec(m_conn,
         {QStringLiteral("insert into operadora (id_operadora, id_trimestre, nome) values ('123456', '202401', 'A')"),
          QStringLiteral("insert into controlada (id_operadora, id_trimestre, cpf_cnpj, nome) values "
                         "('123456', '202401', '11222333000181', 'Controlada')")});
    // Starts at -1 so that a window that never opened is not mistaken for one with no rows.
    int rows = -1;
    Modal([&](QWidget *w) {
        auto *window = qobject_cast<TfrmPesquisa *>(w);
        ASSERT_NE(window, nullptr);
        rows = window->DataModel()->rowCount();
        Child<QAction>(*window, u"alSelecionar"_s)->trigger();
    });
    EXPECT_EQ(TFOLTRAPesquisa::SolvenciaParticipacao(), QString());
    EXPECT_EQ(rows, 0);
    // Only builds the definition, without opening a window: the modality given must not become
    // part of the SQL text.
    const TFOLTRAPesquisaDef seg = TFOLTRAPesquisa::DefSegmentacao(QStringLiteral("COOPM' or '1'='1"));
    EXPECT_FALSE(seg.SQL.contains(QStringLiteral("COOPM")));
}

TEST_F(Lookup, MasksTheCodeReturnsItRawAndCancelGivesNothing)
{
    InsertOperadoraComNome(QStringLiteral("123456"), QStringLiteral("202401"), QStringLiteral("BETA"));
    QString shown;
    Modal([&](QWidget *w) {
        auto *window = qobject_cast<TfrmPesquisa *>(w);
        ASSERT_NE(window, nullptr);
        TKVGridView *grid = Child<TKVGridView>(*window, u"cxGridPesquisaView"_s);
        auto *delegate = qobject_cast<TKVGridDelegate *>(grid->itemDelegate());
        ASSERT_NE(delegate, nullptr);
        // The mask is applied by the delegate when the cell is shown, while the model keeps the
        // plain code. The text shown is 12345-6 and the value returned is 123456.
        shown = delegate->TextFor(grid->ColumnsModel()->Column(0), grid->model()->index(0, 0).data());
        EXPECT_EQ(Child<QLabel>(*window, u"lblTotal"_s)->text(), QStringLiteral("1"));
        Child<QAction>(*window, u"alSelecionar"_s)->trigger();
    });
    EXPECT_EQ(TFOLTRAPesquisa::Operadora(), QStringLiteral("123456"));
    EXPECT_EQ(shown, QStringLiteral("12345-6"));

    Modal([](QWidget *w) { Child<QAction>(w, u"alCancelar"_s)->trigger(); });
    EXPECT_EQ(TFOLTRAPesquisa::Operadora(), QString());

    // OK over an empty list returns nothing either.
    Modal([](QWidget *w) { Child<QAction>(w, u"alSelecionar"_s)->trigger(); });
    // This test stores no cargo, so confirming has no row to take a key from and the result is the
    // same as a cancel.
    EXPECT_EQ(TFOLTRAPesquisa::Cargo(), QString());
    // A query error reaches the caller and no window is shown.
    TFOLTRAPesquisaDef inexistente;
    inexistente.Caption = QStringLiteral("X");
    inexistente.SQL = QStringLiteral("select * from tabela_inexistente");
    EXPECT_THROW(TFOLTRAPesquisa::Pesquisar(inexistente), EKVError);
}

TEST_F(Lookup, NamesComeInPortugueseOrderAndCodesInTheirOwn)
{
    // The column of the field, in the window's data model.
    const auto textos = [](TfrmPesquisa *window, const QString &campo) {
        // Finds the column by its field name, ignoring case, and collects its trimmed texts in row
        // order. A field that is not in the model gives an empty list.
        QStringList lista;
        const TKVDataSetModel *m = window->DataModel();
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal, KVGridRoles::FieldNameRole)
                    .toString()
                    .compare(campo, Qt::CaseInsensitive) == 0)
                for (int r = 0; r < m->rowCount(); ++r)
                    lista << m->index(r, c).data().toString().trimmed();
        return lista;
    };
    QStringList municipios;
    Modal([&](QWidget *w) {
        municipios = textos(qobject_cast<TfrmPesquisa *>(w), u"descricao"_s);
        Child<QAction>(w, u"alCancelar"_s)->trigger();
    });
    TFOLTRAPesquisa::Municipio();
    // The municipalities come with the template, as nothing is inserted for them here. The order
    // checks below need the full list, so a short one ends the test.
    ASSERT_GT(municipios.size(), 5000);
    // By character code Á comes after Z, which would put Águas after Americana. In Portuguese
    // order it sorts as an A, and g comes before m.
    EXPECT_LT(municipios.indexOf(u"Águas de Lindóia"_s), municipios.indexOf(u"Americana"_s));
    EXPECT_LT(municipios.indexOf(u"São Bento do Sapucaí"_s), municipios.indexOf(u"Suzanápolis"_s));
    // The names part at the sixth letter, á against o. By code á is the larger, so only an order
    // that treats it as an a puts Suzanápolis first.
    EXPECT_LT(municipios.indexOf(u"Suzanápolis"_s), municipios.indexOf(u"Suzano"_s));
    EXPECT_LT(municipios.indexOf(u"Suzano"_s), municipios.indexOf(u"Tabapuã"_s));

    InsertOperadoraComNome(u"123456"_s, u"202401"_s, u"Zeta Saúde"_s);
    InsertOperadoraComNome(u"222222"_s, u"202401"_s, u"Ética Saúde"_s);
    InsertOperadoraComNome(u"333333"_s, u"202401"_s, u"Esperança Saúde"_s);
    QStringList operadoras;
    Modal([&](QWidget *w) {
        operadoras = textos(qobject_cast<TfrmPesquisa *>(w), u"nome"_s);
        Child<QAction>(w, u"alCancelar"_s)->trigger();
    });
    TFOLTRAPesquisa::Operadora();
    // Es comes before Ét because the accent does not count and s precedes t. The expected order is
    // also the reverse of the codes for the first and last names, so a list sorted by code would
    // fail.
    EXPECT_EQ(operadoras, (QStringList{u"Esperança Saúde"_s, u"Ética Saúde"_s, u"Zeta Saúde"_s}));
}

// The key column of every row a lookup lists, sorted.
TEST_F(Lookup, ColumnsFitTheirTextsInsideTheWindowAndTheCounterFollowsTheFilter)
{
    // The longest description of the three; its width is what the column has to hold.
    const QString longa = QStringLiteral("Diretor Administrativo e de Relações com Mercado");
    Exec(m_conn,
         {QStringLiteral("insert into tb_cargo (id_cargo, descricao) values (1, 'Conselheiro Fiscal')"),
          QStringLiteral("insert into tb_cargo (id_cargo, descricao) values (2, '") + longa + QStringLiteral("')"),
          QStringLiteral("insert into tb_cargo (id_cargo, descricao) values (3, 'Presidente do Conselho')")});
    // The starting values make the width checks fail if the window action never runs: -1 is less
    // than the 0 left in precisa.
    int descricao = -1, precisa = 0, total = 0, visivel = 0, depois = -1;
    QString antes, filtrado, vazio;
    Modal([&](QWidget *w) {
        auto *window = qobject_cast<TfrmPesquisa *>(w);
        ASSERT_NE(window, nullptr);
        TKVGridView *grid = Child<TKVGridView>(*window, u"cxGridPesquisaView"_s);
        // Lets pending events, such as those of the layout, be handled before the widths are
        // measured.
        QApplication::processEvents();
        // The widths below are read by position, with the code at 0 and the description at 1, so
        // their number is confirmed first.
        ASSERT_EQ(grid->ColumnsModel()->columnCount(), 2);
        descricao = grid->columnWidth(1);
        // The width of the text alone in the grid's font, without cell margins, so it is the least
        // the column may have.
        precisa = grid->fontMetrics().horizontalAdvance(longa);
        total = grid->columnWidth(0) + grid->columnWidth(1);
        visivel = grid->viewport()->width();
        antes = Child<QLabel>(*window, u"lblTotal"_s)->text();
        // Matches anywhere in the text and ignores case: Conselheiro Fiscal has it at the start
        // and Presidente do Conselho at the end, so the counter goes from 3 to 2.
        window->AplicarFiltro(QStringLiteral("descricao"), QStringLiteral("conselh"));
        filtrado = Child<QLabel>(*window, u"lblTotal"_s)->text();
        // The filter has just hidden the longest description. The column must still be wide enough
        // for it, which shows that it was not fitted again to the remaining rows.
        depois = grid->columnWidth(1);
        window->AplicarFiltro(QStringLiteral("descricao"), QStringLiteral("ninguém"));
        vazio = Child<QLabel>(*window, u"lblTotal"_s)->text();
        Child<QAction>(*window, u"alCancelar"_s)->trigger();
    });
    EXPECT_EQ(TFOLTRAPesquisa::Cargo(), QString());
    EXPECT_GE(descricao, precisa); // the longest description is not cut
    EXPECT_LE(total, visivel);     // and every column fits inside the window
    EXPECT_GE(depois, precisa);    // a filter keeps the widths
    EXPECT_EQ(antes, QStringLiteral("3"));
    EXPECT_EQ(filtrado, QStringLiteral("2"));
    EXPECT_EQ(vazio, QString()); // an empty result shows a blank, as when nothing was read
}

TEST_F(Lookup, OpenedFromAModalWindowBelongsToIt)
{
    QDialog options;
    QWidget *owner = nullptr;
    // Three steps nested in one another: options.exec() runs this action, which registers the
    // inner one and opens the lookup; the inner one notes the parent and cancels; then the host is
    // rejected so that exec() can return.
    Modal([&](QWidget *host) {
        Modal([&](QWidget *w) {
            // Read while the lookup is still open; only the pointer is kept for the comparison at
            // the end.
            owner = w->parentWidget();
            Child<QAction>(w, u"alCancelar"_s)->trigger();
        });
        TFOLTRAPesquisa::Cargo();
        qobject_cast<QDialog *>(host)->reject();
    });
    options.exec();
    EXPECT_EQ(owner, &options); // so the window manager keeps it above the options
}

// Runs a lookup's definition directly, with its parameters bound and no window, and returns its
// key values. Duplicates are kept, so the size of the result is the number of rows.
QStringList Codigos(const TFOLTRAPesquisaDef &def)
{
    auto q = KVData::CreateQuery();
    q->SQL = QStringList{def.SQL};
    for (auto it = def.Params.constBegin(); it != def.Params.constEnd(); ++it)
        q->SetParam(it.key(), it.value());
    q->Open(QStringLiteral("abrir a pesquisa"));
    QStringList out;
    for (; !q->Eof(); q->Next())
        out << q->FieldByName(def.KeyField).toString();
    // Sorted as text so that the comparisons do not depend on the order the query gives.
    out.sort();
    return out;
}

TEST_F(Lookup, TaxAccountLookupBefore2019KeepsOnlyItsTwoGroups)
{
    // Raised before each insert and not reset between the years, so the rows get 1001 to 1003 for
    // 2018 and 1004 to 1006 for 2019 without repeating an id.
    int id = 1000;
    for (const char *ano : {"2018", "2019"}) {
        SetCurrent(QStringLiteral("123456"), QLatin1String(ano) + QStringLiteral("01"));
        const QString plano = TPlanoContaPeriodoDAL().GetPlanoContaIDFromPeriodo(QLatin1String(ano) +
                                                                                 QStringLiteral("01"));
        // Without a plan for the period the rows below would belong to none, so the test ends
        // here.
        ASSERT_FALSE(plano.isEmpty());
        // Removes the accounts the plan already has, leaving only the three inserted next for the
        // lookups to find.
        Exec(m_conn, {QStringLiteral("delete from planocontaestrutura where planocontaid = '%1'").arg(plano)});
        // Two accounts the tax lookups may list, 216320011 and 216110011, and a third that only
        // the balancete lookup should show.
        for (const char *conta : {"216320011", "216110011", "123456789"})
            Exec(m_conn,
                 {QStringLiteral("insert into planocontaestrutura (planocontaestruturaid, planocontaid, id_conta, "
                                 "descricao) values (%1, '%2', '%3', 'Conta')")
                      .arg(++id)
                      .arg(plano, QLatin1String(conta))});
    }
    SetCurrent(QStringLiteral("123456"), QStringLiteral("201804"));
    // In a 2018 quarter this lookup keeps one of the two tax accounts, while the general tax
    // lookup below gives both and the balancete one all three.
    EXPECT_EQ(Codigos(TFOLTRAPesquisa::DefContaTributoRN390()), QStringList{QStringLiteral("216320011")});
    EXPECT_TRUE(TFOLTRAPesquisa::DefContaTributoRN390().ApplyBestFit);
    EXPECT_EQ(Codigos(TFOLTRAPesquisa::DefContaTributo()),
              (QStringList{QStringLiteral("216110011"), QStringLiteral("216320011")}));
    EXPECT_EQ(Codigos(TFOLTRAPesquisa::DefContaBalancete()).size(), 3);
    SetCurrent(QStringLiteral("123456"), QStringLiteral("201901"));
    // From 2019 on the same lookup gives both tax accounts. The definition is built again after
    // SetCurrent, so it follows the new quarter.
    EXPECT_EQ(Codigos(TFOLTRAPesquisa::DefContaTributoRN390()),
              (QStringList{QStringLiteral("216110011"), QStringLiteral("216320011")}));
}

TEST_F(Lookup, SegmentationLookupByModality)
{
    auto codes = [](const TFOLTRAPesquisaDef &def) { return Codigos(def); };
    // An empty modality leaves the list unrestricted enough to include NPATR, one of the codes
    // that AUTOG must not offer.
    const QStringList todas = codes(TFOLTRAPesquisa::DefSegmentacao(QString()));
    EXPECT_TRUE(todas.contains(QStringLiteral("NPATR")));
    const QStringList autog = codes(TFOLTRAPesquisa::DefSegmentacao(QStringLiteral("AUTOG")));
    // An empty list would pass each of the absence checks that follow, so it is ruled out first.
    EXPECT_FALSE(autog.isEmpty());
    for (const char *never : {"NPATR", "PATRM", "PATRS", "ST"})
        EXPECT_FALSE(autog.contains(QLatin1String(never))) << never;
    // An unknown modality gives no rows; it does not fall back to the full list.
    EXPECT_TRUE(codes(TFOLTRAPesquisa::DefSegmentacao(QStringLiteral("NADA"))).isEmpty());
}

} // namespace

TEST_F(Lookup, OverAnEmptyListSaysAtOnceWhichFileIsMissingAndReadsItOnceItIsThere)
{
    ReferenceFolder reference;
    QSqlDatabase h = m_conn->Handle();
    // Asks the loader for its own message while the file is absent, so the window is compared with
    // the same text and not with a copy of it.
    const QString expected = FOLTRAReferenceLists::CarregarSeVazia(h, QStringLiteral("TB_CARGO"));
    // Makes sure the message is the one naming the file; an empty text on both sides would
    // otherwise compare as equal.
    ASSERT_TRUE(expected.contains(QStringLiteral("TB_CARGO.csv")));
    QString shown;
    bool visible = false;
    bool whole = false;
    int rows = -1;
    Modal([&](QWidget *w) {
        auto *window = qobject_cast<TfrmPesquisa *>(w);
        ASSERT_NE(window, nullptr);
        const QLabel *aviso = Child<QLabel>(*window, u"lblAviso"_s);
        shown = aviso->text();
        // Has to be read inside the action, because once the window closes its labels are no
        // longer visible.
        visible = aviso->isVisible();
        // Wrapped inside the window, never cut.
        whole = aviso->wordWrap() && aviso->height() >= aviso->heightForWidth(aviso->width()) &&
                aviso->geometry().right() <= window->width();
        rows = window->DataModel()->rowCount();
        Child<QAction>(*window, u"alCancelar"_s)->trigger();
    });
    EXPECT_EQ(TFOLTRAPesquisa::Cargo(), QString());
    EXPECT_EQ(shown, expected);
    EXPECT_TRUE(visible);
    EXPECT_TRUE(whole);
    EXPECT_EQ(rows, 0);

    // The file put in the folder while the program runs is read when the lookup opens.
    reference.putFixture(QStringLiteral("TB_CARGO.csv"), QStringLiteral("lista_cargos_utf8_com_bom.csv"));
    // The same connection and program are still in use, so the rows can only appear if this second
    // opening reads the file.
    Modal([&](QWidget *w) {
        auto *window = qobject_cast<TfrmPesquisa *>(w);
        ASSERT_NE(window, nullptr);
        visible = Child<QLabel>(*window, u"lblAviso"_s)->isVisible();
        rows = window->DataModel()->rowCount();
        Child<QAction>(*window, u"alCancelar"_s)->trigger();
    });
    // The window is cancelled, so no key comes back even though the list now has rows.
    EXPECT_EQ(TFOLTRAPesquisa::Cargo(), QString());
    EXPECT_FALSE(visible);
    EXPECT_EQ(rows, 3);
}

} // namespace foltra_pesquisa_test
