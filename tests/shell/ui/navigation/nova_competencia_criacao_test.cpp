// The new-period dialog, opened from the selection as the main window opens it, with
// the program's real quarter creation and section builders behind it: the quarter gets
// its quadros, with or without the previous quarter's registration data, and loads
// without having to repair its coverage rows.
#include "entities/model/entities_services.h"
#include "entities/quadros/cobert_assist_entity.h"
#include "entities/registration/operadora_entity.h"
#include "framework/data/kv_windows_application.h"
#include "framework/period/competencia.h"
#include "framework/system/kv_service_registry.h"
#include "financial/financial_services.h"
#include "framework/ui/kv_view_router.h"
#include "periods/periods_services.h"
#include "shell/core/shell_services.h"
#include "database/shell_database_services.h"
#include "shell/ui/navigation/frm_nova_competencia.h"
#include "shell/ui/navigation/zq_frm_sel_operadora_competencia.h"
#include "shell/ui/navigation/zq_shell_navigation_views.h"
#include "tests/support/test_database.h"
#include "tests/support/test_user_interface.h"
#include "tests/support/ui/test_child.h"
#include "tests/support/ui/test_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace nova_competencia_criacao_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

// Arms a one-shot script for the next modal window, so it has to be called before whatever opens
// that window: exec() blocks, and code after it runs only once the window has closed.
void NaProximaJanela(std::function<void(QWidget *)> action)
{
    WhenModal([action](QWidget *w) {
        action(w);
        // A dialog the action left open is rejected here, for instance when an ASSERT returned
        // early from the lambda, so that exec() returns instead of hanging the test. One that
        // already closed itself is hidden and keeps its own result.
        if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible())
            d->reject();
    });
}

class NovaCompetenciaCriacao : public ::testing::Test {
protected:
    // Seeds 202304 as the existing quarter, the one the copy to 202401 draws on, and makes it the
    // current selection before any dialog opens.
    void SetUp() override
    {
        TKVApplication::GetInstance()->ResetVariablesForTests();
        ZQShellNavigationViews::Register();
        PeriodsServices::Register();
        FinancialServices::Register();

        TOperadora o;
        o.Model().SetValue(u"id_operadora"_s, u"419761"_s);
        o.Model().SetValue(u"id_trimestre"_s, u"202304"_s);
        o.Model().SetValue(u"nome"_s, u"OPERADORA"_s);
        o.Model().SetValue(u"cpf_cnpj"_s, u"11222333000181"_s);
        o.DAL().Insert(o.Model());
        // The single controlada row is what tells the two modes apart: after creation 202401 must
        // hold one such row with the copy and none without it.
        db.exec(
            {u"insert into controlada (id_operadora, id_trimestre, cpf_cnpj, nome) values ('419761', '202304', '99888777000166', 'CONTROLADA')"_s,
             u"insert into opcao (opcaoid, id_operadora, id_trimestre) values (1, '419761', '202304')"_s});
        TKVApplication::GetInstance()->SetVar(u"id_operadora"_s, u"419761"_s);
        TKVApplication::GetInstance()->SetVar(u"id_trimestre"_s, u"202304"_s);
    }
    // The registry and the application variables are reached through static calls and outlive the
    // fixture, so whatever is left in them would leak into the next test.
    void TearDown() override
    {
        namespace F = FinancialServices;
        // The braced list deduces one pointer type, so only keys of the same type can join it; a
        // key of another type needs its own Unregister call, as below.
        for (const auto *key : {&F::CreateTrimestreCPPeriodoCobertura,
                                &F::TTAPCreateTrimestre,
                                &F::TSaldoPeslDAOCriarTemplate,
                                &F::TModeloPadraoCapitalCriarTrimestre,
                                &F::SegregacaoCorrespCreateTemplate,
                                &ShellDatabaseServices::RecalcularLucroPrejuizo})
            KVServiceRegistry::Unregister(*key);
        KVServiceRegistry::Unregister(F::CorresponsabilidadeCedidaVerificarSeExisteAnoMes);
        KVServiceRegistry::Unregister(F::RecalcularTodosTrimestresCPReceber);
        KVServiceRegistry::Unregister(F::ConfigurarSinalCPReceber);
        KVServiceRegistry::Unregister(ShellServices::NovoTrimestre);
        KVServiceRegistry::Unregister(EntitiesServices::CriarCoberturaAssistencial);
        TKVApplication::GetInstance()->ResetVariablesForTests();
    }

    // Selection, "Novo", the new operator's data for 2024/01, OK.
    void CriarPeloDialogo(bool copiar)
    {
        std::unique_ptr<QWidget> w(KVViewRegistry::Create(u"TZQFrmSelOperadoraCompetencia"_s));
        auto *selecao = qobject_cast<TZQFrmSelOperadoraCompetencia *>(w.get());
        ASSERT_NE(selecao, nullptr);
        // Tells the selection which view btnNovo should open; the inner script then expects
        // exactly that class in its cast.
        selecao->setProperty("FFrmNovo", u"TFrmNovaCompetencia"_s);
        NaProximaJanela([&](QWidget *s) {
            auto *d = qobject_cast<TZQFrmSelOperadoraCompetencia *>(s);
            NaProximaJanela([&](QWidget *n) {
                auto *novo = qobject_cast<TFrmNovaCompetencia *>(n);
                ASSERT_NE(novo, nullptr);
                Child<QLineEdit>(*novo, u"dbeNome"_s)->setText(u"OPERADORA DE TESTE"_s);
                Child<QLineEdit>(*novo, u"dbeNomeFantasia"_s)->setText(u"OP"_s);
                Child<QLineEdit>(*novo, u"dbeIdNaturezaJuridica"_s)->setText(u"ASSOC"_s);
                Child<QLineEdit>(*novo, u"dbeIdModalidade"_s)->setText(u"COOPM"_s);
                Child<QLineEdit>(*novo, u"dbeIdSegmentacao"_s)->setText(u"ST"_s);
                QComboBox *trimestre = Child<QComboBox>(*novo, u"dbcTrimestre"_s);
                // findText gives -1 when the quarter is not offered, which clears the combo's
                // selection instead of choosing 2024/01.
                trimestre->setCurrentIndex(trimestre->findText(u"2024/01"_s));
                Child<QCheckBox>(*novo, u"chkTrimestreAnterior"_s)->setChecked(copiar);
                Child<QPushButton>(novo, u"btnOK"_s)->click();
                // Has to be read inside the action: once it returns, NaProximaJanela rejects a
                // dialog that is still visible, and a refused OK would look like an accepted one.
                aberto = novo->isVisible();
            });
            Child<QPushButton>(*d, u"btnNovo"_s)->click();
            Child<QPushButton>(d, u"btnCancel"_s)->click();
        });
        selecao->exec();
    }
    void CriarECarregar(bool copiar);
    // Counts rows of the created quarter only; 202401 is fixed in the query, so the seeded 202304
    // rows never add to the result.
    int Linhas(const QString &tabela) const
    {
        return db.count(
            u"select count(*) from %1 where id_operadora = '419761' and id_trimestre = '202401'"_s.arg(tabela));
    }

    TestDatabase db{TDatabaseContent::Template};
    ScriptedScope door;
    // Starts as true so that a run which never reaches the OK click fails the check in
    // CriarECarregar.
    bool aberto = true;
};

} // namespace

void NovaCompetenciaCriacao::CriarECarregar(bool copiar)
{
    CriarPeloDialogo(copiar);
    // If OK was refused, the last text shown to the user becomes the failure message.
    EXPECT_FALSE(aberto) << door.ui().LastText().toStdString();
    EXPECT_EQ(TKVApplication::GetInstance()->GetVar(u"id_trimestre"_s).toString(), u"202401"_s);
    EXPECT_EQ(Linhas(u"Cobert_Assist"_s), 7);
    EXPECT_EQ(Linhas(u"Fluxo_Caixa"_s), 37);
    EXPECT_EQ(Linhas(u"Controlada"_s), copiar ? 1 : 0);
    // With the copy, the previous quarter's name wins over the one typed in the dialog; without
    // it, the typed name is stored.
    EXPECT_EQ(db.scalar(u"select nome from operadora where id_operadora = '419761' and id_trimestre = '202401'"_s),
              copiar ? u"OPERADORA"_s : u"OPERADORA DE TESTE"_s);
    // Loading the quarter finds its coverage rows and asks for no repair.
    KVServiceRegistry::Unregister(EntitiesServices::CriarCoberturaAssistencial);
    EXPECT_NO_THROW(TCobert_AssistDAL().CorrigirErro());
}

TEST_F(NovaCompetenciaCriacao, CreatesTheQuarterWithoutTheCopy) { CriarECarregar(false); }

TEST_F(NovaCompetenciaCriacao, CreatesTheQuarterWithThePreviousQuartersRegistrationData) { CriarECarregar(true); }

// Calls the NovoTrimestre service directly, without the dialog, for quarters on both sides of each
// change in the expected counts.
TEST_F(NovaCompetenciaCriacao, TheSectionBuildersFillTheirQuadrosByTheQuartersEra)
{
    const struct {
        const char *trimestre;
        int modeloPadraoCapital, saldoPesl;
    } casos[] = {{"201804", 0, 0}, {"201901", 1, 0}, {"202104", 1, 0}, {"202201", 1, 6}};
    // ModeloPadraoCapital goes from 0 rows in 201804 to 1 in 201901, and SALDO_PESL from 0 in
    // 202104 to 6 in 202201. The other counts are the same in all four quarters.
    for (const auto &c : casos) {
        const QString tri = QString::fromLatin1(c.trimestre);
        SCOPED_TRACE(c.trimestre);
        db.exec({u"insert into operadora (id_operadora, id_trimestre, nome) values ('419761', '%1', 'OPERADORA')"_s.arg(
            tri)});
        TKVApplication::GetInstance()->SetVar(u"id_trimestre"_s, tri);
        KVServiceRegistry::Get(ShellServices::NovoTrimestre)(u"419761"_s, tri, QString(), false);
        const auto linhas = [&](const char *tabela) {
            return db.count(u"select count(*) from %1 where id_operadora = '419761' and id_trimestre = '%2'"_s.arg(
                QString::fromLatin1(tabela), tri));
        };
        EXPECT_EQ(linhas("SegregacaoCorresp"), 3);
        EXPECT_EQ(linhas("CPPeriodoCobertura"), 33);
        EXPECT_EQ(linhas("TAP"), 4);
        EXPECT_EQ(linhas("ModeloPadraoCapital"), c.modeloPadraoCapital);
        EXPECT_EQ(linhas("SALDO_PESL"), c.saldoPesl);
        // CorrespCedida is looked up by month in AnoMes, not by id_trimestre, so the quarter is
        // converted first and the linhas helper cannot be used.
        EXPECT_GT(db.count(u"select count(*) from CorrespCedida where id_operadora = '419761' and AnoMes = '%1'"_s.arg(
                      TCompetenciaTrimestral::ConverterParaMensal(tri))),
                  0);
    }
}

} // namespace nova_competencia_criacao_test
