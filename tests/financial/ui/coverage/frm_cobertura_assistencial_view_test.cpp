// The assistance-coverage window offscreen from its navigation node in each era, its
// three value dialogs (panels, totals, zeroing, the ceded co-responsibility made
// negative), the import dialog and the print.
#include "entities/model/entities_services.h"
#include "financial/ui/coverage/frm_cobertura_assistencial.h"
#include "financial/ui/coverage/frm_cobertura_assistencial2016.h"
#include "financial/ui/coverage/frm_cobertura_assistencial2019.h"
#include "financial/ui/coverage/frm_cobertura_assistencial_view.h"
#include "financial/ui/coverage/frm_importa_cobertura_assistencial.h"
#include "financial/coverage/cobertura_assistencial_quadro.h"
#include "financial/coverage/importar_cobertura_assistencial.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/files/zq_importa_erro.h"
#include "framework/system/kv_service_registry.h"
#include "framework/ui/kv_view_router.h"
#include "tests/support/test_cobertura.h"
#include "tests/support/ui/test_child.h"
#include "tests/support/ui/test_section_view.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace frm_cobertura_assistencial_view_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

// Takes the coverage grid through five year ends, from 2015 to 2019, and checks that each offers
// its own rows, dialog and way of totalling. The fixture creates the quarter's rows before opening
// the view, and DefinirExecutar hands each modal dialog to a callback that types, checks and
// closes it, so no event loop blocks the test. Values are then read back from cobert_assist to
// show that dialog, grid and table agree. Tests that visit several quarters clear the tables
// between passes.
class CoberturaView : public SecaoViewTest {
protected:
    // The quarter's coverage rows must exist before the view opens, so they are created between
    // making the quarter current and asking for the node's class. EXPECT is used because a fatal
    // ASSERT cannot appear in a function that returns a value.
    std::unique_ptr<TFrmCoberturaAssistencialView> abrir(const QString &trimestre)
    {
        TornarAtual(trimestre);
        TKVApplication::GetInstance()->SetVar(KVAppVars::NomeOperadora, u"OPERADORA DE TESTE S.A."_s);
        TKVApplication::GetInstance()->SetVar(KVAppVars::CnpjOperadora, u"12345678000195"_s);
        TFOLTRACriaTrimestre(kOp, trimestre).CriarCoberturaAssistencial();
        const QString classe = ClasseDoNo(trimestre, u"Cobertura Assistencial"_s);
        EXPECT_EQ(classe, u"TFrmCoberturaAssistencialView"_s);
        return Mostrar<TFrmCoberturaAssistencialView>(KVViewRegistry::Create(classe));
    }
    static QStringList titulos(const QTableWidget *g)
    {
        QStringList out;
        for (int c = 0; c < g->columnCount(); ++c)
            out << g->horizontalHeaderItem(c)->text();
        return out;
    }
    // Looks for the account in column 0 and gives -1 when it is absent. The position differs
    // between eras, so tests look rows up by account instead of using fixed numbers.
    static int linhaDaConta(const QTableWidget *g, const QString &conta)
    {
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->item(r, 0)->text() == conta)
                return r;
        return -1;
    }
    // Types a value as the user does: the text changes, then the editor is left.
    static void digitar(TFrmCoberturaAssistencialBase &d, const QString &campo, const QString &texto)
    {
        QLineEdit *e = d.Editor(campo);
        // A failed ASSERT leaves only this helper and the calling test runs on, so the field name
        // is added to the failure message.
        ASSERT_NE(e, nullptr) << campo.toStdString();
        ASSERT_FALSE(e->isReadOnly()) << campo.toStdString();
        e->setText(texto);
        // setText does not emit textEdited, which Qt reserves for input by the user, and
        // editingFinished needs the field to be left. Both are emitted by hand so that the dialog
        // reacts as it would to typing.
        Q_EMIT e->textEdited(texto);
        Q_EMIT e->editingFinished();
    }
    // A field without an editor gives a marker text instead of a null pointer, so the comparison
    // fails with a readable message.
    static QString mostrado(TFrmCoberturaAssistencialBase &d, const QString &campo)
    {
        QLineEdit *e = d.Editor(campo);
        return e ? e->text() : u"(sem editor)"_s;
    }
};

} // namespace

TEST_F(CoberturaView, FromItsNodeInEveryEra)
{
    // The expected grid for the last quarter of each year: 2015 has twelve rows and a dental
    // choice, 2016 alone has the two additional total columns, and 2019 has seven rows instead of
    // six.
    const struct {
        const char *trimestre;
        int linhas;
        bool odontologico;
        QStringList titulos;
    } casos[] = {
        {"201504", 12, true, {u"Conta"_s, u"Descrição"_s, u"Total"_s}},
        {"201604", 6, false, {u"Conta"_s, u"Descrição"_s, u"Total"_s, u"Total Outras"_s, u"Total Geral"_s}},
        {"201704", 6, false, {u"Conta"_s, u"Descrição"_s, u"Total"_s}},
        {"201804", 6, false, {u"Conta"_s, u"Descrição"_s, u"Total"_s}},
        {"201904", 7, false, {u"Conta"_s, u"Descrição"_s, u"Total"_s}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.trimestre);
        // abrir creates the operator's quarter and its coverage rows anew on each pass, so those
        // of the previous pass are deleted first.
        db.exec({u"delete from cobert_assist"_s, u"delete from operadora"_s});
        auto w = abrir(QString::fromLatin1(c.trimestre));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), u"Cobertura Assistencial"_s);
        EXPECT_EQ(Child<QTableWidget>(*w, u"cxGridCobertura"_s)->rowCount(), c.linhas);
        EXPECT_EQ(titulos(Child<QTableWidget>(*w, u"cxGridCobertura"_s)), c.titulos);
        // A widget counts as visible only when its window is shown, so this check relies on the
        // view having been displayed by abrir.
        EXPECT_EQ(Child<QRadioButton>(*w, u"rbnOdontologico"_s)->isVisible(), c.odontologico);
        EXPECT_TRUE(Child<QAction>(*w, u"alEditar"_s)->isEnabled());
        if (c.odontologico) {
            Child<QRadioButton>(*w, u"rbnOdontologico"_s)->setChecked(true);
            // Switching to dental reloads the grid with another twelve rows, and its accounts have
            // 2 as their fifth digit.
            EXPECT_EQ(Child<QTableWidget>(*w, u"cxGridCobertura"_s)->rowCount(), 12);
            EXPECT_EQ(Child<QTableWidget>(*w, u"cxGridCobertura"_s)->item(0, 0)->text(), u"41112101"_s);
        }
    }
}

TEST_F(CoberturaView, TheDialogOfEachEraWithItsRowsAndTotals)
{
    struct Valor {
        const char *campo, *texto;
    };
    // One row of the table: the quarter and account to open, the dialog expected for them, its
    // panel labels, the values to type and the totals that must result both on screen and in the
    // table.
    struct Caso {
        const char *trimestre, *conta, *dialogo;
        QStringList rotulos;
        std::vector<Valor> digitados;
        std::vector<Valor> totais;
    };
    // The panels shared by the 2016 to 2018 cases; each case appends its own further panels, since
    // their number and order vary.
    const QStringList rede{u"Rede Própria"_s, u"Rede Contratada"_s, u"Reembolso"_s, u"Intercâmbio Eventual"_s};
    // Every era titles the medical families alike.
    const QStringList medicas{u"Consulta Médica"_s,
                              u"Exames"_s,
                              u"Terapias"_s,
                              u"Internações"_s,
                              u"Outros Atendimentos"_s,
                              u"Demais Despesas"_s,
                              u"TOTAL"_s};
    const QStringList odontologicas{u"Procedimentos Odontológicos"_s, u"TOTAL"_s};
    // The eras total differently. With 10,00 in RP and 3,00 in OU, 2016 keeps OU apart and gives
    // TotalTT 10,00, while 2017 adds it and gives 13,00. Account 41111103 in 2018 also adds AC, so
    // 1 + 2 + 4 = 7,00. In 2019 a CC value of -3,00 appears in TotalCC only and TotalTT stays at
    // 8,00.
    const Caso casos[] = {
        // clang-format off
        {"201504",
         "41111101",
         "TFrmCoberturaAssistencial",
         {u"Rede Própria:"_s, u"Rede Contratada:"_s, u"Reembolso:"_s, u"Intercâmbio Eventual:"_s, u"TOTAL:"_s},
         {{"valorConsultaRP", "10,00"}, {"valorExameRC", "5,50"}},
         {{"TotalRP", "10,00"}, {"valorExameTT", "5,50"}, {"TotalTT", "15,50"}}},
        {"201504",
         "41112101",
         "TFrmCoberturaAssistencial",
         {u"Rede Própria:"_s, u"Rede Contratada:"_s, u"Reembolso:"_s, u"Intercâmbio Eventual:"_s, u"TOTAL:"_s},
         {{"ValorOdontologicoRP", "9,90"}},
         {{"TotalRP", "9,90"}, {"ValorOdontologicoTT", "9,90"}, {"TotalTT", "9,90"}}},
        {"201604",
         "41111101",
         "TFrmCoberturaAssistencial2016",
         rede + QStringList{u"TOTAL"_s, u"Outras Formas Pag."_s},
         {{"valorConsultaRP", "10,00"}, {"valorConsultaOU", "3,00"}},
         {{"valorConsultaTT", "10,00"}, {"TotalOU", "3,00"}, {"TotalTT", "10,00"}}},
        {"201704",
         "41111101",
         "TFrmCoberturaAssistencial2016",
         rede + QStringList{u"Outras Formas Pag."_s, u"TOTAL"_s},
         {{"valorConsultaRP", "10,00"}, {"valorConsultaOU", "3,00"}},
         {{"valorConsultaTT", "13,00"}, {"TotalTT", "13,00"}}},
        {"201804",
         "41111101",
         "TFrmCoberturaAssistencial2016",
         rede + QStringList{u"Outras Formas Pag."_s, u"TOTAL"_s},
         {{"valorExameRP", "1,00"}},
         {{"TotalTT", "1,00"}}},
        {"201804",
         "41111103",
         "TFrmCoberturaAssistencial2016",
         rede + QStringList{u"Outras Formas Pag."_s, u"Atend. em Corresp."_s, u"TOTAL"_s},
         {{"valorExameRP", "1,00"}, {"valorExameAC", "2,00"}, {"valorExameOU", "4,00"}},
         {{"valorExameTT", "7,00"}, {"TotalAC", "2,00"}, {"TotalTT", "7,00"}}},
        {"201904",
         "411X1101",
         "TFrmCoberturaAssistencial2019",
         {u"Rede Própria"_s, u"Rede Contratada"_s, u"Reembolso"_s, u"Intercâmbio Eventual"_s, u"(-) Corresp Cedida"_s,
          u"Total de Eventos "_s},
         {{"valorExameRP", "8,00"}, {"valorExameCC", "-3,00"}},
         {{"valorExameTT", "8,00"}, {"TotalCC", "-3,00"}, {"TotalTT", "8,00"}}},
        {"201904",
         "411X1108",
         "TFrmCoberturaAssistencial2019",
         {u"Rede Própria"_s, u"Rede Contratada"_s, u"Intercâmbio Eventual"_s, u"Total de Eventos "_s},
         {{"valorTerapiaIE", "2,00"}},
         {{"TotalTT", "2,00"}}},
        // clang-format on
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.trimestre) + " " + c.conta);
        db.exec({u"delete from cobert_assist"_s, u"delete from operadora"_s});
        auto w = abrir(QString::fromLatin1(c.trimestre));
        ASSERT_NE(w, nullptr);
        // The fifth character tells the dental accounts: 41112101 has 2 there, while 41111101 and
        // 411X1101 have 1. Dental rows are in the grid only after their type is chosen.
        if (QString::fromLatin1(c.conta).at(4) == u'2')
            Child<QRadioButton>(*w, u"rbnOdontologico"_s)->setChecked(true);
        const int linha = linhaDaConta(Child<QTableWidget>(*w, u"cxGridCobertura"_s), QString::fromLatin1(c.conta));
        ASSERT_GE(linha, 0);
        // The edit action opens the dialog for the current row, so the selection has to come
        // before the trigger.
        Child<QTableWidget>(*w, u"cxGridCobertura"_s)->setCurrentCell(linha, 0);
        int mostrados = 0;
        // Replaces the modal run of the dialog. The callback gets the dialog ready built, works on
        // it and returns its result to the view as a modal run would.
        w->DefinirExecutar([&](QDialog &dlg) {
            ++mostrados;
            // A cast to a reference throws when the dialog has another type, so a wrong dialog
            // cannot slip through.
            auto &d = dynamic_cast<TFrmCoberturaAssistencialBase &>(dlg);
            EXPECT_EQ(d.objectName(), QString::fromLatin1(c.dialogo));
            EXPECT_EQ(d.windowTitle(), u"Cobertura Assistencial"_s);
            EXPECT_EQ(d.Rotulos(), c.rotulos);
            EXPECT_EQ(d.Titulos(), QString::fromLatin1(c.conta).at(4) == u'2' ? odontologicas : medicas);
            EXPECT_TRUE(d.TextHeader().contains(u"<FONT color=\"#0000FF\">"_s + QString::fromLatin1(c.conta)))
                << d.TextHeader().toStdString();
            // Empty values open as 0,00.
            EXPECT_EQ(mostrado(d, QString::fromLatin1(c.digitados.front().campo)), u"0,00"_s);
            // Values go in one by one and the totals are read from the same open dialog, which
            // shows that they are recalculated as each editor is left and not only on saving.
            for (const Valor &v : c.digitados)
                digitar(d, QString::fromLatin1(v.campo), QString::fromLatin1(v.texto));
            for (const Valor &v : c.totais)
                EXPECT_EQ(mostrado(d, QString::fromLatin1(v.campo)), QString::fromLatin1(v.texto)) << v.campo;
            Child<QPushButton>(d, u"btnOK"_s)->click();
            // The editor left as the dialog closes finds the row already written.
            Q_EMIT d.Editor(QString::fromLatin1(c.digitados.front().campo))->editingFinished();
            return d.result();
        });
        Child<QAction>(*w, u"alEditar"_s)->trigger();
        // If the callback had not run, none of its checks would have been made, so the count
        // guards against an empty pass.
        EXPECT_EQ(mostrados, 1);
        const QString trimestre = QString::fromLatin1(c.trimestre);
        // The same totals are read from the table, so what was displayed must also have been
        // saved.
        for (const Valor &v : c.totais)
            EXPECT_EQ(CelulaCobertura(trimestre, QString::fromLatin1(c.conta), QString::fromLatin1(v.campo)),
                      QString::fromLatin1(v.texto))
                << v.campo;
        // The grid is refreshed after the dialog and must return to the edited row, not to the
        // top.
        EXPECT_EQ(Child<QTableWidget>(*w, u"cxGridCobertura"_s)->currentRow(), linha);
    }
}

TEST_F(CoberturaView, ARowWithOnlyOtherPaymentValuesKeepsThemAndCancelWritesNothing)
{
    auto w = abrir(u"201604"_s);
    ASSERT_NE(w, nullptr);
    // Leaves a row whose main total is zero while its OU value is 40, a case in which testing
    // TotalTT alone would take the row for empty.
    db.exec(
        {u"update cobert_assist set valorConsultaOU = 40, TotalOU = 40, TotalTT = 0 where id_conta = '41111102'"_s});
    // The table was changed behind the window, so the grid has to be reloaded to show it.
    w->Recarregar();
    Child<QTableWidget>(*w, u"cxGridCobertura"_s)
        ->setCurrentCell(linhaDaConta(Child<QTableWidget>(*w, u"cxGridCobertura"_s), u"41111102"_s), 0);
    // Column 4 is Total Geral, which joins both totals in 2016: 0 + 40 = 40,00.
    EXPECT_EQ(Child<QTableWidget>(*w, u"cxGridCobertura"_s)
                  ->item(Child<QTableWidget>(*w, u"cxGridCobertura"_s)->currentRow(), 4)
                  ->text(),
              u"40,00"_s);
    w->DefinirExecutar([&](QDialog &dlg) {
        auto &d = dynamic_cast<TFrmCoberturaAssistencialBase &>(dlg);
        EXPECT_EQ(mostrado(d, u"valorConsultaOU"_s), u"40,00"_s);
        EXPECT_EQ(mostrado(d, u"valorExameRP"_s), u"0,00"_s);
        // Confirming without typing must keep the 40,00, and a field left alone reads 0,00 in the
        // table afterwards.
        Child<QPushButton>(d, u"btnOK"_s)->click();
        return d.result();
    });
    Child<QAction>(*w, u"alEditar"_s)->trigger();
    EXPECT_EQ(CelulaCobertura(u"201604"_s, u"41111102"_s, u"valorConsultaOU"_s), u"40,00"_s);
    EXPECT_EQ(CelulaCobertura(u"201604"_s, u"41111102"_s, u"valorExameRP"_s), u"0,00"_s);

    // A snapshot of the whole table, so that a change to any row, not just the edited one, would
    // show after cancelling.
    const QString antes = db.Conteudo({u"Cobert_Assist"_s});
    w->DefinirExecutar([&](QDialog &dlg) {
        auto &d = dynamic_cast<TFrmCoberturaAssistencialBase &>(dlg);
        digitar(d, u"valorExameRP"_s, u"12,00"_s);
        // Zeroing clears every panel the test looks at, including the OU value that was loaded and
        // not typed, but it acts on the open dialog only: cancelling leaves the 40,00 in the
        // table.
        d.btnZerarClick();
        EXPECT_EQ(mostrado(d, u"valorConsultaOU"_s), u"0,00"_s);
        Child<QPushButton>(d, u"btnCancel"_s)->click();
        return d.result();
    });
    Child<QAction>(*w, u"alEditar"_s)->trigger();
    EXPECT_EQ(db.Conteudo({u"Cobert_Assist"_s}), antes);
}

TEST_F(CoberturaView, RepassarComMenosTurnsOnlyThePositiveCededValuesNegative)
{
    auto w = abrir(u"201904"_s);
    ASSERT_NE(w, nullptr);
    // One positive, one negative and one zero ceded value cover the three cases of the sign
    // change. TotalCC is not set here, so the dialog has to work it out itself.
    db.exec(
        {u"update cobert_assist set valorExameCC = 150, valorConsultaCC = -20, valorTerapiaCC = 0, valorExameRP = 9 "
         "where id_conta = '411X1102'"_s});
    w->Recarregar();
    Child<QTableWidget>(*w, u"cxGridCobertura"_s)
        ->setCurrentCell(linhaDaConta(Child<QTableWidget>(*w, u"cxGridCobertura"_s), u"411X1102"_s), 0);
    w->DefinirExecutar([&](QDialog &dlg) {
        auto &d = dynamic_cast<TFrmCoberturaAssistencial2019 &>(dlg);
        // 150 - 20 + 0 = 130,00 on opening.
        EXPECT_EQ(mostrado(d, u"TotalCC"_s), u"130,00"_s);
        // The first click is answered with no and must change nothing. Each answer is queued just
        // before its click, because the question is asked during the click.
        m_ui->QueueAnswer(KVMsg::IdNo);
        Child<QPushButton>(d, u"btnRepassar"_s)->click();
        EXPECT_EQ(mostrado(d, u"valorExameCC"_s), u"150,00"_s);
        m_ui->QueueAnswer(KVMsg::IdYes);
        Child<QPushButton>(d, u"btnRepassar"_s)->click();
        EXPECT_EQ(m_ui->LastText(), u"Deseja repassar os valores da Corresponsabilidade Cedida como negativos ?"_s);
        EXPECT_EQ(m_ui->History().back().caption, u"Repassar com Negativo"_s);
        // Only the 150 changes sign. The -20 stays negative instead of being flipped back, and
        // zero stays zero, so the total becomes -150 - 20 = -170,00.
        EXPECT_EQ(mostrado(d, u"valorExameCC"_s), u"-150,00"_s);
        EXPECT_EQ(mostrado(d, u"valorConsultaCC"_s), u"-20,00"_s);
        EXPECT_EQ(mostrado(d, u"valorTerapiaCC"_s), u"0,00"_s);
        EXPECT_EQ(mostrado(d, u"TotalCC"_s), u"-170,00"_s);
        // The ceded values stay outside TotalTT, which still shows only the 9 of valorExameRP.
        EXPECT_EQ(mostrado(d, u"TotalTT"_s), u"9,00"_s);
        Child<QPushButton>(d, u"btnOK"_s)->click();
        return d.result();
    });
    Child<QAction>(*w, u"alEditar"_s)->trigger();
    EXPECT_EQ(CelulaCobertura(u"201904"_s, u"411X1102"_s, u"valorExameCC"_s), u"-150,00"_s);
    EXPECT_EQ(CelulaCobertura(u"201904"_s, u"411X1102"_s, u"TotalCC"_s), u"-170,00"_s);
}

TEST_F(CoberturaView, ImportDialogRefusesABadFileListsItsLinesAndImportsAGoodOne)
{
    auto w = abrir(u"201904"_s);
    ASSERT_NE(w, nullptr);
    QTemporaryDir dir;
    const QString ruim = dir.filePath(u"ruim.txt"_s);
    const QString bom = dir.filePath(u"bom.txt"_s);
    // The second line of the bad file stops after three fields, while its first line is valid. The
    // good file mixes upper and lower case in the second field. Each QFile closes at the end of
    // its pass, so both files are complete before the dialog reads them.
    for (const auto &[nome, conteudo] :
         {std::pair{ruim, QByteArray("41111101;RP;1;0;0;0;0;0\n41111101;RP;1\n")},
          std::pair{bom, QByteArray("41111101;RP;1;2;0;0;0;0\n41111101;cc;0;0;0;0;0;4\n")}}) {
        QFile f(nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    int mostrados = 0;
    // One dialog goes through all three attempts in turn, no file, the bad file and the good one,
    // which also shows that a refusal leaves it usable.
    w->DefinirExecutar([&](QDialog &dlg) {
        auto &d = dynamic_cast<TFrmImportaCoberturaAssistencial &>(dlg);
        EXPECT_EQ(d.windowTitle(), u"Importar Cobertura Assistencial"_s);
        Child<QPushButton>(d, u"btnOK"_s)->click();
        EXPECT_EQ(m_ui->LastText(), u"O Arquivo não foi informado."_s);
        diops::test::Child<QLineEdit>(d, u"edtNomeArquivo"_s)->setText(ruim);
        int erros = 0;
        // Takes the place of the error window, which would otherwise open here, and keeps the
        // number of errors for the check below.
        d.MostrarErros = [&](TImportarCoberturaAssistencial &imp) { erros = imp.Erros().GetErrorsCount(); };
        Child<QPushButton>(d, u"btnOK"_s)->click();
        EXPECT_EQ(erros, 1);
        EXPECT_EQ(m_ui->LastText(), u"Existem erros que não permitem a importação, você deve corrigir o arquivo."_s);
        EXPECT_NE(d.result(), QDialog::Accepted);
        // The valid first line was not written either: one bad line stops the whole file, and the
        // cell is still null.
        EXPECT_EQ(CelulaCobertura(u"201904"_s, u"411X1101"_s, u"valorConsultaRP"_s), u"null"_s);
        diops::test::Child<QLineEdit>(d, u"edtNomeArquivo"_s)->setText(bom);
        Child<QPushButton>(d, u"btnOK"_s)->click();
        EXPECT_EQ(m_ui->LastText(), u"O processo de Importação foi concluído com Sucesso !"_s);
        // Counted at the end of the callback, so the check after the trigger also shows that all
        // the steps were reached.
        ++mostrados;
        return d.result();
    });
    Child<QAction>(*w, u"alImportar"_s)->trigger();
    EXPECT_EQ(mostrados, 1);
    const int linha = linhaDaConta(Child<QTableWidget>(*w, u"cxGridCobertura"_s), u"411X1101"_s);
    // The file names account 41111101, but in 2019 its values land in row 411X1101. The total is 1
    // + 2 = 3,00, and the 4 from the cc line appears in TotalCC alone.
    EXPECT_EQ(Child<QTableWidget>(*w, u"cxGridCobertura"_s)->item(linha, 2)->text(), u"3,00"_s);
    EXPECT_EQ(CelulaCobertura(u"201904"_s, u"411X1101"_s, u"TotalCC"_s), u"4,00"_s);
}

TEST_F(CoberturaView, PrintsTheReportOfTheEra)
{
    // One quarter with separate medical and dental rows and one with the 2019 layout, so printing
    // is tried at both ends of the range.
    for (const char *trimestre : {"201504", "201904"}) {
        SCOPED_TRACE(trimestre);
        db.exec({u"delete from cobert_assist"_s, u"delete from operadora"_s});
        auto w = abrir(QString::fromLatin1(trimestre));
        ASSERT_NE(w, nullptr);
        std::vector<QString> nomes;
        // The handler refers to a vector local to this pass, so it is unregistered before the
        // checks and before the vector is destroyed.
        KVServiceRegistry::Register(EntitiesServices::ReportPreview,
                                    [&](const TKVReportDocument &, const QString &nome) { nomes.push_back(nome); });
        Child<QAction>(*w, u"alImprimir"_s)->trigger();
        KVServiceRegistry::Unregister(EntitiesServices::ReportPreview);
        ASSERT_EQ(nomes.size(), 1u) << m_ui->LastText().toStdString();
        EXPECT_TRUE(nomes[0].startsWith(u"Cobert_Assistencial"_s)) << nomes[0].toStdString();
    }
}

TEST_F(CoberturaView, AFindingsKeySelectsTheRowOfItsTypeAndAccount)
{
    // Before 2016 both types: the dental row is shown by choosing its type.
    auto w = abrir(u"201504"_s);
    ASSERT_NE(w, nullptr);
    auto *grade = Child<QTableWidget>(*w, u"cxGridCobertura"_s);
    // The key carries type and account, so the view has to switch from medical to dental by itself
    // before it can find the row.
    EXPECT_TRUE(w->SelecionarLinha(CoberturaAssistencialQuadro::ChaveLinha(u"O"_s, u"41112103"_s)));
    EXPECT_TRUE(Child<QRadioButton>(*w, u"rbnOdontologico"_s)->isChecked());
    EXPECT_EQ(grade->currentRow(), linhaDaConta(grade, u"41112103"_s));
    // A freshly filled grid could already be at row 0, so an account further down is used to show
    // that the row was really selected.
    EXPECT_GT(grade->currentRow(), 0);
    EXPECT_TRUE(w->SelecionarLinha(CoberturaAssistencialQuadro::ChaveLinha(u"H"_s, u"41111104"_s)));
    EXPECT_TRUE(Child<QRadioButton>(*w, u"rbnMedicoHospitalar"_s)->isChecked());
    EXPECT_EQ(grade->currentRow(), linhaDaConta(grade, u"41111104"_s));
    EXPECT_GT(grade->currentRow(), 0);
    // An unknown account and a key that belongs to another kind of record both give false, so a
    // caller can tell that nothing was selected.
    EXPECT_FALSE(w->SelecionarLinha(CoberturaAssistencialQuadro::ChaveLinha(u"H"_s, u"49999999"_s)));
    EXPECT_FALSE(w->SelecionarLinha(u"imobiliario:777"_s));
}

} // namespace frm_cobertura_assistencial_view_test
