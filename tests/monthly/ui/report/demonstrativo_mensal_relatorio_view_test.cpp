// The monthly statement dialog: both reports in one PDF (the trial balance's pages
// first), one report, none (the warning and no file dialog), an existing file kept
// when the user answers No and replaced only by a complete statement.
#include "framework/ui/kv_frm_form.h"
#include "monthly/period/competencia_service.h"
#include "monthly/report/demonstrativo_mensal.h"
#include "monthly/ui/report/demonstrativo_mensal_relatorio_view.h"
#include "tests/support/test_mensal.h"
#include "tests/support/ui/test_child.h"

#include <QCheckBox>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <gtest/gtest.h>

namespace demonstrativo_mensal_relatorio_view_test {

using namespace diops::test;
using namespace diops::test::mensal;
using namespace Qt::StringLiterals;

// The dialog is a member, so it is built before SetUp runs and shown at the end of it, once the
// month has an account and a cash flow for the two reports to print.
class DemonstrativoMensalJanela : public MensalTest {
protected:
    void SetUp() override
    {
        // The base setup goes first, because the period and the account below are written on top
        // of what it prepares.
        MensalTest::SetUp();
        // The period is the last six digits of kId: 123456202402 gives 202402.
        InserirPeriodo(kReg, kId.right(6));
        // The four amounts balance: 1 + 2 - 3 = 0.
        Gravar(kId, u"111111111"_s, "1", "2", "3", "0");
        TCompetenciaService().CriarFluxoCaixa(kId);
        // Opening the PDF is replaced by noting its path, so a Yes starts no viewer and the tests
        // can tell whether opening was asked for.
        dialogo.AbrirArquivo = [this](const QString &arquivo) {
            abertos << arquivo;
            return true;
        };
        dialogo.show();
    }
    // The text of each page of the PDF.
    static QStringList paginas(const QString &pdf)
    {
        // Needs the pdftotext program on the machine. The final "-" sends the text to standard
        // output, where a form feed closes each page: "A\fB\f" splits into "A", "B" and an empty
        // piece, which is dropped so that the list size equals the page count.
        QProcess p;
        p.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
        // Returns false if the program did not start or takes more than 60 seconds, so a missing
        // tool fails here and not just as absent text later.
        EXPECT_TRUE(p.waitForFinished(60000));
        QStringList out = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
        if (!out.isEmpty() && out.last().trimmed().isEmpty())
            out.removeLast();
        return out;
    }
    // Counts the pages that contain the title. The optional indexes are written only on a match,
    // so callers start them at -1. With matches on pages 0, 1 and 3 the result is 3, primeira is 0
    // and ultima is 3.
    static int
    paginasCom(const QStringList &paginas, const QString &titulo, int *primeira = nullptr, int *ultima = nullptr)
    {
        int n = 0;
        for (int i = 0; i < paginas.size(); ++i)
            if (paginas[i].contains(titulo)) {
                // n is still 0 only at the first match, so later ones leave primeira alone, while
                // ultima is overwritten each time.
                if (primeira && n == 0)
                    *primeira = i;
                if (ultima)
                    *ultima = i;
                ++n;
            }
        return n;
    }
    TDemonstrativoMensalRelatorioView dialogo;
    QStringList abertos;
    TempFolder pasta;
};

TEST_F(DemonstrativoMensalJanela, BothReportsTheTrialBalanceFirst)
{
    // Enough accounts for more than one page of trial balance.
    for (int i = 0; i < 90; ++i)
        Gravar(kId, u"2111111%1"_s.arg(i, 2, 10, QLatin1Char('0')), "1", "0", "0", "1");
    EXPECT_EQ(Child<QPushButton>(dialogo, u"btnOK"_s)->text(), u"Salvar PDF"_s);
    EXPECT_FALSE(Child<QCheckBox>(dialogo, u"chkInformacoes"_s)->isVisible());
    const QString arquivo = pasta.file(u"demonstrativo.pdf"_s);
    // Answers are queued before the click, because the click runs the whole save. The path is new,
    // so the single Yes goes to the question about opening the file.
    door.ui().QueueFileName(arquivo);
    door.ui().QueueAnswer(KVMsg::IdYes);
    Child<QPushButton>(dialogo, u"btnOK"_s)->click();
    ASSERT_EQ(door.SaveDialogs().size(), 1);
    EXPECT_EQ(door.SaveDialogs()[0].title, u"Salvar Relatório Demonstrativo Mensal"_s);
    EXPECT_EQ(door.SaveDialogs()[0].fileName, u"Demonstrativo_Mensal__123456_202402.pdf"_s);
    EXPECT_EQ(door.ui().LastText(),
              u"O arquivo PDF foi gerado com sucesso:\r\n"_s + arquivo +
                  u"\r\n\r\nDeseja abrir o arquivo agora? (É necessário ter um programa leitor de PDF instalado.)"_s);
    EXPECT_EQ(abertos, QStringList{arquivo});
    EXPECT_EQ(dialogo.result(), KVModalResult::mrOk);
    const QStringList texto = paginas(arquivo);
    int primeiroFluxo = -1, ultimoBalancete = -1;
    EXPECT_GE(paginasCom(texto, u"BALANCETE MENSAL"_s, nullptr, &ultimoBalancete), 2);
    EXPECT_GE(paginasCom(texto, u"FLUXO DE CAIXA MENSAL"_s, &primeiroFluxo), 1);
    // Comparing the last page of one report with the first of the other also rules out mixed
    // pages: a trial balance on pages 0 and 1 with the cash flow from page 2 gives 1 < 2.
    EXPECT_LT(ultimoBalancete, primeiroFluxo);
}

TEST_F(DemonstrativoMensalJanela, OneReportOrNone)
{
    const QString arquivo = pasta.file(u"so_fluxo.pdf"_s);
    Child<QCheckBox>(dialogo, u"chkBalancete"_s)->setChecked(false);
    door.ui().QueueFileName(arquivo);
    door.ui().QueueAnswer(KVMsg::IdNo);
    Child<QPushButton>(dialogo, u"btnOK"_s)->click();
    EXPECT_TRUE(abertos.isEmpty());
    const QStringList texto = paginas(arquivo);
    EXPECT_EQ(paginasCom(texto, u"BALANCETE MENSAL"_s), 0);
    // Equal to the page count, so a page without the cash flow title would fail.
    EXPECT_EQ(paginasCom(texto, u"FLUXO DE CAIXA MENSAL"_s), texto.size());

    TDemonstrativoMensalRelatorioView nenhum;
    nenhum.show();
    Child<QCheckBox>(nenhum, u"chkBalancete"_s)->setChecked(false);
    Child<QCheckBox>(nenhum, u"chkFluxoCaixa"_s)->setChecked(false);
    // Clears the messages but not the list of save dialogs, which is why that count is still 1
    // below.
    door.ui().ClearHistory();
    Child<QPushButton>(nenhum, u"btnOK"_s)->click();
    EXPECT_EQ(door.SaveDialogs().size(), 1); // only the first dialog's
    ASSERT_EQ(door.ui().History().size(), 1u);
    EXPECT_EQ(door.ui().History()[0].caption, u"Atenção"_s);
    EXPECT_EQ(door.ui().History()[0].text, u"Não foi selecionado nenhum Relatório para impressão."_s);
    // The window stays usable, so the user can tick a report and press OK again.
    EXPECT_TRUE(nenhum.isVisible());
    EXPECT_TRUE(Child<QPushButton>(nenhum, u"btnOK"_s)->isEnabled());
}

TEST_F(DemonstrativoMensalJanela, AnExistingFileIsKeptOnNoAndOnAFailure)
{
    const QString arquivo = pasta.file(u"existente.pdf"_s);
    // Reads the file afresh on each call and gives an empty array if it cannot be opened, so a
    // deleted file also differs from "ANTERIOR".
    const auto conteudo = [&] {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    {
        // The inner scope closes the file, so its content is on disk before the dialog meets it.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ANTERIOR");
    }
    door.ui().QueueFileName(arquivo);
    door.ui().QueueAnswer(KVMsg::IdNo);
    Child<QPushButton>(dialogo, u"btnOK"_s)->click();
    EXPECT_EQ(door.ui().LastText(), u"O Arquivo \""_s + arquivo + u"\" já existe. \r\n\r\nDeseja sustituir ?"_s);
    // That question is the only one: the file dialog does not ask too.
    ASSERT_FALSE(door.SaveDialogs().isEmpty());
    EXPECT_FALSE(door.SaveDialogs().back().perguntaNoDialogo);
    EXPECT_EQ(conteudo(), QByteArray("ANTERIOR"));
    EXPECT_TRUE(dialogo.isVisible());
    EXPECT_TRUE(Child<QPushButton>(dialogo, u"btnOK"_s)->isEnabled());

    // Yes, but the trial balance cannot be read: the error, and the old file stays.
    db.exec({u"ALTER TABLE BALANCETE_MENSAL ALTER COLUMN DESCRICAO TO DESCRICAO_ANTIGA"_s});
    // Without this, the messages of the first attempt could satisfy the checks on this one.
    door.ui().ClearHistory();
    door.ui().QueueFileName(arquivo);
    door.ui().QueueAnswer(KVMsg::IdYes);
    Child<QPushButton>(dialogo, u"btnOK"_s)->click();
    ASSERT_FALSE(door.ui().History().empty());
    EXPECT_EQ(door.ui().History().back().kind, u"error"_s);
    // A Yes alone does not cost the user the old file; the new report has to be produced first.
    EXPECT_EQ(conteudo(), QByteArray("ANTERIOR"));
    EXPECT_TRUE(dialogo.isVisible());
    EXPECT_TRUE(Child<QPushButton>(dialogo, u"btnOK"_s)->isEnabled());
    // The column gets its name back so that the last attempt can read the accounts.
    db.exec({u"ALTER TABLE BALANCETE_MENSAL ALTER COLUMN DESCRICAO_ANTIGA TO DESCRICAO"_s});

    // Yes with the data readable: replaced.
    door.ui().QueueFileName(arquivo);
    door.ui().QueueAnswer(KVMsg::IdYes);
    Child<QPushButton>(dialogo, u"btnOK"_s)->click();
    // A PDF begins with this marker, so the old text is gone.
    EXPECT_TRUE(conteudo().startsWith("%PDF"));
}

} // namespace demonstrativo_mensal_relatorio_view_test
