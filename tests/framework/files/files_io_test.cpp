/*
 * Exercises the file, folder and path helpers on real files inside a temporary folder. The
 * compression tests write a source, zip it, unzip it and compare the bytes, then feed damaged or
 * oversized streams and check both the message and the untouched target. The helper tests pin
 * return values, name handling and text encoding; their steps build on files left by earlier
 * steps, so their order matters.
 */
#include "framework/files/kv_io.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"

#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace files_io_test {

using namespace diops::test;

namespace {

// Returns the message of an EKVError raised by the call, or an empty text when it returns
// normally. Another type of exception is not caught here and fails the test.
QString errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EKVError &e) {
        return e.message();
    }
    return QString();
}

} // namespace

TEST(FileZip, EmptyFileGivesTheEightByteStreamAndBack)
{
    TempFolder t;
    WriteFile(t.file("empty.db"), QByteArray());
    ASSERT_TRUE(TKVFile::FileZip(t.file("empty.db"), t.file("empty.z")));
    // An empty source still gives a complete zlib stream: the two header bytes 78da, an empty
    // final block (0300) and the Adler-32 checksum of no data, 00000001.
    EXPECT_EQ(ReadFile(t.file("empty.z")).toHex(), QByteArray("78da030000000001"));
    ASSERT_TRUE(TKVFile::FileUnZip(t.file("empty.z"), t.file("back.db")));
    EXPECT_TRUE(QFile::exists(t.file("back.db")));
    EXPECT_EQ(ReadFile(t.file("back.db")).size(), 0);
}

TEST(FileZip, MultiMegabyteRoundTripIsByteForByte)
{
    TempFolder t;
    QByteArray data;
    data.reserve(5 * 1024 * 1024 + 17);
    // The fixed seed gives the same data on each run, so a failure can be repeated.
    QRandomGenerator rng(42);
    while (data.size() < 5 * 1024 * 1024 + 17) {
        // Mix compressible runs with noise.
        if (rng.bounded(2))
            data.append(QByteArray(static_cast<int>(rng.bounded(300)), char(rng.bounded(256))));
        else
            for (int i = 0; i < 200; ++i)
                data.append(char(rng.bounded(256)));
    }
    // The last chunk may overshoot the target size, so the data is cut back to exactly 5242897
    // bytes.
    data.truncate(5 * 1024 * 1024 + 17);
    WriteFile(t.file("big.db"), data);
    ASSERT_TRUE(TKVFile::FileZip(t.file("big.db"), t.file("big.z")));
    const QByteArray z = ReadFile(t.file("big.z"));
    EXPECT_EQ(z.left(2).toHex(), QByteArray("78da"));
    EXPECT_LT(z.size(), data.size());
    ASSERT_TRUE(TKVFile::FileUnZip(t.file("big.z"), t.file("big.out")));
    // Comparing inside EXPECT_TRUE keeps a failure from printing megabytes of data.
    EXPECT_TRUE(ReadFile(t.file("big.out")) == data);
}

TEST(FileUnZip, DamagedOrForeignStreamsRaiseAndLeaveTheTargetAlone)
{
    TempFolder t;
    QByteArray data(300000, 'a');
    for (int i = 0; i < data.size(); i += 7)
        data[i] = char(i % 251);
    WriteFile(t.file("src"), data);
    ASSERT_TRUE(TKVFile::FileZip(t.file("src"), t.file("ok.z")));
    const QByteArray z = ReadFile(t.file("ok.z"));

    QByteArray flipped = z;
    // A zlib stream ends with a four-byte checksum. Changing the second byte from the end leaves
    // the compressed data intact, so this case fails on the checksum alone.
    flipped[flipped.size() - 2] = char(flipped[flipped.size() - 2] ^ 0x55); // checksum
    QByteArray middle = z;
    middle[middle.size() / 2] = char(middle[middle.size() / 2] ^ 0xFF);
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"text", QByteArray("this is not a compressed file")},
        {"truncated", z.left(z.size() / 2)},
        {"checksum", flipped},
        {"middle", middle},
        {"trailing", z + QByteArray("xx")},
        {"empty", QByteArray()},
    };
    // The target is written anew for each case, so a case that destroyed it could not hide behind
    // the next one. Even a complete stream with two extra bytes after it counts as damaged.
    for (const auto &c : cases) {
        const QString src = t.file(QString::fromLatin1(c.name) + ".z");
        WriteFile(src, c.bytes);
        WriteFile(t.file("target.db"), "previous contents");
        const QString msg = errorOf([&] { TKVFile::FileUnZip(src, t.file("target.db")); });
        // The rest of the message is left open, since the cause after the line break may differ
        // from case to case.
        EXPECT_TRUE(msg.startsWith(QStringLiteral("Não foi possível descompactar o arquivo \"") + src + "\".\r\n"))
            << c.name << ": " << msg.toStdString();
        EXPECT_EQ(ReadFile(t.file("target.db")), QByteArray("previous contents")) << c.name;
    }
}

TEST(FileUnZip, StopsAsSoonAsTheExpansionPassesItsBound)
{
    // 32 MB of zeros: a stream of some 32 KB.
    TempFolder t;
    // The bound has to act on the expanded size: the stream itself is under 64 KB and would pass a
    // 1 MB limit, while its content is 32 times that limit.
    WriteFile(t.file("zeros"), QByteArray(32 * 1024 * 1024, '\0'));
    ASSERT_TRUE(TKVFile::FileZip(t.file("zeros"), t.file("zeros.z")));
    ASSERT_LT(ReadFile(t.file("zeros.z")).size(), 64 * 1024);
    WriteFile(t.file("target.db"), "previous contents");
    const QString msg = errorOf([&] {
        TKVFile::FileUnZip(t.file("zeros.z"), t.file("target.db"), 1024 * 1024, QStringLiteral("Grande demais."));
    });
    // The caller's own text becomes the second line of the message, after the usual sentence that
    // names the source.
    EXPECT_EQ(msg,
              QStringLiteral("Não foi possível descompactar o arquivo \"") + t.file("zeros.z") +
                  QStringLiteral("\".\r\nGrande demais."));
    EXPECT_EQ(ReadFile(t.file("target.db")), QByteArray("previous contents"));
    // A bound of the exact size lets it through.
    ASSERT_TRUE(TKVFile::FileUnZip(t.file("zeros.z"), t.file("target.db"), 32 * 1024 * 1024, QString()));
    EXPECT_EQ(ReadFile(t.file("target.db")).size(), 32 * 1024 * 1024);
}

TEST(FileZip, MissingSourceIsNamed)
{
    TempFolder t;
    // Both directions check the source first and give the same message with its path.
    EXPECT_EQ(errorOf([&] { TKVFile::FileZip(t.file("nope"), t.file("x")); }),
              QStringLiteral("O arquivo \"") + t.file("nope") + QStringLiteral("\" não foi encontrado!"));
    EXPECT_EQ(errorOf([&] { TKVFile::FileUnZip(t.file("nope"), t.file("x")); }),
              QStringLiteral("O arquivo \"") + t.file("nope") + QStringLiteral("\" não foi encontrado!"));
}

TEST(FileHelpers, CopyNamesAndExtensions)
{
    TempFolder t;
    WriteFile(t.file("a.txt"), "A");
    WriteFile(t.file("b.txt"), "B");
    // With false as the last argument an existing target is refused and keeps its content; with
    // true it is replaced.
    EXPECT_FALSE(TKVFile::Copy(t.file("a.txt"), t.file("b.txt"), false));
    EXPECT_EQ(ReadFile(t.file("b.txt")), QByteArray("B"));
    EXPECT_TRUE(TKVFile::Copy(t.file("a.txt"), t.file("b.txt"), true));
    EXPECT_EQ(ReadFile(t.file("b.txt")), QByteArray("A"));
    EXPECT_EQ(TKVFile::GetSize(t.file("a.txt")), 1);
    // A mask gives the size of one match and not a sum: a.txt and b.txt hold one byte each here,
    // and the answer is 1.
    EXPECT_EQ(TKVFile::GetSize(t.file("*.txt")), 1);
    EXPECT_EQ(TKVFile::GetSize(t.file("none")), -1);
    EXPECT_TRUE(TKVFile::Delete(t.file("b.txt")));
    // A file that is already gone gives false, unlike the folder Delete, which gives true.
    EXPECT_FALSE(TKVFile::Delete(t.file("b.txt")));

    EXPECT_FALSE(TKVFile::IsValidName("a:b"));
    EXPECT_FALSE(TKVFile::IsValidName(""));
    EXPECT_TRUE(TKVFile::IsValidName(QStringLiteral("relatório.pdf")));
    // The new extension may come with or without its dot and with blanks around it. A dot in a
    // folder name is not taken for an extension, and an empty extension leaves the bare dot at the
    // end.
    EXPECT_EQ(TKVFile::ChangeExtension("/x/rel.txt", "pdf"), QStringLiteral("/x/rel.pdf"));
    EXPECT_EQ(TKVFile::ChangeExtension("/x/rel.txt", " .pdf"), QStringLiteral("/x/rel.pdf"));
    EXPECT_EQ(TKVFile::ChangeExtension("/x.y/rel", ""), QStringLiteral("/x.y/rel."));

    WriteFile(t.file("c.xml"), "<a/>");
    WriteFile(t.file("d.xml"), "<b/>");
    // The extension and the mask form are equivalent. The paths come in name order, joined by CR
    // LF with none after the last.
    EXPECT_EQ(TKVDirectory::GetAllFilesWithEXT("xml", t.path()), TKVDirectory::GetAllFilesWithEXT("*.xml", t.path()));
    EXPECT_EQ(TKVDirectory::GetAllFilesWithEXT("xml", t.path()),
              t.file("c.xml") + QStringLiteral("\r\n") + t.file("d.xml"));

    const QString tmp = TKVPath::GetTempFileName(t.path(), "REL", "pdf");
    // The prefix appears twice at the start of the name, and no .tmp file may stay behind in the
    // folder.
    EXPECT_TRUE(TKVPath::GetFileName(tmp).startsWith("RELREL")) << tmp.toStdString();
    EXPECT_TRUE(tmp.endsWith(".pdf"));
    EXPECT_EQ(TKVPath::GetDirectoryName(tmp), t.path());
    EXPECT_TRUE(TKVDirectory::GetFiles(t.path(), "*.tmp").isEmpty());
    EXPECT_EQ(TKVPath::GetExtension("/a/b.tar.gz"), QStringLiteral(".gz"));
    EXPECT_EQ(TKVPath::GetFileNameWithoutExtension("/a/b.txt"), QStringLiteral("b"));
    EXPECT_EQ(TKVPath::GetRandomFileName().size(), 12);
}

TEST(FileHelpers, FoldersAndAnsiText)
{
    TempFolder t;
    EXPECT_TRUE(TKVDirectory::NewFolder(t.file("a/b/c")));
    // The folder a already exists as a parent of a/b/c, and the call with false reports that as a
    // failure.
    EXPECT_FALSE(TKVDirectory::NewFolder(t.file("a"), false));
    // Folders are listed recursively, each parent before its children.
    EXPECT_EQ(TKVDirectory::GetAllFolders(t.path()), (QStringList{t.file("a"), t.file("a/b"), t.file("a/b/c")}));
    EXPECT_TRUE(TKVDirectory::IsEmpty(t.file("a/b/c")));
    EXPECT_TRUE(TKVFile::SaveToFile(t.file("a/b/c/x.txt"), QStringLiteral("ação")));
    // The text is written with one byte per accented letter, not as UTF-8, and a line end is
    // added: ç is E7 and ã is E3.
    EXPECT_EQ(ReadFile(t.file("a/b/c/x.txt")), QByteArray("a\xe7\xe3o\r\n"));
    EXPECT_TRUE(TKVPath::CopyPath(t.file("a"), t.file("copy")));
    EXPECT_TRUE(TKVFile::Exists(t.file("copy/b/c/x.txt")));
    EXPECT_TRUE(TKVDirectory::Delete(t.file("a"), true));
    EXPECT_FALSE(TKVDirectory::Exists(t.file("a")));
    // Deleting a folder that no longer exists still counts as success.
    EXPECT_TRUE(TKVDirectory::Delete(t.file("a"), true));
}

} // namespace files_io_test
