// The guarantee-asset windows offscreen: the import wizard on text and workbook files,
// the alert list of a refused file, the view from 2016 (before and from 2018) and the
// linked-assets view before 2016 from their navigation nodes, and their dialogs.
#include "entities/model/entities_services.h"
#include "financial/ui/guarantee/frm_ativo_garantidor_importa.h"
#include "financial/ui/guarantee/frm_ativo_garantidor_view.h"
#include "financial/ui/guarantee/frm_ativo_imobiliario.h"
#include "financial/ui/guarantee/frm_ativo_imobiliario2016.h"
#include "financial/ui/guarantee/frm_ativo_investimento.h"
#include "financial/ui/guarantee/frm_ativo_investimento2016.h"
#include "financial/ui/guarantee/frm_ativo_vinculado_view.h"
#include "financial/ui/guarantee/frm_erro_importacao_ativo_garantidor.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/data/kv_windows_alert_list.h"
#include "framework/system/kv_service_registry.h"
#include "framework/ui/kv_frm_preview.h"
#include "framework/ui/kv_view_router.h"
#include "framework/ui/zq_frm_pagina_aviso.h"
#include "database/foltra_model_dados.h"
#include "tests/support/test_servers.h"
#include "tests/support/test_support.h"
#include "tests/support/test_reference_folder.h"
#include "tests/support/ui/test_child.h"
#include "tests/support/ui/test_modal_wait.h"
#include "tests/support/ui/test_section_view.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace frm_ativo_garantidor_windows_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

// Each test runs a real window against the test database and reads the outcome from the widgets,
// the recorded message boxes or SQL. The helpers keep one order: make the quarter current, insert
// rows, then create and show the view, because the class behind a navigation node depends on the
// quarter and the view reads its rows when it is shown. Windows that would block are answered by
// hooks or queued answers set up before the action that opens them.
class AtivoJanelas : public SecaoViewTest {
protected:
    // Makes the quarter current, names the operator and ensures that type of asset 5 exists. Some
    // tests call it twice with different quarters, so it has to be repeatable. A test that needs
    // the list of types missing must delete the types after this call, since the call puts type 5
    // back.
    void Atual(const QString &trimestre)
    {
        TornarAtual(trimestre);
        TKVApplication::GetInstance()->SetVar(KVAppVars::NomeOperadora, u"OPERADORA DE TESTE S.A."_s);
        TKVApplication::GetInstance()->SetVar(KVAppVars::CnpjOperadora, u"12345678000195"_s);
        // "update or insert ... matching" keeps a second call in the same test from failing on a
        // row of id 5 that is already there.
        db.exec({u"update or insert into tb_tipo_bem_investimento (id_tipo_bem_investimento, descricao) values (5, "
                 "'TITULOS PUBLICOS') matching (id_tipo_bem_investimento)"_s});
    }
    // Opens the view behind a navigation node as the router would, in that quarter. The quarter is
    // set before the class is looked up, because the same node leads to different classes in
    // different years. An empty class is reported without stopping, as a function that returns a
    // value can't use ASSERT; callers check the pointer for null.
    template <class T>
    std::unique_ptr<T> abrir(const QString &trimestre, const QString &no)
    {
        Atual(trimestre);
        const QString classe = ClasseDoNo(trimestre, no);
        EXPECT_FALSE(classe.isEmpty()) << no.toStdString();
        return Mostrar<T>(KVViewRegistry::Create(classe));
    }
    // Writes the bytes as given into the test's folder and returns the full path. An existing file
    // is truncated, so a test may write the same name again. The file is closed when f goes out of
    // scope, before the caller hands the path to the wizard.
    QString arquivo(const QString &nome, const QByteArray &conteudo) const
    {
        QFile f(pasta.file(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
        return f.fileName();
    }
    // The real-estate rows as one string, such as "101|1500.50 / 102|200.00". The inner select
    // orders by RGI so that the joined text is stable. It takes the rows of all quarters, and an
    // empty table compares equal to an empty string.
    QString imoveis() const
    {
        return db.scalar(
            u"select list(id_rgi || '|' || valor_contabil, ' / ') from (select * from ativo_imobiliario order by id_rgi)"_s);
    }
    // Inserts two investments of the quarter that differ on purpose: LTN2020 is complete and
    // marked as linked, CDB01 has no dates, type, issuer or mark. Together they give a quantity of
    // 10 + 2,5 = 12,50 and a book value of 1000 + 25 = 1.025,00, the totals the view tests expect.
    void investimentos(const QString &trimestre) const
    {
        // The ids come from the quarter without its century: 201704 gives 1704 * 10 = 17040 for
        // LTN2020 and 17041 for CDB01. Tests build finding keys from these numbers, and rows of
        // two quarters don't collide in one test.
        db.exec(
            {u"insert into ativo_investimento (ativo_investimentoid, id_operadora, id_trimestre, codigo_ativo, "
             u"id_tipo_custodia, "
             "data_emissao, data_vencimento, id_tipo_bem_investimento, quantidade, preco_unitario, valor_contabil, "
             "emissor, "
             "vinculado, cnpjemissor) values (%2, '123456', '%1', 'LTN2020', 'SELIC', '2017-01-02', '2020-01-01', 5, "
             "10, 100, "
             "1000, 'TESOURO', 'S', '11222333000181')"_s.arg(trimestre)
                 .arg(trimestre.mid(2).toInt() * 10),
             u"insert into ativo_investimento (ativo_investimentoid, id_operadora, id_trimestre, codigo_ativo, "
             u"id_tipo_custodia, "
             "quantidade, preco_unitario, valor_contabil) values (%2, '123456', '%1', 'CDB01', 'CETIP', 2.5, 10, 25)"_s
                 .arg(trimestre)
                 .arg(trimestre.mid(2).toInt() * 10 + 1)});
    }
    // Inserts one property marked 'S' for own network and 'N' for assistance, with a value of
    // 1234.5 that the grids show as 1.234,50. A test that wants several rows in a quarter passes a
    // different RGI for each.
    void imovel(const QString &trimestre, const QString &rgi = u"777"_s) const
    {
        db.exec({u"insert into ativo_imobiliario (id_operadora, id_trimestre, id_rgi, rede_propria, assistencial, "
                 u"valor_contabil, "
                 "endereco, cep) values ('123456', '%1', '%2', 'S', 'N', 1234.5, 'RUA UM', '12345678')"_s.arg(trimestre,
                                                                                                              rgi)});
    }
    // A 2016 investment the rule takes, of that custody, code and type of asset.
    static void investimentoValido(TFrmAtivoInvestimento2016 &d,
                                   const QString &custodia,
                                   const QString &codigo,
                                   const QString &tipo)
    {
        diops::test::Child<QComboBox>(d, u"cbxCustodia"_s)->setCurrentText(custodia);
        diops::test::Child<QLineEdit>(d, u"edtCodigoAtivo"_s)->setText(codigo);
        diops::test::Child<QLineEdit>(d, u"edtDataEmissao"_s)->setText(u"01/02/2017"_s);
        diops::test::Child<QLineEdit>(d, u"edtDataVencimento"_s)->setText(u"01/01/2021"_s);
        diops::test::Child<QLineEdit>(d, u"edtTipoBem"_s)->setText(tipo);
        // Setting the text from code doesn't leave the field, so the exit handler is called by
        // hand; without it the description label would not be looked up for the type.
        d.edtTipoBemExit();
        // Quantity, unit price and book value agree with each other: 3,00 * 10,00 = 30,00. Change
        // them together.
        diops::test::Child<QLineEdit>(d, u"edtQuantidade"_s)->setText(u"3,00"_s);
        diops::test::Child<QLineEdit>(d, u"edtPrecoUnitario"_s)->setText(u"10,00"_s);
        diops::test::Child<QLineEdit>(d, u"edtValorContabil"_s)->setText(u"30,00"_s);
        diops::test::Child<QLineEdit>(d, u"edtCNPJEmissor"_s)->setText(u"11222333000181"_s);
    }
    // The wizard taken to its last page on the file; false when a page refused to move on.
    static bool ateConcluir(TfrmAtivoGarantidorImporta &w, bool investimento, bool excel, const QString &nome)
    {
        (investimento ? Child<QRadioButton>(w, u"rbInvestimento"_s) : Child<QRadioButton>(w, u"rbImobiliario"_s))
            ->setChecked(true);
        // Leaves the page where the kind is chosen. If that page refuses, the wizard stays there
        // and the check of the current page below returns false.
        w.next();
        (excel ? Child<QRadioButton>(w, u"rbExcel"_s) : Child<QRadioButton>(w, u"rbCSV"_s))->click();
        // The name goes in after the format is clicked, because changing the format empties the
        // name field.
        Child<QLineEdit>(w, u"edtNomeArquivo"_s)->setText(nome);
        w.next();
        // A missing or empty file name keeps the wizard on the file page, so it never reaches the
        // preview and the caller gets false.
        if (w.currentId() != TfrmAtivoGarantidorImporta::pgPreview)
            return false;
        w.next();
        // A preview that found a wrong layout doesn't move on, so this is false for such a file as
        // well.
        return w.currentId() == TfrmAtivoGarantidorImporta::pgConcluir;
    }

    // Holds the files a test writes. Paths in it that were never written serve as missing files.
    TempFolder pasta;
};

} // namespace

// Runs the same import on a text file and on both workbook formats, one wizard per file but one
// database for the three cases, so each case also shows what happens to the rows of the case
// before.
TEST_F(AtivoJanelas, TheWizardImportsTextAndWorkbookFiles)
{
    Atual(u"201704"_s);
    // Each case gives the format, the file and the rows expected in the table afterwards. The text
    // file starts with a line of titles, which has to be skipped by option.
    const struct {
        bool excel;
        QString nome;
        const char *esperado;
    } casos[] = {
        {false, arquivo(u"ativos.csv"_s, "RGI;REDE;ASSIST;VALOR\n321;S;N;12,50\n"), "321|12.50"},
        {true, DataPath(u"ativo_imobiliario_dois_imoveis_coluna_14.xlsx"_s), "101|1500.50 / 102|200.00"},
        {true, DataPath(u"ativo_imobiliario_dois_imoveis_coluna_14.xls"_s), "101|1500.50 / 102|200.00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome.toStdString());
        TfrmAtivoGarantidorImporta w;
        w.show();
        EXPECT_EQ(w.windowTitle(), u"Ativo Garantidor - Importação"_s);
        ASSERT_TRUE(ateConcluir(w, false, c.excel, c.nome)) << m_ui->LastText().toStdString();
        // The preview puts the line number in front of the four fields read from the file, hence
        // five titles for a layout of four fields.
        EXPECT_EQ(w.m_layoutImportacao, u"Linha;RGI;Rede Propria;Assistêncial;Valor Contábil"_s);
        if (!c.excel) {
            // One step back from the last page is the preview, where the first line can be
            // declared a header. Without this the titles "RGI;REDE;ASSIST;VALOR" would be taken as
            // a line of data.
            w.back();
            Child<QCheckBox>(w, u"chkPrimeiraLinhaCabecalho"_s)->setChecked(true);
            w.next();
        }
        // Clearing first makes sure the text checked below was shown by Finish and isn't left from
        // an earlier page.
        m_ui->ClearHistory();
        w.button(QWizard::FinishButton)->click();
        EXPECT_EQ(m_ui->LastText(), u"Importação concluída com sucesso"_s);
        EXPECT_EQ(w.result(), KVModalResult::mrOk);
        // An import replaces the rows already there: after the first workbook the 321 of the text
        // file is gone, and importing the same two properties again from the other format leaves
        // two rows, not four.
        EXPECT_EQ(imoveis(), QString::fromUtf8(c.esperado));
    }
}

// Walks one wizard through the refusals in the order a user can meet them: no file, a missing
// file, too many fields, alerts from the engine and a line the engine can't read. The same window
// is reused throughout, so it also shows that an earlier refusal doesn't stick.
TEST_F(AtivoJanelas, TheWizardChecksTheFileAndThePreviewRefusesAFifthField)
{
    Atual(u"201704"_s);
    TfrmAtivoGarantidorImporta w;
    w.show();
    w.next();
    ASSERT_EQ(w.currentId(), TfrmAtivoGarantidorImporta::pgEscolherArquivo);
    // No name has been typed, so the file page asks for one and stays. The page is asserted before
    // this step, because otherwise the refusal could come from the first page.
    w.next();
    EXPECT_EQ(w.currentId(), TfrmAtivoGarantidorImporta::pgEscolherArquivo);
    EXPECT_EQ(m_ui->History().back().caption, u"Nome do Arquivo"_s);
    EXPECT_EQ(m_ui->LastText(), u"Informe o arquivo que contém os Ativos Garantidores a ser importado"_s);
    // A path inside the test's own folder that was never written, so it is certain not to exist.
    const QString ausente = pasta.file(u"nao_existe.csv"_s);
    Child<QLineEdit>(w, u"edtNomeArquivo"_s)->setText(ausente);
    w.next();
    EXPECT_EQ(m_ui->History().back().caption, u"Arquivo não encontrado"_s);
    EXPECT_EQ(m_ui->LastText(), u"O arquivo \""_s + ausente + u"\" não foi encontrado"_s);
    // Another format asks for another file.
    Child<QRadioButton>(w, u"rbExcel"_s)->click();
    EXPECT_TRUE(Child<QLineEdit>(w, u"edtNomeArquivo"_s)->text().isEmpty());
    Child<QRadioButton>(w, u"rbCSV"_s)->click();

    // Both lines have five fields where the layout of a property has four. The extra field is what
    // the preview refuses.
    Child<QLineEdit>(w, u"edtNomeArquivo"_s)->setText(arquivo(u"cinco.csv"_s, "1;S;N;10,00;sobra\n2;S;N;5,00;sobra\n"));
    w.next();
    ASSERT_EQ(w.currentId(), TfrmAtivoGarantidorImporta::pgPreview);
    EXPECT_TRUE(w.m_hasError);
    EXPECT_TRUE(Child<QLabel>(w, u"lblLayoutIncorreto"_s)->isVisible());
    EXPECT_FALSE(w.button(QWizard::NextButton)->isEnabled());
    // Calling next() goes past the disabled button, so this checks that the page itself refuses to
    // move on and not just that the button is grey.
    w.next();
    EXPECT_EQ(w.currentId(), TfrmAtivoGarantidorImporta::pgPreview);

    // Fewer fields pass the preview; the engine's alerts keep the wizard open.
    w.back();
    Child<QLineEdit>(w, u"edtNomeArquivo"_s)->setText(arquivo(u"curto.csv"_s, "1;S;N\n"));
    w.next();
    // The error mark belongs to the file last read: it was true for the five fields and is false
    // again once the preview reads the new file.
    EXPECT_FALSE(w.m_hasError);
    EXPECT_TRUE(w.button(QWizard::NextButton)->isEnabled());
    w.back();
    // Four fields with an empty RGI: the number of fields is right, so the preview accepts the
    // line and the engine is the one to object.
    Child<QLineEdit>(w, u"edtNomeArquivo"_s)->setText(arquivo(u"alertas.csv"_s, ";S;N;10,00\n"));
    w.next();
    w.next();
    int mostrados = 0;
    // Takes the place of the window that lists the alerts, which a test would otherwise have to
    // close. The count is copied inside the callback, while the list is certain to exist.
    w.MostrarErros = [&](const QString &, const TKVAlertList &alertas) { mostrados = alertas.Count(); };
    m_ui->ClearHistory();
    w.button(QWizard::FinishButton)->click();
    EXPECT_EQ(mostrados, 1);
    // Alerts go to their list alone, with neither a success nor an error box beside it.
    EXPECT_TRUE(m_ui->History().empty());
    EXPECT_TRUE(w.isVisible());
    // Finish stays enabled so that the user can correct the file and try again in the same wizard.
    EXPECT_TRUE(w.button(QWizard::FinishButton)->isEnabled());

    // A line too short for the engine: its error, the wizard open.
    w.back();
    // The three-field line that the preview let through fails in the import itself, which reports
    // the line number and 3 fields against the 4 of the layout.
    Child<QLineEdit>(w, u"edtNomeArquivo"_s)->setText(arquivo(u"curto.csv"_s, "1;S;N\n"));
    w.next();
    w.next();
    w.button(QWizard::FinishButton)->click();
    // Asserted rather than expected, since back() on an empty history is undefined behaviour.
    ASSERT_FALSE(m_ui->History().empty());
    EXPECT_EQ(m_ui->History().back().kind, u"error"_s);
    EXPECT_EQ(
        m_ui->LastText(),
        u"Ocorreu um erro ao tentar importar o arquivo.\r\n\r\nA linha 1 do arquivo tem 3 campo(s); o layout pede 4."_s);
    EXPECT_TRUE(w.isVisible());
    // Neither the alerts nor the error left a row behind: a file that is refused changes nothing
    // in the table.
    EXPECT_EQ(imoveis(), QString());
}

// From 2018/01 the quarter has no investment quadro: the wizard says so in Portuguese
// before any file is chosen. Without an address of the link catalogue "Exibir Layout"
// shows the layout the import reads the chosen kind with.
TEST_F(AtivoJanelas, TheWizardRefusesInvestmentsFrom2018AndShowsTheLayoutItReads)
{
    Atual(u"202604"_s);
    TfrmAtivoGarantidorImporta w;
    w.show();
    Child<QRadioButton>(w, u"rbInvestimento"_s)->setChecked(true);
    // The refusal comes on the first page, so the user isn't asked for a file of a kind the
    // quarter can't take.
    w.next();
    EXPECT_EQ(w.currentId(), TfrmAtivoGarantidorImporta::pgInicial);
    // The text is compared with the engine's own refusal, which keeps wizard and engine saying the
    // same. It is built for the current quarter, so it has to be asked for while 2026/04 is still
    // current.
    EXPECT_EQ(m_ui->LastText(), TAtivoGarantidorImporta::RecusaQuadro(TTipoAtivo::taInvestimento));
    EXPECT_TRUE(m_ui->LastText().contains(u"2026/04"_s)) << m_ui->LastText().toStdString();
    EXPECT_EQ(m_ui->History().back().caption, u"Ativo Investimento"_s);
    // The refusal concerns investments alone; after switching the choice the same wizard goes on
    // to the file page.
    Child<QRadioButton>(w, u"rbImobiliario"_s)->setChecked(true);
    w.next();
    ASSERT_EQ(w.currentId(), TfrmAtivoGarantidorImporta::pgEscolherArquivo);

    QStringList mostrados;
    // Receives the layout window instead of having it shown. Title and example are read inside the
    // callback because the window is passed by reference and may not outlive the call.
    w.MostrarLayout = [&](QDialog &janela) {
        mostrados << janela.windowTitle() + u" / "_s + Child<QLabel>(janela, u"lblExemplo"_s)->text();
    };
    m_ui->ClearHistory();
    w.ExibirLayout(TTipoArquivo::tpArqCSV);
    w.ExibirLayout(TTipoArquivo::tpArqExcel);
    // The example has the four fields of a property in file order, without the line number the
    // preview adds. Text and workbook files share it, so only the format in the title differs.
    EXPECT_EQ(mostrados,
              (QStringList{u"Layout do Ativo Imobiliário (CSV) / 123456;S;N;1500,50"_s,
                           u"Layout do Ativo Imobiliário (Excel) / 123456;S;N;1500,50"_s}));
    EXPECT_TRUE(m_ui->History().empty());
}

// Without the list of types the investments are imported with their types, and the
// success says once which list is missing.
TEST_F(AtivoJanelas, TheWizardImportsInvestmentsWithoutTheTypeListAndSaysSoOnce)
{
    // Nothing is put into this reference folder, so the list of types can't be found there either.
    ReferenceFolder referencia;
    Atual(u"201704"_s);
    // Has to come after Atual, which inserts type 5. The row with id 0 is deliberately left in
    // place.
    db.exec({u"delete from tb_tipo_bem_investimento where id_tipo_bem_investimento <> 0"_s});
    TfrmAtivoGarantidorImporta w;
    w.show();
    // Twelve fields a line, the sixth being the type of asset. Types 7 and 8 are both absent from
    // the table, so two lines would each have reason for a warning.
    const QString nome = arquivo(u"investimentos.csv"_s,
                                 "SELIC;LTN1;01/01/2017;31/12/2099;;7;10,00;1;10,00;EMISSOR;11222333000181;S\n"
                                 "CETIP;LTN2;01/01/2017;31/12/2099;;8;10,00;1;10,00;EMISSOR;11222333000181;N\n");
    ASSERT_TRUE(ateConcluir(w, true, false, nome)) << m_ui->LastText().toStdString();
    m_ui->ClearHistory();
    w.button(QWizard::FinishButton)->click();
    // Two lines of unknown type still give a single box: the warning is added to the success
    // message and not repeated for each line.
    ASSERT_EQ(m_ui->History().size(), 1u);
    EXPECT_EQ(m_ui->LastText(),
              u"Importação concluída com sucesso\r\n\r\n"_s +
                  AtivoGarantidorDados::AvisoTiposSemLista(AtivoGarantidorDados::AvisoListaTiposAusente()));
    EXPECT_EQ(m_ui->History().back().caption, u"Importação Concluída"_s);
    EXPECT_EQ(w.result(), KVModalResult::mrOk);
    // The types of the file were saved as they stood and not replaced by 0. The inner order makes
    // the joined text stable.
    EXPECT_EQ(db.scalar(u"select list(id_tipo_bem_investimento, ' ') from (select id_tipo_bem_investimento from "
                        "ativo_investimento order by 1)"_s),
              u"7 8"_s);
}

// Without the list of types the dialog keeps the type typed: its pick button says which
// file is missing instead of offering nothing, and OK warns once and saves; the list
// put in the folder while the program runs is used from the next check on.
TEST_F(AtivoJanelas, TheInvestmentDialogKeepsATypedTypeWhileItsListIsMissing)
{
    ReferenceFolder referencia;
    Atual(u"201704"_s);
    db.exec({u"delete from tb_tipo_bem_investimento where id_tipo_bem_investimento <> 0"_s});
    // Fixes the custody to SELIC, so that the two dialogs differ in code and type only and neither
    // is refused as a repeated asset.
    const auto preencher = [](TFrmAtivoInvestimento2016 &d, const QString &codigo, const QString &tipo) {
        investimentoValido(d, u"SELIC"_s, codigo, tipo);
    };
    // An empty record stands for a new investment. Two dialogs are used in turn because the first
    // one closes with OK.
    TFrmAtivoInvestimento2016 d{TAtivoRegistro()};
    preencher(d, u"LTN2025"_s, u"7"_s);
    // This text means there is no list to look in. Once a list exists, a code that isn't in it
    // shows "?" instead, as checked further down.
    EXPECT_EQ(diops::test::Child<QLabel>(d, u"lblTipoBemDescricao"_s)->text(),
              u"(sem descrição: lista não instalada)"_s);
    // Taken while the list is still missing, and used for both the pick button and the warning
    // given by OK.
    const QString aviso = AtivoGarantidorDados::AvisoListaTiposAusente();
    m_ui->ClearHistory();
    d.btnTipoBemClick();
    ASSERT_EQ(m_ui->History().size(), 1u);
    EXPECT_TRUE(m_ui->LastText().startsWith(aviso)) << m_ui->LastText().toStdString();
    // The failed pick must not touch the field: the 7 typed by the user is still there.
    EXPECT_EQ(diops::test::Child<QLineEdit>(d, u"edtTipoBem"_s)->text(), u"7"_s);
    m_ui->ClearHistory();
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_EQ(d.result(), KVModalResult::mrOk) << m_ui->LastText().toStdString();
    ASSERT_EQ(m_ui->History().size(), 1u);
    // An alert that accompanies a save, not a refusal: the result is mrOk and the row is in the
    // table with type 7.
    EXPECT_EQ(m_ui->History().back().kind, u"alert"_s);
    EXPECT_TRUE(m_ui->LastText().contains(AtivoGarantidorDados::AvisoTipoBemSemLista(aviso, 7)))
        << m_ui->LastText().toStdString();
    EXPECT_EQ(db.scalar(u"select id_tipo_bem_investimento from ativo_investimento where codigo_ativo = 'LTN2025'"_s),
              u"7"_s);

    // The list now exists and holds only code 5, so from here a type outside it is a real error
    // again.
    referencia.put(u"TB_TIPO_BEM_INVESTIMENTO.csv"_s, "codigo;descricao\n5;TITULOS PUBLICOS\n");
    TFrmAtivoInvestimento2016 depois{TAtivoRegistro()};
    preencher(depois, u"LTN2026"_s, u"8"_s);
    EXPECT_EQ(diops::test::Child<QLabel>(depois, u"lblTipoBemDescricao"_s)->text(), u"?"_s);
    Child<QPushButton>(depois, u"btnOK"_s)->click();
    // Type 8 would have been saved with a warning a moment ago. With the list present the same
    // kind of entry keeps the dialog from closing with OK.
    EXPECT_NE(depois.result(), KVModalResult::mrOk);
    EXPECT_TRUE(m_ui->LastText().contains(u"O código do Tipo do Bem informado não existe.\r\nInformado: 8"_s))
        << m_ui->LastText().toStdString();
}

// Cancelling closes from every page without the checks of "Próximo" (no file, a
// missing file).
TEST_F(AtivoJanelas, CancelClosesTheWizardWithoutCheckingThePage)
{
    Atual(u"201704"_s);
    // The two names are the ones that make "Próximo" refuse on this page, one for each of its
    // checks.
    for (const QString &nome : {QString(), pasta.file(u"nao_existe.csv"_s)}) {
        SCOPED_TRACE(nome.toStdString());
        TfrmAtivoGarantidorImporta w;
        w.show();
        w.next();
        ASSERT_EQ(w.currentId(), TfrmAtivoGarantidorImporta::pgEscolherArquivo);
        Child<QLineEdit>(w, u"edtNomeArquivo"_s)->setText(nome);
        // Counting the boxes before the click and comparing afterwards shows that Cancel itself
        // added none, whatever was recorded earlier.
        const auto caixas = m_ui->History().size();
        w.button(QWizard::CancelButton)->click();
        EXPECT_EQ(m_ui->History().size(), caixas);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.result(), KVModalResult::mrCancel);
    }
}

TEST_F(AtivoJanelas, TheAlertListGroupsTheAlertsOfALineAndFiltersByKind)
{
    TKVAlertList alertas;
    // The list takes ownership of the alert, so the content is set before the pointer is moved.
    // The content is the line number, a semicolon and then the line as read from the file.
    const auto add = [&](TAlertType tipo, const QString &texto, const QString &conteudo) {
        auto a = std::make_unique<TKVAlert>(tipo, texto);
        a->Content = conteudo;
        alertas.AddAlert(std::move(a));
    };
    add(TAlertType::atError, u"O RGI não foi informado."_s, u"2;;S;S;0"_s);
    add(TAlertType::atError, u"O Valor Contábil não foi informado."_s, u"2;;S;S;0"_s);
    add(TAlertType::atError, u"O Campo Assistencial é obrigatório"_s, u"2;;S;S;0"_s);
    // This line has more fields than the four of the layout, to show that the surplus doesn't
    // spill into the other columns.
    add(TAlertType::atError, u"Rede Própria inválida."_s, u"5;55;X;N;1,00;;;;;;;;"_s);
    TFrmErroImportacaoAtivoGarantidor w(TfrmAtivoGarantidorImporta::Layout(TTipoAtivo::taImobiliario), alertas);
    w.show();
    EXPECT_EQ(w.windowTitle(), u"Erros de Importação dos Ativos Garantidores"_s);
    ASSERT_EQ(w.LinhasMostradas(), 2);
    // Column 1 holds the line number and the fields follow from column 2, so the layout's titles
    // are shifted by one. Column 7 holds the messages of the row, joined by line breaks.
    EXPECT_EQ(w.Valor(0, 1), u"2"_s);
    EXPECT_EQ(w.Valor(0, 7),
              u"O RGI não foi informado.\nO Valor Contábil não foi informado.\nO Campo Assistencial é obrigatório"_s);
    // The line's four fields under the layout's titles; fields beyond them are not shown.
    EXPECT_EQ((QStringList{w.Valor(1, 1), w.Valor(1, 2), w.Valor(1, 3), w.Valor(1, 4), w.Valor(1, 5)}),
              (QStringList{u"5"_s, u"55"_s, u"X"_s, u"N"_s, u"1,00"_s}));
    // The line as it stands in the file, without the number before it.
    EXPECT_EQ(Child<QLineEdit>(w, u"edtConteudoOriginal"_s)->text(), u";S;S;0"_s);
    EXPECT_EQ(Child<QLabel>(w, u"lblErros"_s)->text(), u"Erros: 4"_s);
    EXPECT_EQ(Child<QLabel>(w, u"lblAvisos"_s)->text(), u"Avisos: 0"_s);
    Child<QRadioButton>(w, u"rbAvisos"_s)->setChecked(true);
    EXPECT_EQ(w.LinhasMostradas(), 0);
    EXPECT_EQ(w.m_rowCount, 0);
    // With no row left the message text has to be emptied too, or it would go on showing the error
    // of a row that is hidden.
    EXPECT_TRUE(Child<QPlainTextEdit>(w, u"memErro"_s)->toPlainText().isEmpty());
    Child<QRadioButton>(w, u"rbErros"_s)->setChecked(true);
    EXPECT_EQ(w.LinhasMostradas(), 2);
    Child<QRadioButton>(w, u"rbTodos"_s)->setChecked(true);
    EXPECT_EQ(w.LinhasMostradas(), 2);
    // m_rowCount counts the alerts behind the rows shown, 4 here, while LinhasMostradas counts the
    // rows, 2 here.
    EXPECT_EQ(w.m_rowCount, 4);

    // A line whose warning comes before its error is an error row.
    TKVAlertList misto;
    // Both alerts carry the same content and so share one row. The warning goes in first to show
    // that the kind of the row isn't simply that of its first alert.
    auto aviso = std::make_unique<TKVAlert>(TAlertType::atWarning, u"aviso"_s);
    aviso->Content = u"1;1;S;N;1"_s;
    misto.AddAlert(std::move(aviso));
    auto erro = std::make_unique<TKVAlert>(TAlertType::atError, u"erro"_s);
    erro->Content = u"1;1;S;N;1"_s;
    misto.AddAlert(std::move(erro));
    TFrmErroImportacaoAtivoGarantidor m(TfrmAtivoGarantidorImporta::Layout(TTipoAtivo::taImobiliario), misto);
    m.show();
    Child<QRadioButton>(m, u"rbAvisos"_s)->setChecked(true);
    // The row is hidden under warnings although it contains one, since an error in the row
    // outranks the warning.
    EXPECT_EQ(m.LinhasMostradas(), 0);
    Child<QRadioButton>(m, u"rbErros"_s)->setChecked(true);
    EXPECT_EQ(m.LinhasMostradas(), 1);
}

TEST_F(AtivoJanelas, TheAlertListShowsEachFieldsTitleWhole)
{
    // Both layouts are tried because they differ in number and length of titles. The alert's
    // content is the same for both, as only the headers matter here.
    for (const TTipoAtivo tipo : {TTipoAtivo::taImobiliario, TTipoAtivo::taInvestimento}) {
        SCOPED_TRACE(int(tipo));
        const QString layout = TfrmAtivoGarantidorImporta::Layout(tipo);
        TKVAlertList alertas;
        auto a = std::make_unique<TKVAlert>(TAlertType::atError, u"erro"_s);
        a->Content = u"1;1;S;N;1,00"_s;
        alertas.AddAlert(std::move(a));
        TFrmErroImportacaoAtivoGarantidor w(layout, alertas);
        w.show();
        const auto *grade = Child<QTableView>(w, u"cxGrid"_s);
        const QHeaderView *cabecalho = grade->horizontalHeader();
        const QStringList titulos = layout.split(u';');
        for (int c = 0; c < titulos.size(); ++c) {
            // Column 0 isn't part of the layout, so the title at position 0 belongs to column 1.
            const int coluna = c + 1;
            SCOPED_TRACE(titulos[c].toStdString());
            EXPECT_EQ(grade->model()->headerData(coluna, Qt::Horizontal).toString(), titulos[c]);
            EXPECT_GE(grade->columnWidth(coluna), cabecalho->sectionSizeHint(coluna));
            // Strictly wider than the text itself in the header's font, so that the title isn't
            // cut short. The size hint above adds the header's own margins.
            EXPECT_GT(grade->columnWidth(coluna), cabecalho->fontMetrics().horizontalAdvance(titulos[c]));
        }
    }
}

// Two quarters in two scopes, so that the first view is destroyed before the second quarter
// becomes current. The first shows both grids working, the second that investments are closed and
// properties are still open.
TEST_F(AtivoJanelas, From2016BothGridsBefore2018AndTheNoticeFrom2018)
{
    {
        Atual(u"201704"_s);
        imovel(u"201704"_s);
        investimentos(u"201704"_s);
        auto w = Mostrar<TFrmAtivoGarantidorView>(
            KVViewRegistry::Create(ClasseDoNo(u"201704"_s, u"Ativos Garantidores"_s)));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), u"Ativo Garantidor"_s);
        ASSERT_EQ(Child<QTableWidget>(*w, u"cxGridImobiliario"_s)->rowCount(), 1);
        EXPECT_EQ(Child<QTableWidget>(*w, u"cxGridImobiliario"_s)->item(0, 1)->text(), u"Sim"_s);
        EXPECT_EQ(Child<QTableWidget>(*w, u"cxGridImobiliario"_s)->item(0, 2)->text(), u"Não"_s);
        EXPECT_EQ(Child<QTableWidget>(*w, u"cxGridImobiliario"_s)->item(0, 3)->text(), u"1.234,50"_s);
        ASSERT_EQ(Child<QTableWidget>(*w, u"cxGridInvestimento"_s)->rowCount(), 2);
        // CDB01 comes first although it was inserted second, so the grid doesn't follow the order
        // of the ids. LTN2020 is therefore row 1 in the checks below.
        EXPECT_EQ(Child<QTableWidget>(*w, u"cxGridInvestimento"_s)->item(0, 1)->text(), u"CDB01"_s);
        EXPECT_EQ(Child<QTableWidget>(*w, u"cxGridInvestimento"_s)->item(1, 10)->text(), u"11.222.333/0001-81"_s);
        // The sum of the two rows: 10 + 2,5 = 12,50 and 1000 + 25 = 1.025,00.
        EXPECT_EQ(Child<QLabel>(*w, u"lblTotalInvestimento"_s)->text(),
                  u"Quantidade: 12,50     Valor Contábil: 1.025,00"_s);
        EXPECT_EQ(w->findChild<TZQFrmPaginaAviso *>(u"frmAviso"_s), nullptr);
        for (QAction *a : {Child<QAction>(*w, u"alIncluir"_s),
                           Child<QAction>(*w, u"alEditar"_s),
                           Child<QAction>(*w, u"alExcluir"_s),
                           Child<QAction>(*w, u"alImprimir"_s),
                           Child<QAction>(*w, u"alImportar"_s)})
            EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
        // "Vinculados" hides a row whose mark is null; "Todos" shows it again.
        Child<QTabWidget>(*w, u"pgcAtivos"_s)->setCurrentWidget(Child<QWidget>(*w, u"tabInvestimento"_s));
        Child<QRadioButton>(*w, u"rbVinculados"_s)->setChecked(true);
        ASSERT_EQ(Child<QTableWidget>(*w, u"cxGridInvestimento"_s)->rowCount(), 1);
        EXPECT_EQ(Child<QTableWidget>(*w, u"cxGridInvestimento"_s)->item(0, 1)->text(), u"LTN2020"_s);
        Child<QRadioButton>(*w, u"rbNaoVinculados"_s)->setChecked(true);
        // LTN2020 is linked and CDB01 has no mark at all. A null mark doesn't count as "not
        // linked", so this filter shows nothing.
        EXPECT_EQ(Child<QTableWidget>(*w, u"cxGridInvestimento"_s)->rowCount(), 0);
        // With no row to work on, editing is disabled; the action follows the filtered grid and
        // not the table.
        EXPECT_FALSE(Child<QAction>(*w, u"alEditar"_s)->isEnabled());
        Child<QRadioButton>(*w, u"rbTodos"_s)->setChecked(true);
        EXPECT_EQ(Child<QTableWidget>(*w, u"cxGridInvestimento"_s)->rowCount(), 2);

        std::vector<QString> arquivos;
        // The preview service is replaced so that printing records the file name instead of
        // opening a window. The lambda refers to a local vector, so it must be unregistered before
        // that vector goes out of scope.
        KVServiceRegistry::Register(EntitiesServices::ReportPreview,
                                    [&](const TKVReportDocument &, const QString &nome) { arquivos.push_back(nome); });
        Child<QAction>(*w, u"alImprimir"_s)->trigger();
        KVServiceRegistry::Unregister(EntitiesServices::ReportPreview);
        ASSERT_EQ(arquivos.size(), 1u) << m_ui->LastText().toStdString();
        EXPECT_EQ(arquivos[0], u"Ativo_Vinculado_123456_2017T4"_s);

        // Row 1 is LTN2020, the asset the question and the deletion must concern.
        Child<QTableWidget>(*w, u"cxGridInvestimento"_s)->setCurrentCell(1, 0);
        // The answer is queued before the action is triggered, because the question is asked while
        // the trigger runs.
        m_ui->QueueAnswer(KVMsg::IdYes);
        Child<QAction>(*w, u"alExcluir"_s)->trigger();
        EXPECT_EQ(m_ui->History().back().text,
                  u"Deseja excluir o Ativo de Investimento ?\r\n\r\nCustódia: SELIC\r\nCódigo Ativo: LTN2020"_s);
        EXPECT_EQ(db.scalar(u"select list(codigo_ativo) from ativo_investimento"_s), u"CDB01"_s);
    }
    {
        Atual(u"201804"_s);
        imovel(u"201804"_s);
        // The rows are put in the table even though the quarter has no investment grid, so the
        // empty grid checked below is the view's decision and not a lack of data.
        investimentos(u"201804"_s);
        auto w = Mostrar<TFrmAtivoGarantidorView>(
            KVViewRegistry::Create(ClasseDoNo(u"201804"_s, u"Ativos Garantidores"_s)));
        ASSERT_NE(w, nullptr);
        // Asserted because the next lines read the text of the notice from this very frame.
        ASSERT_NE(w->findChild<TZQFrmPaginaAviso *>(u"frmAviso"_s), nullptr);
        EXPECT_TRUE(Child<TZQFrmPaginaAviso>(*w, u"frmAviso"_s)->aviso().contains(u"quadro de detalhamento</a>"_s));
        EXPECT_TRUE(
            Child<TZQFrmPaginaAviso>(*w, u"frmAviso"_s)->aviso().startsWith(u"A ANS retirou o preenchimento"_s));
        EXPECT_EQ(Child<QTableWidget>(*w, u"cxGridImobiliario"_s)->rowCount(), 1);
        EXPECT_EQ(Child<QTableWidget>(*w, u"cxGridInvestimento"_s)->rowCount(), 0);
        EXPECT_TRUE(Child<QAction>(*w, u"alIncluir"_s)->isEnabled());
        // The actions are shared by the two tabs and follow the one in front, so the same five are
        // checked after switching.
        Child<QTabWidget>(*w, u"pgcAtivos"_s)->setCurrentWidget(Child<QWidget>(*w, u"tabInvestimento"_s));
        for (QAction *a : {Child<QAction>(*w, u"alIncluir"_s),
                           Child<QAction>(*w, u"alEditar"_s),
                           Child<QAction>(*w, u"alExcluir"_s),
                           Child<QAction>(*w, u"alImprimir"_s),
                           Child<QAction>(*w, u"alImportar"_s)})
            EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
        // Calls the slot directly, past the disabled action, to check that it opens no dialog on
        // its own either.
        w->alIncluirExecute();
        EXPECT_FALSE(QApplication::activeModalWidget());
        Child<QTabWidget>(*w, u"pgcAtivos"_s)->setCurrentWidget(Child<QWidget>(*w, u"tabImobiliario"_s));
        EXPECT_TRUE(Child<QAction>(*w, u"alImportar"_s)->isEnabled());
    }
}

TEST_F(AtivoJanelas, AFindingsKeySelectsItsAssetAlsoBeforeTheRowsAreRead)
{
    using AtivoGarantidorDados::ChaveImobiliario;
    using AtivoGarantidorDados::ChaveInvestimento;
    {
        Atual(u"201704"_s);
        imovel(u"201704"_s, u"777"_s);
        imovel(u"201704"_s, u"888"_s);
        investimentos(u"201704"_s); // 17040 LTN2020 linked, 17041 CDB01 unmarked
        // Created but not shown, and held by a unique_ptr so that it is freed if an assertion ends
        // the test before Mostrar takes over.
        std::unique_ptr<QWidget> criada(KVViewRegistry::Create(ClasseDoNo(u"201704"_s, u"Ativos Garantidores"_s)));
        auto *view = qobject_cast<TFrmAtivoGarantidorView *>(criada.get());
        ASSERT_NE(view, nullptr);
        // Asked as the main window asks, before the window is shown and reads its rows.
        EXPECT_TRUE(view->SelecionarLinha(ChaveImobiliario(u"888"_s)));
        // release() hands the window over to Mostrar, so it has one owner from here on. The key
        // asked for earlier must have been kept and is applied once the rows are read.
        auto w = Mostrar<TFrmAtivoGarantidorView>(criada.release());
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->AbaImobiliario());
        // 888 comes after 777, so the row asked for is 1; a lost key would not bring the selection
        // there.
        EXPECT_EQ(Child<QTableWidget>(*w, u"cxGridImobiliario"_s)->currentRow(), 1);

        // The key also decides the tab: the view was on properties and has to change to
        // investments. Id 17040 is LTN2020, the second row of the grid.
        EXPECT_TRUE(w->SelecionarLinha(ChaveInvestimento(17040)));
        EXPECT_EQ(Child<QTabWidget>(*w, u"pgcAtivos"_s)->currentWidget(), Child<QWidget>(*w, u"tabInvestimento"_s));
        EXPECT_EQ(Child<QTableWidget>(*w, u"cxGridInvestimento"_s)->currentRow(), 1);
        // An investment the filter hides is shown with all of them.
        Child<QRadioButton>(*w, u"rbVinculados"_s)->setChecked(true);
        EXPECT_TRUE(w->SelecionarLinha(ChaveInvestimento(17041)));
        EXPECT_TRUE(Child<QRadioButton>(*w, u"rbTodos"_s)->isChecked());
        EXPECT_EQ(Child<QTableWidget>(*w, u"cxGridInvestimento"_s)->currentRow(), 0);
        // A key of no row, or of another section, selects nothing.
        EXPECT_FALSE(w->SelecionarLinha(ChaveImobiliario(u"999"_s)));
        EXPECT_FALSE(w->SelecionarLinha(u"121111011"_s));
        // After the two refused keys the selection is still on CDB01, so a failed search doesn't
        // move it.
        EXPECT_EQ(Child<QTableWidget>(*w, u"cxGridInvestimento"_s)->currentRow(), 0);
    }
    {
        // The view from before 2016 is a different class and has to answer to the same keys, again
        // changing the tab along with the row.
        Atual(u"201204"_s);
        imovel(u"201204"_s, u"555"_s);
        investimentos(u"201204"_s); // 12040 LTN2020, 12041 CDB01
        auto w = Mostrar<TFrmAtivoVinculadoView>(
            KVViewRegistry::Create(ClasseDoNo(u"201204"_s, u"Ativos Vinculados"_s)));
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->SelecionarLinha(ChaveInvestimento(12040)));
        EXPECT_EQ(w->TipoAtivo(), TTipoAtivo::taInvestimento);
        EXPECT_EQ(Child<QTableWidget>(*w, u"cxGridInvestimento"_s)->currentRow(), 1);
        EXPECT_TRUE(w->SelecionarLinha(ChaveImobiliario(u"555"_s)));
        EXPECT_EQ(w->TipoAtivo(), TTipoAtivo::taImobiliario);
        EXPECT_EQ(Child<QTableWidget>(*w, u"cxGridImobiliario"_s)->currentRow(), 0);
    }
}

// Takes one property through insert, cancel and edit from the view. The handler for the dialog is
// set before each trigger, because the action opens the dialog modally and returns only once it
// has been closed.
TEST_F(AtivoJanelas, TheRealEstateDialogChecksSavesAndWarnsFrom2018)
{
    auto w = abrir<TFrmAtivoGarantidorView>(u"201704"_s, u"Ativos Garantidores"_s);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(Child<QAction>(*w, u"alEditar"_s)->isEnabled());
    // OK in the dialog a view opened: saved, the view reloads and lives on.
    WhenModalOfClass<TFrmAtivoImobiliario2016>([this](TFrmAtivoImobiliario2016 *d) {
        EXPECT_EQ(d->findChild<QWidget *>(u"kvMessageAlert"_s), nullptr);
        diops::test::Child<QLineEdit>(d, u"edtRGI"_s)->setText(u"4321"_s);
        // Only the RGI is filled in, so this OK must be refused with the dialog still open. The
        // handler then completes the same dialog and presses OK again.
        Child<QPushButton>(d, u"btnOK"_s)->click();
        EXPECT_EQ(m_ui->History().back().kind, u"alert"_s);
        EXPECT_TRUE(m_ui->LastText().contains(u"Rede Própria inválida."_s)) << m_ui->LastText().toStdString();
        diops::test::Child<QComboBox>(d, u"cbxRedePropria"_s)->setCurrentIndex(0);
        diops::test::Child<QComboBox>(d, u"cbxAssistencial"_s)->setCurrentIndex(1);
        diops::test::Child<QLineEdit>(d, u"edtValorContabil"_s)->setText(u"1.000,25"_s);
        Child<QPushButton>(d, u"btnOK"_s)->click();
    });
    Child<QAction>(*w, u"alIncluir"_s)->trigger();
    EXPECT_EQ(imoveis(), u"4321|1000.25"_s);
    ASSERT_EQ(Child<QTableWidget>(*w, u"cxGridImobiliario"_s)->rowCount(), 1);
    // The view reloaded after the save: the action was disabled with no rows and is enabled now
    // that there is one.
    EXPECT_TRUE(Child<QAction>(*w, u"alEditar"_s)->isEnabled());
    // Cancelling a new row leaves nothing behind.
    WhenModalOfClass<TFrmAtivoImobiliario2016>([](TFrmAtivoImobiliario2016 *d) {
        diops::test::Child<QLineEdit>(d, u"edtRGI"_s)->setText(u"99"_s);
        Child<QPushButton>(d, u"btnCancel"_s)->click();
    });
    Child<QAction>(*w, u"alIncluir"_s)->trigger();
    EXPECT_EQ(imoveis(), u"4321|1000.25"_s);
    // Editing changes the RGI of the row itself.
    WhenModalOfClass<TFrmAtivoImobiliario2016>([](TFrmAtivoImobiliario2016 *d) {
        EXPECT_EQ(diops::test::Child<QLineEdit>(d, u"edtValorContabil"_s)->text(), u"1.000,25"_s);
        diops::test::Child<QLineEdit>(d, u"edtRGI"_s)->setText(u"4322"_s);
        Child<QPushButton>(d, u"btnOK"_s)->click();
    });
    Child<QAction>(*w, u"alEditar"_s)->trigger();
    // Still one row with the value unchanged, so the RGI was updated in place and no second
    // property was inserted.
    EXPECT_EQ(imoveis(), u"4322|1000.25"_s);

    TornarAtual(u"201804"_s);
    // The notice belongs to the quarter current when the dialog is built. It is looked for without
    // showing the window, and was absent in the 2017 dialog above.
    TFrmAtivoImobiliario2016 d2018{TAtivoRegistro(), QString()};
    ASSERT_NE(d2018.findChild<QWidget *>(u"kvMessageAlert"_s), nullptr);
    EXPECT_TRUE(
        TFrmAtivoImobiliario2016::TextoAviso().contains(u"\">RN 419</a>, de 2016, em seu artigo 34-A:<br /> "_s));
    EXPECT_TRUE(TFrmAtivoImobiliario2016::TextoAviso().endsWith(u"a partir de 1º de janeiro de 2018.<br /> "_s));
}

TEST_F(AtivoJanelas, TheInvestmentDialogRefusesTheSameCustodyAndCodeAndLocksByCustody)
{
    Atual(u"201704"_s);
    investimentos(u"201704"_s);
    // The code is typed with spaces around it on purpose. It must still match the stored LTN2020,
    // so it has to be trimmed before it is compared and saved.
    const auto preencher = [](TFrmAtivoInvestimento2016 &d, const QString &custodia) {
        investimentoValido(d, custodia, u"  LTN2020 "_s, u"5"_s);
    };
    TFrmAtivoInvestimento2016 repetido{TAtivoRegistro()};
    preencher(repetido, u"SELIC"_s);
    Child<QPushButton>(repetido, u"btnOK"_s)->click();
    EXPECT_NE(repetido.result(), KVModalResult::mrOk);
    EXPECT_TRUE(m_ui->LastText().contains(
        u"Já existe um ativo garantidor cadastrado com o mesmo tipo de custódia e código do ativo "
        "\r\nCustódia: SELIC     Código Ativo: LTN2020"_s))
        << m_ui->LastText().toStdString();

    TFrmAtivoInvestimento2016 outra{TAtivoRegistro()};
    // Same code under another custody: the pair of custody and code must be unique, not the code
    // alone.
    preencher(outra, u"CBLC"_s);
    Child<QPushButton>(outra, u"btnOK"_s)->click();
    EXPECT_EQ(outra.result(), KVModalResult::mrOk) << m_ui->LastText().toStdString();
    // The stored code has lost its spaces, and the new id follows the highest one in the table,
    // 17041 + 1 = 17042.
    EXPECT_EQ(
        db.scalar(
            u"select codigo_ativo || '|' || id_tipo_custodia || '|' || ativo_investimentoid from ativo_investimento "
            "where id_tipo_custodia = 'CBLC'"_s),
        u"LTN2020|CBLC|17042"_s);

    // An unknown type of asset is an error of its own.
    TFrmAtivoInvestimento2016 tipo{TAtivoRegistro()};
    preencher(tipo, u"CETIP"_s);
    // Replaces the valid type 5 after the exit handler has run. The check made by OK therefore has
    // to read the field itself and not rely on what was looked up before.
    diops::test::Child<QLineEdit>(tipo, u"edtTipoBem"_s)->setText(u"99"_s);
    Child<QPushButton>(tipo, u"btnOK"_s)->click();
    EXPECT_TRUE(m_ui->LastText().contains(u"O código do Tipo do Bem informado não existe.\r\nInformado: 99"_s));

    TFrmAtivoInvestimento2016 d{TAtivoRegistro()};
    diops::test::Child<QLineEdit>(d, u"edtTipoBem"_s)->setText(u"5"_s);
    d.edtTipoBemExit();
    EXPECT_EQ(diops::test::Child<QLabel>(d, u"lblTipoBemDescricao"_s)->text(), u"TITULOS PUBLICOS"_s);
    // The listed type and the free text exclude each other. Choosing OUTROS empties and locks the
    // type with its description and opens the free text; choosing SELIC below does the reverse, so
    // a value from the other choice can't be left behind.
    diops::test::Child<QComboBox>(d, u"cbxCustodia"_s)->setCurrentText(u"OUTROS"_s);
    EXPECT_FALSE(diops::test::Child<QLineEdit>(d, u"edtTipoBem"_s)->isEnabled());
    EXPECT_TRUE(diops::test::Child<QLineEdit>(d, u"edtTipoBem"_s)->text().isEmpty());
    EXPECT_TRUE(diops::test::Child<QLabel>(d, u"lblTipoBemDescricao"_s)->text().isEmpty());
    EXPECT_TRUE(diops::test::Child<QLineEdit>(d, u"edtTipoOutros"_s)->isEnabled());
    diops::test::Child<QLineEdit>(d, u"edtTipoOutros"_s)->setText(u"DEBENTURE"_s);
    diops::test::Child<QComboBox>(d, u"cbxCustodia"_s)->setCurrentText(u"SELIC"_s);
    EXPECT_FALSE(diops::test::Child<QLineEdit>(d, u"edtTipoOutros"_s)->isEnabled());
    EXPECT_TRUE(diops::test::Child<QLineEdit>(d, u"edtTipoOutros"_s)->text().isEmpty());
    EXPECT_TRUE(diops::test::Child<QLineEdit>(d, u"edtTipoBem"_s)->isEnabled());
}

TEST_F(AtivoJanelas, Before2016TheTabsFollowTheYear)
{
    {
        auto w = abrir<TFrmAtivoVinculadoView>(u"201104"_s, u"Ativos Vinculados"_s);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), u"Ativos Vinculados"_s);
        // In 2011 there is only the investments tab, so the view has to report investments as its
        // kind without any tab being chosen.
        ASSERT_EQ(Child<QTabWidget>(*w, u"pgcAtivos"_s)->count(), 1);
        EXPECT_EQ(Child<QTabWidget>(*w, u"pgcAtivos"_s)->tabText(0), u"Investimentos"_s);
        EXPECT_EQ(w->TipoAtivo(), TTipoAtivo::taInvestimento);
        EXPECT_FALSE(Child<QAction>(*w, u"alEditar"_s)->isEnabled());
        // A double click on an empty grid does nothing while "Editar" is disabled.
        Q_EMIT Child<QTableWidget>(*w, u"cxGridInvestimento"_s)->cellDoubleClicked(0, 0);
        EXPECT_FALSE(QApplication::activeModalWidget());
    }
    {
        Atual(u"201204"_s);
        imovel(u"201204"_s);
        investimentos(u"201204"_s);
        auto w = Mostrar<TFrmAtivoVinculadoView>(
            KVViewRegistry::Create(ClasseDoNo(u"201204"_s, u"Ativos Vinculados"_s)));
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(Child<QTabWidget>(*w, u"pgcAtivos"_s)->count(), 2);
        // With two tabs the properties are in front, and the kind reported follows the front tab.
        EXPECT_EQ(Child<QTabWidget>(*w, u"pgcAtivos"_s)->currentWidget(), Child<QWidget>(*w, u"tabImobiliario"_s));
        EXPECT_EQ(w->TipoAtivo(), TTipoAtivo::taImobiliario);
        ASSERT_EQ(Child<QTableWidget>(*w, u"cxGridImobiliario"_s)->rowCount(), 1);
        EXPECT_EQ(Child<QTableWidget>(*w, u"cxGridImobiliario"_s)->item(0, 7)->text(), u"Sim"_s);
        EXPECT_EQ(Child<QLabel>(*w, u"lblTotalImobiliario"_s)->text(), u"Total Valor Contábil: 1.234,50"_s);
        EXPECT_EQ(Child<QTableWidget>(*w, u"cxGridInvestimento"_s)->rowCount(), 2);
        EXPECT_EQ(Child<QLabel>(*w, u"lblTotalInvestimento"_s)->text(), u"Total Valor Contábil: 1.025,00"_s);
        // The question is answered with No, so this checks its wording alone; the property stays
        // for the report printed next.
        m_ui->QueueAnswer(KVMsg::IdNo);
        Child<QAction>(*w, u"alExcluir"_s)->trigger();
        EXPECT_EQ(m_ui->LastText(), u"Deseja excluir o Ativo Imobiliario ?\r\n\r\nRGI: 777\r\nEndereço: RUA UM"_s);
        std::vector<TKVReportDocument> docs;
        // The document is copied into the vector, as the reference passed in need not outlive the
        // call. As the vector is local, the service is unregistered right after printing.
        KVServiceRegistry::Register(EntitiesServices::ReportPreview,
                                    [&](const TKVReportDocument &doc, const QString &) { docs.push_back(doc); });
        Child<QAction>(*w, u"alImprimir"_s)->trigger();
        KVServiceRegistry::Unregister(EntitiesServices::ReportPreview);
        ASSERT_EQ(docs.size(), 1u) << m_ui->LastText().toStdString();
        EXPECT_EQ(docs[0].Name, u"ATIVO VINCULADO"_s);
    }
}

TEST_F(AtivoJanelas, Before2016TheDialogsRefuseNoTypeOfAssetAndKeepTheOwnerFixed)
{
    Atual(u"201204"_s);
    TFrmAtivoInvestimento d(AtivoGarantidorDados::NovoInvestimento());
    // Not a self-managed operator with a maintainer: the owner stays "Próprio".
    EXPECT_FALSE(diops::test::Child<QComboBox>(d, u"cbxTipoAtivo"_s)->isEnabled());
    EXPECT_EQ(diops::test::Child<QComboBox>(d, u"cbxTipoAtivo"_s)->currentText(), u"Próprio"_s);
    diops::test::Child<QComboBox>(d, u"cbxCustodia"_s)->setCurrentText(u"SELIC"_s);
    diops::test::Child<QLineEdit>(d, u"edtCodigoAtivo"_s)->setText(u"NTNB"_s);
    diops::test::Child<QLineEdit>(d, u"edtPrecoUnitario"_s)->setText(u"1,00"_s);
    diops::test::Child<QLineEdit>(d, u"edtValorContabil"_s)->setText(u"1,00"_s);
    Child<QPushButton>(d, u"btnOK"_s)->click();
    EXPECT_NE(d.result(), KVModalResult::mrOk);
    // The type was left empty and is reported as 0, so an empty field counts as a code that
    // doesn't exist.
    EXPECT_TRUE(m_ui->LastText().contains(u"O código do Tipo do Bem informado não existe.\r\nInformado: 0"_s))
        << m_ui->LastText().toStdString();

    TFrmAtivoImobiliario i(AtivoGarantidorDados::NovoImobiliario(), QString());
    EXPECT_FALSE(diops::test::Child<QComboBox>(i, u"cbxTipoAtivo"_s)->isEnabled());
    EXPECT_EQ(diops::test::Child<QComboBox>(i, u"cbxTipoAtivo"_s)->currentText(), u"Próprio"_s);
    EXPECT_EQ(diops::test::Child<QComboBox>(i, u"cbxRedePropria"_s)->currentText(), u"Não"_s);
    diops::test::Child<QLineEdit>(i, u"edtTipoBem"_s)->setText(u"3001"_s);
    // Setting the text from code doesn't trigger the lookup, so the descriptions are refreshed by
    // hand.
    i.atualizarDescricoes();
    EXPECT_EQ(diops::test::Child<QLabel>(i, u"lblTipoBemDescricao"_s)->text(), u"Imóvel rede própria urbano"_s);

    // The area shows no decimals; saving an untouched row keeps them.
    db.exec(
        {u"insert into ativo_imobiliario (id_operadora, id_trimestre, id_rgi, id_tipo_bem_imobiliario, area_imovel, "
         "data_aquisicao, rede_propria, valor_contabil, endereco, cep, id_municipio, tipo_ativo) values ('123456', "
         "'201204', '555', 3001, 300.75, '2010-05-06', 'S', 10, 'RUA UM', '12345678', 3550308, 'Próprio')"_s});
    // Read back from the table so that the record has the full area of 300.75, not just what the
    // dialog will show.
    const TAtivoRegistro linha = AtivoGarantidorDados::Imobiliarios().value(0);
    // The second argument is the RGI the row has now; dialogs for a new property get an empty
    // string there.
    TFrmAtivoImobiliario e(linha, u"555"_s);
    // 300.75 is rounded to 301 for display. Writing this text back on save would change the stored
    // area.
    EXPECT_EQ(diops::test::Child<QLineEdit>(e, u"edtArea"_s)->text(), u"301"_s);
    diops::test::Child<QLineEdit>(e, u"edtNomeCartorio"_s)->setText(u"CARTORIO NOVO"_s);
    Child<QPushButton>(e, u"btnOK"_s)->click();
    EXPECT_EQ(e.result(), KVModalResult::mrOk) << m_ui->LastText().toStdString();
    // Only the changed registry name was written; the area keeps its decimals because its field
    // was not edited.
    EXPECT_EQ(db.scalar(u"select area_imovel || '|' || nome_cartorio from ativo_imobiliario where id_rgi = '555'"_s),
              u"300.75|CARTORIO NOVO"_s);
}

TEST_F(AtivoJanelas, ThePostalCodeButtonFillsTheAddressOrSaysWhy)
{
    Atual(u"201204"_s);
    // A local server that asks for a user and password plays the postal code service. Its port is
    // known only once it runs, so the client's address is set after the check that it started.
    TPythonServer server(u"net_http_server.py"_s, {u"--user"_s, u"servico"_s, u"--password"_s, u"SenhaDoServico-17"_s});
    ASSERT_TRUE(server.ok()) << server.errors().toStdString();
    // This is the client of the shared data module, the one the dialog's button uses, so setting
    // it up here is enough for the dialog created below.
    TKVAPIServerClient *cliente = Tdmdb2::Instance()->APIClient();
    ASSERT_NE(cliente, nullptr);
    cliente->SetAddress(u"http://127.0.0.1:%1"_s.arg(server.port()));
    cliente->BasicAuthentication().Username = u"servico"_s;
    cliente->BasicAuthentication().Password = u"SenhaDoServico-17"_s;

    TFrmAtivoImobiliario d(AtivoGarantidorDados::NovoImobiliario(), QString());
    diops::test::Child<QLineEdit>(d, u"edtLogradouro"_s)->setText(u"RUA ANTIGA"_s);
    diops::test::Child<QLineEdit>(d, u"edtCEP"_s)->setText(u"99999999"_s);
    d.btnBuscarCEPClick();
    EXPECT_EQ(m_ui->History().back().caption, u"Erro ao tentar acessar a API"_s);
    EXPECT_EQ(m_ui->LastText(), u"O CEP não foi encontrado na base de dados"_s);
    // A code the service doesn't know leaves the typed street alone instead of emptying it.
    EXPECT_EQ(diops::test::Child<QLineEdit>(d, u"edtLogradouro"_s)->text(), u"RUA ANTIGA"_s);

    diops::test::Child<QLineEdit>(d, u"edtCEP"_s)->setText(u"01310100"_s);
    d.btnBuscarCEPClick();
    EXPECT_EQ(diops::test::Child<QLineEdit>(d, u"edtLogradouro"_s)->text(), u"Avenida Paulista"_s);
    // The municipality arrives as a six-digit code, while the postal code field keeps what was
    // typed.
    EXPECT_EQ(diops::test::Child<QLineEdit>(d, u"edtMunicipio"_s)->text(), u"355030"_s);
    EXPECT_EQ(diops::test::Child<QLineEdit>(d, u"edtCEP"_s)->text(), u"01310100"_s);

    // No server behind the address: the call's own failure.
    cliente->SetAddress(u"http://127.0.0.1:1"_s);
    // The successful search replaced the street, so the old value is put back to show that a
    // failed call doesn't overwrite it.
    diops::test::Child<QLineEdit>(d, u"edtLogradouro"_s)->setText(u"RUA ANTIGA"_s);
    d.btnBuscarCEPClick();
    // A service that can't be reached has a caption of its own, different from the one for a code
    // that was not found.
    EXPECT_EQ(m_ui->History().back().caption, u"Erro ao tentar carregar dados da nuvem"_s);
    EXPECT_EQ(diops::test::Child<QLineEdit>(d, u"edtLogradouro"_s)->text(), u"RUA ANTIGA"_s);
}

} // namespace frm_ativo_garantidor_windows_test
