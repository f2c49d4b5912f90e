// The credit-risk capital windows offscreen from their navigation node in 202104: the
// two tabs, the list's actions, the counterpart dialog, the search, the import wizard,
// the funds grid and every print.
#include "entities/model/entities_services.h"
#include "financial/crc/importa_creditos_debitos_crc.h"
#include "financial/ui/crc/frm_apuracao_capital_crc.h"
#include "financial/ui/crc/frm_creditos_debitos_crc.h"
#include "financial/ui/crc/frm_creditos_debitos_crc_importar.h"
#include "financial/ui/crc/frm_creditos_debitos_crc_list.h"
#include "financial/ui/crc/frm_fundos_investimentos_crc.h"
#include "financial/ui/crc/frm_localizar_creditos_debitos_crc.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/files/zq_importa_erro.h"
#include "framework/system/kv_service_registry.h"
#include "framework/ui/kv_grid_view.h"
#include "framework/ui/kv_view_router.h"
#include "reports/reports_services.h"
#include "tests/support/ui/test_child.h"
#include "tests/support/ui/test_section_view.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace frm_apuracao_capital_crc_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

// Drives the credit-risk windows through their real widgets and checks three results: the cells
// shown, the text of the last message and the rows stored in the database. The fixture makes the
// quarter current, names the operator and seeds two counterparts. After that, a test either opens
// the whole window from its node or builds a dialog directly. Questions are answered from a queue
// filled beforehand, and the print preview and the wizard's error display are replaced by lambdas,
// so no test waits for a user.
const QString kTrimestre = u"202104"_s;

// The windows of the two parcels, docked in the tabs when the window is first shown.
TFrmOperadoraCreditosDebitosCRCList *listaCRC(const TFrmApuracaoCapitalCRC &w)
{
    // The search needs both the type and the object name to match and gives null otherwise, which
    // is why the first test asserts the pointer before using it.
    return w.findChild<TFrmOperadoraCreditosDebitosCRCList *>(u"TFrmOperadoraCreditosDebitosCRCList"_s);
}

TFrmFundosInvestimentosCRC *fundosCRC(const TFrmApuracaoCapitalCRC &w)
{
    return w.findChild<TFrmFundosInvestimentosCRC *>(u"TFrmFundosInvestimentosCRC"_s);
}

class CrcView : public SecaoViewTest {
protected:
    void SetUp() override
    {
        SecaoViewTest::SetUp();
        TornarAtual(kTrimestre);
        TKVApplication::GetInstance()->SetVar(KVAppVars::NomeOperadora, u"OPERADORA DE TESTE S.A."_s);
        TKVApplication::GetInstance()->SetVar(KVAppVars::CnpjOperadora, u"12345678000195"_s);
        // 001234 starts with zeros so that tests can type 1234 and see it completed. 222222 is the
        // counterpart that tests store beforehand as an existing entry.
        db.exec(
            {u"insert into tb_operadora (id_operadora, cpf_cnpj, nome, operadora_ans) values ('001234', '11222333000181', 'OPERADORA UM', 'S')"_s,
             u"insert into tb_operadora (id_operadora, cpf_cnpj, nome, operadora_ans) values ('222222', '77888999000155', 'BETA PLANOS', 'S')"_s});
    }
    // Goes from the node caption to a class name, and from there to a window built by the
    // registry, so a renamed node or an unregistered class shows up here. The caller owns the
    // window.
    std::unique_ptr<TFrmApuracaoCapitalCRC> abrir()
    {
        return Mostrar<TFrmApuracaoCapitalCRC>(
            KVViewRegistry::Create(ClasseDoNo(kTrimestre, u"Apuração do Capital CRC"_s)));
    }
    // The amount 1 in vl_campo2 gives the row the nonzero value that the dialog demands, so a
    // stored row can be opened and confirmed unchanged.
    void inserir(int id, const char *registro, const char *nome)
    {
        db.exec({u"insert into creditos_debitos_crc (creditos_debitos_crc_id, id_operadora, id_trimestre, "
                 u"registro_ans, nome, vl_campo2) "
                 "values (%1, '123456', '202104', '%2', '%3', 1)"_s.arg(id)
                     .arg(QString::fromLatin1(registro), QString::fromLatin1(nome))});
    }
    // The row of that template field in the dialog's grid.
    static int linhaDoCampo(TFrmCreditosDebitosCRC &d, const QString &campo)
    {
        // Column 0 holds the field name. Looking the row up by name keeps the tests independent of
        // the template's row order.
        for (int r = 0; r < Child<TKVGridView>(d, u"cxGrid"_s)->model()->rowCount(); ++r)
            if (Child<TKVGridView>(d, u"cxGrid"_s)->model()->index(r, 0).data().toString() == campo)
                return r;
        // Callers hand this straight to digitar without checking it, so a wrong field name has to
        // be looked for there.
        return -1;
    }
    static void digitar(QAbstractItemModel *m, int linha, int coluna, const QString &texto)
    {
        // A fatal assertion needs a void function and leaves only this helper: the calling test is
        // marked as failed but goes on with its next line.
        ASSERT_TRUE(m->setData(m->index(linha, coluna), texto, Qt::EditRole));
    }
};

} // namespace

// Opens the window with no entries stored. The actions that need a row must be off, and the funds
// tab must create its own record.
TEST_F(CrcView, TwoTabsTheEmptyListAndTheFundsRowCreatedWithFiveZeros)
{
    auto w = abrir();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u"Apuração Capital CRC"_s);
    EXPECT_EQ(Child<QTabWidget>(*w, u"pgcParcelas"_s)->tabText(0), u"Operadoras (Parcela 1)"_s);
    EXPECT_EQ(Child<QTabWidget>(*w, u"pgcParcelas"_s)->tabText(1), u"Fundos (Parcela 2)"_s);
    EXPECT_EQ(Child<QTabWidget>(*w, u"pgcParcelas"_s)->currentIndex(), 0);
    ASSERT_NE(listaCRC(*w), nullptr);
    ASSERT_NE(fundosCRC(*w), nullptr);
    TFrmOperadoraCreditosDebitosCRCList &lista = *listaCRC(*w);
    EXPECT_TRUE(Child<QAction>(lista, u"alNovo"_s)->isEnabled());
    EXPECT_TRUE(Child<QAction>(lista, u"alImportar"_s)->isEnabled());
    // With no row to act on, these four stay disabled; the third test sees alEditar enabled once
    // rows exist.
    for (QAction *a : {Child<QAction>(lista, u"alEditar"_s),
                       Child<QAction>(lista, u"alExcluir"_s),
                       Child<QAction>(lista, u"alLocalizar"_s),
                       Child<QAction>(lista, u"alImprimir"_s)})
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    // The funds are read when their tab is first shown.
    Child<QTabWidget>(*w, u"pgcParcelas"_s)->setCurrentWidget(Child<QWidget>(*w, u"tbsFundos"_s));
    QAbstractItemModel *fundos = Child<TKVGridView>(*fundosCRC(*w), u"cxGrid"_s)->model();
    ASSERT_EQ(fundos->rowCount(), 5);
    for (int r = 0; r < 5; ++r)
        EXPECT_TRUE(fundosCRC(*w)->Quadro().Valor(r).IsZero());
    // The five grid rows are columns of a single record, and the untouched first one is stored as
    // null although Quadro reads it as zero.
    EXPECT_EQ(
        db.count(
            u"select count(*) from fundos_investimentos_crc where id_trimestre = '202104' and vl_campo1 is null"_s),
        1);
    // Row 1 is vl_campo2 and column 3 takes the amount. The edit reaches the database with no save
    // step: "-5,5" with a decimal comma is stored as -5.50.
    digitar(fundos, 1, 3, u"-5,5"_s);
    EXPECT_EQ(db.scalar(u"select vl_campo2 || '' from fundos_investimentos_crc"_s), u"-5.50"_s);
    EXPECT_FALSE(fundos->flags(fundos->index(1, 1)) & Qt::ItemIsEditable);
}

// Each click on btnOK breaks one rule more than the dialog accepts, and the expected message shows
// which check answers first.
TEST_F(CrcView, TheDialogLooksTheNameUpAndChecksInOrder)
{
    inserir(907, "222222", "BETA PLANOS");
    // -1 opens the dialog for a new row; a stored id such as 907, used further down, opens that
    // row for editing.
    TFrmCreditosDebitosCRC d(-1);
    Child<QLineEdit>(d, u"edtRegistroANS"_s)->setText(u"1234"_s);
    // setText moves no focus, so the exit handler that completes the number and looks the name up
    // is called by hand: 1234 becomes 001234 and finds OPERADORA UM.
    d.edtRegistroANSExit();
    EXPECT_EQ(Child<QLineEdit>(d, u"edtRegistroANS"_s)->text(), u"001234"_s);
    EXPECT_EQ(Child<QLineEdit>(d, u"edtNome"_s)->text(), u"OPERADORA UM"_s);
    // No operator is seeded under 5555, so the name falls back to "?".
    Child<QLineEdit>(d, u"edtRegistroANS"_s)->setText(u"5555"_s);
    d.edtRegistroANSExit();
    EXPECT_EQ(Child<QLineEdit>(d, u"edtNome"_s)->text(), u"?"_s);
    // A known counterpart is put back so that the next click fails only for want of an amount.
    Child<QLineEdit>(d, u"edtRegistroANS"_s)->setText(u"1234"_s);
    d.edtRegistroANSExit();
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_EQ(m_ui->LastText(), u"Você deve preencher ao menos um valor de campo"_s);
    EXPECT_EQ(m_ui->History().back().caption, u"Atenção"_s);
    QAbstractItemModel *m = Child<TKVGridView>(d, u"cxGrid"_s)->model();
    // A nonzero amount gets past the previous check, and its sign then triggers the next one,
    // since Campo2 may not be negative.
    digitar(m, linhaDoCampo(d, u"Campo2"_s), 2, u"-100,00"_s);
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_EQ(m_ui->LastText(), u"Somente os Campo5 e Campo7 podem ter valor negativo."_s);
    // Campo2 goes back to zero, leaving Campo5 as the only amount. It may be negative, and -100,00
    // counts as a filled value.
    digitar(m, linhaDoCampo(d, u"Campo2"_s), 2, u"0"_s);
    digitar(m, linhaDoCampo(d, u"Campo5"_s), 2, u"-100,00"_s);
    EXPECT_EQ(m->index(linhaDoCampo(d, u"Campo5"_s), 2).data(Qt::ForegroundRole).value<QBrush>().color(),
              QColor(Qt::red));
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(
        db.scalar(
            u"select registro_ans || '|' || nome || '|' || vl_campo5 from creditos_debitos_crc where registro_ans = '001234'"_s),
        u"001234|OPERADORA UM|-100.00"_s);

    // A second new row of the same counterpart; the own operator.
    TFrmCreditosDebitosCRC outro(-1);
    // No amount is typed in this dialog, yet the expected messages concern the registration: the
    // duplicate and own-operator checks come before the one for a missing value.
    Child<QLineEdit>(outro, u"edtRegistroANS"_s)->setText(u"222222"_s);
    outro.edtRegistroANSExit();
    Child<QPushButton>(outro, u"btnOK"_s)->click();
    EXPECT_EQ(m_ui->LastText(), u"Já existe um apontamento para esta operadora: 22222-2"_s);
    Child<QLineEdit>(outro, u"edtRegistroANS"_s)->setText(u"123456"_s);
    outro.edtRegistroANSExit();
    Child<QPushButton>(outro, u"btnOK"_s)->click();
    EXPECT_EQ(m_ui->LastText(), u"Não é possível fazer lançamentos para a própria operadora (12345-6"_s);

    // Editing keeps the registration without the duplicate check.
    TFrmCreditosDebitosCRC editar(907);
    EXPECT_EQ(Child<QLineEdit>(editar, u"edtNome"_s)->text(), u"BETA PLANOS"_s);
    Child<QPushButton>(editar, u"btnOK"_s)->click();
    EXPECT_EQ(editar.result(), QDialog::Accepted);
}

// Follows two stored rows through order, search, a refused and a confirmed deletion, and then both
// prints.
TEST_F(CrcView, TheListDeletesAsksFirstSearchesAndPrints)
{
    // Inserted in reverse: 001234 ALFA must still come out as row 0, shown with its check digit
    // split off as 00123-4.
    inserir(907, "222222", "BETA PLANOS");
    inserir(908, "001234", "ALFA");
    ReportsServices::Register();
    auto w = abrir();
    ASSERT_NE(w, nullptr);
    TFrmOperadoraCreditosDebitosCRCList &lista = *listaCRC(*w);
    ASSERT_EQ(Child<QTableWidget>(lista, u"cxGrid"_s)->rowCount(), 2);
    EXPECT_EQ(Child<QTableWidget>(lista, u"cxGrid"_s)->item(0, 0)->text(), u"00123-4"_s);
    EXPECT_TRUE(Child<QAction>(lista, u"alEditar"_s)->isEnabled());

    // Lower-case "beta" finds BETA PLANOS, so case is ignored; the result 1 is a position in the
    // list, not the id 907.
    ASSERT_EQ(CreditosDebitosCRCQuadro::Localizar(lista.Linhas(), true, u"beta"_s), 1);
    Child<QTableWidget>(lista, u"cxGrid"_s)->setCurrentCell(1, 0);
    // The answer must be queued before the trigger, because the question is asked while the action
    // runs. No keeps both rows, Yes leaves one.
    m_ui->QueueAnswer(KVMsg::IdNo);
    Child<QAction>(lista, u"alExcluir"_s)->trigger();
    EXPECT_EQ(m_ui->LastText(), u"Confirma exclusão do lançamento ?\nRegistro ANS: 222222\nNome: BETA PLANOS"_s);
    EXPECT_EQ(Child<QTableWidget>(lista, u"cxGrid"_s)->rowCount(), 2);
    m_ui->QueueAnswer(KVMsg::IdYes);
    Child<QAction>(lista, u"alExcluir"_s)->trigger();
    EXPECT_EQ(Child<QTableWidget>(lista, u"cxGrid"_s)->rowCount(), 1);

    std::vector<QString> arquivos;
    // The preview is replaced by a lambda that only collects file names. It holds arquivos by
    // reference, so it must be unregistered before that vector goes out of scope.
    KVServiceRegistry::Register(EntitiesServices::ReportPreview,
                                [&](const TKVReportDocument &, const QString &nome) { arquivos.push_back(nome); });
    // The funds are loaded when their tab is first shown, so it is shown before its print is
    // triggered.
    Child<QTabWidget>(*w, u"pgcParcelas"_s)->setCurrentWidget(Child<QWidget>(*w, u"tbsFundos"_s));
    Child<QAction>(lista, u"alImprimir"_s)->trigger();
    Child<QAction>(*fundosCRC(*w), u"alImprimir"_s)->trigger();
    KVServiceRegistry::Unregister(EntitiesServices::ReportPreview);
    // The name is built from report, operator and quarter: 202104 becomes 2021T4.
    EXPECT_EQ(arquivos,
              (std::vector<QString>{u"CreditosDebitosCRC_123456_2021T4"_s, u"FundosInvestimentosCRC_123456_2021T4"_s}))
        << m_ui->LastText().toStdString();
}

// Works on rows given in memory, without the database. Encontrada is the zero-based position in
// DataSet: Beta Planos has id 2 but is found at 1.
TEST_F(CrcView, TheSearchDialogMatchesTheBeginningOfNameOrRegistration)
{
    TFrmLocalizarCreditosDebitosCRC d;
    d.DataSet = {{1, u"001234"_s, u"Alfa"_s}, {2, u"222222"_s, u"Beta Planos"_s}};
    EXPECT_TRUE(Child<QRadioButton>(d, u"rbNome"_s)->isChecked());
    Child<QLineEdit>(d, u"edtConteudo"_s)->setText(u"BETA"_s);
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_EQ(d.Encontrada, 1);
    Child<QRadioButton>(d, u"rbRegistroANS"_s)->click();
    // Switching the search field empties the box. Hyphens and underscores may remain as mask
    // characters, so they are removed before the check.
    EXPECT_TRUE(Child<QLineEdit>(d, u"edtConteudo"_s)->text().remove(u'-').remove(u'_').isEmpty());
    Child<QLineEdit>(d, u"edtConteudo"_s)->setText(u"001"_s);
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_EQ(d.Encontrada, 0);
}

// The stored row 907 serves as a marker: it must survive the refused file and no longer be the row
// read after the good one.
TEST_F(CrcView, TheWizardRefusesAFaultyFileAndImportsAGoodOne)
{
    inserir(907, "222222", "BETA PLANOS");
    QTemporaryDir pasta;
    // The file is closed when f is destroyed on return, so its content is complete on disk before
    // the wizard opens the path.
    auto gravar = [&](const char *nome, const QByteArray &conteudo) {
        QFile f(pasta.filePath(QString::fromLatin1(nome)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return f.fileName();
    };
    TFrmCreditosDebitosCRCImportar wizard;
    EXPECT_EQ(wizard.windowTitle(), u"Créditos e Débitos CRC - Importar"_s);
    // A QWizard has no current page until it is shown, so next() would have nothing to validate
    // before this.
    wizard.show();
    wizard.next();
    EXPECT_EQ(wizard.currentId(), 0);
    EXPECT_EQ(m_ui->LastText(), u"Informe o arquivo que deseja importar"_s);
    // A name is now given but no such file exists; the wizard stays on page 0 with a different
    // caption.
    diops::test::Child<QLineEdit>(wizard, u"edtNomeArquivo"_s)->setText(pasta.filePath(u"nenhum.csv"_s));
    wizard.next();
    EXPECT_EQ(wizard.currentId(), 0);
    EXPECT_EQ(m_ui->History().back().caption, u"Arquivo Não Encontrado"_s);

    int mostradas = 0;
    // Takes the place of the error display and counts its calls, which proves that the errors were
    // reported exactly once.
    wizard.MostrarErros = [&](TImportaCreditosDebitosCRC &imp) {
        ++mostradas;
        EXPECT_EQ(imp.ImportaErro().GetErrorsCount(), 1);
    };
    // The first line has ten fields; the second repeats 001234 with only five. One error is
    // expected for the whole file.
    diops::test::Child<QLineEdit>(wizard, u"edtNomeArquivo"_s)
        ->setText(gravar("ruim.csv", "001234;1;0;0;0;0;0;0;0;0\n001234;1;0;0;0\n"));
    wizard.next();
    ASSERT_EQ(wizard.currentId(), 1);
    // Validating page 1 runs the import, so the test calls it directly and reads the outcome from
    // its result.
    EXPECT_FALSE(wizard.validateCurrentPage());
    EXPECT_EQ(mostradas, 1);
    // The well-formed first line must not have been stored either: one error holds back the whole
    // file.
    EXPECT_EQ(db.scalar(u"select registro_ans from creditos_debitos_crc"_s), u"222222"_s);

    wizard.back();
    // The first line is a header, skipped through the check box below. In the second, 1234 is
    // completed to 001234, 1,5 becomes 1.50, and the eight empty fields are accepted as they are.
    diops::test::Child<QLineEdit>(wizard, u"edtNomeArquivo"_s)
        ->setText(gravar("bom.csv", "Registro;C2\n1234;1,5;;;;;;;;\n"));
    diops::test::Child<QCheckBox>(wizard, u"chkCabecalho"_s)->setChecked(true);
    wizard.next();
    EXPECT_TRUE(wizard.validateCurrentPage());
    EXPECT_EQ(m_ui->LastText(), u"A importação do arquivo de Créditos e Débitos CRC foi concluído com sucesso."_s);
    // The file carries no name, so OPERADORA UM comes from the seeded operator table.
    EXPECT_EQ(db.scalar(u"select registro_ans || '|' || nome || '|' || vl_campo2 from creditos_debitos_crc"_s),
              u"001234|OPERADORA UM|1.50"_s);
}

} // namespace frm_apuracao_capital_crc_test
