// The export of the monthly trial balance in its three forms, each read back (the
// text as written, the workbook through the spreadsheet reader, the page by its
// table cells), a second export over the first, and failed exports keeping the old file.
#include "framework/files/kv_spreadsheet_reader.h"
#include "framework/system/kv_exception.h"
#include "monthly/balance/balancete_mensal_exporta.h"
#include "tests/support/test_mensal.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocumentFragment>

namespace balancete_mensal_exporta_test {

using namespace diops::test;
using namespace diops::test::mensal;
using namespace Qt::StringLiterals;

// Fixture with a period of two accounts whose descriptions hold the characters that each form must
// treat in its own way: ';' and quotes for the text, angle brackets for the page.
class ExportaMensal : public MensalTest {
protected:
    void SetUp() override
    {
        MensalTest::SetUp();
        InserirPeriodo(kReg, kId.right(6));
        // Account 2 is written first, yet the exports must list 111111111 before it, because rows
        // go out in the text order of their codes. Its negative closing balance tests the sign.
        Gravar(kId, u"2"_s, "0", "0", "0", "-1234.5");
        Gravar(kId, u"111111111"_s, "1234.56", "10", "0.01", "1244.55");
        descrever(u"111111111"_s, u"CAIXA; BANCOS \"A\""_s);
        descrever(u"2"_s, u"PASSIVO <CIRCULANTE>"_s);
    }
    // The description goes in as a parameter, so quotes and ';' need no escaping. The update names
    // no period, which is enough while the fixture holds a single one.
    void descrever(const QString &conta, const QString &descricao)
    {
        auto q = KVData::CreateQuery(u"update balancete_mensal set descricao = :d where conta = :c"_s);
        q->SetParam(u"d"_s, descricao);
        q->SetParam(u"c"_s, conta);
        q->ExecSQL(u"descrever"_s);
    }
    // A file that cannot be opened reads as empty, so a missing export fails in the comparison
    // with the expected content.
    static QByteArray ler(const QString &arquivo)
    {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The cells of each table row of the page, as plain text.
    static QList<QStringList> celulasHtml(const QString &pagina)
    {
        QList<QStringList> out;
        static const QRegularExpression linha(u"<tr[^>]*>(.*?)</tr>"_s, QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression celula(u"<t[dh][^>]*>(.*?)</t[dh]>"_s,
                                               QRegularExpression::DotMatchesEverythingOption);
        for (auto l = linha.globalMatch(pagina); l.hasNext();) {
            QStringList cs;
            const QString tr = l.next().captured(1);
            for (auto c = celula.globalMatch(tr); c.hasNext();)
                cs << QTextDocumentFragment::fromHtml(c.next().captured(1)).toPlainText().trimmed();
            if (!cs.isEmpty())
                out << cs;
        }
        return out;
    }
    TBalanceteMensalExporta exporta{kId};
    QTemporaryDir pasta;
};

TEST_F(ExportaMensal, CsvWritesTheTextsAsTheImportReadsThemBack)
{
    EXPECT_EQ(exporta.NomeProposto(), u"Balancete-Mensal-123456202402"_s);
    const QString arquivo = pasta.filePath(u"balancete.csv"_s);
    // Amounts carry a point for thousands, a comma for decimals and two places, and each line, the
    // last included, ends in CR LF.
    exporta.Exportar(TTipoExportacao::CSV, arquivo);
    // No value is quoted (the import takes a quote for no quoting): the ';' and the quotes
    // of a description go, as the import would drop them.
    EXPECT_EQ(QString::fromUtf8(ler(arquivo)),
              u"Conta;Descrição;Saldo Inicial;Débito;Crédito;Saldo Final\r\n"
              u"111111111;CAIXA BANCOS A;1.234,56;10,00;0,01;1.244,55\r\n"
              u"2;PASSIVO <CIRCULANTE>;0,00;0,00;0,00;-1.234,50\r\n"_s);
}

TEST_F(ExportaMensal, TheWorkbookReadsBackThroughTheSpreadsheetReader)
{
    const QString arquivo = pasta.filePath(u"balancete.xlsx"_s);
    exporta.Exportar(TTipoExportacao::Excel, arquivo);
    // Rows above the captions are skipped without fixing their number. If the captions are
    // missing, the list runs empty and the size check stops the test before any index is used.
    QList<TKVSheetRow> linhas = KVSpreadsheet::ReadFirstSheet(arquivo);
    // From the captions on.
    while (!linhas.isEmpty() && KVSpreadsheet::CellText(linhas.first(), 0) != u"Conta"_s)
        linhas.removeFirst();
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(KVSpreadsheet::CellText(linhas[0], 5), u"Saldo Final"_s);
    EXPECT_EQ(KVSpreadsheet::CellText(linhas[1], 0), u"111111111"_s);
    EXPECT_EQ(KVSpreadsheet::CellText(linhas[1], 1), u"CAIXA; BANCOS \"A\""_s);
    // Amounts must be real numbers in the sheet, not text. That is why the reader gives 1234,56
    // without a thousands point and -1234,5 without the second decimal.
    EXPECT_EQ(linhas[1][2].Kind, TKVCellKind::ckNumber);
    EXPECT_EQ(KVSpreadsheet::CellText(linhas[1], 2), u"1234,56"_s);
    EXPECT_EQ(KVSpreadsheet::CellText(linhas[2], 5), u"-1234,5"_s);
}

TEST_F(ExportaMensal, TheHtmlPageHoldsTheCaptionsAndOneRowPerAccount)
{
    const QString arquivo = pasta.filePath(u"balancete.html"_s);
    exporta.Exportar(TTipoExportacao::HTML, arquivo);
    QList<QStringList> linhas = celulasHtml(QString::fromUtf8(ler(arquivo)));
    // value(0) gives an empty string for a short row, so a title line with few cells is passed
    // over without an index error.
    while (!linhas.isEmpty() && linhas.first().value(0) != u"Conta"_s)
        linhas.removeFirst();
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[0], TBalanceteMensalExporta::Titulos());
    // Unlike the ';'-separated text, the page and the workbook keep the ';' and the quotes of the
    // description.
    EXPECT_EQ(linhas[1].value(1), u"CAIXA; BANCOS \"A\""_s);
    // This holds only if the page escapes the angle brackets; written raw, they would be read as a
    // tag and vanish from the plain text.
    EXPECT_EQ(linhas[2].value(1), u"PASSIVO <CIRCULANTE>"_s);
    EXPECT_EQ(linhas[1].value(2), u"1.234,56"_s);
}

TEST_F(ExportaMensal, ASecondExportReplacesTheFirst)
{
    // All three forms share the folder and differ only in extension, so three exported files must
    // remain at the end.
    for (TTipoExportacao tipo : {TTipoExportacao::CSV, TTipoExportacao::Excel, TTipoExportacao::HTML}) {
        const QString arquivo = pasta.filePath(u"repetido."_s + ExportarBalancete::Extensao(tipo));
        Gravar(kId, u"2"_s, "0", "0", "0", "-1234.5");
        exporta.Exportar(tipo, arquivo);
        const QByteArray primeiro = ler(arquivo);
        Gravar(kId, u"2"_s, "0", "0", "0", "-777");
        exporta.Exportar(tipo, arquivo);
        const QByteArray segundo = ler(arquivo);
        EXPECT_NE(primeiro, segundo);
        // The workbook is a compressed package, so the amount cannot be searched for in its bytes;
        // that the two files differ has to do.
        if (tipo != TTipoExportacao::Excel) {
            EXPECT_TRUE(QString::fromUtf8(segundo).contains(u"-777,00"_s));
        }
    }
    // No scratch file is left beside them.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

TEST_F(ExportaMensal, AFailedExportKeepsTheOldFile)
{
    // The old files are written in a loop of their own, before the column is renamed. Each QFile
    // closes at the end of its turn, so the text is on disk when the export starts.
    for (TTipoExportacao tipo : {TTipoExportacao::CSV, TTipoExportacao::Excel, TTipoExportacao::HTML}) {
        const QString arquivo = pasta.filePath(u"antigo."_s + ExportarBalancete::Extensao(tipo));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ANTERIOR");
    }
    // Renaming the column makes the reading of the rows fail, so each form breaks off with an
    // EKVError while its destination already exists.
    db.exec({u"ALTER TABLE BALANCETE_MENSAL ALTER COLUMN DESCRICAO TO DESCRICAO_ANTIGA"_s});
    for (TTipoExportacao tipo : {TTipoExportacao::CSV, TTipoExportacao::Excel, TTipoExportacao::HTML}) {
        const QString arquivo = pasta.filePath(u"antigo."_s + ExportarBalancete::Extensao(tipo));
        // EXPECT and not ASSERT: after a failure the test must still reach the statement that
        // gives the column its name back.
        EXPECT_THROW(exporta.Exportar(tipo, arquivo), EKVError);
        EXPECT_EQ(ler(arquivo), QByteArray("ANTERIOR"));
    }
    // Must come before the next exports, which have to fail because of their destination and not
    // because of the query.
    db.exec({u"ALTER TABLE BALANCETE_MENSAL ALTER COLUMN DESCRICAO_ANTIGA TO DESCRICAO"_s});
    // A destination that cannot be replaced, and a folder that does not exist.
    ASSERT_TRUE(QDir(pasta.path()).mkdir(u"pasta.csv"_s));
    EXPECT_THROW(exporta.Exportar(TTipoExportacao::CSV, pasta.filePath(u"pasta.csv"_s)), EKVError);
    EXPECT_THROW(exporta.Exportar(TTipoExportacao::Excel, pasta.filePath(u"nao/existe/b.xlsx"_s)), EKVError);
    // Only the three old files count: pasta.csv is a folder, and the failed exports may leave
    // nothing behind.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

} // namespace balancete_mensal_exporta_test
