// The document the readers walk as a stream gives what the whole tree gives: the same
// first element of each name, the same elements, texts and attributes read whole or
// child by child, and the same refusals with the same messages.
#include "xml/reading/kv_xml_documento.h"

#include "framework/system/kv_exception.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"
#include "tests/support/test_xml_tools.h"
#include "xml/reading/kv_xml_node.h"
#include "xml/reading/kv_xml_source.h"

#include <QDir>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <vector>

namespace kv_xml_documento_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

// The element and everything below it, one element a line: name, attributes, text.
void descrever(const TKVXMLNode &no, const QString &recuo, QStringList &linhas)
{
    QStringList atributos;
    for (const auto &[nome, valor] : no.Atributos())
        atributos << nome + u'=' + valor;
    linhas << recuo + no.Nome() + u" [" + atributos.join(u'|') + u"] {" + no.Texto() + u'}';
    for (const auto &filho : no.Filhos())
        descrever(*filho, recuo + u"  "_s, linhas);
}

QStringList descricao(const TKVXMLNode *no)
{
    QStringList linhas;
    if (no)
        descrever(*no, QString(), linhas);
    return linhas;
}

// Every element name of the tree, once.
void nomes(const TKVXMLNode &no, QSet<QString> &vistos)
{
    vistos.insert(no.Nome());
    for (const auto &filho : no.Filhos())
        nomes(*filho, vistos);
}

// What the whole tree and the stream give for every name of the file, and for the
// name in other letter cases.
void compararComArvore(const QString &arquivo)
{
    const auto arvore = KVXMLNode::Carregar(arquivo);
    const auto doc = TKVXMLDocumento::Abrir(arquivo);
    EXPECT_EQ(doc->NomeRaiz(), arvore->Nome());
    QSet<QString> vistos;
    nomes(*arvore, vistos);
    for (const QString &nome : vistos) {
        for (const QString &procurado : {nome, nome.toUpper(), nome.toLower()}) {
            SCOPED_TRACE(procurado.toStdString());
            const TKVXMLNode *esperado = arvore->Procurar(procurado);
            const TKVXMLDocumento::TElemento elemento = doc->Procurar(procurado);
            ASSERT_EQ(bool(elemento), esperado != nullptr);
            if (!esperado)
                continue;
            EXPECT_EQ(descricao(doc->Carregar(elemento).get()), descricao(esperado));
            const auto cabecalho = doc->Cabecalho(elemento);
            ASSERT_TRUE(cabecalho);
            EXPECT_EQ(cabecalho->Nome(), esperado->Nome());
            EXPECT_EQ(cabecalho->Atributos(), esperado->Atributos());
            EXPECT_TRUE(cabecalho->Filhos().empty());
            QStringList filhos, esperados;
            doc->CadaFilho(elemento, [&](const TKVXMLNode &filho) { filhos << descricao(&filho); });
            for (const auto &filho : esperado->Filhos())
                esperados << descricao(filho.get());
            EXPECT_EQ(filhos, esperados);
        }
    }
    EXPECT_FALSE(doc->Procurar(u"nenhum"_s));
    EXPECT_FALSE(doc->Carregar(doc->Procurar(u"nenhum"_s)));
}

TEST(KVXMLDocumento, GivesWhatTheWholeTreeGives)
{
    TempFolder dir;
    const QByteArray longo = QByteArray("x").repeated(300000) + "\xC3\xA7" + QByteArray("y").repeated(70000);
    const struct {
        const char *nome;
        QByteArray texto;
    } casos[] = {
        {"referencias.xml",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<ans:diops a=\"1 &amp; 2\" b='&lt;&gt;&quot;&apos;'>\r\n"
         "<ans:descricao>A &amp; B &lt;C&gt; \"D\" 'E' &#233;&#xE7; &#13;fim</ans:descricao>\r\n"
         "<ans:linhas>um\r\ndois\rtres\nquatro</ans:linhas><t x=\"a\tb\r\nc\nd\"/>"
         "<c><![CDATA[<nao & elemento>]]> depois</c><!-- <x/> --><?pi <y/>?>"
         "<ans:vazio/><ans:branco>   </ans:branco></ans:diops>"},
        {"maiusculas.xml", "<R><A>1</A><a>2<a>3</a></a><B><b>4</b></B><X><b>5</b></X><x>6</x><Ç>7</Ç><ç>8</ç></R>"},
        {"repetidos.xml",
         "<diops><balancete><lanc><conta>1</conta><saldoFinal>1.5</saldoFinal></lanc>\n<lanc><conta>2</conta>"
         "<descricao>A&amp;B</descricao></lanc>\n<lanc/></balancete><balancete><lanc><conta>9</conta></lanc>"
         "</balancete></diops>"},
        {"longo.xml",
         "<r><nome>" + longo + "</nome>" + QByteArray("<a/>").repeated(100000) + "<X><b>1</b></X><B>2</B></r>"},
        {"windows1252.xml",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><ans:d><ans:n>Sa\xFA"
         "de Cora\xE7\xE3o "
         "\x80 \x93x\x94</ans:n></ans:d>"},
        {"utf16.xml",
         QByteArray("\xFF\xFE") +
             [] {
                 const QString t = u"<r><n>Saúde €</n></r>"_s;
                 return QByteArray(reinterpret_cast<const char *>(t.utf16()), t.size() * 2);
             }()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        compararComArvore(WriteFile(dir.file(QString::fromLatin1(c.nome)), c.texto));
    }
    for (const QString &fixture : QDir(DataPath(u"xml_arquivado"_s)).entryList({u"*.xml"_s})) {
        if (fixture.startsWith(u"entidade"_s))
            continue;
        SCOPED_TRACE(fixture.toStdString());
        compararComArvore(FiledXml(fixture));
    }
}

// A file refused by the whole tree is refused at opening with the same message; the
// limits are found before anything is parsed.
TEST(KVXMLDocumento, RefusesWhatTheWholeTreeRefusesWithItsMessage)
{
    TempFolder dir;
    const QByteArray atributos = [] {
        QByteArray a;
        for (int i = 0; i <= KVXMLSource::MaximoAtributos; ++i)
            a += " a" + QByteArray::number(i) + "='1'";
        return a;
    }();
    const struct {
        const char *nome;
        QByteArray texto;
    } casos[] = {
        {"trocado.xml", "<a><b></a></b>"},
        {"cortado.xml", "<a><b>texto"},
        {"depois.xml", "<a/><b/>"},
        {"entidade.xml", "<a>&nada;</a>"},
        {"doctype.xml", "<!DOCTYPE a [<!ENTITY e 'x'>]><a>&e;</a>"},
        {"vazio.xml", "<?xml version=\"1.0\"?>\n"},
        {"atributos.xml", "<a>\n<b" + atributos + "/></a>"},
        {"fundo.xml", QByteArray("<e>").repeated(KVXMLSource::ProfundidadeMaxima + 1)},
        {"controle.xml", "<a>\x01</a>"},
        {"fora.xml", "texto<a/>"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo = WriteFile(dir.file(QString::fromLatin1(c.nome)), c.texto);
        const QString esperado = ErrorMessage([&] { KVXMLNode::Carregar(arquivo); });
        ASSERT_FALSE(esperado.isEmpty());
        EXPECT_EQ(ErrorMessage([&] { TKVXMLDocumento::Abrir(arquivo); }), esperado);
    }
    EXPECT_TRUE(ErrorMessage([&] {
                    TKVXMLDocumento::Abrir(dir.file(u"nao_existe.xml"_s));
                }).contains(u"Não foi possível abrir o arquivo"_s));
}

// A reader's mistake in one child ends the walk and reaches the caller; the children
// before it were given.
TEST(KVXMLDocumento, AFailureInAChildEndsTheWalk)
{
    TempFolder dir;
    const QString arquivo = WriteFile(dir.file(u"f.xml"_s), "<r><s><c>1</c><c>2</c><c>3</c></s></r>");
    const auto doc = TKVXMLDocumento::Abrir(arquivo);
    QStringList vistos;
    const QString erro = ErrorMessage([&] {
        doc->CadaFilho(doc->Procurar(u"s"_s), [&](const TKVXMLNode &filho) {
            vistos << filho.Texto();
            if (filho.Texto() == u"2")
                throw EKVError(u"parou"_s);
        });
    });
    EXPECT_EQ(erro, u"parou"_s);
    EXPECT_EQ(vistos, (QStringList{u"1"_s, u"2"_s}));
}

// Each element is named with the line its start tag ends on, however the lines before
// it break (CRLF, inside comments, CDATA, texts and attribute values, characters of
// several bytes), in a walk, in a whole element and when the lines are asked again in
// any order.
TEST(KVXMLDocumento, NamesTheLineEachStartTagEndsOn)
{
    struct TForma {
        QByteArray antes, depois, conteudo;
    };
    const TForma formas[] = {
        {"\r\n<e", "", "a\xC3\xA7\xC3\xA3o"},
        {"<e a=\"um\ndois\"", "\n", "x"},
        {"<!-- um\ncoment\xC3\xA1rio\n -->\n<ans:e", "", "<![CDATA[\n]]>"},
        {"<e", " b='\r\n'", "texto\r\nem duas linhas"},
        {"\n\n<e", "", ""},
    };
    QByteArray texto = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<r linha=\"2\">";
    // The start tag of an element whose "linha" says where it ends.
    const auto abrir = [&](const QByteArray &antes, const QByteArray &depois, bool vazio) {
        const qsizetype linha = QByteArray(texto + antes + depois).count('\n') + 1;
        texto += antes + " linha=\"" + QByteArray::number(linha) + "\"" + depois + (vazio ? "/>" : ">");
    };
    for (int i = 0; i < 3000; ++i) {
        const TForma &f = formas[i % std::size(formas)];
        abrir(f.antes, f.depois, f.conteudo.isEmpty());
        if (f.conteudo.isEmpty())
            continue;
        if (i % 7 == 0) {
            abrir("\n<f", "", false);
            texto += "y</f>";
        }
        texto += f.conteudo + (f.antes.endsWith("ans:e") ? "</ans:e>" : "</e>");
    }
    texto += "\r\n</r>\r\n";
    TempFolder dir;
    const auto doc = TKVXMLDocumento::Abrir(WriteFile(dir.file(u"linhas.xml"_s), texto));
    // The position of every element given, and the line it says.
    std::vector<std::pair<qsizetype, int>> vistos;
    const auto conferir = [&](const TKVXMLNode &no, const auto &eu) -> void {
        EXPECT_EQ(doc->Linha(no), no.Atributo(u"linha"_s).toInt()) << no.Posicao();
        vistos.emplace_back(no.Posicao(), no.Atributo(u"linha"_s).toInt());
        for (const auto &filho : no.Filhos())
            eu(*filho, eu);
    };
    const TKVXMLDocumento::TElemento raiz = doc->Procurar(u"r"_s);
    doc->CadaFilho(raiz, [&](const TKVXMLNode &filho) { conferir(filho, conferir); });
    ASSERT_GT(vistos.size(), size_t(3000));
    ASSERT_GT(texto.size(), 30 * 4096);
    const auto inteiro = doc->Carregar(raiz);
    conferir(*inteiro, conferir);
    const auto primeiroF = doc->Cabecalho(doc->Procurar(u"f"_s));
    EXPECT_EQ(primeiroF->Atributo(u"linha"_s), u"4"_s);
    EXPECT_EQ(doc->Linha(*primeiroF), 4);
    std::reverse(vistos.begin(), vistos.end());
    for (const auto &[posicao, linha] : vistos)
        EXPECT_EQ(doc->Linha(posicao), linha) << posicao;
    std::shuffle(vistos.begin(), vistos.end(), std::mt19937(109));
    for (const auto &[posicao, linha] : vistos)
        EXPECT_EQ(doc->Linha(posicao), linha) << posicao;
    EXPECT_EQ(doc->Linha(0), 1);
    EXPECT_EQ(doc->Linha(-1), 0);
    EXPECT_EQ(doc->Linha(texto.size()), int(texto.count('\n')) + 1);
}

} // namespace kv_xml_documento_test
