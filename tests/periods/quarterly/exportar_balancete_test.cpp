// The export of the trial balance in its three forms, read back byte by byte or
// through the spreadsheet reader, an empty trial balance, a failed export that keeps
// the previous file, and the checks of the copy of previous balances.
#include "framework/files/kv_spreadsheet_reader.h"
#include "framework/system/kv_exception.h"
#include "periods/quarterly/copia_saldo_anterior_view.h"
#include "periods/quarterly/exportar_balancete.h"
#include "tests/support/test_balancete.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace exportar_balancete_test {

using namespace diops::test;
using namespace diops::test::balancete;
using namespace Qt::StringLiterals;

namespace {

// Fixture for the exports: an operator with an open quarter, and a temporary folder for each test
// that is removed with it. Tests insert rows, export them to a file in pasta and read that file
// back.
class Exportar : public BalanceteTest {
protected:
    void SetUp() override
    {
        // The base set-up must run first, since the operator row below needs the database it
        // prepares.
        BalanceteTest::SetUp();
        InsertOperadora(kOp, kTri);
    }
    // Gives an empty array when the file cannot be opened, so a missing file looks like an empty
    // one; the comparisons with non-empty content still fail for it.
    QByteArray ler(const QString &arquivo) const
    {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir pasta;
};

} // namespace

// Amounts have a dot for thousands, a comma for decimals and two places, so 1234.5 becomes
// 1.234,50. The description loses its semicolon, which would otherwise split the line into a
// seventh field.
TEST_F(Exportar, CsvIsSemicolonSeparatedUtf8WithTheSixCaptions)
{
    inserir(kOp, kTri, u"4"_s, "1234.5", "0", "0", "-1234.5", u"DESPESAS; E CUSTOS"_s);
    inserir(kOp, kTri, u"411110011"_s, "0", "10", "0.01", "9.99", u"CONSULTAS MÉDICAS"_s);
    const QString arquivo = pasta.filePath(ExportarBalancete::NomeProposto() + u".csv"_s);
    EXPECT_TRUE(arquivo.endsWith(u"Balancete-123455-202402.csv"_s));
    ExportarBalancete::Exportar(TTipoExportacao::CSV, arquivo);
    // Compares the whole content, which also fixes the CRLF line ends, the account order and the
    // absence of a byte order mark. The negative amount has no apostrophe in front: that
    // protection is for texts.
    EXPECT_EQ(ler(arquivo),
              QString(u"Código;Descrição;Saldo Anterior;Débito;Crédito;Saldo Final\r\n"
                      u"4;DESPESAS E CUSTOS;1.234,50;0,00;0,00;-1.234,50\r\n"
                      u"411110011;CONSULTAS MÉDICAS;0,00;10,00;0,01;9,99\r\n"_s)
                  .toUtf8());
}

// CampoTextoCSV drops semicolons and double quotes, trims the ends and then puts an apostrophe
// before a text that starts with =, +, -, @ or an apostrophe. It needs no database, hence no
// fixture.
TEST(ExportarCampoTextoCSV, TheTextAsTheImportKeepsItAndNeverAFormula)
{
    struct Caso {
        QString texto, campo;
    };
    // The order of the steps shows in \" =x\": it is trimmed first, and only then is the = seen at
    // the start. A leading apostrophe is doubled, so removing one gives the text back and '=1+1
    // stays distinct from a protected =1+1. Signs further in, as in a=b, are left alone.
    for (const Caso &c : {Caso{u"CAIXA"_s, u"CAIXA"_s},
                          Caso{u"a;b"_s, u"ab"_s},
                          Caso{u"dito \"x\""_s, u"dito x"_s},
                          Caso{u"  aparado  "_s, u"aparado"_s},
                          Caso{u"=SOMA(1;2)"_s, u"'=SOMA(12)"_s},
                          Caso{u"+55"_s, u"'+55"_s},
                          Caso{u"-x"_s, u"'-x"_s},
                          Caso{u"@cmd"_s, u"'@cmd"_s},
                          Caso{u" =x"_s, u"'=x"_s},
                          Caso{u"a=b"_s, u"a=b"_s},
                          Caso{u"'=1+1"_s, u"''=1+1"_s},
                          Caso{u"'abc"_s, u"''abc"_s},
                          Caso{u"''x"_s, u"'''x"_s},
                          Caso{u"a'b"_s, u"a'b"_s},
                          Caso{QString(), QString()}})
        EXPECT_EQ(ExportarBalancete::CampoTextoCSV(c.texto), c.campo) << c.texto.toStdString();
}

TEST_F(Exportar, AnEmptyTrialBalanceGivesTheCaptionsOnly)
{
    const QString csv = pasta.filePath(u"vazio.csv"_s), html = pasta.filePath(u"vazio.html"_s),
                  xlsx = pasta.filePath(u"vazio.xlsx"_s);
    ExportarBalancete::Exportar(TTipoExportacao::CSV, csv);
    ExportarBalancete::Exportar(TTipoExportacao::HTML, html);
    ExportarBalancete::Exportar(TTipoExportacao::Excel, xlsx);
    // The bytes are spelled out to check the encoding itself. The literal is split after some
    // escapes because a hexadecimal escape takes in each hexadecimal digit that follows, and the d
    // and b of the next letters would count as digits.
    EXPECT_EQ(ler(csv),
              QByteArray("C\xc3\xb3"
                         "digo;Descri\xc3\xa7\xc3\xa3o;Saldo Anterior;D\xc3\xa9"
                         "bito;Cr\xc3\xa9"
                         "dito;Saldo Final\r\n"));
    // One table row, the captions.
    EXPECT_EQ(QString::fromUtf8(ler(html)).count(u"<tr>"_s), 1);
    const QList<TKVSheetRow> linhas = KVSpreadsheet::ReadFirstSheet(xlsx);
    ASSERT_EQ(linhas.size(), 1);
    // Columns count from 0, so 5 is the last of the six.
    EXPECT_EQ(KVSpreadsheet::CellText(linhas.at(0), 5), u"Saldo Final"_s);
}

// The same row goes out as a workbook and as a page. The angle brackets in the description must
// come back unchanged from the first and appear escaped in the second.
TEST_F(Exportar, TheWorkbookReadsBackThroughTheSpreadsheetReader)
{
    inserir(kOp, kTri, u"411110011"_s, "0", "10", "0.01", "9.99", u"CONSULTAS <MÉDICAS>"_s);
    const QString xlsx = pasta.filePath(u"balancete.xlsx"_s), html = pasta.filePath(u"balancete.html"_s);
    ExportarBalancete::Exportar(TTipoExportacao::Excel, xlsx);
    const QList<TKVSheetRow> linhas = KVSpreadsheet::ReadFirstSheet(xlsx);
    // Readable by others as any new file, not private as the scratch file was.
    EXPECT_TRUE(QFile::permissions(xlsx) & QFileDevice::ReadOther);
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(KVSpreadsheet::CellText(linhas.at(0), 0), u"Código"_s);
    EXPECT_EQ(KVSpreadsheet::CellText(linhas.at(1), 0), u"411110011"_s);
    EXPECT_EQ(KVSpreadsheet::CellText(linhas.at(1), 1), u"CONSULTAS <MÉDICAS>"_s);
    // The workbook cell reads back as 10, without the two fixed decimals that the CSV form writes.
    EXPECT_EQ(KVSpreadsheet::CellText(linhas.at(1), 3), u"10"_s);
    EXPECT_EQ(KVSpreadsheet::CellText(linhas.at(1), 5), u"9,99"_s);
    ExportarBalancete::Exportar(TTipoExportacao::HTML, html);
    const QString pagina = QString::fromUtf8(ler(html));
    EXPECT_TRUE(pagina.contains(u"<td>CONSULTAS &lt;MÉDICAS&gt;</td>"_s));
    EXPECT_TRUE(pagina.contains(u"<td align=\"right\">9,99</td>"_s));
}

// Covers a failure while reading the data and a failure while putting the file in place. In both,
// the export must throw and leave what was there before.
TEST_F(Exportar, AFailedExportKeepsThePreviousFile)
{
    const QString arquivo = pasta.filePath(u"balancete.csv"_s);
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ANTERIOR");
    }
    // The block above has closed the file, so its content is on disk before this copy is made.
    QFile::copy(arquivo, pasta.filePath(u"balancete.xlsx"_s));
    inserir(kOp, kTri, u"4"_s, "1", "0", "0", "1");
    // The trial balance cannot be read: nothing replaces the old files.
    db.exec({u"ALTER TABLE BALANCETE ALTER COLUMN DESCRICAO TO DESCRICAO_ANTIGA"_s});
    for (TTipoExportacao tipo : {TTipoExportacao::CSV, TTipoExportacao::Excel}) {
        const QString alvo = tipo == TTipoExportacao::CSV ? arquivo : pasta.filePath(u"balancete.xlsx"_s);
        EXPECT_THROW(ExportarBalancete::Exportar(tipo, alvo), EKVError);
        EXPECT_EQ(ler(alvo), QByteArray("ANTERIOR"));
    }
    // Restores the column so that the failures below come from the destination and not from the
    // read.
    db.exec({u"ALTER TABLE BALANCETE ALTER COLUMN DESCRICAO_ANTIGA TO DESCRICAO"_s});
    // A destination that cannot be replaced (a folder of that name): the same, and no
    // scratch file is left.
    ASSERT_TRUE(QDir(pasta.path()).mkdir(u"pasta.xlsx"_s));
    EXPECT_THROW(ExportarBalancete::Exportar(TTipoExportacao::Excel, pasta.filePath(u"pasta.xlsx"_s)), EKVError);
    // A folder that cannot be written: the same.
    const QString semPasta = pasta.filePath(u"nao/existe/balancete.xlsx"_s);
    EXPECT_THROW(ExportarBalancete::Exportar(TTipoExportacao::Excel, semPasta), EKVError);
    // The two files are balancete.csv and balancete.xlsx; the folder pasta.xlsx is not counted.
    // Hidden files are included so that a scratch file with a leading dot would show up.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// Verificar takes the current quarter as 201301 and the chosen one as 2012/04. An empty text and
// title mean that the copy may go on.
TEST_F(Exportar, CopyOfPreviousBalancesIsRefusedWhereTheChartChangedAndForAMissingQuarter)
{
    struct Caso {
        QString atual, escolhido, texto, titulo;
    };
    // Makes 2012/04 and 2018/04 exist for the operator, so the first two refusals can only come
    // from the change of chart and not from a missing quarter.
    InsertOperadora(kOp, u"201204"_s);
    InsertOperadora(kOp, u"201804"_s);
    // The last case chooses the same 2012/04 as the first but from 2013/02, and passes: the
    // refusal depends on the current quarter as well as on the chosen one. 2024/01 was never
    // inserted, which gives the missing-quarter text under another title.
    const QList<Caso> casos = {
        // clang-format off
        {u"201301"_s, u"2012/04"_s,
         u"Não é possível copiar os saldos anteriores devido as mudanças da RN-290 para RN-322."_s,
         u"Não é possível copiar saldos"_s},
        {u"201901"_s, u"2018/04"_s,
         u"Não é possível copiar os saldos anteriores devido as mudanças da RN-418 para RN-435."_s,
         u"Não é possível copiar saldos"_s},
        {u"202402"_s, u"2024/01"_s, u"Não existe o trimestre 2024/01 para esta operadora."_s, u"Não pode copiar"_s},
        {u"201302"_s, u"2012/04"_s, QString(), QString()},
        // clang-format on
    };
    for (const Caso &c : casos) {
        const CopiaSaldoAnteriorView::TRecusa r = CopiaSaldoAnteriorView::Verificar(c.atual, c.escolhido);
        EXPECT_EQ(r.Texto, c.texto) << c.atual.toStdString();
        EXPECT_EQ(r.Titulo, c.titulo) << c.atual.toStdString();
    }
}

} // namespace exportar_balancete_test
