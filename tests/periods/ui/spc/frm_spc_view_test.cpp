// The SPC correspondence view: opened from its navigation node for a self-managed
// operator allowed to use it, the standard correspondence after confirmation, the
// search by ANS account, the edit dialog's refusals and the deletion.
#include "entities/registration/operadora_entity.h"
#include "framework/ui/kv_frm_form.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_view_router.h"
#include "periods/spc/spc_de_para.h"
#include "periods/ui/periods_views.h"
#include "periods/ui/spc/frm_de_para.h"
#include "periods/ui/spc/frm_spc_view.h"
#include "shell/core/diops_main_dados.h"
#include "framework/system/diops_view_names.h"
#include "shell/core/foltra_menu_secoes.h"
#include "tests/support/test_balancete.h"
#include "tests/support/ui/test_widgets.h"
#include "tests/support/ui/test_child.h"

#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace frm_spc_view_test {

using namespace diops::test;
using namespace diops::test::balancete;
using namespace Qt::StringLiterals;

namespace {

// A quarter of 2009, because the menu node under test is labelled as valid up to that year. The
// fixture makes it the current quarter, and the first test asks the menu for the sections of this
// same quarter.
const QString kTri09 = u"200904"_s;

class SPCView : public BalanceteTest {
protected:
    // The base class goes first, since the later steps write to the database it works with. Views
    // must be registered before a test creates one by its class name. The operator is self-managed
    // (AUTOG) with the correspondence switched on (Sim), the one combination the first test
    // expects to get no warning. The plan holds 1211, 1212 and 3349, so 9999 is an unknown ANS
    // account for the dialog.
    void SetUp() override
    {
        BalanceteTest::SetUp();
        PeriodsViews::Register();
        SetCurrent(kOp, kTri09);
        InsertOperadora(kOp, kTri09, u"AUTOG"_s, QString(), u"Sim"_s);
        carregarPlano(u"IN24"_s, plano({u"1211"_s, u"1212"_s, u"3349"_s}));
    }
    // The caller owns the view. It is shown without a modal loop, so the tests can call its action
    // methods directly and look at the result in between.
    std::unique_ptr<TFrmSPCView> view() const
    {
        std::unique_ptr<TFrmSPCView> w(qobject_cast<TFrmSPCView *>(TKVViewRouter::CreateView(DiopsViews::TFrmSPCView)));
        w->show();
        return w;
    }
    // Reads through the grid's model, so it checks the text on display and not the rows that
    // Linhas() returns.
    static QString celula(const TFrmSPCView &w, int linha, int coluna)
    {
        return Child<TKVGridView>(w, u"cxGrid"_s)->model()->index(linha, coluna).data().toString();
    }
};

} // namespace

TEST_F(SPCView, TheNodeOfQuartersBefore2010OpensTheViewOnlyForAnAllowedSelfManagedOperator)
{
    QString classe;
    // The node is looked up by its label. If no section carries it, classe stays empty and the
    // assertion below stops the test before a view is created from it.
    for (const TFOLTRASecao &s : FOLTRAMenuSecoes::Secoes(kTri09))
        if (s.Text == u"SPC 4 Dígitos até 2009"_s) {
            classe = s.FormClass;
            EXPECT_EQ(s.EnumID, 27);
        }
    ASSERT_EQ(classe, QString(DiopsViews::TFrmSPCView));
    TOperadoraDAL dal;
    // An empty text means that the section may be opened.
    EXPECT_EQ(DiopsMainDados::AvisoQuadro(dal, 27, kOp, kTri09), QString());
    std::unique_ptr<QWidget> w(KVViewRegistry::Create(classe));
    ASSERT_NE(qobject_cast<TFrmSPCView *>(w.get()), nullptr);
    EXPECT_EQ(w->windowTitle(), u"SPC4 Dígitos até 2009"_s);

    struct Caso {
        QString modalidade, usar;
    };
    // Each case breaks one condition: a self-managed operator with the correspondence off, then
    // another modality with it on. Both must give the same warning.
    for (const Caso &c : {Caso{u"AUTOG"_s, u"Não"_s}, Caso{u"MEGRP"_s, u"Sim"_s}}) {
        db.exec({u"update operadora set id_modalidade = '%1', usar_de_para = '%2'"_s.arg(c.modalidade, c.usar)});
        EXPECT_EQ(DiopsMainDados::AvisoQuadro(dal, 27, kOp, kTri09),
                  u"Este quadro é usado somente por AUTOGESTÃO (exceto NPATR)."_s);
    }
}

TEST_F(SPCView, TheStandardAfterConfirmationThenSearchAndDelete)
{
    auto w = view();
    EXPECT_EQ(w->Linhas().size(), 0);
    // Answers are queued before the action, because the question is asked and answered inside the
    // call. With No the table must stay empty.
    ui->QueueAnswer(KVMsg::IdNo);
    w->alDeParaModeloExecute();
    EXPECT_EQ(w->Linhas().size(), 0);
    ui->QueueAnswer(KVMsg::IdYes);
    w->alDeParaModeloExecute();
    ASSERT_EQ(w->Linhas().size(), 202);
    EXPECT_EQ(Child<TKVGridView>(*w, u"cxGrid"_s)->model()->rowCount(), 202);
    EXPECT_EQ(celula(*w, 0, 0), u"1.1.1.1"_s);
    EXPECT_EQ(celula(*w, 0, 1), u"1211"_s);
    EXPECT_EQ(celula(*w, 0, 2), u"CAIXA"_s);
    EXPECT_EQ(
        ui->History().back().text,
        u"Esta opção irá substituir a tabela De-Para atual pela Padrão.\r\nAs informações atuais serão excluídas. "
        u"Confirma ?"_s);

    // The search takes an ANS account and makes the matching row current. LinhaAtual() is checked
    // first because it is used as an index on the next line.
    w->alLocalizarExecute(u"3349"_s);
    ASSERT_GE(w->LinhaAtual(), 0);
    EXPECT_EQ(w->Linhas().at(w->LinhaAtual()).ContaSPC, u"3111"_s);
    // Drops the confirmation texts, so that the list compared below can hold just the warning of
    // the failed search.
    ui->ClearHistory();
    w->alLocalizarExecute(u"9999"_s);
    EXPECT_EQ(caixas(), QStringList{u"Aviso: Conta ANS \"9999\" não foi encontrada !"_s});

    // Deletion works on the current row, so the search chooses it: 1211 selects the row of SPC
    // account 1111, and 202 rows become 201.
    w->alLocalizarExecute(u"1211"_s);
    ui->QueueAnswer(KVMsg::IdYes);
    w->alExcluirExecute();
    EXPECT_EQ(w->Linhas().size(), 201);
    EXPECT_EQ(ui->History().back().caption, u"Excluir"_s);
    EXPECT_EQ(db.count(u"select count(*) from de_para where id_conta_spc = '1111'"_s), 0);
}

TEST_F(SPCView, TheEditDialogRefusesADuplicateFirstAndAnUnknownANSAccount)
{
    SPCDePara::InserirDePara(u"1111"_s, u"1211"_s, u"CAIXA"_s);
    TFrmDePara d;
    // The flag true opens the dialog for a new row, with the SPC account editable; false, used
    // further down, locks that field.
    d.Editar({}, true);
    d.show();
    // The spaces must be trimmed before the comparison, or the duplicate would be missed. The
    // description is empty and 9999 is unknown as well, yet the duplicate alone is reported.
    Child<QLineEdit>(d, u"edtContaSPC"_s)->setText(u" 1111 "_s);
    Child<QLineEdit>(d, u"edtContaANS"_s)->setText(u"9999"_s);
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_EQ(caixas(), QStringList{u"Atenção: O Código da Conta SPC \"1111\" já existe."_s});
    // Once the account is free, the two remaining faults arrive together in one message, a line
    // each.
    Child<QLineEdit>(d, u"edtContaSPC"_s)->setText(u"1112"_s);
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_EQ(caixas().last(),
              u"Atenção: A descrição da Conta SPC não foi informado.\r\nA Conta ANS informada não é válida."_s);
    Child<QLineEdit>(d, u"edtDescricaoSPC"_s)->setText(u"BANCOS"_s);
    Child<QLineEdit>(d, u"edtContaANS"_s)->setText(u" 1212"_s);
    // Called directly, it trims the typed account and fills in the description from the plan
    // loaded by the fixture.
    d.AtualizarDescricaoANS();
    EXPECT_EQ(Child<QLineEdit>(d, u"edtContaANS"_s)->text(), u"1212"_s);
    EXPECT_EQ(Child<QLineEdit>(d, u"edtDescricaoANS"_s)->text(), u"CONTA DE TESTE 1212"_s);
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_EQ(d.result(), KVModalResult::mrOk);
    const QList<TDeParaLinha> linhas = SPCDePara::Linhas();
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas.at(1).DescricaoANS, u"CONTA DE TESTE 1212"_s);

    // Editing keeps the SPC account; an empty ANS account is accepted.
    TFrmDePara e;
    e.Editar(linhas.at(1), false);
    e.show();
    EXPECT_FALSE(Child<QLineEdit>(e, u"edtContaSPC"_s)->isEnabled());
    // Clearing the field differs from typing an unknown account: the empty value is accepted and
    // stored as empty.
    Child<QLineEdit>(e, u"edtContaANS"_s)->clear();
    Child<QPushButton>(e, u"btnOK"_s)->click();
    EXPECT_EQ(e.result(), KVModalResult::mrOk);
    EXPECT_EQ(SPCDePara::Linhas().at(1).ContaANS, QString());
}

TEST_F(SPCView, DoubleClickAndIncludeGoThroughTheDialog)
{
    SPCDePara::InserirDePara(u"1111"_s, u"1211"_s, u"CAIXA"_s);
    auto w = view();
    // The handler is installed before the action, because the action opens a modal dialog and
    // returns once that has closed. An ASSERT in here leaves the lambda alone, not the whole test.
    WhenModalThenClose([](QWidget *janela) {
        auto *d = qobject_cast<TFrmDePara *>(janela);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(Child<QLineEdit>(*d, u"edtContaSPC"_s)->text(), u"1111"_s);
        Child<QLineEdit>(*d, u"edtDescricaoSPC"_s)->setText(u"CAIXA GERAL"_s);
        Child<QPushButton>(d, u"btnOK"_s)->click();
    });
    // No search is needed, as the view holds a single row. The grid must show the new description
    // without being reopened.
    w->alEditarExecute();
    EXPECT_EQ(celula(*w, 0, 2), u"CAIXA GERAL"_s);
    WhenModalThenClose([](QWidget *janela) {
        auto *d = qobject_cast<TFrmDePara *>(janela);
        ASSERT_NE(d, nullptr);
        Child<QLineEdit>(*d, u"edtContaSPC"_s)->setText(u"34"_s);
        Child<QLineEdit>(*d, u"edtDescricaoSPC"_s)->setText(u"TRANSFERÊNCIAS INTERPROGRAMAS"_s);
        Child<QPushButton>(d, u"btnOK"_s)->click();
    });
    w->alIncluirExecute();
    ASSERT_EQ(w->Linhas().size(), 2);
    // After an inclusion the new row is the current one, whatever its position.
    EXPECT_EQ(w->Linhas().at(w->LinhaAtual()).ContaSPC, u"34"_s);
}

} // namespace frm_spc_view_test
