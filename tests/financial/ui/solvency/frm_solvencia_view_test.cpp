// The solvency window and its participation dialog offscreen on a new database,
// opened by the navigation name.
#include "entities/model/entities_services.h"
#include "financial/ui/solvency/frm_solvencia.h"
#include "financial/ui/solvency/frm_solvencia_view.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/report/kv_report_layout.h"
#include "framework/system/kv_service_registry.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_ui.h"
#include "framework/ui/kv_view_router.h"
#include "framework/system/diops_view_names.h"
#include "tests/support/ui/test_grid.h"
#include "tests/support/ui/test_child.h"
#include "tests/support/ui/test_section_view.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace frm_solvencia_view_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

using namespace diops::test::grade;

// Four companies with different roles: kControlada and kOutra are registered with a name, kSemNome
// is registered without one, and kForaDasControladas is left out of the register so that the
// dialog has something to refuse.
const QString kControlada = QStringLiteral("11222333000181");
const QString kSemNome = QStringLiteral("12345678000195");
const QString kForaDasControladas = QStringLiteral("11444777000161");
const QString kOutra = QStringLiteral("33000167000101");

// Fixture that fills the database before the window opens. Each company type, Operadora and
// Seguradora, has its own page, equity lines and participations, and the tests check that the two
// do not mix.
class SolvenciaView : public SecaoViewTest {
protected:
    // Prepares the whole quarter and then opens the window. It inserts plain rows, so a second
    // call for the same quarter would insert them again. A test that has to reopen the window
    // calls Mostrar directly instead.
    std::unique_ptr<TFrmSolvenciaView> abrir(const QString &trimestre,
                                             const QString &modalidade = QStringLiteral("MEDGR"))
    {
        TornarAtual(trimestre);
        TKVApplication::GetInstance()->SetVar(KVAppVars::NomeOperadora, QStringLiteral("OPERADORA DE TESTE S.A."));
        TKVApplication::GetInstance()->SetVar(KVAppVars::CnpjOperadora, QStringLiteral("12345678000195"));
        // An update, so it needs the operator's row for this quarter, which is why it comes after
        // TornarAtual.
        db.exec({QStringLiteral(
                     "update operadora set id_modalidade = '%1' where id_operadora = '%2' and id_trimestre = '%3'")
                     .arg(modalidade, kOp, trimestre)});
        // Both types get the same two lines, so a difference between the pages comes from the page
        // and not from its data.
        for (const char *tipo : {"Operadora", "Seguradora"})
            db.exec({QStringLiteral("insert into solvencia_patrimonio values ('%1', '%2', '%3', 'AEE_OPER', '01', "
                                    "'Ajustes de avaliação', 0)")
                         .arg(kOp, trimestre, QString::fromLatin1(tipo)),
                     QStringLiteral("insert into solvencia_patrimonio values ('%1', '%2', '%3', 'CAPITAL', '02', "
                                    "'Capital social', 0)")
                         .arg(kOp, trimestre, QString::fromLatin1(tipo))});
        db.exec(
            {QStringLiteral("insert into controlada (id_operadora, id_trimestre, cpf_cnpj, nome) values ('%1', '%2', "
                            "'%3', 'Filha S/A')")
                 .arg(kOp, trimestre, kControlada),
             QStringLiteral("insert into controlada (id_operadora, id_trimestre, cpf_cnpj, nome) values ('%1', '%2', "
                            "'%3', 'Outra Ltda')")
                 .arg(kOp, trimestre, kOutra),
             QStringLiteral("insert into controlada (id_operadora, id_trimestre, cpf_cnpj) values ('%1', '%2', '%3')")
                 .arg(kOp, trimestre, kSemNome)});
        return Mostrar<TFrmSolvenciaView>(KVViewRegistry::Create(DiopsViews::TFrmSolvenciaView));
    }
    // Writes straight to the database with a value of 100. Grids that are already open do not
    // learn of it; the window must be reopened or its quadro loaded again.
    void participacao(const QString &trimestre, const QString &cnpj, const char *tipo = "Operadora") const
    {
        db.exec({QStringLiteral("insert into solvencia_participacao values ('%1', '%2', '%3', '%4', 100)")
                     .arg(kOp, trimestre, cnpj, QString::fromLatin1(tipo))});
    }
};

// The insurer's page exists just for SEGUR in 200904. With one page left the tab bar is hidden,
// and the notice appears for MEDGR in 200904 but not in 201504.
TEST_F(SolvenciaView, PagesByQuarterAndModality)
{
    const struct {
        const char *trimestre;
        const char *modalidade;
        int paginas;
        bool abas;
        bool aviso;
    } casos[] = {
        {"200904", "SEGUR", 2, true, false},
        {"201001", "SEGUR", 1, false, false},
        {"200904", "MEDGR", 1, false, true},
        {"201504", "MEDGR", 1, false, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.trimestre) + " " + c.modalidade);
        // The cases share one database and 200904 occurs twice, so the rows of the previous case
        // are removed before abrir inserts them again.
        db.exec({QStringLiteral("delete from solvencia_patrimonio"),
                 QStringLiteral("delete from controlada"),
                 QStringLiteral("delete from operadora")});
        auto w = abrir(QString::fromLatin1(c.trimestre), QString::fromLatin1(c.modalidade));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Solvência"));
        EXPECT_EQ(Child<QTabWidget>(*w, u"pcSolvencia"_s)->count(), c.paginas);
        EXPECT_EQ(Child<QTabWidget>(*w, u"pcSolvencia"_s)->tabBar()->isVisible(), c.abas);
        EXPECT_EQ(Child<QTabWidget>(*w, u"pcSolvencia"_s)->tabText(0), QStringLiteral("Operadoras"));
        // Looked up with findChild, because in three of the four cases the notice must be missing
        // and a null result is the expected one.
        QWidget *aviso = w->findChild<QWidget *>(u"kvMessageAlert"_s);
        EXPECT_EQ(aviso != nullptr, c.aviso);
        if (aviso) {
            bool achou = false;
            // The text is compared in its alert HTML form, since that is what the label holds. It
            // may be any label inside the notice.
            for (const QLabel *l : aviso->findChildren<QLabel *>())
                achou = achou || l->text() == TKVUI::AlertHtml(TFrmSolvenciaView::AvisoSeguradora());
            EXPECT_TRUE(achou);
        }
        // The table holds four rows for the quarter, two per company type; the page shows the two
        // of its own type.
        EXPECT_EQ(
            Child<TKVGridView>(w->Pagina(TSolvenciaEmpresa::Operadora), u"cxGridPatrimonio"_s)->model()->rowCount(), 2);
    }
}

TEST_F(SolvenciaView, OnlyTheAdjustmentLineKeepsANegativeValue)
{
    auto w = abrir(QStringLiteral("200904"), QStringLiteral("SEGUR"));
    ASSERT_NE(w, nullptr);
    TKVGridView *g = Child<TKVGridView>(w->Pagina(TSolvenciaEmpresa::Operadora), u"cxGridPatrimonio"_s);
    // Both lines get the same -1.000,00, so the different results below come from the line alone.
    ASSERT_TRUE(
        Digitar(g, QStringLiteral("Ajustes de avaliação"), QStringLiteral("valor"), QStringLiteral("-1.000,00")));
    ASSERT_TRUE(Digitar(g, QStringLiteral("Capital social"), QStringLiteral("valor"), QStringLiteral("-1.000,00")));
    EXPECT_EQ(Mostrado(g, QStringLiteral("Ajustes de avaliação"), QStringLiteral("valor")),
              QStringLiteral("-1.000,00"));
    EXPECT_EQ(Mostrado(g, QStringLiteral("Capital social"), QStringLiteral("valor")), QStringLiteral("1.000,00"));
    EXPECT_FALSE(Digitar(g, QStringLiteral("Capital social"), QStringLiteral("descricao"), QStringLiteral("x")));
    // The insurer's lines all turn positive.
    TKVGridView *s = Child<TKVGridView>(w->Pagina(TSolvenciaEmpresa::Seguradora), u"cxGridPatrimonio"_s);
    // The same line and the same amount as on the operator's page, but here the sign is dropped:
    // the exception for adjustments applies to the operator alone.
    ASSERT_TRUE(
        Digitar(s, QStringLiteral("Ajustes de avaliação"), QStringLiteral("valor"), QStringLiteral("-1.000,00")));
    EXPECT_EQ(Mostrado(s, QStringLiteral("Ajustes de avaliação"), QStringLiteral("valor")), QStringLiteral("1.000,00"));
}

TEST_F(SolvenciaView, ParticipationsShowTheControlledCompanysNameAndEnableEditing)
{
    auto w = abrir(QStringLiteral("200904"), QStringLiteral("SEGUR"));
    ASSERT_NE(w, nullptr);
    // With no participation there is no row to act on, so editing and deleting are disabled.
    EXPECT_FALSE(Child<QAction>(w->Pagina(TSolvenciaEmpresa::Operadora), u"alEditar"_s)->isEnabled());
    EXPECT_FALSE(Child<QAction>(w->Pagina(TSolvenciaEmpresa::Operadora), u"alExcluir"_s)->isEnabled());
    // The window is closed, the rows are inserted and a new window loads them. Mostrar is used
    // because abrir would insert the quarter's data once more.
    w.reset();
    participacao(QStringLiteral("200904"), kSemNome);
    participacao(QStringLiteral("200904"), kControlada);
    w = Mostrar<TFrmSolvenciaView>(KVViewRegistry::Create(DiopsViews::TFrmSolvenciaView));
    TKVGridView *g = Child<TKVGridView>(w->Pagina(TSolvenciaEmpresa::Operadora), u"cxGridParticipacao"_s);
    ASSERT_EQ(g->model()->rowCount(), 2);
    // kSemNome was inserted first but stands second, so the rows do not follow the order of
    // insertion. The stored digits are shown with the CNPJ punctuation.
    EXPECT_EQ(g->model()->index(0, Coluna(g, QStringLiteral("cpf_cnpj"))).data().toString(),
              QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(g->model()->index(0, Coluna(g, QStringLiteral("Nome"))).data().toString(), QStringLiteral("Filha S/A"));
    // A company registered without a name still gets its row, with an empty name cell.
    EXPECT_EQ(g->model()->index(1, Coluna(g, QStringLiteral("Nome"))).data().toString(), QString());
    EXPECT_TRUE(Child<QAction>(w->Pagina(TSolvenciaEmpresa::Operadora), u"alEditar"_s)->isEnabled());
    // The actions depend on the page's own participations, and the insurer has none.
    EXPECT_FALSE(Child<QAction>(w->Pagina(TSolvenciaEmpresa::Seguradora), u"alEditar"_s)->isEnabled());

    // Excluir asks first; No keeps the row, Yes deletes it.
    g->setCurrentIndex(g->model()->index(0, 0));
    m_ui->QueueAnswer(KVMsg::IdNo);
    Child<QAction>(w->Pagina(TSolvenciaEmpresa::Operadora), u"alExcluir"_s)->trigger();
    // The question quotes the current row, so the user sees which participation is about to go.
    EXPECT_EQ(m_ui->LastText(),
              QStringLiteral("Deseja excluir a Participação ?\n\nCNPJ: 11.222.333/0001-81\nNome: Filha S/A"));
    EXPECT_EQ(m_ui->History().back().caption, QStringLiteral("Excluir Participação"));
    EXPECT_EQ(g->model()->rowCount(), 2);
    m_ui->QueueAnswer(KVMsg::IdYes);
    Child<QAction>(w->Pagina(TSolvenciaEmpresa::Operadora), u"alExcluir"_s)->trigger();
    // The row disappears from the open grid without a reload by the test.
    EXPECT_EQ(g->model()->rowCount(), 1);
}

// The dialog works on the quadro of the open window, so each step sees the participations that
// earlier steps left in it: one after the refused entries, two after the new one.
TEST_F(SolvenciaView, DialogShowsEveryAlertTogetherAndSavesOnlyWithoutAlerts)
{
    auto w = abrir(QStringLiteral("200904"), QStringLiteral("SEGUR"));
    ASSERT_NE(w, nullptr);
    participacao(QStringLiteral("200904"), kControlada);
    TSolvenciaQuadro &quadro = w->Quadro(TSolvenciaEmpresa::Operadora);
    // The participation was inserted after the window had loaded. Without this second load the
    // quadro would not know it, and the duplicate check would find nothing.
    quadro.Carregar();

    // The first entry breaks one rule and the second breaks two. The checks do not stop at the
    // first problem: the messages are joined, each ending in a line break, and shown in one alert.
    const struct {
        QString cnpj;
        const char *valor;
        const char *alertas;
    } recusados[] = {
        // clang-format off
        {kControlada, "10", "Já existe uma Participação com este CNPJ(11.222.333/0001-81).\r\n"},
        {kForaDasControladas, "0",
         "O CNPJ não consta no cadastro de Controladas / Coligadas.\r\nNão foi informado o Valor.\r\n"},
        // clang-format on
    };
    for (const auto &c : recusados) {
        // Each case gets a new dialog, so no text or result is carried over from the one before.
        TfrmSolvencia dialogo(quadro, QString());
        EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Operadora - Solvência"));
        Child<QLineEdit>(dialogo, u"edtCNPJ"_s)->setText(c.cnpj);
        Child<QLineEdit>(dialogo, u"edtValor"_s)->setText(QString::fromLatin1(c.valor));
        Child<QPushButton>(dialogo, u"btnOK"_s)->click();
        // The click must not accept the dialog while there are alerts; the entry is not saved.
        EXPECT_NE(dialogo.result(), KVModalResult::mrOk) << c.cnpj.toStdString();
        EXPECT_EQ(m_ui->History().back().kind, QStringLiteral("alert"));
        EXPECT_EQ(m_ui->LastText(), QString::fromUtf8(c.alertas));
    }
    // Just the participation inserted by the test is there, so neither refused entry reached the
    // quadro.
    EXPECT_EQ(quadro.Participacoes().size(), 1u);

    // A new participation of another controlled company, named as it is typed.
    TfrmSolvencia nova(quadro, QString());
    Child<QLineEdit>(nova, u"edtCNPJ"_s)->setText(kForaDasControladas);
    // A CNPJ that is not registered leaves the name empty. Typing a registered one next fills it
    // in at once, before OK is pressed.
    EXPECT_EQ(Child<QLineEdit>(nova, u"edtNome"_s)->text(), QString());
    Child<QLineEdit>(nova, u"edtCNPJ"_s)->setText(kOutra);
    EXPECT_EQ(Child<QLineEdit>(nova, u"edtNome"_s)->text(), QStringLiteral("Outra Ltda"));
    Child<QLineEdit>(nova, u"edtValor"_s)->setText(QStringLiteral("1.234,56"));
    Child<QPushButton>(nova, u"btnOK"_s)->click();
    EXPECT_EQ(nova.result(), KVModalResult::mrOk);
    // The saved participation is in the quadro without another call to Carregar.
    EXPECT_EQ(quadro.Participacoes().size(), 2u);

    // Editing: the CNPJ is fixed and no duplicate check runs.
    TfrmSolvencia edicao(quadro, kControlada);
    // Passing a CNPJ opens that participation for editing. The CNPJ identifies the row, so both
    // the field and its search button are locked.
    EXPECT_TRUE(Child<QLineEdit>(edicao, u"edtCNPJ"_s)->isReadOnly());
    EXPECT_FALSE(Child<QAction>(edicao, u"btnCNPJ"_s)->isEnabled());
    // The stored 100 from the fixture, shown with two decimals.
    EXPECT_EQ(Child<QLineEdit>(edicao, u"edtValor"_s)->text(), QStringLiteral("100,00"));
    Child<QLineEdit>(edicao, u"edtValor"_s)->setText(QStringLiteral("250"));
    Child<QPushButton>(edicao, u"btnOK"_s)->click();
    EXPECT_EQ(edicao.result(), KVModalResult::mrOk);
    // The first entry is still kControlada, now with 250,00; the new participation stands after
    // it.
    EXPECT_EQ(quadro.Participacoes()[0].valor->ToString(2), QStringLiteral("250,00"));
}

TEST_F(SolvenciaView, EachPagePrintsItsOwnReport)
{
    std::vector<std::pair<QString, TKVReportDocument>> previas;
    // The callback writes to a local vector by reference, so it is unregistered before the vector
    // goes out of scope.
    KVServiceRegistry::Register(EntitiesServices::ReportPreview, [&](const TKVReportDocument &d, const QString &nome) {
        previas.emplace_back(nome, d);
    });
    auto w = abrir(QStringLiteral("200904"), QStringLiteral("SEGUR"));
    ASSERT_NE(w, nullptr);
    // Inserted after the window has opened, yet the printed rows below contain it: printing does
    // not depend on what the grids loaded at opening.
    participacao(QStringLiteral("200904"), kSemNome);
    participacao(QStringLiteral("200904"), kSemNome, "Seguradora");
    Child<QAction>(w->Pagina(TSolvenciaEmpresa::Operadora), u"alImprimir"_s)->trigger();
    Child<QAction>(w->Pagina(TSolvenciaEmpresa::Seguradora), u"alImprimir"_s)->trigger();
    KVServiceRegistry::Unregister(EntitiesServices::ReportPreview);
    ASSERT_EQ(previas.size(), 2u);
    for (const auto &[nome, doc] : previas) {
        // Both reports share the file name and the title, so just their rows tell the two
        // companies apart.
        EXPECT_EQ(nome, QStringLiteral("Solvencia_123456_2009T4"));
        EXPECT_EQ(doc.Name, QStringLiteral("SOLVÊNCIA"));
    }
    QStringList linhas;
    // The document is laid out into pages first, and the text of the row bands is then collected
    // from every page.
    for (const auto &page : KVReportPrepare(previas[1].second).Pages)
        linhas << page.BandsOf(QStringLiteral("row"));
    // Entry 1 is the insurer's report, printed second. A missing name is printed as a question
    // mark, whereas the grid leaves the cell empty.
    EXPECT_TRUE(linhas.contains(QStringLiteral("12.345.678/0001-95 | ? | 100,00"))) << linhas.join(u'\n').toStdString();
}

TEST_F(SolvenciaView, AFindingsKeyShowsThePageOfItsCompanyWithItsParticipationCurrent)
{
    auto w = abrir(QStringLiteral("200904"), QStringLiteral("SEGUR"));
    ASSERT_NE(w, nullptr);
    // The first opening serves to fill the database. The participations are added while no window
    // is open, and the second window loads them.
    w.reset();
    participacao(QStringLiteral("200904"), kSemNome);
    participacao(QStringLiteral("200904"), kControlada);
    participacao(QStringLiteral("200904"), kSemNome, "Seguradora");
    w = Mostrar<TFrmSolvenciaView>(KVViewRegistry::Create(DiopsViews::TFrmSolvenciaView));
    auto *abas = Child<QTabWidget>(*w, u"pcSolvencia"_s);
    QWidget *operadora = w->Pagina(TSolvenciaEmpresa::Operadora);
    QWidget *seguradora = w->Pagina(TSolvenciaEmpresa::Seguradora);
    TKVGridView *go = Child<TKVGridView>(operadora, u"cxGridParticipacao"_s);
    TKVGridView *gs = Child<TKVGridView>(seguradora, u"cxGridParticipacao"_s);
    ASSERT_EQ(go->model()->rowCount(), 2);
    // The operator's page is in front at the start, so the first selection below has to change the
    // page.
    ASSERT_EQ(abas->currentWidget(), operadora);

    // The key is the company type, a bar and the CNPJ. kSemNome has a participation in both
    // companies, so the CNPJ alone would not tell which page is meant.
    EXPECT_TRUE(w->SelecionarLinha(u"Seguradora|"_s + kSemNome));
    EXPECT_EQ(abas->currentWidget(), seguradora);
    EXPECT_EQ(gs->currentIndex().row(), 0);

    EXPECT_TRUE(w->SelecionarLinha(u"Operadora|"_s + kSemNome));
    EXPECT_EQ(abas->currentWidget(), operadora);
    ASSERT_TRUE(go->currentIndex().isValid());
    // Compared by the CNPJ of the current row and not by a row number, so the check does not
    // depend on how the rows are sorted.
    EXPECT_EQ(go->model()->index(go->currentIndex().row(), Coluna(go, QStringLiteral("cpf_cnpj"))).data().toString(),
              QStringLiteral("12.345.678/0001-95"));

    // This CNPJ exists as a participation of the operator but not of the insurer, so the search
    // must stay within the company named in the key.
    EXPECT_FALSE(w->SelecionarLinha(u"Seguradora|"_s + kControlada));
    // A key without the company part is refused, even though the CNPJ has participations.
    EXPECT_FALSE(w->SelecionarLinha(kSemNome));
}

} // namespace

} // namespace frm_solvencia_view_test
