/*
 * Checks how a receipt page is built, named, stored and read again. The receipt object holds the
 * page in TextoRecibo: generating or reading fills it, saving writes it out in Windows-1252.
 * GerarRecibo runs the whole chain for a request and reports the text and the file's path in the
 * response. Files go to a Recibo folder below the requested one, with the images in
 * Recibo/Imagens. The tests write to temporary folders, and one moves the user's data folder there
 * through the environment. Python 3 and xmllint must be installed for the parser checks.
 */
#include "transmission/receipt/zq_envia_diops_recibo.h"

#include "framework/system/kv_ansi_codec.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_support.h"
#include "transmission/receipt/zq_envia_diops_lib.h"
#include "tests/support/test_files.h"
#include "tests/support/test_xml_tools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextDocument>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace zq_envia_diops_recibo_test {

using namespace diops::test;

namespace {

// A file that cannot be opened reads as an empty array, the same as an empty file, so a check that
// something is absent needs a check beside it that something is present.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The protocol is passed on untouched. Callers mostly give it a leading space because that is how
// ObterProtocolo returns it. The company name carries accents and an ampersand so that encoding
// and escaping are both exercised.
TZQEnviaDIOPSRequest pedido(const QString &pasta, TTipoXML tipo, const QString &protocolo)
{
    TZQEnviaDIOPSRequest r;
    r.PastaRecibo = pasta;
    r.TipoXML = tipo;
    r.Protocolo = protocolo;
    r.RazaoSocial = QStringLiteral("Operadora São João & Cia");
    r.RegistroANS = QStringLiteral("123456");
    return r;
}

// Separators, spaces, control characters and the signs < > : " | ? * are dropped from the
// protocol, while dots stay: " ../../etc/passwd" becomes "....etcpasswd", which is a plain name
// and no longer a path. When nothing is left, or only dots as in "..", a dated name takes its
// place.
TEST(ZQEnviaDIOPSRecibo, FileNameFromHostileProtocolTexts)
{
    diops::test::TempFolder tmp;
    TZQEnviaDIOPSRecibo recibo;
    const struct {
        const char *protocol;
        const char *name; // empty: dated
    } cases[] = {
        {" 123", "RECIBO_ANS_DIOPS_TRIMESTRAL_123.HTML"},
        {" ../../etc/passwd", "RECIBO_ANS_DIOPS_TRIMESTRAL_....etcpasswd.HTML"},
        {"..\\..\\x", "RECIBO_ANS_DIOPS_TRIMESTRAL_....x.HTML"},
        {" a<b>:c\"d|e?f*g\r\nh\t", "RECIBO_ANS_DIOPS_TRIMESTRAL_abcdefgh.HTML"},
        {"", ""},
        {" /", ""},
        {"..", ""},
    };
    for (const auto &c : cases) {
        const QString name = recibo.GerarNomeArquivoRecibo(
            pedido(tmp.path(), XMLFinanceiro2022, QString::fromLatin1(c.protocol)));
        const QFileInfo info(name);
        // Whatever the protocol holds, the file has to land directly in the Recibo folder. Without
        // the removal of separators, ".." parts would move it elsewhere.
        EXPECT_EQ(QDir::cleanPath(info.absolutePath()), QDir::cleanPath(tmp.file(QStringLiteral("Recibo"))))
            << c.protocol;
        if (*c.name)
            EXPECT_EQ(info.fileName(), QString::fromLatin1(c.name));
        else
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^RECIBO_ANS_DIOPS_TRIMESTRAL_\\d{8}_\\d{9}\\.HTML$"))
                            .match(info.fileName())
                            .hasMatch())
                << info.fileName().toStdString();
    }
    // Common Linux file systems refuse names above 255 bytes, so 500 digits must be shortened. The
    // name still starts with the digits, so a long protocol is cut and not replaced by a date.
    const QString longName = recibo.GerarNomeArquivoRecibo(
        pedido(tmp.path(), XMLCadastral, QString(500, QLatin1Char('9'))));
    EXPECT_LT(QFileInfo(longName).fileName().size(), 120);
    EXPECT_TRUE(QFileInfo(longName).fileName().startsWith(QLatin1String("RECIBO_ANS_DIOPS_CADASTRAL_9")));
}

TEST(ZQEnviaDIOPSRecibo, TextEscapesMarkupOfReplyAndError)
{
    TZQEnviaDIOPSRecibo recibo;
    TZQEnviaDIOPSResponse response;
    // The reply mixes CR LF and a bare LF, and both must become one <BR />. Escaping has to come
    // before the breaks are inserted; the other way round, the new tags would be escaped too and
    // shown as text.
    response.Retorno = QStringLiteral("<script>alert(1)</script>\r\nlinha 2\nlinha 3");
    response.ErroProcessamento = QStringLiteral("Conta <b>1234</b> & \"x\"");
    recibo.GerarTextoRecibo(pedido(QStringLiteral("/tmp"), XMLCadastral, QStringLiteral(" 12<i>")), response);
    const QString &t = recibo.TextoRecibo;
    EXPECT_FALSE(t.contains(QLatin1String("<script>")));
    EXPECT_TRUE(
        t.contains(QLatin1String("&lt;script&gt;alert(1)&lt;/script&gt;<BR />linha 2<BR />linha 3 </FONT></TD>")));
    EXPECT_TRUE(t.contains(QLatin1String(
        "<BR /> Batimentos impeditivos: <BR />\r\n Conta &lt;b&gt;1234&lt;/b&gt; &amp; &quot;x&quot;\r\n")));
    // The two spaces are correct: one belongs to the label and one is the protocol's own leading
    // space.
    EXPECT_TRUE(t.contains(QString::fromUtf8(" Número do Recibo:  12&lt;i&gt; <BR />\r\n")));
    EXPECT_TRUE(t.contains(QString::fromUtf8(" Empresa: Operadora São João &amp; Cia <BR />")));
    EXPECT_TRUE(t.contains(QLatin1String("<TITLE>Recibo de DIOPS Cadastral - ANS</TITLE>")));
    // Every line ends with CR LF, none with a bare LF.
    EXPECT_TRUE(t.startsWith(QLatin1String("<!DOCTYPE html>\r\n<HTML>\r\n<HEAD>\r\n")));
    EXPECT_TRUE(t.endsWith(QLatin1String("</BODY>\r\n</HTML>\r\n")));
    // Equal counts mean that each LF is preceded by a CR, including those around inserted values.
    EXPECT_EQ(t.count(QLatin1Char('\n')), t.count(QLatin1String("\r\n")));
}

TEST(ZQEnviaDIOPSRecibo, NoProcessingErrorNoImpedimentLines)
{
    TZQEnviaDIOPSRecibo recibo;
    TZQEnviaDIOPSResponse response;
    response.Retorno = QStringLiteral("protocolo 1");
    // Blank text counts as no error, so the heading for impediments must be left out and not
    // printed above an empty list.
    response.ErroProcessamento = QStringLiteral("  ");
    recibo.GerarTextoRecibo(pedido(QStringLiteral("/tmp"), XMLMensal, QStringLiteral(" 1")), response);
    EXPECT_FALSE(recibo.TextoRecibo.contains(QLatin1String("Batimentos impeditivos")));
    EXPECT_TRUE(recibo.TextoRecibo.contains(QLatin1String("Recibo de DIOPS Mensal")));
}

TEST(ZQEnviaDIOPSRecibo, SavedAsWindows1252AndReadBack)
{
    diops::test::TempFolder tmp;
    TZQEnviaDIOPSRecibo recibo;
    recibo.TextoRecibo = QString::fromUtf8("Número ç\r\n");
    const QString file = tmp.file(QStringLiteral("r.HTML"));
    ASSERT_TRUE(recibo.SalvarArquivo(file));
    // One byte per accented letter, FA for ú and E7 for ç, shows that the file is not UTF-8.
    EXPECT_EQ(readAll(file), QByteArray("N\xFAmero \xE7\r\n"));
    // A second object is used so that the text can only have come from the file.
    TZQEnviaDIOPSRecibo lido;
    ASSERT_TRUE(lido.LerArquivo(file));
    EXPECT_EQ(lido.TextoRecibo, recibo.TextoRecibo);
    // A byte-order mark decides the encoding.
    WriteFile(tmp.file(QStringLiteral("u.HTML")), QByteArray("\xEF\xBB\xBFN\xC3\xBAmero"));
    ASSERT_TRUE(lido.LerArquivo(tmp.file(QStringLiteral("u.HTML"))));
    // With the mark, C3 BA is read as the single letter ú, and the mark itself does not enter the
    // text. The object's earlier text is replaced.
    EXPECT_EQ(lido.TextoRecibo, QString::fromUtf8("Número"));
    // The two directions fail differently: reading a missing file raises, while saving into a
    // missing folder returns false and creates nothing. Callers of SalvarArquivo must look at its
    // result.
    EXPECT_THROW(lido.LerArquivo(tmp.file(QStringLiteral("falta.HTML"))), EKVError);
    EXPECT_FALSE(recibo.SalvarArquivo(tmp.file(QStringLiteral("nao/existe/r.HTML"))));
}

// Python's own HTML parser reads the receipt in the encoding its page declares:
// prints its text, then each element left open or closed without being open.
const char *const lerComoNavegador = R"(
import re, sys
from html.parser import HTMLParser
raw = open(sys.argv[1], 'rb').read()
charset = re.search(rb'charset=([A-Za-z0-9_-]+)', raw).group(1).decode()
VOID = {'br', 'img', 'meta'}
class Leitor(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.abertos, self.erros, self.texto = [], [], []
    def handle_starttag(self, tag, attrs):
        nomes = [a for a, _ in attrs]
        if len(nomes) != len(set(nomes)):
            self.erros.append('atributo repetido em ' + tag)
        if tag not in VOID:
            self.abertos.append(tag)
    def handle_endtag(self, tag):
        if tag in VOID:
            return
        if not self.abertos or self.abertos[-1] != tag:
            self.erros.append('fecha ' + tag + ' com ' + '/'.join(self.abertos) + ' abertos')
        else:
            self.abertos.pop()
    def handle_data(self, data):
        self.texto.append(data)
leitor = Leitor()
leitor.feed(raw.decode(charset))
leitor.close()
sys.stdout.buffer.write((charset + '\n' + ''.join(leitor.texto) + '\n').encode('utf-8'))
sys.stdout.buffer.write(('\n'.join(leitor.erros + ['aberto ' + t for t in leitor.abertos])).encode('utf-8'))
)";

// The receipt of a reply, an error list and an operator's name with characters
// Windows-1252 cannot hold, saved under folder.
TZQEnviaDIOPSResponse reciboForaDoAnsi(const QString &folder, TTipoXML tipo)
{
    TZQEnviaDIOPSRequest request = pedido(folder, tipo, QStringLiteral(" 4321"));
    // Ω has no place in Windows-1252 but ú has, so one line covers both a character reference and
    // a plain byte.
    request.RazaoSocial = QStringLiteral("Operadora Ω Saúde");
    TZQEnviaDIOPSResponse response;
    response.Retorno = QStringLiteral("Saldo ≠ zero: 5 Ω\r\nfim 😀 & <b>");
    response.ErroProcessamento = QStringLiteral("Conta 1234 ≠ 5678");
    // The response gets the page's text and the file's path here; the tests read both from it.
    TZQEnviaDiopsLib::GerarRecibo(request, response);
    return response;
}

TEST(ZQEnviaDIOPSRecibo, CharactersOutsideWindows1252AreWrittenAsCharacterReferences)
{
    diops::test::TempFolder tmp;
    const TZQEnviaDIOPSResponse response = reciboForaDoAnsi(tmp.path(), XMLFinanceiro2024);

    const QByteArray bytes = readAll(response.ArquivoRecibo);
    // A question mark is the usual substitute when a character cannot be encoded, and the page has
    // none of its own, so finding one would mean a lost character.
    EXPECT_FALSE(bytes.contains('?')) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\" />"));
    // The references carry the decimal code point: U+2260 is 8800 and U+03A9 is 937. The emoji
    // takes two UTF-16 units in a QString but must give the single reference 128512. The
    // ampersands of the references are not escaped again, whereas the one from the reply becomes
    // &amp;.
    EXPECT_TRUE(bytes.contains("Saldo &#8800; zero: 5 &#937;<BR />fim &#128512; &amp; &lt;b&gt; </FONT></TD>"));
    EXPECT_TRUE(bytes.contains(" Conta 1234 &#8800; 5678\r\n"));
    // The literal is split after \xFA because "d" and "e" are hexadecimal digits too, and the
    // escape would otherwise swallow them.
    EXPECT_TRUE(bytes.contains(" Empresa: Operadora &#937; Sa\xFA"
                               "de <BR />\r\n"));
    EXPECT_TRUE(bytes.contains(" N\xFAmero do Recibo:  4321 <BR />\r\n"));

    // Read back as the program reads it, the page shows what the regulator wrote (a
    // page shown folds runs of spaces).
    TZQEnviaDIOPSRecibo lido;
    ASSERT_TRUE(lido.LerArquivo(response.ArquivoRecibo));
    EXPECT_EQ(lido.TextoRecibo, response.TextoRecibo);
    QTextDocument pagina;
    // Rendering resolves the references, so the comparison below is made with the characters a
    // reader sees.
    pagina.setHtml(lido.TextoRecibo);
    const QString texto = pagina.toPlainText();
    for (const QString &esperado : {QStringLiteral("Saldo ≠ zero: 5 Ω"),
                                    QStringLiteral("fim 😀 & <b>"),
                                    QStringLiteral("Conta 1234 ≠ 5678"),
                                    QStringLiteral("Empresa: Operadora Ω Saúde"),
                                    QStringLiteral("Número do Recibo: 4321")})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
}

TEST(ZQEnviaDIOPSRecibo, StrictParsersReadTheReceiptWholeAndWellFormed)
{
    diops::test::TempFolder tmp;
    const TZQEnviaDIOPSResponse response = reciboForaDoAnsi(tmp.path(), XMLCadastral);

    // Python reads the encoding from the page, every element closes where it opened
    // and no attribute is given twice.
    const TToolResult python = RunTool(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"), QString::fromUtf8(lerComoNavegador), response.ArquivoRecibo});
    ASSERT_EQ(python.exitCode, 0) << python.err.toStdString();
    const QString saida = QString::fromUtf8(python.out);
    // The script prints the charset, then the text, then its findings with no line break after
    // them. The first piece is therefore the charset, and the last is empty only when nothing was
    // found.
    const QStringList partes = saida.split(QLatin1Char('\n'));
    EXPECT_EQ(partes.first(), QStringLiteral("windows-1252"));
    // The parser does not fold spaces, so the receipt number is expected here with both of its
    // spaces.
    for (const QString &esperado : {QStringLiteral("Saldo ≠ zero: 5 Ω"),
                                    QStringLiteral("fim 😀 & <b>"),
                                    QStringLiteral("Conta 1234 ≠ 5678"),
                                    QStringLiteral("Empresa: Operadora Ω Saúde"),
                                    QStringLiteral("Número do Recibo:  4321")})
        EXPECT_TRUE(saida.contains(esperado)) << esperado.toStdString() << "\n" << saida.toStdString();
    EXPECT_TRUE(partes.last().isEmpty()) << partes.last().toStdString();

    // libxml2's HTML parser has nothing to say about it, and as XML it is well-formed.
    const TToolResult html = RunTool(QStringLiteral("xmllint"),
                                     {QStringLiteral("--html"), QStringLiteral("--noout"), response.ArquivoRecibo});
    EXPECT_EQ(html.exitCode, 0);
    // The error output is checked besides the exit code, so a message that does not make the tool
    // fail still counts.
    EXPECT_TRUE(html.err.isEmpty()) << html.err.toStdString();
    // The page has no XML declaration, so an XML parser takes it for UTF-8 and would stop at a
    // Windows-1252 byte such as FA. It is therefore converted first and handed over on standard
    // input.
    const TToolResult xml = RunTool(QStringLiteral("xmllint"),
                                    {QStringLiteral("--noout"), QStringLiteral("-")},
                                    KVAnsi::Decode(readAll(response.ArquivoRecibo)).toUtf8());
    EXPECT_EQ(xml.exitCode, 0);
    EXPECT_TRUE(xml.err.isEmpty()) << xml.err.toStdString();
}

TEST(ZQEnviaDIOPSRecibo, TextSavedAsItIsKeepsWhatWindows1252CannotHold)
{
    // The relay saves the page the server made: what Windows-1252 cannot hold in it
    // becomes its character reference, the rest is left as it came.
    diops::test::TempFolder tmp;
    TZQEnviaDIOPSRecibo recibo;
    recibo.TextoRecibo = QStringLiteral("<p>Número do Recibo:  12 ≠ 13 Ω 😀 &amp;</p>\r\n");
    const QString file = tmp.file(QStringLiteral("r.HTML"));
    ASSERT_TRUE(recibo.SalvarArquivo(file));
    // The existing &amp; stays as it is: saving escapes no markup, it only replaces characters
    // that cannot be encoded.
    EXPECT_EQ(readAll(file), QByteArray("<p>N\xFAmero do Recibo:  12 &#8800; 13 &#937; &#128512; &amp;</p>\r\n"));
}

TEST(ZQEnviaDIOPSRecibo, ImagesUnderTheNamesTheHtmlUsesNotRewritten)
{
    diops::test::TempFolder tmp;
    TZQEnviaDIOPSRecibo recibo;
    // No folder is prepared beforehand, so the call has to create Recibo/Imagens itself.
    recibo.ExtrairImagens(tmp.path());
    const QString logo = tmp.file(QStringLiteral("Recibo/Imagens/Logo1.png"));
    const QString print = tmp.file(QStringLiteral("Recibo/Imagens/bt_imprimir_consumidor.png"));
    ASSERT_TRUE(readAll(logo).startsWith("\x89PNG"));
    ASSERT_TRUE(readAll(print).startsWith("\x89PNG"));
    // The changed content tells whether the second extraction writes again; a file already there
    // must be left alone.
    WriteFile(logo, "mine");
    recibo.ExtrairImagens(tmp.path());
    EXPECT_EQ(readAll(logo), QByteArray("mine"));
}

TEST(ZQEnviaDIOPSRecibo, NewestJavaReceipt)
{
    diops::test::TempFolder tmp;
    TZQEnviaDIOPSRecibo recibo;
    // With no Recibo folder yet, the answer is an empty path and not an error.
    EXPECT_TRUE(recibo.ObterUltimoArquivoGerado(tmp.path(), XMLCadastral).isEmpty());
    recibo.CriarSubpastas(tmp.path());
    for (const char *name : {"recibo_ans_financeiro_002.html",
                             "RECIBO_ANS_FINANCEIRO_010.HTML",
                             "RECIBO_ANS_CADASTRAL_5.HTML",
                             "RECIBO_ANS_FINANCEIRO_9.txt"})
        WriteFile(tmp.file(QStringLiteral("Recibo/") + QLatin1String(name)), "x");
    // This folder's name fits the kind and the extension and sorts after the files, so it would be
    // a wrong answer if folders were not skipped.
    QDir().mkpath(tmp.file(QStringLiteral("Recibo/ZZ_FINANCEIRO_.HTML")));
    // The lower-case name and the .txt file are further candidates: 010 is chosen over 002, and 9
    // is out because of its extension.
    EXPECT_EQ(recibo.ObterUltimoArquivoGerado(tmp.path(), XMLFinanceiro2018),
              tmp.file(QStringLiteral("Recibo/RECIBO_ANS_FINANCEIRO_010.HTML")));
    EXPECT_EQ(recibo.ObterUltimoArquivoGerado(tmp.path(), XMLFinanceiro2019),
              tmp.file(QStringLiteral("Recibo/RECIBO_ANS_CADASTRAL_5.HTML")));
}

TEST(ZQEnviaDIOPSRecibo, ReceiptsImagesAndTheFoldersMadeForThemAreTheUsersOnly)
{
    const auto modo = [](const QString &path) {
        struct stat st {};
        // The mask drops the file type and keeps the permission bits with setuid, setgid and
        // sticky. A path that cannot be examined gives -1, which equals no expected mode, so a
        // missing file fails the check.
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
    };
    diops::test::TempFolder tmp;
    // The receipt folder itself may be missing too: every folder made here is the user's.
    const QString pasta = tmp.file(QStringLiteral("envios"));
    TZQEnviaDIOPSRequest request = pedido(pasta, XMLFinanceiro2024, QStringLiteral(" 77"));
    TZQEnviaDIOPSResponse response;
    response.Retorno = QStringLiteral("Protocolo 77");
    TZQEnviaDiopsLib::GerarRecibo(request, response);
    TZQEnviaDIOPSRecibo().ExtrairImagens(pasta);
    // The empty entry is the receipt folder itself. Folders need the execute bit to be entered,
    // hence 0700 here against 0600 for the files.
    for (const char *folder : {"", "/Recibo", "/Recibo/Imagens"})
        EXPECT_EQ(modo(pasta + QLatin1String(folder)), 0700) << folder;
    EXPECT_EQ(modo(response.ArquivoRecibo), 0600);
    EXPECT_EQ(modo(pasta + QStringLiteral("/Recibo/Imagens/Logo1.png")), 0600);
    EXPECT_EQ(modo(pasta + QStringLiteral("/Recibo/Imagens/bt_imprimir_consumidor.png")), 0600);
    // A folder that was there keeps its mode.
    ASSERT_EQ(::chmod(QFile::encodeName(pasta).constData(), 0750), 0);
    // The mode was widened to 0750 just before, so a call that reset existing folders would show
    // up as 0700.
    TZQEnviaDIOPSRecibo().CriarSubpastas(pasta);
    EXPECT_EQ(modo(pasta), 0750);
}

TEST(ZQEnviaDiopsLib, GerarReciboFillsAnEmptyFolderWithTheUsersDataFolder)
{
    diops::test::TempFolder tmp;
    const QByteArray oldHome = qgetenv("XDG_DATA_HOME");
    // Qt derives the data folder from this variable, so the receipt goes to the temporary folder
    // and the real one is not touched.
    qputenv("XDG_DATA_HOME", tmp.path().toUtf8());
    TZQEnviaDIOPSRequest request = pedido(QStringLiteral("  "), XMLMensal, QStringLiteral(" 42"));
    TZQEnviaDIOPSResponse response;
    response.Retorno = QStringLiteral("Protocolo 42");
    TZQEnviaDiopsLib::GerarRecibo(request, response);
    // This must be worked out before the variable is put back, or it would name the real data
    // folder.
    const QString expected = QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    // A null value means the variable was not set. It is then removed again, since setting it to
    // empty text would leave a different environment for later tests.
    if (oldHome.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", oldHome);
    // The folder of two spaces counts as empty, and the one chosen is written back into the
    // request, so the caller learns where the receipt went.
    EXPECT_EQ(request.PastaRecibo, expected);
    EXPECT_TRUE(expected.startsWith(tmp.path()));
    EXPECT_EQ(response.ArquivoRecibo,
              QDir(expected).filePath(QStringLiteral("Recibo/RECIBO_ANS_DIOPS_MENSAL_42.HTML")));
    EXPECT_EQ(KVAnsi::Decode(readAll(response.ArquivoRecibo)), response.TextoRecibo);
    EXPECT_TRUE(QFileInfo(QDir(expected).filePath(QStringLiteral("Recibo/Imagens"))).isDir());
}

} // namespace

} // namespace zq_envia_diops_recibo_test
