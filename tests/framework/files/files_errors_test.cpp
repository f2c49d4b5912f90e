// What a failed file operation tells the user, a file written whole or not at all with
// the owner's mode, and names beside a file whose own name is near the file system's
// limit.
#include "framework/files/kv_atomic_file.h"
#include "framework/files/kv_file_error.h"
#include "framework/files/kv_io.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_falha_gravacao.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace files_errors_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

// Keeps the permission bits together with setuid, setgid and sticky, and drops the file type. A
// failed stat gives -1, which no real mode equals, so a missing file cannot pass a comparison.
// Links are followed: the mode is that of the file at the end.
int modeOf(const QString &file)
{
    struct stat st {};
    return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

// Random bytes, different on each run, so tests may rely on their size and on their not
// compressing, but not on particular contents.
QByteArray noise(int size)
{
    QByteArray bytes(size, '\0');
    for (char &c : bytes)
        c = static_cast<char>(QRandomGenerator::global()->bounded(256));
    return bytes;
}

// A name of that many bytes, ending in ext.
QString nameOfBytes(int bytes, const QString &ext) { return QString(bytes - static_cast<int>(ext.size()), u'n') + ext; }

} // namespace

TEST(SideFileName, AShortNameKeepsItselfALongOneIsCutTheSameWayEveryTime)
{
    TempFolder t;
    const QString shortFile = t.file(u"dados.foltrad"_s);
    // The last argument goes in front of the name and the second behind it; the number between
    // them is how many further bytes the caller will append, none here.
    EXPECT_EQ(TKVPath::SideFileName(shortFile, u"~lock"_s, 0, u"."_s), t.file(u".dados.foltrad~lock"_s));

    const int limit = KVFileError::NomeMaximo(t.path());
    // Accented letters take two bytes each: the cut counts bytes and keeps letters whole.
    const QString longFile = t.file(QString(120, u'ç') + u".foltrad"_s);
    // The 13 reserved bytes are the length of "abc123456.tmp", appended further down. With a limit
    // of 255, the name's 248 bytes (120 letters of two bytes and 8 for the extension) plus 13 for
    // the suffix and 13 reserved make 274, so the name has to be cut.
    const QString side = TKVPath::SideFileName(longFile, u".restaurando."_s, 13);
    // The same input must give the same name, or a later call could not find the file an earlier
    // one made.
    EXPECT_EQ(side, TKVPath::SideFileName(longFile, u".restaurando."_s, 13));
    // Measured on the encoded name, because the limit is in bytes while QString::size() counts
    // UTF-16 units and would see each accented letter as one.
    EXPECT_LE(QFile::encodeName(QFileInfo(side).fileName()).size() + 13, limit);
    EXPECT_TRUE(QFileInfo(side).fileName().startsWith(u"ççç"_s));
    EXPECT_TRUE(side.endsWith(u".restaurando."_s));
    EXPECT_EQ(QFileInfo(side).absolutePath(), t.path());
    // Another long name gives another side name.
    EXPECT_NE(side, TKVPath::SideFileName(t.file(QString(120, u'ç') + u".outro"_s), u".restaurando."_s, 13));
    // And a file can be made under it.
    QFile made(side + u"abc123456.tmp"_s);
    // Creating the file puts the computed length to the file system itself, with the reserved
    // bytes in use.
    EXPECT_TRUE(made.open(QIODevice::WriteOnly)) << made.errorString().toStdString();
}

TEST(AtomicFile, ANewFileIsTheOwnersOnlyAReplacedOneKeepsItsModeAndAnUncommittedOneLeavesNothing)
{
    TempFolder t;
    const QString novo = t.file(u"novo.bin"_s);
    {
        // Each writer lives in its own block, so its destructor has run before the file is
        // examined.
        TKVAtomicFile f(novo);
        ASSERT_TRUE(f.Open());
        ASSERT_TRUE(f.Write("abc", 3));
        // Until Commit the written bytes are not visible under the final name; a reader sees no
        // half-written file.
        EXPECT_FALSE(QFile::exists(novo));
        ASSERT_TRUE(f.Commit());
    }
    EXPECT_EQ(ReadFile(novo), QByteArray("abc"));
    EXPECT_EQ(modeOf(novo), 0600);

    // A mode other than the 0600 of a new file, so that a kept mode can be told from one set
    // afresh by the replacement.
    ASSERT_EQ(::chmod(QFile::encodeName(novo).constData(), 0640), 0);
    {
        TKVAtomicFile f(novo);
        ASSERT_TRUE(f.Open());
        ASSERT_TRUE(f.Write("defg", 4));
        ASSERT_TRUE(f.Commit());
    }
    EXPECT_EQ(ReadFile(novo), QByteArray("defg"));
    EXPECT_EQ(modeOf(novo), 0640);

    {
        // Leaves the block without Commit: the destructor has to drop the work file, and the
        // previous contents must stay as they were.
        TKVAtomicFile f(novo);
        ASSERT_TRUE(f.Open());
        ASSERT_TRUE(f.Write("xyz", 3));
    }
    EXPECT_EQ(ReadFile(novo), QByteArray("defg"));
    // Hidden entries are listed too, so a work file with a leading dot would also show. One name
    // left covers all three writes above.
    EXPECT_EQ(QDir(t.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"novo.bin"_s});
}

TEST(AtomicFile, ANameAtTheLimitIsWrittenAndOnePastItIsRefusedNamingTheLimit)
{
    TempFolder t;
    const int limit = KVFileError::NomeMaximo(t.path());
    // The target's own name fills the limit, so a work name made by simply adding a suffix to it
    // would be too long. Open succeeds only if the work name is shortened.
    const QString atLimit = t.file(nameOfBytes(limit, u".foltrak"_s));
    {
        TKVAtomicFile f(atLimit);
        ASSERT_TRUE(f.Open()) << f.ErrorText().toStdString();
        ASSERT_TRUE(f.Write("x", 1));
        ASSERT_TRUE(f.Commit()) << f.ErrorText().toStdString();
    }
    EXPECT_TRUE(QFile::exists(atLimit));

    const QString past = t.file(nameOfBytes(limit + 1, u".foltrak"_s));
    TKVAtomicFile f(past);
    // One byte more is refused already at Open, before anything is written, and the error number
    // stays available beside the text.
    EXPECT_FALSE(f.Open());
    EXPECT_EQ(f.Error(), ENAMETOOLONG);
    EXPECT_TRUE(f.ErrorText().contains(u"passa do limite do sistema de arquivos: "_s + QString::number(limit) +
                                       u" bytes no nome do arquivo"_s))
        << f.ErrorText().toStdString();
}

// The file a name stands for: links followed to the end, relative ones from the folder
// they stand in, a folder that is a link resolved; a name that is no link is itself.
TEST(ResolveLinks, FollowsEveryLinkToTheFileItLeadsTo)
{
    TempFolder t;
    // The temporary folder may itself be reached through a link. Expected paths are built from its
    // resolved form, or they would differ from the results for that reason alone.
    const QString d = QFileInfo(t.path()).canonicalFilePath();
    // The target is stored in the link as given, so a relative one counts from the link's folder.
    // A failed ASSERT leaves only this lambda, not the test.
    const auto link = [&](const char *target, const QString &name) {
        ASSERT_EQ(::symlink(target, QFile::encodeName(QDir(d).filePath(name)).constData()), 0) << name.toStdString();
    };
    ASSERT_TRUE(QDir().mkpath(d + u"/compartilhada/banco"_s));
    const QString real = WriteFile(d + u"/compartilhada/banco/dados.foltrad"_s, "banco");
    ASSERT_TRUE(QDir().mkpath(d + u"/casa"_s));
    link("../compartilhada/banco/dados.foltrad", u"casa/dados.foltrad"_s);
    // A link to a link: atalho.foltrad leads to dados.foltrad beside it, which leads on to the
    // shared folder, so one step of resolving is not enough.
    link("dados.foltrad", u"casa/atalho.foltrad"_s);
    link("compartilhada/banco", u"pasta"_s);
    // Neither the folder nor the file of this target exists; the path it points to is still the
    // expected answer, so a new file would be made there.
    link("nao-existe/novo.foltrad", u"casa/sem-destino.foltrad"_s);
    // Two links that lead to each other have no end. Resolving must stop and give back the name it
    // was asked about.
    link("circulo-b", u"circulo-a"_s);
    link("circulo-a", u"circulo-b"_s);
    struct Case {
        QString name, resolved;
    };
    // In "pasta/../banco" the link has to be followed before the two dots: pasta leads to
    // compartilhada/banco, its parent is compartilhada, and banco below it holds the file. Tidying
    // the text first would give a banco folder directly under the root of the test, which does not
    // exist.
    const Case cases[] = {
        {real, real},
        {d + u"/casa/dados.foltrad"_s, real},
        {d + u"/casa/atalho.foltrad"_s, real},
        {d + u"/pasta/dados.foltrad"_s, real},
        {d + u"/pasta/../banco/dados.foltrad"_s, real},
        {d + u"/casa/sem-destino.foltrad"_s, d + u"/casa/nao-existe/novo.foltrad"_s},
        {d + u"/casa/novo.foltrad"_s, d + u"/casa/novo.foltrad"_s},
        {d + u"/circulo-a"_s, d + u"/circulo-a"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TKVPath::ResolveLinks(c.name), c.resolved) << c.name.toStdString();
}

// A file written whole onto a name that is a link replaces the file the link leads to,
// its work file beside that file; the link stays.
TEST(AtomicFile, ATargetThatIsALinkStaysOneAndTheFileItLeadsToIsReplaced)
{
    // Two folders keep the link and its file apart, so a work file made on the wrong side shows up
    // in the listings at the end.
    TempFolder casa;
    TempFolder compartilhada;
    const QString real = WriteFile(compartilhada.file(u"relatorio.xml"_s), "antigo");
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0640), 0);
    const QString link = casa.file(u"relatorio.xml"_s);
    ASSERT_EQ(::symlink(QFile::encodeName(real).constData(), QFile::encodeName(link).constData()), 0);
    TKVAtomicFile f(link);
    ASSERT_TRUE(f.Open()) << f.ErrorText().toStdString();
    // A rename replaces a file in one step only within one file system, and a link may lead to
    // another one; hence the work file belongs beside the real file.
    EXPECT_EQ(QFileInfo(f.TemporaryName()).absolutePath(), QFileInfo(compartilhada.path()).canonicalFilePath());
    ASSERT_TRUE(f.Write("novo", 4));
    ASSERT_TRUE(f.Commit()) << f.ErrorText().toStdString();
    // Renaming onto the link's own name would have put a plain file in its place and left the real
    // one with the old contents.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadFile(real), "novo");
    EXPECT_EQ(modeOf(real), 0640);
    // QDir::System makes the listing include links whose target is missing, which Qt otherwise
    // leaves out.
    EXPECT_EQ(QDir(casa.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{u"relatorio.xml"_s});
    EXPECT_EQ(QDir(compartilhada.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{u"relatorio.xml"_s});
}

TEST(FileUnZip, AFileThatIsNoStreamIsSaidInPortugueseWithZlibsWordsOnTheirOwnLine)
{
    TempFolder t;
    const QString foreign = WriteFile(t.file(u"estranho.foltrak"_s), "isto não é um backup");
    const QString msg = ErrorMessage([&] { TKVFile::FileUnZip(foreign, t.file(u"alvo.db"_s)); });
    const QStringList lines = msg.split(u"\r\n"_s);
    // Stops on another shape of message before the lines are indexed. The order is what failed and
    // on which file, then the cause, then the library's text.
    ASSERT_EQ(lines.size(), 3) << msg.toStdString();
    EXPECT_EQ(lines[0], u"Não foi possível descompactar o arquivo \""_s + foreign + u"\"."_s);
    EXPECT_EQ(lines[1], u"O conteúdo não está no formato compactado esperado ou está danificado."_s);
    EXPECT_EQ(lines[2], u"incorrect header check"_s);
    EXPECT_FALSE(msg.contains(u"EKVError"_s));
    // The refused input must leave no target behind, not even an empty one.
    EXPECT_FALSE(QFile::exists(t.file(u"alvo.db"_s)));
}

TEST(FileErrorText, AFileThatRecordedNoFailureSaysSoInPortugueseNotUnknownError)
{
    TempFolder t;
    QFile never(t.file(u"nunca.txt"_s));
    // This QFile was never opened, so it holds no error, and Qt's own text for that state would be
    // the English phrase excluded below.
    EXPECT_EQ(KVFileError::Texto(never), u"O sistema não informou a causa."_s);
    // The folder is missing too, so the open fails for certain and records a real cause, which
    // must come through unchanged.
    QFile missing(t.file(u"falta/arquivo.txt"_s));
    ASSERT_FALSE(missing.open(QIODevice::ReadOnly));
    EXPECT_EQ(KVFileError::Texto(missing), missing.errorString());
    EXPECT_NE(KVFileError::Texto(missing), u"Unknown error"_s);
}

TEST(ResourceFileExtract, AResourceTheProgramDoesNotHaveIsSaidInPortuguese)
{
    TempFolder t;
    const QString msg = ErrorMessage([&] { TKVFile::ResourceFileExtract(u"NAO_EXISTE"_s, t.file(u"alvo.txt"_s)); });
    EXPECT_EQ(msg,
              u"Não foi possível extrair o arquivo \"NAO_EXISTE\" dos recursos do programa: o programa não tem "
              "esse recurso."_s);
    // A name that is not found must not leave an empty target that looks like an extracted file.
    EXPECT_FALSE(QFile::exists(t.file(u"alvo.txt"_s)));
}

TEST(FileZip, ATargetThatCannotBeWrittenIsNamedWithTheCause)
{
    TempFolder t;
    const QString source = WriteFile(t.file(u"dados.foltrad"_s), noise(4096));
    // The folder "falta" is never created, so the source is readable and only the writing side can
    // fail. The message must therefore name the target, not the source.
    const QString target = t.file(u"falta/copia.foltrak"_s);
    const QString msg = ErrorMessage([&] { TKVFile::FileZip(source, target); });
    EXPECT_TRUE(msg.startsWith(u"Não foi possível gravar o arquivo \""_s + target + u"\".\r\n"_s)) << msg.toStdString();
    EXPECT_TRUE(msg.contains(u"ou a sua pasta não existe."_s)) << msg.toStdString();
    EXPECT_FALSE(msg.contains(u"EKVError"_s));
}

TEST(FileZipCompare, ABackupIsReadBackAndADifferenceIsFound)
{
    TempFolder t;
    const QString source = WriteFile(t.file(u"dados.foltrad"_s), noise(300000));
    const QString packed = t.file(u"copia.foltrak"_s);
    ASSERT_TRUE(TKVFile::FileZip(source, packed));
    // An empty message means that nothing was thrown: the comparison reports a difference by an
    // exception.
    EXPECT_EQ(ErrorMessage([&] { TKVFile::FileZipCompare(packed, source); }), QString());

    QByteArray changed = ReadFile(source);
    // Flips one bit and leaves the size alone, so comparing lengths would not notice it; the
    // contents have to be read.
    changed[1000] = static_cast<char>(changed[1000] ^ 1);
    WriteFile(source, changed);
    EXPECT_TRUE(
        ErrorMessage([&] { TKVFile::FileZipCompare(packed, source); }).contains(u"O conteúdo gravado difere"_s));
    WriteFile(source, changed + "x");
    EXPECT_TRUE(
        ErrorMessage([&] { TKVFile::FileZipCompare(packed, source); }).contains(u"O conteúdo gravado difere"_s));
}

// Run only as the child of the test below: compresses and expands into a folder that is
// a disk of 1 MB.
TEST(FileZipFilho, WritesIntoAFullDisk)
{
    // The parent hands over the disk folder and the source file through these two variables. In an
    // ordinary run of the whole suite the first is unset and the test skips itself.
    const QString pasta = qEnvironmentVariable(kFilhoArquivo);
    if (pasta.isEmpty())
        GTEST_SKIP() << "run by FileZip.AFullDiskIsSaidAndLeavesNoFile as its child";
    const QString fonte = qEnvironmentVariable(kFilhoBanco);
    QString motivo;
    // Where the small disk cannot be mounted, the child reports the reason under its own label and
    // ends normally, so that the parent can skip instead of fail.
    if (!MontarDiscoPequeno(pasta, 1024 * 1024, &motivo)) {
        DizerAoPai(u"SEM_FALHA"_s, motivo);
        return;
    }
    // Errors are caught as text and sent under a label, not checked here, so a failed compression
    // does not keep the expansion from running.
    DizerAoPai(u"COMPACTAR"_s,
               ErrorMessage([&] { TKVFile::FileZip(fonte, QDir(pasta).filePath(u"copia.foltrak"_s)); }));
    DizerAoPai(u"DESCOMPACTAR"_s,
               ErrorMessage([&] { TKVFile::FileUnZip(fonte + u".z"_s, QDir(pasta).filePath(u"dados.foltrad"_s)); }));
    // Taken after both attempts, so one listing covers what either of them left on the disk.
    DizerAoPai(u"RESTOS"_s, QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(u','));
}

TEST(FileZip, AFullDiskIsSaidAndLeavesNoFile)
{
    TempFolder fontes, disco;
    // Noise does not compress: 4 MB stay 4 MB.
    const QString fonte = WriteFile(fontes.file(u"dados.foltrad"_s), noise(4 * 1024 * 1024));
    // Made before the child starts, on the ordinary disk: the expansion needs a good compressed
    // file whose 4 MB cannot fit into 1 MB.
    ASSERT_TRUE(TKVFile::FileZip(fonte, fonte + u".z"_s));
    const TResultadoFilho r = RodarFilho(
        u"FileZipFilho.WritesIntoAFullDisk"_s,
        {{QString::fromLatin1(kFilhoArquivo), disco.path()}, {QString::fromLatin1(kFilhoBanco), fonte}});
    // The label is present only if the child could not mount its disk; a null answer means that
    // the attempts were made.
    if (!LinhaDoFilho(r.saida, u"SEM_FALHA"_s).isNull())
        GTEST_SKIP() << "no private disk here: " << LinhaDoFilho(r.saida, u"SEM_FALHA"_s).toStdString();
    // Checked before the messages are read: a child that crashed or hung would lack lines, and its
    // output is the useful thing to show.
    ASSERT_TRUE(r.terminou && r.codigo == 0) << r.saida.toStdString() << r.erros.toStdString();
    const QString compactar = LinhaDoFilho(r.saida, u"COMPACTAR"_s);
    EXPECT_TRUE(compactar.startsWith(u"Não foi possível gravar o arquivo \""_s +
                                     QDir(disco.path()).filePath(u"copia.foltrak"_s) +
                                     u"\".\r\nNão há espaço livre no disco da pasta \""_s + disco.path() + u"\"."_s))
        << compactar.toStdString();
    EXPECT_TRUE(compactar.contains(u"No space left on device"_s)) << compactar.toStdString();
    const QString descompactar = LinhaDoFilho(r.saida, u"DESCOMPACTAR"_s);
    EXPECT_TRUE(descompactar.startsWith(u"Não foi possível descompactar o arquivo \""_s + fonte +
                                        u".z\".\r\nNão há espaço livre"_s))
        << descompactar.toStdString();
    // The full disk is the cause to report, not the expansion having been stopped because of it.
    EXPECT_FALSE(descompactar.contains(u"canceled"_s)) << descompactar.toStdString();
    EXPECT_EQ(LinhaDoFilho(r.saida, u"RESTOS"_s), QString(u""_s));
}

TEST(FileError, EachCauseIsAPortugueseSentenceAndTheSystemsTextFollows)
{
    // Nothing is opened here, so the path need not exist: the sentence is built from the error
    // number and the path alone, and "/pasta" is derived from it. A full or read-only disk names
    // the folder, a refused or busy file names the file.
    const QString file = u"/pasta/dados.foltrad"_s;
    const struct {
        int err;
        const char16_t *begins;
    } cases[] = {
        {ENOSPC, u"Não há espaço livre no disco da pasta \"/pasta\"."},
        {EROFS, u"O disco da pasta \"/pasta\" está protegido contra gravação (somente leitura)."},
        {EACCES, u"Sem permissão de acesso ao arquivo \"/pasta/dados.foltrad\" ou à sua pasta."},
        {EBUSY, u"O arquivo \"/pasta/dados.foltrad\" está em uso."},
    };
    for (const auto &c : cases) {
        const QStringList lines = KVFileError::Causa(c.err, file).split(u"\r\n"_s);
        ASSERT_EQ(lines.size(), 2);
        EXPECT_TRUE(lines[0].startsWith(QString::fromUtf16(c.begins))) << lines[0].toStdString();
        // The system's text varies with platform and language, so it is compared with what
        // strerror gives here, not with a fixed phrase.
        EXPECT_EQ(lines[1], QString::fromLocal8Bit(std::strerror(c.err)));
    }
}

} // namespace files_errors_test
