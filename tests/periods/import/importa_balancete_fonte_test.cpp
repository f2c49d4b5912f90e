// The sources of the trial-balance import: text in Windows-1252 or by its
// byte-order mark, the committed workbooks, and filed XML of both layouts read
// through the registered readers, with the identification checks.
#include "framework/files/kv_types.h"
#include "framework/system/kv_service_registry.h"
#include "periods/import/importa_balancete_fonte.h"
#include "periods/import/zq_importa_balancete.h"
#include "periods/periods_xml_services.h"
#include "tests/support/test_importa_balancete.h"
#include "xml/reading/xml_reading_services.h"

#include <QFile>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace importa_balancete_fonte_test {

using namespace diops::test;
using namespace diops::test::balancete;
using namespace diops::test::importacao;
using namespace Qt::StringLiterals;

// Each case encodes the same four-line text differently and must come back as the same list, so a
// failure points to the decoding and not to the content. Two cases have no byte-order mark, and
// there the bytes themselves decide between UTF-8 and Windows-1252.
TEST(ImportaBalanceteFonteTexto, EncodingsByByteOrderMarkOrValidUtf8ElseWindows1252)
{
    TempFolder pasta;
    // The three line breaks differ on purpose (CR LF, LF alone, CR alone): a reader that missed
    // one would return fewer than four lines, and one that split CR LF in two would add an empty
    // line after the first.
    const QString texto = u"1;AÇÃO é;1,00;0;0;1,00\r\n2;PASSIVO\n3;RECEITA\r4;FIM"_s;
    const QStringList esperado = {u"1;AÇÃO é;1,00;0;0;1,00"_s, u"2;PASSIVO"_s, u"3;RECEITA"_s, u"4;FIM"_s};
    // QStringEncoder writes no byte-order mark by default, which is why the UTF-16 cases put FF FE
    // or FE FF in front by hand.
    QStringEncoder le(QStringEncoder::Utf16LE), be(QStringEncoder::Utf16BE);
    // In the first case C7 is followed by C3, which cannot continue a UTF-8 sequence, so the bytes
    // are not valid UTF-8 and fall to Windows-1252. The hex escapes work because the characters
    // after them (O and ;) are not hex digits; a digit or a letter from A to F there would be
    // taken into the escape.
    const QList<QPair<const char *, QByteArray>> casos = {
        {"windows-1252", QByteArray("1;A\xC7\xC3O \xE9;1,00;0;0;1,00\r\n2;PASSIVO\n3;RECEITA\r4;FIM")},
        {"utf-8 bom", QByteArray("\xEF\xBB\xBF") + texto.toUtf8()},
        {"utf-8 without bom", texto.toUtf8()},
        {"utf-16le bom", QByteArray("\xFF\xFE") + QByteArray(le(texto))},
        {"utf-16be bom", QByteArray("\xFE\xFF") + QByteArray(be(texto))},
    };
    for (const auto &[nome, bytes] : casos) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(ImportaBalanceteFonte::LerTexto(WriteFile(pasta.file(u"b.csv"_s), bytes)), esperado);
    }
    // A final line break opens no further line; an empty line in the middle stays.
    EXPECT_EQ(ImportaBalanceteFonte::LerTexto(WriteFile(pasta.file(u"c.csv"_s), "a\r\n\r\nb\r\n")),
              (QStringList{u"a"_s, QString(), u"b"_s}));
}

// Both workbook formats are held to the same expectations, so their two readers must agree on
// number text, empty cells and empty rows.
TEST(ImportaBalanceteFontePlanilha, CommittedWorkbooksGoOnAfterAnEmptyRow)
{
    for (const QString &nome :
         {u"planilha_balancete_com_linha_vazia.xlsx"_s, u"planilha_balancete_com_linha_vazia.xls"_s}) {
        SCOPED_TRACE(nome.toStdString());
        const QList<QStringList> linhas = ImportaBalanceteFonte::LerPlanilha(DataPath(nome));
        ASSERT_EQ(linhas.size(), 6);
        // Amounts arrive as text with a decimal comma and no thousands separator or padding:
        // 1000,5 and not 1.000,50.
        EXPECT_EQ(linhas.at(1), (QStringList{u"1"_s, u"ATIVO"_s, u"1000,5"_s, u"200"_s, u"100,25"_s, u"1100,25"_s}));
        // An empty debit cell still gives six fields.
        EXPECT_EQ(linhas.at(2).join(u'|'), u"11|Ativo Circulante|-50,75||10|-60,75"_s);
        // The empty row is an empty line in its place; the row below it is read.
        EXPECT_TRUE(linhas.at(4).isEmpty());
        EXPECT_EQ(linhas.at(5).join(u'|'), u"2|Depois da linha vazia|1|2|3|4"_s);
    }
    // Only the start of the message is compared, which leaves the text after the line prefix free
    // to differ.
    EXPECT_TRUE(ErrorMessage([] {
                    ImportaBalanceteFonte::LerPlanilha(DataPath(u"planilha_danificada.xlsx"_s));
                }).startsWith(u"Linha:0\r\n\r\n"_s));
}

// The readers are registered for each test and taken out again after it, because the registry
// outlives the fixture and the last test of the file expects to find no reader there.
class ImportaBalanceteFonteXML : public BalanceteTest {
protected:
    void SetUp() override
    {
        BalanceteTest::SetUp();
        XmlReadingServices::Register();
        CarregarPlanoTeste();
    }
    void TearDown() override
    {
        KVServiceRegistry::Unregister(PeriodsXmlServices::GetTrimestreFromXML);
        KVServiceRegistry::Unregister(PeriodsXmlServices::LerBalancete);
        KVServiceRegistry::Unregister(PeriodsXmlServices::LerBalancete2016);
    }
    ImportaBalanceteFonte::TIdentificacaoEsperada esperada(const QString &operadora, const QString &periodo)
    {
        // The function supplies a description from an account code. Its PADRAO prefix makes
        // visible which descriptions came from it and which were read from the file.
        return {operadora, periodo, false, [](const QString &c) -> QString { return u"PADRAO "_s + c; }};
    }
};

// The entries of a filed XML as "line:fields joined by ';'".
QStringList lerXML(const QString &arquivo, const ImportaBalanceteFonte::TIdentificacaoEsperada &e)
{
    QStringList out;
    // The callback receives one entry at a time while the file is read. When the identification is
    // refused the exception leaves through here, and the entries gathered so far are lost with the
    // list.
    ImportaBalanceteFonte::LerXML(arquivo, e, [&](const ImportaBalanceteFonte::TLinhaXML &l) {
        out << QString::number(l.Linha) + u':' + l.Campos.join(u';');
    });
    return out;
}

TEST_F(ImportaBalanceteFonteXML, BothLayoutsGiveTheTrialBalanceLines)
{
    const QStringList l2016 = lerXML(DataPath(u"balancete_importacao_201603.xml"_s), esperada(kOp, u"201603"_s));
    ASSERT_EQ(l2016.size(), BalanceteCorreto().size());
    // Each entry with the line of the file where it stands.
    EXPECT_TRUE(l2016.first().endsWith(u":1;PADRAO 1;100;50;30;120"_s)) << l2016.first().toStdString();
    // The text before the first colon is the line number that lerXML put there.
    EXPECT_EQ(l2016.first().section(u':', 0, 0).toInt(), 5);
    const QStringList l2012 = lerXML(DataPath(u"balancete_importacao_201204.xml"_s), esperada(kOp, u"201204"_s));
    ASSERT_EQ(l2012.size(), BalanceteCorreto().size());
    // In this layout the description is the file's own, CONTA 1, where the 2016 entries took
    // theirs from the supplied function.
    EXPECT_TRUE(l2012.first().endsWith(u":1;CONTA 1;100;50;30;120"_s)) << l2012.first().toStdString();
}

// Each call changes just one of operator and period and keeps the other right, so the message
// shows which check refused the file. The two layouts word their refusals differently, hence four
// full texts.
TEST_F(ImportaBalanceteFonteXML, IdentificationOfAnotherOperatorOrPeriodRaises)
{
    const QString f2016 = DataPath(u"balancete_importacao_201603.xml"_s);
    const QString f2012 = DataPath(u"balancete_importacao_201204.xml"_s);
    EXPECT_EQ(
        ErrorMessage([&] { lerXML(f2016, esperada(u"999999"_s, u"201603"_s)); }),
        u"O registro da operadora que consta no arquivo XML é diferente da Selecionada.\r\n\r\nSelecionada: 999999\r\n"
        "Arquivo XML: 123455"_s);
    EXPECT_EQ(
        ErrorMessage([&] { lerXML(f2016, esperada(kOp, u"201604"_s)); }),
        u"A competência que consta no arquivo XML é diferente da que está selecionada.\r\n\r\nSelecionada: 2016/04\r\n"
        "Arquivo XML: 2016/03"_s);
    EXPECT_EQ(
        ErrorMessage([&] { lerXML(f2012, esperada(u"999999"_s, u"201204"_s)); }),
        u"O registro da operadora que consta no XML é diferente da ativa.\r\nAtiva: 999999\r\nArquivo XML: 123455"_s);
    EXPECT_EQ(ErrorMessage([&] { lerXML(f2012, esperada(kOp, u"201203"_s)); }),
              u"O Trimestre que consta no XML é diferente do ativo.\r\nAtivo: 2012/03\r\nArquivo XML: 2012/04"_s);
}

TEST_F(ImportaBalanceteFonteXML, ImportsThroughEveryPassWithTheHeaderOptionIgnored)
{
    InsertOperadora(kOp, u"201603"_s);
    // Were the header option applied to XML, the first entry, account 1, would be dropped; the row
    // count and the lookup of that account below would then fail.
    TZQImportaBalancete m(u"201603"_s,
                          kOp,
                          {.NomeArquivo = DataPath(u"balancete_importacao_201603.xml"_s),
                           .TipoArquivoBalancete = TTipoArquivo::tpArqXML,
                           .PrimeiraLinhaCabecalho = true});
    ASSERT_TRUE(m.Passo1());
    // The && chain runs the passes in order and stops at the first one that returns false.
    ASSERT_TRUE(m.Passo2() && m.Passo3() && m.Passo4() && m.Passo5());
    EXPECT_FALSE(m.HasError());
    const QList<Linha> gravadas = linhas(kOp, u"201603"_s);
    ASSERT_EQ(gravadas.size(), BalanceteCorreto().size());
    EXPECT_EQ(achar(gravadas, u"1"_s)->descricao, u"ATIVO"_s);
    EXPECT_EQ(achar(gravadas, u"211111011"_s)->saldoFinal, V("100"));
}

// An element of the filed trial balance that is no trial-balance line refuses the file
// with its line: nothing of it reaches the work table, which keeps the last import.
TEST_F(ImportaBalanceteFonteXML, AnElementThatIsNoTrialBalanceLineRefusesTheFileWithItsLine)
{
    InsertOperadora(kOp, u"201603"_s);
    TempFolder pasta;
    TZQImportaBalancete anterior(
        u"201603"_s, kOp, {.NomeArquivo = WriteFile(pasta.file(u"b.csv"_s), "1;ATIVO;1;0;0;1\r\n")});
    // Pass 1 alone fills the work table, here with the single account 1 that must still be there
    // after each refusal.
    ASSERT_TRUE(anterior.Passo1());
    QFile fonte(DataPath(u"balancete_importacao_201603.xml"_s));
    ASSERT_TRUE(fonte.open(QIODevice::ReadOnly));
    const QByteArray texto = fonte.readAll();
    // An empty element, two in a row, and one that has an amount but no account code: having some
    // content is not enough to count as a line.
    for (const QByteArray &elementos : {QByteArray("<lanc/>"),
                                        QByteArray("<lanc/>\n<lanc/>"),
                                        QByteArray("<lanc><saldoFinal>1.00</saldoFinal></lanc>")}) {
        SCOPED_TRACE(elementos.constData());
        QByteArray t = texto;
        t.replace(QByteArray("<balancete>"), QByteArray(QByteArray("<balancete>\n") + elementos + QByteArray("\n")));
        TZQImportaBalancete m(u"201603"_s,
                              kOp,
                              {.NomeArquivo = WriteFile(pasta.file(u"nao_linha.xml"_s), t),
                               .TipoArquivoBalancete = TTipoArquivo::tpArqXML});
        // The refusal comes as an exception out of pass 1, not as a false result or an entry in
        // the alert list.
        EXPECT_EQ(ErrorMessage([&] { m.Passo1(); }),
                  u"O elemento \"lanc\" da linha 6 do arquivo está no balancete, mas não é uma conta do balancete: não "
                  "traz o código da conta (elemento \"conta\"). Corrija o arquivo e importe-o novamente."_s);
        EXPECT_EQ(db.texts(u"select trim(Conta) from BalanceteTMP"_s), QStringList{u"1"_s});
    }
}

// Without the fixture nothing registers the readers here. The message names the quarter reader,
// the first one the import of an XML asks for.
TEST(ImportaBalanceteFonteXMLSemLeitor, UnregisteredReaderGivesAClearMessage)
{
    // The description function can stay empty because the missing reader raises before any entry
    // needs a description.
    ImportaBalanceteFonte::TIdentificacaoEsperada e{u"123455"_s, u"201603"_s, false, {}};
    EXPECT_EQ(ErrorMessage([&] { lerXML(DataPath(u"balancete_importacao_201603.xml"_s), e); }),
              KVServiceRegistry::NotFoundMessage(u"TZQLeDIOPSFinanceiroLib.GetTrimestreFromXML"_s));
}

} // namespace importa_balancete_fonte_test
