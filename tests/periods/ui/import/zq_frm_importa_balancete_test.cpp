// The trial-balance import wizard, its progress window and its error window: the
// checks of the first page, the pages by source, the stops on the findings of
// the passes, a failure closing with Cancel; the error window's counts, marks,
// filter, search and report.
#include "framework/ui/kv_frm_form.h"
#include "framework/ui/kv_frm_preview.h"
#include "framework/ui/zq_frm_layout_importacao.h"
#include "periods/ui/import/zq_frm_importa_balancete.h"
#include "periods/ui/import/zq_frm_importa_balancete_erro.h"
#include "periods/ui/import/zq_frm_importa_balancete_progress.h"
#include "tests/support/test_importa_balancete.h"
#include "xml/reading/xml_reading_services.h"
#include "tests/support/ui/test_child.h"
#include "tests/support/ui/test_modal_wait.h"
#include "tests/support/ui/test_widgets.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace zq_frm_importa_balancete_test {

using namespace diops::test;
using namespace diops::test::balancete;
using namespace diops::test::importacao;
using namespace Qt::StringLiterals;

namespace {

// Fixture with a wizard already on screen for one operator and quarter. The error window is
// replaced by a callback, so a test drives the pages with next() and button clicks without a modal
// loop, then checks result(), the boxes in caixas() and the stored rows in linhas().
class ImportaBalanceteJanelas : public BalanceteTest {
protected:
    void SetUp() override
    {
        BalanceteTest::SetUp();
        XmlReadingServices::Register();
        CarregarPlanoTeste();
        InsertOperadora(kOp, u"201603"_s, u"MEDGR"_s);
        // These must match the operator row inserted above, because the tests read the imported
        // accounts back with the same operator and quarter.
        wizard.OperadoraID = kOp;
        wizard.Trimestre = u"201603"_s;
        wizard.RazaoSocial = u"OPERADORA DE TESTE"_s;
        // Stands in for the modal error window. The wizard passes whether the findings allow
        // continuing; the callback builds the real window and loads it, so the state of btnOK
        // comes from the window's own logic and not from the test. Carregar takes no argument: the
        // window finds the findings of the last passes by itself.
        wizard.MostrarErros = [this](bool continuar) {
            janelas.append(continuar);
            TZQFrmImportaBalanceteErro erro;
            erro.ContinuaMesmoComErro = continuar;
            erro.Carregar();
            habilitado.append(Child<QPushButton>(erro, u"btnOK"_s)->isEnabled());
            // True makes the wizard carry on without the rejected lines. When the findings do not
            // allow continuing the answer is false whatever the user would choose.
            return continuar && continuarAoVer;
        };
        wizard.show();
    }
    // Writes the lines with CRLF, the last one included, as Latin-1, and returns the path. Calling
    // it again with the default name replaces the file in place, which a test can use to correct a
    // file the wizard already points at.
    QString csv(const QStringList &linhas, const QString &nome = u"balancete.csv"_s)
    {
        return WriteFile(pasta.file(nome), (linhas.join(u"\r\n"_s) + u"\r\n"_s).toLatin1());
    }
    // From the first page to the last one, then Finish.
    void concluir()
    {
        // The number of pages depends on the source, so the loop runs until the last page and not
        // a fixed number of times. A page that refuses to advance would make it endless; the
        // assertion ends it and prints the boxes that explain the refusal. It leaves only this
        // helper, so the calling test goes on to its own checks.
        while (wizard.currentId() != TZQFrmImportaBalancete::pgConcluir) {
            const int antes = wizard.currentId();
            wizard.next();
            ASSERT_NE(wizard.currentId(), antes) << caixas().join(u'\n').toStdString();
        }
        wizard.button(QWizard::FinishButton)->click();
    }
    // Declared before the wizard, so it is destroyed after it and the imported file outlives the
    // window that reads it.
    TempFolder pasta;
    TZQFrmImportaBalancete wizard;
    // One entry for each time the error window was asked for, holding the wizard's "may continue"
    // flag. An empty list means the run had no findings to show.
    QList<bool> janelas;
    // Runs parallel to janelas: whether btnOK was enabled in the window built for the same call.
    QList<bool> habilitado;
    bool continuarAoVer = true;
};

} // namespace

// Each bad file name must leave the wizard on its first page with exactly one box. The cases go
// from an empty name to a missing file to a wrong extension, and each file fails one check only.
TEST_F(ImportaBalanceteJanelas, FirstPageChecksTheFile)
{
    // The upper-case extension serves twice: it is wrong for the workbook and XML sources, and at
    // the end it must be accepted for CSV, which shows that the case of the extension does not
    // matter.
    const QString existente = csv({u"1;ATIVO;0;0;0;0"_s}, u"balancete.CSV"_s);
    // The file exists, so the extension is the only thing left to refuse.
    const QString texto = WriteFile(pasta.file(u"balancete.dat"_s), "x");
    // One refused file: the source chosen, the name typed and the whole box expected, written as
    // caption, colon and text.
    struct Caso {
        QRadioButton *fonte;
        QString arquivo;
        QString caixa;
    };
    const Caso casos[] = {
        // clang-format off
        {Child<QRadioButton>(wizard, u"rbCSV"_s), QString(),
         u"Nome do Arquivo: Informe o arquivo que contém o Balancete a ser importado"_s},
        {Child<QRadioButton>(wizard, u"rbCSV"_s), pasta.file(u"nada.csv"_s),
         u"Arquivo não encontrado: O arquivo \""_s + pasta.file(u"nada.csv"_s) + u"\" não foi encontrado"_s},
        {Child<QRadioButton>(wizard, u"rbCSV"_s), texto,
         u"Arquivo inválido: O arquivo \""_s + texto +
             u"\" não possui uma extensão válida.\r\nExtensões permitidas para essa opção: .csv e .txt"_s},
        {Child<QRadioButton>(wizard, u"rbExcel"_s), existente,
         u"Arquivo inválido: O arquivo \""_s + existente +
             u"\" não possui uma extensão válida.\r\nExtensões permitidas para essa opção: .xls e .xlsx"_s},
        {Child<QRadioButton>(wizard, u"rbXML"_s), existente,
         u"Arquivo inválido: O arquivo \""_s + existente +
             u"\" não possui uma extensão válida.\r\nExtensão permitida para essa opção: .xml"_s},
        // clang-format on
    };
    for (const Caso &c : casos) {
        // Choosing a source empties the file name, so the name has to be typed after the click.
        // The third case shows that this holds even when the source was already chosen: rbCSV is
        // clicked again while "nada.csv" is still in the edit.
        c.fonte->click();
        EXPECT_TRUE(Child<QLineEdit>(wizard, u"edtNomeArquivo"_s)->text().isEmpty());
        Child<QLineEdit>(wizard, u"edtNomeArquivo"_s)->setText(c.arquivo);
        // Drops the boxes of the earlier cases, so that the comparison below also proves that no
        // second box came up.
        ui->ClearHistory();
        wizard.next();
        EXPECT_EQ(wizard.currentId(), TZQFrmImportaBalancete::pgBemVindo);
        EXPECT_EQ(caixas(), QStringList{c.caixa});
    }
    // balancete.CSV is a CSV file: the preview shows it.
    Child<QRadioButton>(wizard, u"rbCSV"_s)->click();
    Child<QLineEdit>(wizard, u"edtNomeArquivo"_s)->setText(existente);
    wizard.next();
    EXPECT_EQ(wizard.currentId(), TZQFrmImportaBalancete::pgPreVisualizacao);
    // The header option starts off, so the first line counts as an account until the user says
    // otherwise.
    EXPECT_FALSE(Child<QCheckBox>(wizard, u"chkPrimeiraLinhaCabecalho"_s)->isChecked());
}

TEST_F(ImportaBalanceteJanelas, XmlSourceGoesStraightToTheLastPageAndImports)
{
    Child<QRadioButton>(wizard, u"rbXML"_s)->click();
    // The name goes in through the wizard's property and not through the edit. It follows the
    // choice of source, since that click empties the name.
    wizard.setProperty("NomeArquivo", DataPath(u"balancete_importacao_201603.xml"_s));
    wizard.next();
    // One next() is enough: an XML file has neither the preview page nor the options page in
    // between.
    EXPECT_EQ(wizard.currentId(), TZQFrmImportaBalancete::pgConcluir);
    wizard.button(QWizard::FinishButton)->click();
    EXPECT_EQ(wizard.result(), KVModalResult::mrOk);
    EXPECT_TRUE(caixas().contains(u"Importação Concluída: A importação do balancete foi concluida com sucesso"_s));
    // Only the number of accounts is compared; the XML fixture holds as many as the correct text
    // file.
    EXPECT_EQ(linhas(kOp, u"201603"_s).size(), BalanceteCorreto().size());
}

// A finding that may be skipped: the error window opens with its continue button enabled, the user
// goes on, and the import ends well without that account.
TEST_F(ImportaBalanceteJanelas, FreeUseAccountsAreShownAndDroppedWhenTheUserContinues)
{
    Child<QLineEdit>(wizard, u"edtNomeArquivo"_s)
        ->setText(csv(BalanceteCorreto() + QStringList{u"1211110111;LIVRE;0;0;0;0"_s}));
    concluir();
    // Exactly one error window, and the wizard offered to continue. A single false here would mean
    // the finding was treated as blocking.
    EXPECT_EQ(janelas, QList<bool>{true});
    EXPECT_EQ(habilitado, QList<bool>{true});
    // The warning is the first box because the success box comes after it. Each warning text ends
    // with its own line break, hence the trailing CRLF.
    EXPECT_EQ(caixas().first(), u"Atenção: "_s + TZQImportaBalancete::TextoAlertaLivreUtilizacao() + u"\r\n"_s);
    EXPECT_EQ(wizard.result(), KVModalResult::mrOk);
    // achar gives a null pointer for an account that was not stored.
    EXPECT_EQ(achar(linhas(kOp, u"201603"_s), u"1211110111"_s), nullptr);
}

// Two different findings in one file: an account of free use and a line with eight fields where
// the layout has six. Both may be skipped, so the window opens once and the two warnings share one
// box.
TEST_F(ImportaBalanceteJanelas, ContinuingSaysWhichLinesWereLeftOut)
{
    const QStringList certo = BalanceteCorreto();
    Child<QLineEdit>(wizard, u"edtNomeArquivo"_s)
        ->setText(
            csv(certo + QStringList{u"1211110111;LIVRE;0;0;0;0"_s,
                                    u"121;DISPONIVEL;185.000,50;2.380.000,00;1.680.500,50;884.500,00;extra;9"_s}));
    concluir();
    EXPECT_EQ(janelas, QList<bool>{true});
    const QStringList vistas = caixas();
    // Guards the two at() calls below, which would abort the whole run on a shorter list.
    ASSERT_GE(vistas.size(), 2);
    EXPECT_EQ(vistas.at(0),
              u"Atenção: "_s + TZQImportaBalancete::TextoAlertaLivreUtilizacao() + u"\r\n"_s +
                  TZQImportaBalancete::TextoAlertaLinhasDoArquivo() + u"\r\n"_s);
    // The lines are numbered from 1 as in the file, which has no header. With ten correct lines
    // the two extra ones would be 11 and 12. The first is named with its account; the malformed
    // one gets its line number alone.
    EXPECT_EQ(vistas.at(1),
              u"Linhas não importadas: Estas 2 linhas ficaram de fora da importação:\r\n\r\nLinha %1, conta "
              u"1211110111\r\nLinha %2"_s.arg(certo.size() + 1)
                  .arg(certo.size() + 2));
    EXPECT_EQ(wizard.result(), KVModalResult::mrOk);
    // Neither extra line was stored, and none of the correct ones was lost with them.
    EXPECT_EQ(linhas(kOp, u"201603"_s).size(), certo.size());
}

// Empty rows in the middle of the file and at its end: every account is stored, the
// run goes through without the error window, and the success box names the empty
// rows in the middle once. Workbook and text as LibreOffice saves them (the empty row
// before the memorandum accounts, styled but without values), and a text file with
// blank lines and lines of nothing but separators.
TEST_F(ImportaBalanceteJanelas, EmptyRowsAreNamedOnceAndEveryAccountIsStored)
{
    QStringList texto = BalanceteCorreto();
    // Index of the first memorandum account, the place where the LibreOffice files have their
    // empty row too. It also gives the expected line numbers further down.
    const qsizetype antesDaCompensacao = std::find_if(texto.cbegin(),
                                                      texto.cend(),
                                                      [](const QString &l) { return l.startsWith(u"19;"_s); }) -
                                         texto.cbegin();
    // Something must come before the empty row, or it would not be in the middle of the file.
    ASSERT_GT(antesDaCompensacao, 0);
    texto.insert(antesDaCompensacao, QString());
    texto.insert(antesDaCompensacao + 4, u" ;;; ; ;"_s);
    // Three more empty rows at the end. The expected notice does not mention them: only empty rows
    // with accounts after them are named.
    texto << QString() << u";;;;;"_s << QString();
    // One source to import. An empty arquivo stands for the text built above, which is written to
    // disk when its turn comes.
    struct Caso {
        const char *nome;
        QRadioButton *fonte;
        QString arquivo;
        QString aviso;
    };
    const Caso casos[] = {
        // clang-format off
        {"xlsx do LibreOffice", Child<QRadioButton>(wizard, u"rbExcel"_s),
         DataPath(u"balancete_libreoffice_linhas_vazias.xlsx"_s),
         u"A linha 10 do arquivo está vazia e ficou de fora da importação."_s},
        {"csv do LibreOffice", Child<QRadioButton>(wizard, u"rbCSV"_s),
         DataPath(u"balancete_libreoffice_linhas_vazias.csv"_s),
         u"A linha 10 do arquivo está vazia e ficou de fora da importação."_s},
        {"csv com linhas em branco", Child<QRadioButton>(wizard, u"rbCSV"_s), QString(),
         u"As linhas %1 e %2 do arquivo estão vazias e ficaram de fora da importação."_s.arg(antesDaCompensacao + 1)
             .arg(antesDaCompensacao + 5)},
        // clang-format on
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one operator and quarter, so the rows of the previous case go first;
        // otherwise the count at the end could be satisfied by them.
        db.exec({u"delete from Balancete"_s});
        // A finished wizard is closed and stands on its last page. restart() takes it back to the
        // first page and show() brings it back on screen.
        wizard.restart();
        wizard.show();
        c.fonte->click();
        Child<QLineEdit>(wizard, u"edtNomeArquivo"_s)->setText(c.arquivo.isEmpty() ? csv(texto) : c.arquivo);
        // The fixture's list grows over the whole test, so it is emptied for each case.
        janelas.clear();
        ui->ClearHistory();
        // The LibreOffice files begin with the column headers.
        wizard.next();
        // The option is on the preview page, hence the next() before it. The third case has no
        // headers and needs the option off again after the restart, or its first account would be
        // taken for column titles and the count would be one short.
        if (!c.arquivo.isEmpty())
            Child<QCheckBox>(wizard, u"chkPrimeiraLinhaCabecalho"_s)->setChecked(true);
        concluir();
        EXPECT_TRUE(janelas.isEmpty());
        // Comparing the whole list proves that the notice comes inside the success box and that no
        // warning box came before it.
        EXPECT_EQ(caixas(),
                  QStringList{u"Importação Concluída: A importação do balancete foi concluida com sucesso\r\n\r\n"_s +
                              c.aviso});
        EXPECT_EQ(linhas(kOp, u"201603"_s).size(), BalanceteCorreto().size());
        EXPECT_EQ(wizard.result(), KVModalResult::mrOk);
    }
}

// Descriptions longer than the import keeps are stored cut, and the success box says
// once how many, after the empty rows.
TEST_F(ImportaBalanceteJanelas, TheSuccessBoxSaysHowManyDescriptionsWereShortened)
{
    // Fifty characters over the limit of 100, so the cut is visible in the stored text.
    const QString longa = QString(u'L').repeated(150);
    // The amounts stay consistent (80,00 - 10,00 + 30,00 = 100,00), so the long description is the
    // only thing unusual about the line. A second account gets the same description, which makes
    // the expected count 2.
    QStringList texto = trocar(BalanceteCorreto(), u"2"_s, u"2;"_s + longa + u";80,00;10,00;30,00;100,00"_s);
    texto = trocar(texto, u"21"_s, u"21;"_s + longa + u";80,00;10,00;30,00;100,00"_s);
    texto.insert(3, QString());
    Child<QLineEdit>(wizard, u"edtNomeArquivo"_s)->setText(csv(texto));
    concluir();
    EXPECT_EQ(caixas(),
              QStringList{u"Importação Concluída: A importação do balancete foi concluida com sucesso"
                          "\r\n\r\nA linha 4 do arquivo está vazia e ficou de fora da importação.\r\n\r\n"
                          "2 descrições tinham mais de 100 caracteres e foram gravadas com os 100 primeiros."_s});
    EXPECT_EQ(achar(linhas(kOp, u"201603"_s), u"21"_s)->descricao, longa.left(100));
}

// The error window of a failed import names the file's empty rows under its counts,
// and its report carries them too.
TEST_F(ImportaBalanceteJanelas, TheErrorWindowOfAFailedImportNamesItsEmptyRows)
{
    QStringList texto = BalanceteCorreto();
    texto.insert(2, QString());
    // A line of two fields stops the import, so the wizard has to open its error window.
    texto << u"a;b"_s;
    // The fixture's wizard has its error window replaced by the callback, so a second wizard is
    // needed to see the real one receive the empty rows.
    TZQFrmImportaBalancete proprio; // the wizard's own error window
    proprio.OperadoraID = kOp;
    proprio.Trimestre = u"201603"_s;
    proprio.show();
    Child<QLineEdit>(proprio, u"edtNomeArquivo"_s)->setText(csv(texto));
    QString observacao;
    bool visivel = false;
    size_t partes = 0;
    // Has to be set up before Finish is clicked: that click blocks inside the modal window, and
    // this runs while it is open. What the checks need is copied out here, since the window is
    // gone afterwards, and reject() lets the click return.
    WhenModalOfClass<TZQFrmImportaBalanceteErro>([&](TZQFrmImportaBalanceteErro *erro) {
        observacao = Child<QLabel>(*erro, u"lblObservacao"_s)->text();
        visivel = Child<QLabel>(*erro, u"lblObservacao"_s)->isVisible();
        partes = erro->BuildReport().Parts.size();
        erro->reject();
    });
    while (proprio.currentId() != TZQFrmImportaBalancete::pgConcluir)
        proprio.next();
    proprio.button(QWizard::FinishButton)->click();
    EXPECT_EQ(observacao, u"A linha 3 do arquivo está vazia e ficou de fora da importação."_s);
    EXPECT_TRUE(visivel);
    // The findings are one part and the empty rows the other. A report without empty rows has a
    // single part.
    EXPECT_EQ(partes, 2u);
    EXPECT_TRUE(linhas(kOp, u"201603"_s).isEmpty());

    TZQFrmImportaBalanceteErro semVazias;
    semVazias.Carregar();
    // This window was never shown, so isVisible() would be false for any label. isVisibleTo() asks
    // whether the label would appear together with its window, which tests the label's own state.
    EXPECT_FALSE(Child<QLabel>(semVazias, u"lblObservacao"_s)->isVisibleTo(&semVazias));
}

// Without a configured address the text and workbook links show the layout the
// import reads with; the preview's captions come from the same definition.
TEST_F(ImportaBalanceteJanelas, LayoutLinksShowTheImportsOwnLayout)
{
    QStringList vistos;
    // Receives the layout dialog in place of showing it. The cast to a reference throws if the
    // wizard hands over some other dialog, which fails the test.
    wizard.MostrarLayout = [&](QDialog &janela) {
        auto &layout = dynamic_cast<TZQFrmLayoutImportacao &>(janela);
        QStringList linhas;
        // Columns 0, 1 and 3 hold the position, the name and the example. They are joined as
        // "1|Código|121111011", so one string comparison covers the whole table.
        for (int r = 0; r < Child<QTableWidget>(layout, u"tbColunas"_s)->rowCount(); ++r)
            linhas << Child<QTableWidget>(layout, u"tbColunas"_s)->item(r, 0)->text() + u'|' +
                          Child<QTableWidget>(layout, u"tbColunas"_s)->item(r, 1)->text() + u'|' +
                          Child<QTableWidget>(layout, u"tbColunas"_s)->item(r, 3)->text();
        vistos << janela.windowTitle() + u": "_s + linhas.join(u", "_s) + u" / "_s +
                      Child<QLabel>(layout, u"lblExemplo"_s)->text();
    };
    ui->ClearHistory();
    wizard.ExibirLayout(TTipoArquivo::tpArqCSV);
    wizard.ExibirLayout(TTipoArquivo::tpArqExcel);
    // Both layouts have the same names and examples and differ only in the position. The
    // placeholders take the positions of columns two to six; the first position is written in
    // front of the string, as "1|" or "A|".
    const QString colunas = u"Código|121111011, %1Descrição|CAIXA, %2Saldo Anterior|185.000,50, %3Débito|2.380.000,00, "
                            u"%4Crédito|1.680.500,50, %5Saldo Final|884.500,00"_s;
    const QString exemplo = u" / 121111011;CAIXA;185.000,50;2.380.000,00;1.680.500,50;884.500,00"_s;
    EXPECT_EQ(vistos,
              (QStringList{u"Layout do Balancete (CSV): 1|"_s +
                               colunas.arg(u"2|"_s, u"3|"_s, u"4|"_s, u"5|"_s, u"6|"_s) + exemplo,
                           u"Layout do Balancete (Excel): A|"_s +
                               colunas.arg(u"B|"_s, u"C|"_s, u"D|"_s, u"E|"_s, u"F|"_s) + exemplo}));
    // The built-in layout was enough, so no box complained about a missing setting.
    EXPECT_TRUE(caixas().isEmpty());
    // The XML layout has no built-in description: the missing setting is named.
    wizard.ExibirLayout(TTipoArquivo::tpArqXML);
    ASSERT_EQ(caixas().size(), 1);
    EXPECT_TRUE(caixas().first().contains(u"ImportaBalancete/LayoutXML"_s));

    // The preview shows the same columns, and the example line imports without a word.
    Child<QLineEdit>(wizard, u"edtNomeArquivo"_s)->setText(csv({ImportaBalanceteLayout::Layout().LinhaExemplo()}));
    wizard.next();
    ASSERT_EQ(wizard.currentId(), TZQFrmImportaBalancete::pgPreVisualizacao);
    QStringList captions;
    for (int c = 0; c < Child<QStandardItemModel>(wizard, u"tbDados"_s)->columnCount(); ++c)
        captions << Child<QStandardItemModel>(wizard, u"tbDados"_s)->horizontalHeaderItem(c)->text();
    EXPECT_EQ(captions.join(u';'), ImportaBalanceteLayout::CaptionsPreview());
    EXPECT_FALSE(Child<TKVFrmPreview>(wizard, u"frmPreview"_s)->HasError);

    // Esc in the preview's grid is the wizard's, as on its other pages: the wizard
    // closes, and the preview is not hidden alone, which left an empty page.
    auto *preview = Child<TKVFrmPreview>(wizard, u"frmPreview"_s);
    ASSERT_TRUE(preview->isVisible());
    // The key goes to the grid inside the preview, where the focus is when a user looks through
    // the rows, and has to travel from there up to the wizard.
    SendKey(preview->findChild<QTableView *>(), Qt::Key_Escape);
    EXPECT_FALSE(wizard.isVisible());
    // With the wizard closed nothing is visible, so isVisible() could not tell the two cases
    // apart. isHidden() is true only if the preview itself was hidden.
    EXPECT_FALSE(preview->isHidden());
}

// A workbook's amounts show in the preview as amounts are written, beside the
// account and the description as the import reads them.
TEST_F(ImportaBalanceteJanelas, TheWorkbookPreviewShowsAmountsAsAmounts)
{
    Child<QRadioButton>(wizard, u"rbExcel"_s)->click();
    Child<QLineEdit>(wizard, u"edtNomeArquivo"_s)->setText(DataPath(u"balancete_libreoffice_linhas_vazias.xlsx"_s));
    wizard.next();
    ASSERT_EQ(wizard.currentId(), TZQFrmImportaBalancete::pgPreVisualizacao);
    const auto *dados = Child<QStandardItemModel>(wizard, u"tbDados"_s);
    ASSERT_GE(dados->rowCount(), 2);
    QStringList linha;
    // Row 1 is the second row of the workbook, after the column headers, which are still shown as
    // data because the header option is off.
    for (int c = 0; c < dados->columnCount(); ++c)
        linha << dados->item(1, c)->text();
    // The first value is the row's number in the file and the next six are the account's columns.
    // The amounts have two decimals and a decimal comma, and they add up: 100,00 + 50,00 - 30,00 =
    // 120,00.
    EXPECT_EQ(linha.join(u'|'), u"2|1|CONTA 1|100,00|50,00|30,00|120,00"_s);
    // Column 1 is the account, since column 0 holds the row number.
    EXPECT_EQ(Child<TKVFrmPreview>(wizard, u"frmPreview"_s)->ColunaTexto, 1);
}

// A blocking finding: without account 3211 the run stops, the error window offers no way on,
// nothing is stored, and the wizard stays usable for a second try.
TEST_F(ImportaBalanceteJanelas, AnErrorOfPassThreeKeepsTheWizardOnTheLastPageForAnotherRun)
{
    const QString arquivo = csv(semConta(BalanceteCorreto(), u"3211"_s));
    Child<QLineEdit>(wizard, u"edtNomeArquivo"_s)->setText(arquivo);
    concluir();
    // A single call with false: the user is shown the findings but cannot choose to go on.
    EXPECT_EQ(janelas, QList<bool>{false});
    EXPECT_EQ(habilitado, QList<bool>{false});
    EXPECT_TRUE(wizard.isVisible());
    EXPECT_EQ(wizard.currentId(), TZQFrmImportaBalancete::pgConcluir);
    EXPECT_TRUE(wizard.button(QWizard::FinishButton)->isEnabled());
    EXPECT_TRUE(linhas(kOp, u"201603"_s).isEmpty());
    // Corrected, Finish runs again from pass 1.
    csv(BalanceteCorreto());
    wizard.button(QWizard::FinishButton)->click();
    EXPECT_EQ(wizard.result(), KVModalResult::mrOk);
    EXPECT_EQ(linhas(kOp, u"201603"_s).size(), BalanceteCorreto().size());
}

// Cancelling closes from every page without the checks of "Próximo" (an empty or
// missing file name on the first page).
TEST_F(ImportaBalanceteJanelas, CancelClosesWithoutCheckingThePage)
{
    for (const QString &nome : {QString(), u"/nao/existe.csv"_s}) {
        SCOPED_TRACE(nome.toStdString());
        // The first round leaves the wizard closed, so each round starts it again from its first
        // page.
        wizard.restart();
        wizard.show();
        Child<QLineEdit>(wizard, u"edtNomeArquivo"_s)->setText(nome);
        ui->ClearHistory();
        wizard.button(QWizard::CancelButton)->click();
        // With either of these names, next() would have raised a box about the file.
        EXPECT_TRUE(caixas().isEmpty()) << caixas().join(u'\n').toStdString();
        EXPECT_FALSE(wizard.isVisible());
        EXPECT_EQ(wizard.result(), KVModalResult::mrCancel);
    }
}

// The database refuses one account while the rows are being stored. The message must reach the
// user, the wizard must close as cancelled, and the quarter must keep what it had before.
TEST_F(ImportaBalanceteJanelas, AFailureOfPassFiveShowsItsMessageAndClosesWithCancel)
{
    // A row from before the import, so that the final count shows whether the old contents
    // survived the failure.
    inserir(kOp, u"201603"_s, u"999999999"_s, "1", "0", "0", "1", u"ANTIGA"_s);
    recusarConta(db, u"321111011"_s, u"INSERT"_s);
    Child<QLineEdit>(wizard, u"edtNomeArquivo"_s)->setText(csv(BalanceteCorreto()));
    concluir();
    EXPECT_EQ(wizard.result(), KVModalResult::mrCancel);
    ASSERT_FALSE(caixas().isEmpty());
    // Only the beginning is compared, because the text that follows comes from the failure itself.
    EXPECT_TRUE(caixas().last().startsWith(u"Erro na importação do Balancete: Error ao tentar salvar lançamento"_s))
        << caixas().last().toStdString();
    // One row, as before the run: neither the accounts stored ahead of the refused one nor the
    // removal of the old contents remained.
    EXPECT_EQ(linhas(kOp, u"201603"_s).size(), 1);
}

// Walks the pages by hand, since each option is on a page of its own that concluir() would pass
// over.
TEST_F(ImportaBalanceteJanelas, OptionsReachTheEngine)
{
    wizard.BalanceteZeroEsq = true;
    // The file needs the options to import well: a header line to skip, and account 1211 written
    // as 121100000 with a description of its own.
    Child<QLineEdit>(wizard, u"edtNomeArquivo"_s)
        ->setText(csv(QStringList{u"Conta;Descricao;SI;D;C;SF"_s} +
                      trocar(BalanceteCorreto(), u"1211"_s, u"121100000;MINHA;100,00;50,00;30,00;120,00"_s)));
    wizard.next();
    Child<QCheckBox>(wizard, u"chkPrimeiraLinhaCabecalho"_s)->click();
    wizard.next();
    // On by default, which is why 121100000 ends up stored as 1211 without the test touching the
    // option.
    EXPECT_TRUE(Child<QCheckBox>(wizard, u"chkZerosDireita"_s)->isChecked());
    Child<QCheckBox>(wizard, u"chkSubstituirDescricao"_s)->setChecked(true);
    wizard.next();
    wizard.button(QWizard::FinishButton)->click();
    EXPECT_EQ(wizard.result(), KVModalResult::mrOk) << caixas().join(u'\n').toStdString();
    // The stored description is not the file's "MINHA": the option replaced it.
    EXPECT_EQ(achar(linhas(kOp, u"201603"_s), u"1211"_s)->descricao, u"APLICACOES"_s);
    EXPECT_TRUE(wizard.property("ZeroEsquerda").toBool());
}

TEST_F(ImportaBalanceteJanelas, ErrorWindowCountsMarksFiltersFindsAndPrints)
{
    const QString arquivo = csv(BalanceteCorreto() + QStringList{u"1211110111;LIVRE;0;0;0;0"_s, u"a;b"_s});
    // The passes run on the engine directly, without a wizard. The window below is not given this
    // object, yet it shows what the passes found.
    TZQImportaBalancete m(u"201603"_s, kOp, {.NomeArquivo = arquivo});
    // Both passes return true although the file has two bad lines: findings are collected and do
    // not count as a failure of the pass. The && keeps pass 2 from running without pass 1.
    ASSERT_TRUE(m.Passo1() && m.Passo2());
    TZQFrmImportaBalanceteErro erro;
    erro.RazaoSocial = u"OPERADORA DE TESTE"_s;
    erro.RegistroANS = kOp;
    erro.CNPJ = u"11222333000181"_s;
    erro.Competencia = u"201603"_s;
    erro.Carregar();
    EXPECT_EQ(Child<QLabel>(erro, u"lblTotalContas"_s)->text(), QString::number(BalanceteCorreto().size() + 2));
    EXPECT_EQ(Child<QLabel>(erro, u"lblAvisosErros"_s)->text(), u"2"_s);
    // The line "a;b" cannot be skipped, and continuing was not allowed for this window either.
    EXPECT_FALSE(Child<QPushButton>(erro, u"btnOK"_s)->isEnabled());
    EXPECT_EQ(Child<QPushButton>(erro, u"btnOK"_s)->text(), u"&Continuar >"_s);
    // The window opens with the filter on findings only, here the two extra lines.
    EXPECT_EQ(Child<QStandardItemModel>(erro, u"tbBalancete"_s)->rowCount(), 2);
    Child<QRadioButton>(erro, u"rbTodos"_s)->setChecked(true);
    EXPECT_EQ(Child<QStandardItemModel>(erro, u"tbBalancete"_s)->rowCount(), BalanceteCorreto().size() + 2);
    // This account has no finding, so it can be selected only because all accounts are listed now.
    EXPECT_TRUE(erro.Localizar(u"211111011"_s));
    EXPECT_EQ(
        Child<QStandardItemModel>(erro, u"tbBalancete"_s)
            ->item(Child<QTableView>(erro, u"cxGrid"_s)->currentIndex().row(), TZQFrmImportaBalanceteErro::colConta)
            ->text(),
        u"211111011"_s);
    ui->ClearHistory();
    EXPECT_FALSE(erro.Localizar(u"7"_s));
    EXPECT_EQ(caixas(), QStringList{u"Conta não encontrada: Conta \"7\" não foi encontrada !"_s});
    TKVReportDocument impresso;
    // Keeps a copy of the report in place of showing it, so its parts can be examined.
    erro.ShowReport = [&](const TKVReportDocument &d) { impresso = d; };
    erro.Imprimir();
    ASSERT_EQ(impresso.Parts.size(), 1u);
    const auto &tabela = std::get<TKVReportTable>(impresso.Parts[0].Items[0]);
    // Two rows although the grid lists every account at this point: the report carries the
    // findings and does not follow the filter.
    ASSERT_EQ(tabela.Rows.size(), 2u);
    EXPECT_EQ(impresso.Header.Lines[0].Center, u"IMPORTAÇÃO BALANCETE"_s);
    EXPECT_EQ(impresso.Header.Lines[2].Left, u"Registro ANS: 12345-5"_s);
    EXPECT_EQ(impresso.Header.Lines[2].Right, u"Competência: 2016/03"_s);
    // The same findings with continuing allowed: the flag alone enables the button.
    TZQFrmImportaBalanceteErro continua;
    continua.ContinuaMesmoComErro = true;
    continua.Carregar();
    EXPECT_TRUE(Child<QPushButton>(continua, u"btnOK"_s)->isEnabled());
}

// The tags have two digits: the tens give the step and the units its state. 11 and 21 finish steps
// 1 and 2, 32 marks step 3 as failed, and step 4 gets no tag and so has no picture.
TEST(ImportaBalanceteProgresso, StepPicturesFollowTheTags)
{
    TZQFrmImportaBalanceteProgress p;
    TSubject s;
    s.AddObserver(&p);
    for (int tag : {10, 11, 20, 21, 30, 32}) {
        s.SubjectInfo().Tag = tag;
        // Values above a thousand, so the labels show whether the thousands separator is applied.
        s.SubjectInfo().Max = 1234;
        s.SubjectInfo().Position = 1000;
        s.NotifyObservers();
    }
    EXPECT_EQ(p.ImagemPasso(1), u"KV_Check16"_s);
    EXPECT_EQ(p.ImagemPasso(2), u"KV_Check16"_s);
    EXPECT_EQ(p.ImagemPasso(3), u"KV_Error16"_s);
    EXPECT_EQ(p.ImagemPasso(4), QString());
    EXPECT_EQ(Child<QLabel>(p, u"lblTotal"_s)->text(), u"1.234"_s);
    EXPECT_EQ(Child<QLabel>(p, u"lblAtual"_s)->text(), u"1.000"_s);
}

} // namespace zq_frm_importa_balancete_test
