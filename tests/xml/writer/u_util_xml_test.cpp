/*
 * Checks the XML generator by building small documents and comparing their serialised text, hash
 * and saved bytes with fixed expectations. Values pass through AddText or AddNumber, which
 * normalise them before they reach the tree, the hash and the file, so many tests look at more
 * than one of these outputs. Expected digests come from Md5Cp1252, which runs iconv and md5sum,
 * and saved files go through xmllint, so those programs must be on the machine. The later tests
 * drive the streaming form and hold it to the tree's output. Each test builds its own generators
 * and temporary folders and shares no state with the others.
 */
#include "xml/writer/u_util_xml.h"

#include "framework/system/kv_ansi_codec.h"

#include "tests/support/test_files.h"
#include "tests/support/test_support.h"
#include "tests/support/test_xml_tools.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace u_util_xml_test {

using namespace diops::test;

using namespace Qt::StringLiterals;

namespace {

// Gives a marker text instead of dereferencing null when the leaf is missing, so the comparison in
// the calling test fails with a readable difference and the run goes on.
QString leafText(const TXMLGenerator &xml, const QString &name)
{
    const TXMLElement *leaf = xml.FindNode(name);
    return leaf ? leaf->Text() : u"<ausente>"_s;
}

// Encodes with the program's own codec, so a comparison using it checks structure and order. The
// encoding itself is checked against literal bytes in the file-writing tests.
QByteArray KVAnsiEncodeForTest(const QString &text) { return KVAnsi::Encode(text); }

// Keeps only the nine permission bits, since st_mode also holds the file type. If stat fails, the
// zeroed structure makes the result 0 and the expectation inside marks the test as failed.
mode_t fileMode(const QString &file)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    return st.st_mode & 0777;
}

} // namespace

// Fixes the written form of a number: outer whitespace goes, decimals beyond the second are cut
// without rounding (12.999 gives 12.99) and trailing zeros go down to one decimal (12.00 gives
// 12.0). An integer gains ".0", an empty value becomes 0.0, and a leading plus sign or a missing
// integer digit stays as given (.5 stays .5).
TEST(TXMLGenerator, NumberLeaves)
{
    const struct {
        const char16_t *value;
        const char16_t *written;
    } cases[] = {
        {u"", u"0.0"},
        {u"12", u"12.0"},
        {u"-3", u"-3.0"},
        {u"12.50", u"12.5"},
        {u"12.05", u"12.05"},
        {u"12.345", u"12.34"},
        {u"12.00", u"12.0"},
        {u"12.0", u"12.0"},
        {u"12.", u"12.0"},
        {u"-0.75", u"-0.75"},
        {u"12.5", u"12.5"},
        {u"12.999", u"12.99"},
        {u"  12.5 ", u"12.5"},
        {u"\t7\r\n", u"7.0"},
        {u"1234567890123.456", u"1234567890123.45"},
        {u"+5", u"+5.0"},
        {u".5", u".5"},
        {u"-.25", u"-.25"},
    };
    for (const auto &c : cases) {
        TXMLGenerator xml(u"r"_s, QString(), QString());
        xml.AddNumber(u"n"_s, QString::fromUtf16(c.value));
        EXPECT_EQ(leafText(xml, u"n"_s), QString::fromUtf16(c.written)) << QString::fromUtf16(c.value).toStdString();
        // The text written, not the value given, is what the hash covers.
        EXPECT_EQ(xml.CriaHashXML(), TXMLGenerator::CriaHashXML(QString::fromUtf16(c.written)));
    }
}

// A refused number must leave the generator as it was, with neither an empty element nor a change
// in the hash content.
TEST(TXMLGenerator, NotANumberRaisesAndAddsNothing)
{
    // Forms that general number parsers may take are refused here: an exponent, a decimal comma, a
    // grouping space and a digit outside ASCII (U+0665). A sign or a point needs at least one
    // digit, and a sign may stand only once, in front.
    for (const QString &value : {u"1.2.3"_s,
                                 u"12,5"_s,
                                 u"abc"_s,
                                 u"1e5"_s,
                                 u"-"_s,
                                 u"."_s,
                                 u"1 000"_s,
                                 u"R$ 10"_s,
                                 u"+"_s,
                                 u"+."_s,
                                 u"5-"_s,
                                 u"--5"_s,
                                 u"\u0665"_s}) {
        TXMLGenerator xml(u"r"_s, QString(), QString());
        try {
            // The spaces added around the value show that the message quotes the trimmed text, as
            // the comparison in the handler expects.
            xml.AddNumber(u"n"_s, u" "_s + value + u" "_s);
            ADD_FAILURE() << "no error for " << value.toStdString();
        } catch (const EGenerica &e) {
            EXPECT_EQ(e.message(), u"O valor \"%1\" não é um número válido, verifique na planilha."_s.arg(value));
        }
        EXPECT_EQ(xml.XML(), u"<r/>"_s);
        // With no value added, the hash is the digest of an empty text, which is not an empty
        // string.
        EXPECT_EQ(xml.CriaHashXML(), TXMLGenerator::CriaHashXML(QString()));
    }
}

// The hash content is the written values joined with no separator, here "Ação" followed by
// "12.34". The blank leaf is still written, as an empty element, but adds nothing to the hash.
TEST(TXMLGenerator, TextLeavesAreTrimmedAndOnlyTheirValuesAreHashed)
{
    TXMLGenerator xml(u"ans:r"_s, QString(), QString());
    xml.AddText(u"ans:a"_s, u"  Ação \t"_s);
    xml.AddText(u"ans:vazio"_s, u"   "_s);
    xml.AddNumber(u"ans:n"_s, u"12.345"_s);
    EXPECT_EQ(xml.XML(), u"<ans:r><ans:a>Ação</ans:a><ans:vazio/><ans:n>12.34</ans:n></ans:r>"_s);
    EXPECT_EQ(xml.CriaHashXML(), Md5Cp1252(u"Ação12.34"_s));
}

// Includes characters such as € and ‰, which Windows-1252 holds and ISO-8859-1 does not, so
// hashing the ISO-8859-1 bytes instead would fail here. The empty text is covered too.
TEST(TXMLGenerator, HashVectorsOfAccentedTextMatchIconvAndMd5sum)
{
    for (const QString &value : {QString(),
                                 u"São Paulo"_s,
                                 u"CONCEIÇÃO DO ARAGUAIA"_s,
                                 u"àâêôûãõáéíóúçü ÀÂÊÔÛÃÕÁÉÍÓÚÇÜ ºª"_s,
                                 u"senha€ç‰"_s,
                                 u"ÿ¡¿«»"_s})
        EXPECT_EQ(TXMLGenerator::CriaHashXML(value), Md5Cp1252(value)) << value.toStdString();
}

// Two documents with different roots, nesting, names and attributes must share one hash when their
// leaf values are the same and come in the same order.
TEST(TXMLGenerator, NamesAttributesAndNodesDoNotEnterTheHash)
{
    TXMLGenerator a(u"ans:diopsCadastral"_s, QString(), QString());
    a.AddNode(u"ans:identificador"_s);
    a.AddText(u"ans:registroANS"_s, u"123456"_s);
    a.AddNumber(u"ans:total"_s, u"10"_s);

    TXMLGenerator b(u"outraRaiz"_s, QString(), QString());
    TXMLElement *bloco = b.AddNode(u"bloco"_s);
    b.AddNode(u"vazio"_s, true);
    b.AddAttributes(bloco, u"tipo"_s, u"padrao"_s);
    b.AddAttributes(b.Root(), u"versao"_s, u"2"_s);
    b.AddText(u"x"_s, u"123456"_s);
    b.AddNumber(u"y"_s, u"10"_s);

    EXPECT_EQ(a.CriaHashXML(), b.CriaHashXML());
    EXPECT_EQ(a.CriaHashXML(), Md5Cp1252(u"12345610.0"_s));

    // Order does count: this one hashes "10.0123456" where the others hash "12345610.0".
    TXMLGenerator reversed(u"r"_s, QString(), QString());
    reversed.AddNumber(u"y"_s, u"10"_s);
    reversed.AddText(u"x"_s, u"123456"_s);
    EXPECT_NE(reversed.CriaHashXML(), a.CriaHashXML());
}

TEST(TXMLGenerator, SerialisesOnOneLineWithEscapesAndEmptyElementTags)
{
    TXMLGenerator xml(u"ans:r"_s, QString(), QString());
    TXMLElement *grupo = xml.AddNode(u"ans:g"_s);
    xml.AddAttributes(grupo, u"tipo"_s, u"a\"b<c>&\td"_s);
    xml.AddAttributes(grupo, u"z"_s, u"1"_s);
    // Setting an attribute again replaces its value and keeps its first position, so tipo is
    // expected before z with the value of this second call.
    xml.AddAttributes(grupo, u"tipo"_s, u"x&y"_s);
    // In text, quotes and apostrophes stay as they are, while every greater-than sign is escaped,
    // so "]]>" never appears literally in the output.
    xml.AddText(u"ans:t"_s, u"a<b & c>d \"q\" ]]> 'e'"_s);
    xml.AddText(u"ans:vazio"_s, QString());
    xml.AddNode(u"ans:semFilhos"_s);
    // AddNode had moved the cursor into ans:semFilhos. Going up to the root makes ans:z a sibling
    // of ans:g and not a descendant of it.
    xml.LevelUpNode(u"ans:r"_s);
    xml.AddText(u"ans:z"_s, u"1"_s);
    EXPECT_EQ(xml.XML(),
              u"<ans:r><ans:g tipo=\"x&amp;y\" z=\"1\"><ans:t>a&lt;b &amp; c&gt;d \"q\" ]]&gt; 'e'</ans:t>"
              u"<ans:vazio/><ans:semFilhos/></ans:g><ans:z>1</ans:z></ans:r>"_s);
    EXPECT_EQ(xml.RootName(), u"ans:r"_s);
    // The root start tag "<ans:r>" is 7 characters long, and this form is all that follows it, end
    // tag included.
    EXPECT_EQ(xml.XMLSemTagRaiz(), xml.XML().mid(7));
}

TEST(TXMLGenerator, CursorMovesUpToEnclosingElementsOnly)
{
    TXMLGenerator xml(u"raiz"_s, QString(), QString());
    xml.AddNode(u"secao"_s);
    xml.AddNode(u"grupo"_s);
    // Naming the element the cursor is already on is allowed and leaves it there.
    xml.LevelUpNode(u"grupo"_s);
    EXPECT_EQ(xml.CurrentNode()->NodeName(), u"grupo"_s);
    xml.AddText(u"folha"_s, u"1"_s);
    // Adding a text leaf does not move the cursor into the leaf, so further leaves become its
    // siblings.
    EXPECT_EQ(xml.CurrentNode()->NodeName(), u"grupo"_s);

    // Names are matched with their case, and a finished leaf is not an enclosing element. Both
    // calls raise and must leave the cursor where it was.
    EXPECT_THROW(xml.LevelUpNode(u"Secao"_s), EGenerica);
    EXPECT_THROW(xml.LevelUpNode(u"folha"_s), EGenerica);
    EXPECT_EQ(xml.CurrentNode()->NodeName(), u"grupo"_s);

    xml.LevelUpNode(u"secao"_s);
    // Creates a second grupo and leaves the cursor in it. The path used next resolves to the first
    // grupo, which is why entrada is expected beside folha and the second grupo stays empty.
    xml.AddNode(u"grupo"_s);
    // An entry added to a section created earlier, wherever the cursor stands.
    xml.AddText(u"entrada"_s, u"2"_s, u"secao/grupo"_s);
    EXPECT_THROW(xml.AddText(u"entrada"_s, u"3"_s, u"inexistente"_s), EGenerica);
    EXPECT_EQ(xml.XML(), u"<raiz><secao><grupo><folha>1</folha><entrada>2</entrada></grupo><grupo/></secao></raiz>"_s);
    EXPECT_EQ(xml.FindNode(u"secao"_s)->ChildNodes().size(), 2u);
    // FindNode takes a bare name as a child of the root: secao is found with the cursor deep
    // inside it, but grupo, one level further down, is not.
    EXPECT_EQ(xml.FindNode(u"grupo"_s), nullptr);
}

// Every sign replaced here has a Windows-1252 code but none in ISO-8859-1, the encoding the saved
// file declares. The replacement comes before hashing, so leaf and digest agree. Accented letters
// and ÿ, which both encodings hold, must pass unchanged.
TEST(TXMLGenerator, TypographicCharactersBecomePlainBeforeTheyAreHashed)
{
    const struct {
        const char16_t *value;
        const char16_t *written;
    } cases[] = {
        {u"“Bloco” B", u"\"Bloco\" B"},
        {u"‘x’ ‚y„", u"'x' ,y\""},
        {u"a – b — c • d", u"a - b - c - d"},
        {u"10 € ‰", u"10 EUR %o"},
        {u"Fim…", u"Fim..."},
        {u"Œuvre œ Š š Ž ž Ÿ ƒ", u"OEuvre oe S s Z z Y f"},
        {u"™ † ‡ ˆ ˜ ‹ ›", u"TM + + ^ ~ < >"},
        {u"Conceição ÿ", u"Conceição ÿ"},
    };
    for (const auto &c : cases) {
        TXMLGenerator xml(u"r"_s, QString(), QString());
        xml.AddText(u"ans:descricao"_s, QString::fromUtf16(c.value));
        const QString written = QString::fromUtf16(c.written);
        EXPECT_EQ(leafText(xml, u"ans:descricao"_s), written);
        EXPECT_EQ(xml.CriaHashXML(), Md5Cp1252(written));
    }
}

// A character that has no plain replacement and cannot be written stops the call before any
// element is added. The samples cover a letter outside the encoding, symbols, an emoji written as
// a surrogate pair and control characters.
TEST(TXMLGenerator, CharacterTheFileCannotCarryStopsNamingTheElement)
{
    for (const QString &value :
         {u"Filial Ŝul"_s, u"ok ✓"_s, u"emoji 😀"_s, u"a\u0001b"_s, u"x\u0081y"_s, u"\u00ADok\u0085"_s}) {
        TXMLGenerator xml(u"r"_s, QString(), QString());
        try {
            xml.AddText(u"ans:razaoSocial"_s, value);
            ADD_FAILURE() << "accepted " << value.toStdString();
        } catch (const ECaractereNaoPermitido &e) {
            // The error carries the element name without its namespace prefix: "ans:razaoSocial"
            // is reported as "razaoSocial".
            EXPECT_EQ(e.Elemento, u"razaoSocial"_s);
            EXPECT_TRUE(e.message().startsWith(u"O campo \"razaoSocial\" tem o caractere"_s))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(u"(U+"_s));
        }
        EXPECT_EQ(xml.XML(), u"<r/>"_s);
    }
    // The character named whole, within the 16-bit range and beyond it.
    for (const auto &[value, ponto] :
         {std::pair{u"a – Ŝul"_s, u"(U+015C)"_s}, std::pair{u"– emoji 😀"_s, u"(U+1F600)"_s}}) {
        TXMLGenerator xml(u"r"_s, QString(), QString());
        // Both values start with or contain a dash that would simply be replaced, so the message
        // must skip it and name the character that really blocks. The emoji must appear as one
        // code point, not as half of its surrogate pair.
        EXPECT_TRUE(ErrorMessage([&] { xml.AddText(u"ans:razaoSocial"_s, value); }).contains(ponto));
    }
    // A password is hashed as typed, typographic characters included; only what
    // Windows-1252 lacks is refused, and the refusal does not show it.
    EXPECT_EQ(TXMLGenerator::CriaHashXML(u"“s”"_s), Md5Cp1252(u"“s”"_s));
    try {
        TXMLGenerator::CriaHashXML(u"segredoŜ"_s);
        ADD_FAILURE();
    } catch (const EGenerica &e) {
        EXPECT_FALSE(e.message().contains(u"segredo"_s));
    }
}

// This element takes 4 characters and refuses 5, counted after trimming and replacement. “12” in
// typographic quotes becomes 4 characters and passes. "…12" has only 3 as typed but becomes
// "...12", which is 5, and the number 12345 is written as 12345.0.
TEST(TXMLGenerator, LengthIsCheckedOnTheValueWritten)
{
    TXMLGenerator xml(u"r"_s, QString(), QString());
    xml.AddText(u"ans:ramal"_s, u" “12” "_s);
    EXPECT_EQ(leafText(xml, u"ans:ramal"_s), u"\"12\""_s);
    EXPECT_THROW(xml.AddText(u"ans:ramal"_s, u"…12"_s), EMaxLengthError);
    EXPECT_THROW(xml.AddNumber(u"ans:ramal"_s, u"12345"_s), EMaxLengthError);
    // The refused calls leave the first leaf untouched and add no second one.
    EXPECT_EQ(xml.XML(), u"<r><ans:ramal>\"12\"</ans:ramal></r>"_s);
}

// The saved file is the declaration, a blank line, the document and a final line break, all with
// CRLF. A given schema text stands in place of the root start tag and gets its own line break. A
// blank one keeps the plain start tag, directly followed by the first child.
TEST(TXMLGenerator, SaveToFileWritesWindows1252LinesDeclaredIso88591)
{
    const struct {
        const char *name;
        const char16_t *schema;
        QByteArray bytes;
    } cases[] = {
        // clang-format off
        {"with header", u"<ans:r xmlns:ans=\"urn:diops:teste\">",
         QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n\r\n<ans:r xmlns:ans=\"urn:diops:teste\">\r\n"
                    "<ans:nome>A\xE7\xE3o \xE7 \"x\"</ans:nome><ans:n>1.5</ans:n></ans:r>\r\n")},
        {"without header", u"  ",
         QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n\r\n"
                    "<ans:r><ans:nome>A\xE7\xE3o \xE7 \"x\"</ans:nome><ans:n>1.5</ans:n></ans:r>\r\n")},
        // clang-format on
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const diops::test::TempFolder folder;
        const QString file = folder.file(u"X123456.XML"_s);
        TXMLGenerator xml(u"ans:r"_s, QString(), QString::fromUtf16(c.schema));
        xml.AddText(u"ans:nome"_s, u"Ação ç “x”"_s);
        xml.AddNumber(u"ans:n"_s, u"1.50"_s);
        xml.SaveToFile(file);
        EXPECT_EQ(ReadExistingFile(file), c.bytes);
        // A separate parser reads the saved bytes, which shows more than equality with an expected
        // string that could itself be malformed.
        const TToolResult lint = XmlLint(file);
        EXPECT_EQ(lint.exitCode, 0) << lint.err.toStdString();
        EXPECT_EQ(fileMode(file), mode_t(0600));
    }
}

// The old file starts out readable by group and others, so the later mode check proves that
// replacing it does not carry the old permissions over. The enclosing block closes it before the
// generator writes.
TEST(TXMLGenerator, FileIsWrittenWholeOrNotAtAllAndReadableByTheUserOnly)
{
    const diops::test::TempFolder folder;
    const QString file = folder.file(u"antigo.XML"_s);
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("antigo");
        old.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                           QFileDevice::ReadOther);
    }
    // The text cannot be encoded, and the old content must still be there afterwards.
    EXPECT_THROW(TXMLGenerator::GravarArquivo(file, u"novo Ŝ"_s), EKVError);
    EXPECT_EQ(ReadExistingFile(file), QByteArray("antigo"));

    TXMLGenerator::GravarArquivo(file, u"novo ç"_s);
    EXPECT_EQ(ReadExistingFile(file), QByteArray("novo \xE7"));
    EXPECT_EQ(fileMode(file), mode_t(0600));

    // The parent folder does not exist, and the writer must report that instead of creating it.
    const QString missing = folder.file(u"nao_existe/X.XML"_s);
    try {
        TXMLGenerator::GravarArquivo(missing, u"x"_s);
        ADD_FAILURE();
    } catch (const EKVError &e) {
        EXPECT_TRUE(e.message().startsWith(u"Não foi possível gravar o arquivo XML.\n\nArquivo: "_s))
            << e.message().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(missing));
    // Hidden files are listed too, so a temporary file left behind by the failed writes would show
    // up here.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"antigo.XML"_s});
}

// Pieces already encoded between a heading and an end: the heading's and the end's
// bytes as the text's, the pieces as they are; a heading Windows-1252 cannot carry
// leaves the old file.
TEST(TXMLGenerator, PiecesBetweenAHeadingAndAnEndAreOneFile)
{
    const diops::test::TempFolder folder;
    const QString file = folder.file(u"pedacos.XML"_s);
    // The empty piece in the middle must add nothing and must not end the writing early.
    const QList<QByteArray> pedacos{QByteArray("<a>\xE7"), QByteArray(), QByteArray("</a>")};
    TXMLGenerator::GravarArquivo(file, u"início\r\n"_s, pedacos, u"\r\n"_s);
    // The literal is split after \xED because the following "c" is a hexadecimal digit and would
    // otherwise be read as part of the escape.
    EXPECT_EQ(ReadExistingFile(file),
              QByteArray("in\xED"
                         "cio\r\n<a>\xE7</a>\r\n"));
    EXPECT_EQ(fileMode(file), mode_t(0600));

    // This result is shorter than the file it replaces, 10 bytes against 18, so bytes left over
    // from the old content would be noticed.
    TXMLGenerator::GravarArquivo(file, u"só"_s, pedacos, QString());
    EXPECT_EQ(ReadExistingFile(file), QByteArray("s\xF3<a>\xE7</a>"));

    // The end is the last part to be written, yet a character in it that cannot be encoded must
    // also leave the old file whole.
    EXPECT_THROW(TXMLGenerator::GravarArquivo(file, u"x"_s, pedacos, u"Ŝ"_s), EKVError);
    EXPECT_THROW(TXMLGenerator::GravarArquivo(file, u"Ŝ"_s, pedacos, QString()), EKVError);
    EXPECT_EQ(ReadExistingFile(file), QByteArray("s\xF3<a>\xE7</a>"));
}

// The same calls on the tree form and on the streaming form: the stream is the tree's
// serialisation after its root start tag, between the opening and the closing text.
TEST(TXMLGenerator, StreamWritesTheTreeSerialisationWithoutTheRootStartTag)
{
    // One set of calls for both forms. It covers what is hard for a stream: an attribute set twice
    // before the start tag may go out, an element that stays empty, and several levels closed by a
    // single LevelUpNode.
    const auto escrever = [](TXMLGenerator &xml) {
        TXMLElement *grupo = xml.AddNode(u"ans:g"_s);
        xml.AddAttributes(grupo, u"tipo"_s, u"a\"b<c>&\td\n\r"_s);
        xml.AddAttributes(grupo, u"z"_s, u"1"_s);
        xml.AddAttributes(grupo, u"tipo"_s, u"x&y"_s);
        xml.AddText(u"ans:t"_s, u"  a<b & c>d \"q\" ]]> 'e' “ç”\r\n  "_s);
        xml.AddText(u"ans:vazio"_s, QString());
        xml.AddNumber(u"ans:n"_s, u"12.345"_s);
        xml.AddNode(u"ans:semFilhos"_s);
        xml.LevelUpNode(u"ans:g"_s);
        xml.AddNode(u"ans:folhaVazia"_s, true);
        TXMLElement *sub = xml.AddNode(u"ans:sub"_s);
        xml.AddAttributes(sub, u"a"_s, u"b"_s);
        xml.AddNode(u"ans:fundo"_s);
        xml.AddText(u"ans:x"_s, u"1"_s);
        xml.LevelUpNode(u"ans:r"_s);
        xml.AddText(u"ans:z"_s, u"2"_s);
        // The last two elements are left open on purpose, so Fim has to close them and the root
        // before it writes the closing text.
        xml.AddNode(u"ans:aberto"_s);
        xml.AddNode(u"ans:dentro"_s);
    };
    TXMLGenerator arvore(u"ans:r"_s, QString(), QString());
    escrever(arvore);
    auto fluxo = TXMLGenerator::Fluxo(u"ans:r"_s, u"<?xml?>\r\n<ans:r xmlns=\"n\">\r\n"_s, nullptr, true);
    escrever(*fluxo);
    fluxo->Fim(u"\r\n"_s);
    // The opening text already holds the root start tag, so the tree is compared without its own.
    EXPECT_EQ(fluxo->Bytes(),
              KVAnsiEncodeForTest(u"<?xml?>\r\n<ans:r xmlns=\"n\">\r\n"_s + arvore.XMLSemTagRaiz() + u"\r\n"_s));
    EXPECT_EQ(fluxo->CriaHashXML(), arvore.CriaHashXML());
    // After Fim the document is complete, and a further value must raise.
    EXPECT_THROW(fluxo->AddText(u"ans:depois"_s, u"1"_s), EGenerica);
    // Without the hash content the stream keeps none.
    auto semResumo = TXMLGenerator::Fluxo(u"ans:r"_s, QString(), nullptr);
    escrever(*semResumo);
    // An empty string marks that no hash was kept. It cannot be mistaken for the digest of a
    // document without values, which is a real MD5 text.
    EXPECT_EQ(semResumo->CriaHashXML(), QString());
}

TEST(TXMLGenerator, StreamOfARootWithoutContentIsTheOpeningAndTheClosing)
{
    // With no content, neither a start tag nor an end tag is written for the root, while a root
    // with content does get its end tag.
    auto fluxo = TXMLGenerator::Fluxo(u"r"_s, u"A"_s, nullptr);
    fluxo->Fim(u"B"_s);
    EXPECT_EQ(fluxo->Bytes(), QByteArray("AB"));
}

// The filter sees every text and attribute value once, in document order, the text of an
// element before its attributes, and what it returns is what is written.
TEST(TXMLGenerator, StreamFiltersEachValueInDocumentOrder)
{
    QStringList vistos;
    auto fluxo = TXMLGenerator::Fluxo(u"r"_s, QString(), [&](const QString &elemento, const QString &valor) {
        // Empty values are left out, so the expected list does not depend on whether the filter is
        // called for an element without text, such as g.
        if (!valor.isEmpty())
            vistos << elemento + u'=' + valor;
        return valor.toUpper();
    });
    TXMLElement *g = fluxo->AddNode(u"g"_s);
    fluxo->AddAttributes(g, u"t"_s, u"at"_s);
    fluxo->AddText(u"a"_s, u"um"_s);
    fluxo->LevelUpNode(u"r"_s);
    fluxo->AddText(u"b"_s, u"dois"_s);
    fluxo->Fim(QString());
    // For an attribute the filter receives the name of the element that holds it: "g=at", not
    // "t=at".
    EXPECT_EQ(vistos, (QStringList{u"g=at"_s, u"a=um"_s, u"b=dois"_s}));
    EXPECT_EQ(fluxo->Bytes(), QByteArray("<g t=\"AT\"><a>UM</a></g><b>DOIS</b></r>"));
}

// What a stream cannot do raises instead of writing a document that differs from the tree's.
TEST(TXMLGenerator, StreamRefusesWhatWouldNeedTheTree)
{
    auto fluxo = TXMLGenerator::Fluxo(u"r"_s, QString(), nullptr);
    TXMLElement *g = fluxo->AddNode(u"g"_s);
    fluxo->AddText(u"a"_s, u"1"_s);
    // Once the child a has been added, the start tag of g can no longer take an attribute.
    EXPECT_THROW(fluxo->AddAttributes(g, u"t"_s, u"x"_s), EGenerica);
    // A parent path is refused even though it names the element that is open at this moment.
    EXPECT_THROW(fluxo->AddText(u"b"_s, u"2"_s, u"g"_s), EGenerica);
    EXPECT_THROW(fluxo->LevelUpNode(u"a"_s), EGenerica);
    fluxo->LevelUpNode(u"r"_s);
    // Going up to r closed g, and a closed element cannot be entered again.
    EXPECT_THROW(fluxo->LevelUpNode(u"g"_s), EGenerica);
    fluxo->Fim(QString());
    // None of the refused calls may leave a trace in the bytes.
    EXPECT_EQ(fluxo->Bytes(), QByteArray("<g><a>1</a></g></r>"));
}

} // namespace u_util_xml_test
