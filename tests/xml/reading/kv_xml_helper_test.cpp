/*
 * Checks the XML reading helper against fixture files and small files written on the spot, then
 * its writing and property-setting side in memory. The scan tests ask for a prefix, a tag or a
 * tag's text within a count of elements, and show that a fault beyond the answer goes unnoticed.
 * The source tests run the same file through the scan and through the whole tree, so that refusals
 * and decoded text agree on both paths. The last tests build child nodes under one parent and fill
 * published properties from text, with two small classes as targets.
 */
#include "xml/reading/kv_xml_helper.h"

#include "tests/support/test_files.h"
#include "tests/support/test_support.h"
#include "tests/support/test_xml_tools.h"
#include "xml/reading/kv_xml_node.h"
#include "xml/reading/kv_xml_properties.h"
#include "xml/reading/kv_xml_source.h"
#include "xml/writer/xml_document.h"

#include <QDir>
#include <gtest/gtest.h>

namespace kv_xml_helper_test {

using namespace diops::test;

TEST(FiledXmlFixtures, AreWellFormedForXmllint)
{
    // An empty name makes FiledXml give the fixture folder itself, which is then listed.
    const QDir dir(FiledXml(QString()));
    const QStringList files = dir.entryList({QStringLiteral("*.xml")}, QDir::Files);
    // Without this, an empty or misplaced folder would let the loop run zero times and the test
    // pass.
    ASSERT_FALSE(files.isEmpty());
    for (const QString &f : files) {
        const auto r = XmlLint(dir.filePath(f));
        EXPECT_EQ(r.exitCode, 0) << f.toStdString() << ": " << r.err.toStdString();
    }
}

TEST(KVXMLHelperScan, PrefixAndTagsOfTheHeadOfAFile)
{
    // The count is how many elements the scan may look at, the root included: the same tag in the
    // same file is found with 2 and missed with 1, since it is the second element. The file with
    // the late tag shows the limit from the other side, missed with 10 and found with 12.
    struct Case {
        const char *file;
        const char *prefix;
        const char *tag;
        int count;
        bool exists;
    } cases[] = {
        {"financeiro_ate2015_ans.xml", "ans:", "ans:identificador", 10, true},
        {"financeiro_ate2015_ans.xml", "ans:", "  ANS:IDENTIFICADOR ", 2, true},
        {"financeiro_ate2015_ans.xml", "ans:", "ans:identificador", 1, false},
        {"financeiro_ate2015_maiusculas.xml", "ANS:", "ans:identificador", 10, true},
        {"financeiro_2016_sem_prefixo.xml", "", "identificacao", 2, true},
        {"financeiro_2016_tns.xml", "tns:", "tns:identificacao", 2, true},
        {"identificador_apos_dez_elementos.xml", "ans:", "ans:identificador", 10, false},
        {"identificador_apos_dez_elementos.xml", "ans:", "ans:identificador", 12, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.tag);
        // The prefix comes back with its colon and in the file's own letter case, "ANS:" for the
        // upper-case file, whereas the tag searched for matches in any case and with blanks around
        // it.
        EXPECT_EQ(TKVXMLHelper::GetPrefix(FiledXml(c.file)), QString::fromLatin1(c.prefix));
        EXPECT_EQ(TKVXMLHelper::TagExists(FiledXml(c.file), QString::fromLatin1(c.tag), c.count), c.exists);
    }
}

TEST(KVXMLHelperScan, TagValueIsTheTextOfTheFirstMatchWithinTheCount)
{
    const QString f = FiledXml(QStringLiteral("financeiro_ate2015_ans.xml"));
    // The text is given as it stands in the file, so the blanks around the company name stay. A
    // tag beyond the count and a tag that does not exist both give an empty string, so the caller
    // cannot tell them apart.
    EXPECT_EQ(TKVXMLHelper::GetTagValue(f, QStringLiteral("ans:periodo"), 10), QStringLiteral("2015-10-01"));
    EXPECT_EQ(TKVXMLHelper::GetTagValue(f, QStringLiteral("ans:razaosocial"), 10), QStringLiteral(" Operadora Teste "));
    EXPECT_EQ(TKVXMLHelper::GetTagValue(f, QStringLiteral("ans:periodo"), 5), QString());
    EXPECT_EQ(TKVXMLHelper::GetTagValue(f, QStringLiteral("ans:nada"), 100), QString());
}

TEST(KVXMLHelperScan, FileWithoutElementsHasNoPrefix)
{
    diops::test::TempFolder dir;
    // The declaration and the comment do not count as elements, so the scan reaches the end with
    // nothing found and reports no error.
    const QString f = WriteFile(dir.file(QStringLiteral("vazio.xml")), "<?xml version=\"1.0\"?>\n<!-- nada -->\n");
    EXPECT_EQ(TKVXMLHelper::GetPrefix(f), QString());
    EXPECT_FALSE(TKVXMLHelper::TagExists(f, QStringLiteral("identificador"), 10));
}

TEST(KVXMLHelperScan, StopsBeforeAFaultFurtherOn)
{
    diops::test::TempFolder dir;
    QByteArray bytes = ReadExistingFile(FiledXml(QStringLiteral("financeiro_ate2015_ans.xml")));
    // The closing tag is 20 characters long, so the cut falls right after it: the element is
    // whole, but the root is never closed.
    bytes.truncate(bytes.indexOf("</ans:identificador>") + 20);
    const QString f = WriteFile(dir.file(QStringLiteral("cortado.xml")), bytes);
    EXPECT_EQ(TKVXMLHelper::GetPrefix(f), QStringLiteral("ans:"));
    EXPECT_TRUE(TKVXMLHelper::TagExists(f, QStringLiteral("ans:identificador"), 10));
    // Past the cut the file has simply ended; a broken structure is a fault.
    EXPECT_FALSE(TKVXMLHelper::TagExists(f, QStringLiteral("ans:nada"), 100));
    // The tag b opens before the mismatched </a>, so looking for it succeeds. Looking for c has to
    // pass the mismatch and raises the error.
    const QString quebrado = WriteFile(dir.file(QStringLiteral("quebrado.xml")), "<a><b></a><c/>");
    EXPECT_FALSE(ErrorMessage([&] { TKVXMLHelper::TagExists(quebrado, QStringLiteral("c"), 100); }).isEmpty());
    EXPECT_TRUE(TKVXMLHelper::TagExists(quebrado, QStringLiteral("b"), 100));
}

TEST(KVXMLSource, RefusesDoctypeEntitiesAndOversizedFiles)
{
    diops::test::TempFolder dir;
    const QString grande = dir.file(QStringLiteral("grande.xml"));
    {
        // The inner block closes the file before it is read. Resizing gives it one byte more than
        // the limit without writing that much content from memory.
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\"?><diops>");
        ASSERT_TRUE(f.resize(KVXMLSource::TamanhoMaximo + 1));
    }
    struct Case {
        QString file;
        const char *expected;
    } cases[] = {
        {FiledXml(QStringLiteral("entidade_externa.xml")), "DOCTYPE"},
        {FiledXml(QStringLiteral("entidades_aninhadas.xml")), "DOCTYPE"},
        {grande, "acima do limite"},
        {dir.file(QStringLiteral("nao_existe.xml")), "Não foi possível abrir o arquivo"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // Both ways of reading must refuse the file with the same expected words, so neither can
        // skip a check the other makes.
        const QString scan = ErrorMessage([&] { TKVXMLHelper::GetPrefix(c.file); });
        const QString load = ErrorMessage([&] { KVXMLNode::Carregar(c.file); });
        EXPECT_TRUE(scan.contains(QString::fromUtf8(c.expected))) << scan.toStdString();
        EXPECT_TRUE(load.contains(QString::fromUtf8(c.expected))) << load.toStdString();
        EXPECT_FALSE(scan.contains(QStringLiteral("root:"))) << "the entity was read";
    }
}

TEST(KVXMLSource, DecodesWindows1252UnderEitherDeclaration)
{
    diops::test::TempFolder dir;
    const QByteArray iso = ReadExistingFile(FiledXml(QStringLiteral("cadastral_cp1252_iso.xml")));
    QByteArray utf8Declared = iso;
    // Just the declaration changes; the bytes stay Windows-1252, so they contradict the encoding
    // the file now claims.
    utf8Declared.replace("ISO-8859-1", "UTF-8");
    const QString nome = QStringLiteral("Saúde Coração € Ltda");
    const struct {
        const char *file;
        QByteArray bytes;
    } cases[] = {
        // clang-format off
        {"iso.xml", iso},
        {"utf8_declarado.xml", utf8Declared},
        {"utf8_real.xml",
         QString::fromLatin1(utf8Declared)
             .replace(QStringLiteral("Sa\u00fade Cora\u00e7\u00e3o \u0080"), QStringLiteral("Saúde Coração €"))
             .toUtf8()},
        {"utf8_bom_sem_declaracao.xml", "\xEF\xBB\xBF<r><razaoSocial>" + nome.toUtf8() + "</razaoSocial></r>"},
        // clang-format on
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const QString f = WriteFile(dir.file(QString::fromLatin1(c.file)), c.bytes);
        // Each file has the tag either with the prefix or without it. The missing form gives an
        // empty string, so the sum is the one value found.
        EXPECT_EQ(TKVXMLHelper::GetTagValue(f, QStringLiteral("ans:razaoSocial"), 10) +
                      TKVXMLHelper::GetTagValue(f, QStringLiteral("razaoSocial"), 10),
                  nome);
        const auto raiz = KVXMLNode::Carregar(f);
        const TKVXMLNode *no = raiz->Procurar(QStringLiteral("ans:razaoSocial"));
        if (!no)
            no = raiz->Procurar(QStringLiteral("razaoSocial"));
        ASSERT_NE(no, nullptr);
        EXPECT_EQ(no->Texto(), nome);
    }
}

TEST(KVXMLHelper, CalculateHashIsUpperCaseMd5OfTheAnsiBytes)
{
    // The euro sign is one byte in Windows-1252, has no place in Latin-1 and takes three bytes in
    // UTF-8, so hashing under another encoding would give a different result.
    const QString texto = QStringLiteral("Operação Saúde €");
    EXPECT_EQ(TKVXMLHelper::CalculateHash(texto), Md5Cp1252(texto).toUpper());
}

TEST(KVXMLHelper, GerarNodeForms)
{
    // Going through ParseDecimal gives a currency value, which picks another overload than the
    // plain integer 0: a forced zero is written "0.00" for currency and "0" for an integer.
    const auto valor = [](const char *texto) { return TKVCurrency::ParseDecimal(QString::fromLatin1(texto)); };
    TXMLElement no(QStringLiteral("pai"));
    // The last argument forces the node out even when its value is empty. Without it, blank text,
    // zero and the zero date write nothing, which is why a, c, e and l are absent from the
    // expected XML.
    TKVXMLHelper::GerarNode(&no, QStringLiteral("a"), QStringLiteral("   "), false);
    TKVXMLHelper::GerarNode(&no, QStringLiteral("b"), QStringLiteral("  x "), false);
    TKVXMLHelper::GerarNode(&no, QStringLiteral("c"), 0, false);
    TKVXMLHelper::GerarNode(&no, QStringLiteral("d"), 0, true);
    TKVXMLHelper::GerarNode(&no, QStringLiteral("e"), valor("0"), false);
    TKVXMLHelper::GerarNode(&no, QStringLiteral("f"), valor("0"), true);
    TKVXMLHelper::GerarNode(&no, QStringLiteral("g"), valor("1234.5"), false);
    // Decimals past the second are cut, not rounded: 1234.567 gives 1234.56, and -0.129 below
    // gives -0.12. A whole amount such as 1234 is written without decimals.
    TKVXMLHelper::GerarNode(&no, QStringLiteral("h"), valor("1234.567"), false);
    TKVXMLHelper::GerarNode(&no, QStringLiteral("i"), valor("1234"), false);
    TKVXMLHelper::GerarNode(&no, QStringLiteral("j"), valor("-0.129"), false);
    TKVXMLHelper::GerarNode(&no, QStringLiteral("k"), valor("1234.56"), false);
    TKVXMLHelper::GerarNodeDate(&no, QStringLiteral("l"), 0, false);
    TKVXMLHelper::GerarNodeDate(&no, QStringLiteral("m"), KVDate::EncodeDate(2024, 3, 31), false);
    TKVXMLHelper::GerarNode(&no, QStringLiteral("n"), QString(), true);
    EXPECT_EQ(no.XML(),
              QStringLiteral("<pai><b>x</b><d>0</d><f>0.00</f><g>1234.50</g><h>1234.56</h><i>1234</i>"
                             "<j>-0.12</j><k>1234.56</k><m>2024-03-31</m><n/></pai>"));
}

namespace {

class TConta : public TKVPublicado {
public:
    QString conta;
    TKVCurrency saldo;
    QList<TKVPropriedade> Propriedades() override
    {
        // The list holds pointers to this object's own members, so a value set through it lands in
        // the object, and the list must not outlive it.
        return {{QStringLiteral("Conta"), &conta}, {QStringLiteral("Saldo"), TKVMontante{&saldo}}};
    }
};

class TLancamento : public TKVPublicado {
public:
    TConta Detalhe;
    int qtde = 0;
    TDateTime data = 0;
    bool ativo = false;
    QList<TKVPropriedade> Propriedades() override
    {
        // The cast to the base class makes the entry an object property, which lets the search go
        // down into the properties of Detalhe.
        return {{QStringLiteral("Detalhe"), static_cast<TKVPublicado *>(&Detalhe)},
                {QStringLiteral("Qtde"), &qtde},
                {QStringLiteral("Data"), TKVData{&data}},
                {QStringLiteral("Ativo"), &ativo},
                {QStringLiteral("Tipo"), TKVOutro{}}};
    }
};

} // namespace

TEST(KVXMLHelper, SetValueObjFindsLowerCaseNamesThroughObjectProperties)
{
    TLancamento l;
    // The prefix is dropped and the value trimmed. The name is found inside Detalhe, although l
    // has no such property itself.
    EXPECT_TRUE(TKVXMLHelper::SetValueObj(&l, QStringLiteral("ans:conta"), QStringLiteral(" 123 ")));
    EXPECT_EQ(l.Detalhe.conta, QStringLiteral("123"));
    // The name asked for is compared as given with the lower-case property name, so a capital
    // letter finds nothing and the earlier value stays.
    EXPECT_FALSE(TKVXMLHelper::SetValueObj(&l, QStringLiteral("ans:Conta"), QStringLiteral("9")));
    EXPECT_EQ(l.Detalhe.conta, QStringLiteral("123"));
    // The comma is taken as the decimal separator, and the third decimal is cut: 12,345 becomes
    // 12.34.
    EXPECT_TRUE(TKVXMLHelper::SetValueObj(&l, QStringLiteral("saldo"), QStringLiteral("12,345")));
    EXPECT_EQ(l.Detalhe.saldo, TKVCurrency::ParseDecimal(QStringLiteral("12.34")));
    // True here means the property was found, not that the text was a number; unreadable text
    // leaves 0.
    EXPECT_TRUE(TKVXMLHelper::SetValueObj(&l, QStringLiteral("qtde"), QStringLiteral("x")));
    EXPECT_EQ(l.qtde, 0);
    // An empty date is refused with false, unlike the unreadable integer above.
    EXPECT_FALSE(TKVXMLHelper::SetValueObj(&l, QStringLiteral("data"), QString()));
    EXPECT_TRUE(TKVXMLHelper::SetValueObj(&l, QStringLiteral("data"), QStringLiteral("31/03/2024")));
    EXPECT_EQ(l.data, KVDate::EncodeDate(2024, 3, 31));
    EXPECT_TRUE(TKVXMLHelper::SetValueObj(&l, QStringLiteral("ativo"), QStringLiteral("sim")));
    EXPECT_TRUE(l.ativo);
    // The property is in the list, but TKVOutro carries no pointer to write to, so the result is
    // false, as it is for a null object.
    EXPECT_FALSE(TKVXMLHelper::SetValueObj(&l, QStringLiteral("tipo"), QStringLiteral("A")));
    EXPECT_FALSE(TKVXMLHelper::SetValueObj(nullptr, QStringLiteral("conta"), QStringLiteral("1")));
}

} // namespace kv_xml_helper_test
