/*
 * Checks the limits and the sharing of the text that XML detection and loading both read.
 * Generated documents go past the attribute or depth limit, and the head scan (GetPrefix) and the
 * full load (Carregar) must refuse them with the same details, while ProcurarExcesso is also
 * called directly to pin down its line counting. The sharing tests remove or create the file
 * between calls to show when the text is read again. The last test covers long texts and searches
 * by name in a large tree.
 */
#include "xml/reading/kv_xml_source.h"

#include "tests/support/test_files.h"
#include "tests/support/test_support.h"
#include "xml/reading/kv_xml_helper.h"
#include "xml/reading/kv_xml_node.h"

#include <QFile>
#include <gtest/gtest.h>

namespace kv_xml_source_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

// Gives n attributes a0, a1 and so on, each valued with its own index. The names differ because
// XML forbids repeated ones, and a duplicate error could otherwise hide the limit being tested.
QByteArray atributos(int n)
{
    QByteArray texto;
    for (int i = 0; i < n; ++i)
        texto += " a" + QByteArray::number(i) + "=\"" + QByteArray::number(i) + "\"";
    return texto;
}

QByteArray aninhado(int niveis) { return QByteArray("<e>").repeated(niveis) + QByteArray("</e>").repeated(niveis); }

// Both the head scan and the loading refuse the file with the same message.
void esperarRecusa(const QString &arquivo, const QStringList &partes)
{
    // Both calls run before anything is compared, so a fragment missing from one message is
    // reported along with the other message's result.
    const QString scan = ErrorMessage([&] { TKVXMLHelper::GetPrefix(arquivo); });
    const QString load = ErrorMessage([&] { KVXMLNode::Carregar(arquivo); });
    for (const QString &parte : partes) {
        EXPECT_TRUE(scan.contains(parte)) << scan.toStdString() << " / " << parte.toStdString();
        EXPECT_TRUE(load.contains(parte)) << load.toStdString() << " / " << parte.toStdString();
    }
}

TEST(KVXMLSourceLimits, AnElementWithTooManyAttributesIsRefusedByFileLineAndElement)
{
    TempFolder dir;
    const struct {
        const char *nome;
        QByteArray texto;
        const char *linha;
        const char *elemento;
    } casos[] = {
        // clang-format off
        // The size that took the scan tens of seconds: refused before the reader parses it.
        {"raiz.xml", "<?xml version=\"1.0\"?>\n<ans:diops" + atributos(200000) + "/>", "linha 2", "\"ans:diops\""},
        {"interno.xml",
         "<diops>\n<identificacao>\n<registro" + atributos(KVXMLSource::MaximoAtributos + 1) +
             ">1</registro></identificacao></diops>",
         "linha 3", "\"registro\""},
        // clang-format on
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo = WriteFile(dir.file(QString::fromLatin1(c.nome)), c.texto);
        esperarRecusa(arquivo,
                      {arquivo,
                       QString::fromLatin1(c.linha),
                       QString::fromLatin1(c.elemento),
                       QStringLiteral("mais de %1 atributos").arg(KVXMLSource::MaximoAtributos)});
    }
    // Exactly the maximum is still accepted. Attribute numbers start at 0, so finding a63 also
    // shows that the limit is at least 64.
    const QString limite = WriteFile(dir.file(QStringLiteral("limite.xml")),
                                     "<diops" + atributos(KVXMLSource::MaximoAtributos) + "/>");
    EXPECT_EQ(KVXMLNode::Carregar(limite)->Atributo(QStringLiteral("a63")), QStringLiteral("63"));
}

TEST(KVXMLSourceLimits, QuotedValuesCommentsAndSectionsAreNotCountedAsAttributes)
{
    // Puts 500 equals signs in a comment, in both kinds of quotes, in a CDATA section and in a
    // processing instruction, where none of them starts an attribute. The value of a also holds a
    // ">", which must not end the tag.
    const QString igualdades = QString(QLatin1Char('=')).repeated(500);
    const QString texto = u"<?xml version=\"1.0\"?>\n<!-- "_s + igualdades + u" -->\n<diops a=\"x"_s + igualdades +
                          u">\" b='"_s + igualdades + u"'><![CDATA["_s + igualdades + u"]]><?pi "_s + igualdades +
                          u"?><c d=\"1\"\n/></diops>"_s;
    EXPECT_FALSE(KVXMLSource::ProcurarExcesso(texto));
    EXPECT_FALSE(KVXMLSource::ProcurarExcesso(u"<a>"_s)); // cut: the reader says so
    // The line of the element counts the lines of what comes before it, quoted ones too.
    const QString cheio = u"<a b='\n'>\n<!--\n-->\n<x"_s +
                          QString::fromLatin1(atributos(KVXMLSource::MaximoAtributos + 1)) + u"/></a>"_s;
    const auto excesso = KVXMLSource::ProcurarExcesso(cheio);
    ASSERT_TRUE(excesso);
    // True tells that the attribute limit was passed, as opposed to the depth limit.
    EXPECT_TRUE(excesso->Atributos);
    EXPECT_EQ(excesso->Linha, 5);
    EXPECT_EQ(excesso->Elemento, u"x"_s);
}

TEST(KVXMLSourceLimits, TheLineOfAnElementCountsTextAndEndTagsBeforeIt)
{
    const QString texto = u"<a>\n</a\n><b>t\nt</b><c"_s +
                          QString::fromLatin1(atributos(KVXMLSource::MaximoAtributos + 1)) + u"/>"_s;
    const auto excesso = KVXMLSource::ProcurarExcesso(texto);
    ASSERT_TRUE(excesso);
    EXPECT_EQ(excesso->Linha, 4);
    EXPECT_EQ(excesso->Elemento, u"c"_s);
}

TEST(KVXMLSourceLimits, NestingPastTheDepthLimitIsRefused)
{
    TempFolder dir;
    // Far deeper than the limit, so the refusal has to come before code that recurses once per
    // level gets to see it.
    const QString fundo = WriteFile(dir.file(QStringLiteral("fundo.xml")), aninhado(100000));
    esperarRecusa(fundo,
                  {fundo,
                   QStringLiteral("linha 1"),
                   QStringLiteral("\"e\""),
                   QStringLiteral("mais de %1 níveis").arg(KVXMLSource::ProfundidadeMaxima)});
    // Empty elements and siblings do not add up.
    const QString raso = WriteFile(
        dir.file(QStringLiteral("raso.xml")),
        aninhado(KVXMLSource::ProfundidadeMaxima - 1).insert(3, QByteArray("<v/>").repeated(1000)));
    EXPECT_EQ(KVXMLNode::Carregar(raso)->Nome(), u"e"_s);
}

TEST(KVXMLSourceShared, TheDetectionAndTheReaderDecodeTheFileOnce)
{
    TempFolder dir;
    const QString arquivo = WriteFile(
        dir.file(QStringLiteral("f.xml")),
        "<ans:diops><ans:identificacao><ans:ano>2016</ans:ano></ans:identificacao></ans:diops>");
    {
        // Sharing lasts as long as this object. The first call inside the block reads the file,
        // and leaving the block drops the text, so the GetPrefix call after it goes back to the
        // disk and fails.
        KVXMLSource::TTextoCompartilhado compartilhado(arquivo);
        EXPECT_EQ(TKVXMLHelper::GetPrefix(arquivo), u"ans:"_s);
        // Every later call of the scope answers from the text read first.
        ASSERT_TRUE(QFile::remove(arquivo));
        EXPECT_TRUE(TKVXMLHelper::TagExists(arquivo, u"ans:ano"_s, 3));
        EXPECT_EQ(TKVXMLHelper::GetTagValue(arquivo, u"ans:ano"_s, 3), u"2016"_s);
        ASSERT_TRUE(TKVXMLHelper::GetElement(arquivo, u"ans:identificacao"_s));
        EXPECT_TRUE(KVXMLNode::Carregar(arquivo)->Procurar(u"ANS:ANO"_s));
    }
    EXPECT_TRUE(ErrorMessage([&] { TKVXMLHelper::GetPrefix(arquivo); }).contains(u"Não foi possível abrir"_s));
}

TEST(KVXMLSourceShared, AFailedFirstReadIsNotKept)
{
    TempFolder dir;
    const QString arquivo = dir.file(QStringLiteral("depois.xml"));
    // The scope opens while the file does not exist. The failure of the first call must not be
    // remembered, or the file written next would still be reported as unreadable.
    KVXMLSource::TTextoCompartilhado compartilhado(arquivo);
    EXPECT_FALSE(ErrorMessage([&] { TKVXMLHelper::GetPrefix(arquivo); }).isEmpty());
    WriteFile(arquivo, "<tns:a/>");
    EXPECT_EQ(TKVXMLHelper::GetPrefix(arquivo), u"tns:"_s);
}

TEST(KVXMLSourceLarge, ALongFileIsScannedByItsHeadAndSearchedThroughAnIndex)
{
    TempFolder dir;
    // Long texts cross the pieces the scan hands to the reader; the searched sections
    // lie behind a large run of tiny elements.
    const QByteArray longo = QByteArray("x").repeated(200000) + "\xC3\xA7" + QByteArray("y").repeated(70000);
    const QString arquivo = WriteFile(dir.file(QStringLiteral("longo.xml")),
                                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r><nome>" + longo + "</nome>" +
                                          QByteArray("<a/>").repeated(200000) + "<X><b>1</b></X><B>2</B></r>");
    EXPECT_EQ(TKVXMLHelper::GetTagValue(arquivo, u"nome"_s, 3), QString::fromUtf8(longo));
    EXPECT_TRUE(TKVXMLHelper::TagExists(arquivo, u"nome"_s, 3));
    const auto raiz = KVXMLNode::Carregar(arquivo);
    // One "nome", 200000 "a", one "X" and one "B" make 200003 direct children; the "b" inside "X"
    // does not count.
    ASSERT_EQ(raiz->Filhos().size(), 200003u);
    // The first element of the name in document order, case ignored, as the walk gives.
    EXPECT_EQ(raiz->Procurar(u"B"_s)->Texto(), u"1"_s);
    // The search ignores case but the node keeps its spelling, so looking for "x" returns a node
    // named "X".
    EXPECT_EQ(raiz->Procurar(u"x"_s)->Nome(), u"X"_s);
    // The search includes the node it starts from, and returns a plain pointer into the tree,
    // which raiz still owns.
    EXPECT_EQ(raiz->Procurar(u"R"_s), raiz.get());
    EXPECT_EQ(raiz->Procurar(u"c"_s), nullptr);
    // A node below the root walks its own subtree.
    EXPECT_EQ(raiz->Procurar(u"x"_s)->Procurar(u"b"_s)->Texto(), u"1"_s);
}

} // namespace kv_xml_source_test
