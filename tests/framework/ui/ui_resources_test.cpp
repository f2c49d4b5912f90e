/*
 * Checks how pictures, texts and version data are found by name and what comes back when a name is
 * unknown. KVRes loads a picture by name, and TKVResourceManager puts such pictures into an image
 * list and remembers their indexes. One group of tests checks chosen names and fallbacks; another
 * scans the program's sources and the image folder, so that a name without a picture, or a picture
 * without an entry in the list, fails here. The skin and translation tests work on state shared by
 * the whole process, so they set it up or put it back themselves.
 */
#include "framework/system/kv_exception.h"
#include "framework/ui/dm_ui_kv.h"
#include "framework/ui/kv_file_version_info.h"
#include "framework/ui/kv_image.h"
#include "framework/ui/kv_res.h"
#include "framework/ui/kv_resource_manager.h"
#include "framework/ui/kv_translations.h"
#include "tests/support/test_support.h"

#include <QAbstractFileIconProvider>
#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace ui_resources_test {

// Indexes continue after what the list already holds: with 3 pictures in it, the first one added
// gets 3. Lookup ignores case, so a name added in small letters is found in capitals.
TEST(Resources, ManagerNumbersAfterExistingImagesAndFallsBack)
{
    TKVImageList list;
    for (int i = 0; i < 3; ++i)
        list.Add(QPixmap(16, 16));
    TKVResourceManager manager;
    manager.SetImageList(&list);
    manager.SetImageSize(16);
    EXPECT_EQ(manager.AddImage(QStringLiteral("kv_find16")), 3);
    EXPECT_EQ(manager.GetImageIndex(QStringLiteral("KV_FIND16")), 3);
    EXPECT_EQ(manager.AddImage(QStringLiteral("KV_FIND16")), 4); // the same name is added again
    // No picture has this name, so the fallback takes slot 5 and is remembered under its own name,
    // KV_NOIMAGE16. A name that was never added gives -1.
    EXPECT_EQ(manager.AddImage(QStringLiteral("KV_ERRADO16")), 5);
    EXPECT_EQ(manager.GetImageIndex(QStringLiteral("KV_NOIMAGE16")), 5);
    EXPECT_EQ(manager.GetImageIndex(QStringLiteral("KV_NADA")), -1);
    EXPECT_EQ(list.Count(), 6);
    EXPECT_EQ(list.Pixmap(3).width(), 16);

    TKVResourceManager big;
    TKVImageList list32;
    // No image size is set on this manager and the name has no size at its end; the fallback is
    // then the 32 pixel one, at index 0 of an empty list.
    big.SetImageList(&list32);
    big.AddImage(QStringLiteral("KV_ERRADO"));
    EXPECT_EQ(big.GetImageIndex(QStringLiteral("KV_NOIMAGE32")), 0);
}

TEST(Resources, NamedPicturesAndFallbacks)
{
    for (const char *name : {"KV_INFORMATION32",
                             "KV_WARNING32",
                             "KV_ERROR32",
                             "KV_STOP32",
                             "KV_TICKERROR16",
                             "KV_TICKWARNING16",
                             "KV_TICKINFORMATION16",
                             "KV_FIND16",
                             "KV_CHECK16",
                             "KV_CLOSE16",
                             "KV_FILTER16",
                             "KV_NOIMAGE16",
                             "KV_NOIMAGE32",
                             "NO_PICTURE32"}) {
        // The name is asked for in small letters to show that loading ignores case. The width must
        // match the number at the end of the name: 32 for KV_STOP32.
        const QImage img = KVRes::LoadImage(QString::fromLatin1(name).toLower());
        ASSERT_FALSE(img.isNull()) << name;
        EXPECT_EQ(img.width(), KVRes::SizeOfName(QLatin1String(name))) << name;
    }
    QLabel label;
    // The two loaders have different fallbacks: GetImage32 shows NO_PICTURE32, while
    // LoadFromResourceName gives KV_NOIMAGE32.
    KVRes::GetImage32(&label, QStringLiteral("FOLTRA_INEXISTENTE32"));
    EXPECT_EQ(label.pixmap().toImage(), KVRes::LoadImage(QStringLiteral("NO_PICTURE32")));
    EXPECT_EQ(TKVImage::LoadFromResourceName(QStringLiteral("x")), KVRes::LoadImage(QStringLiteral("KV_NOIMAGE32")));
}

TEST(Resources, ImageBytesAndStrings)
{
    QByteArray png;
    // The buffer writes straight into png, so the array holds a complete PNG once save() returns.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    KVRes::LoadImage(QStringLiteral("KV_CHECK16")).save(&buffer, "PNG");
    EXPECT_EQ(TKVImage::LoadFromStreamStr(png).size(), QSize(16, 16));
    // Blank bytes count as no picture and give a null image; other bytes that cannot be read as a
    // picture throw EKVError.
    EXPECT_TRUE(TKVImage::LoadFromStreamStr(QByteArray("   ")).isNull());
    EXPECT_THROW(TKVImage::LoadFromStreamStr(QByteArray("isto nao e imagem")), EKVError);

    // The string is registered on the class and read through a manager made later, so the table
    // does not belong to one manager. Of the 300 characters, 255 come back.
    TKVResourceManager::RegisterString(501, QString(300, QLatin1Char('x')));
    TKVResourceManager manager;
    EXPECT_EQ(manager.GetString(501).size(), 255);
}

TEST(Resources, SkinsByNameAndPortugueseTexts)
{
    TdmUIKV *ui = TdmUIKV::Create();
    EXPECT_EQ(ui->SkinName(), QStringLiteral("Office2010Blue"));
    // A skin is found whatever the case, and SkinName() gives its proper spelling, not the one
    // passed in. An unknown name empties SkinName() instead of keeping the previous skin.
    ui->SetSkinName(QStringLiteral("office2010black"));
    EXPECT_EQ(ui->SkinName(), QStringLiteral("Office2010Black"));
    ui->SetSkinName(QStringLiteral("desconhecido"));
    EXPECT_TRUE(ui->SkinName().isEmpty());
    // Besides checking the spelling once more, this puts back the skin the test started with.
    ui->SetSkinName(QStringLiteral("Office2010blue"));
    EXPECT_EQ(ui->SkinName(), QStringLiteral("Office2010Blue"));
    ASSERT_TRUE(ui->TranslationsLoaded());
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Qt marks the shortcut letter of a button with an ampersand, which is removed before the
    // texts are compared.
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Sim"));
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("Não"));
}

TEST(Resources, HintFormat)
{
    // The second argument is split at the bar: the left part becomes the caption and the right
    // part the text, with <br> turned into a line break. The "(Ctrl+S)" of the first argument
    // appears in neither.
    auto h = TdmUIKV::FormatHint(QStringLiteral("Salvar (Ctrl+S)"), QStringLiteral("Salvar|Grava o registro<br>atual"));
    EXPECT_EQ(h.caption, QStringLiteral("Salvar"));
    EXPECT_EQ(h.text, QStringLiteral("Grava o registro\natual"));
    // Without a bar there is no caption, and the whole hint is the text.
    h = TdmUIKV::FormatHint(QStringLiteral("Simples"), QStringLiteral("Simples"));
    EXPECT_TRUE(h.caption.isEmpty());
    EXPECT_EQ(h.text, QStringLiteral("Simples"));
}

TEST(FileVersionInfo, FlagsNeedTheMaskAndKindsReadWell)
{
    // Made without a file name, the object describes the running program.
    TKVFileVersionInfo info;
    EXPECT_FALSE(info.FileVersion.isEmpty());
    EXPECT_EQ(info.FileFunction, QStringLiteral("Application"));
    // The mark the main window's caption reads alone is the running program's.
    EXPECT_EQ(TKVFileVersionInfo::PreReleaseBuild(), info.PreRelease);
    // A flag counts only where the mask has its bit too: 0x02 & 0x3F is 0x02, so the mark is set;
    // 0x02 & 0x3D is 0, so it is not.
    info.SetFlags(0x02, 0x3F);
    EXPECT_TRUE(info.PreRelease);
    info.SetFlags(0x02, 0x3D);
    EXPECT_FALSE(info.PreRelease);
    EXPECT_EQ(TKVFileVersionInfo::FileFunctionOf(2, 0), QStringLiteral("DLL"));
    EXPECT_EQ(TKVFileVersionInfo::FileFunctionOf(3, 3), QStringLiteral("Language Driver"));
    // An unknown subtype gives an empty text, while type 5 prints its subtype as eight hexadecimal
    // digits, 0xAB as 000000AB.
    EXPECT_EQ(TKVFileVersionInfo::FileFunctionOf(3, 11), QString());
    EXPECT_EQ(TKVFileVersionInfo::FileFunctionOf(5, 0xAB), QStringLiteral("Virtual Defice Identifier = 000000AB"));

    diops::test::TempFolder dir;
    QFile f(dir.file(QStringLiteral("nota.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("texto\n");
    f.close();
    // A file without version data still gets a type, but its version stays empty and the
    // pre-release mark is off.
    TKVFileVersionInfo text(f.fileName());
    EXPECT_FALSE(text.FileType.isEmpty());
    EXPECT_TRUE(text.FileVersion.isEmpty());
    EXPECT_FALSE(text.PreRelease);
}

namespace {

// Every picture name written in the program's sources (tests aside): a quoted
// name with a product prefix that ends in a picture size, or NO_PICTURE32.
QStringList PictureNamesInSources()
{
    // The closing quote must follow the size directly, so "KV_ZOOMCURRENT10016" is taken whole and
    // "KV_FIND" is not taken. A second underscore inside a KV, ZQ or FOLTRA name also prevents a
    // match.
    static const QRegularExpression literal(
        QStringLiteral("\"((?:KV|ZQ|FOLTRA)_[A-Za-z0-9]*?(?:16|32|48)|NO_PICTURE32)\""));
    QStringList names;
    const QDir root(diops::test::SourcePath());
    // Only these folders are searched, with their subfolders. Names in a new source folder are
    // checked once the folder is added here.
    for (const char *folder : {"app",
                               "framework",
                               "shell",
                               "entities",
                               "periods",
                               "financial",
                               "xml",
                               "validation",
                               "transmission",
                               "registration",
                               "reports",
                               "monthly"}) {
        QDirIterator it(root.filePath(QLatin1String(folder)),
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            for (auto m = literal.globalMatch(text); m.hasNext();)
                names << m.next().captured(1).toUpper();
        }
    }
    names.removeDuplicates();
    names.sort();
    return names;
}

} // namespace

TEST(Resources, EveryPictureNameOfTheProgramHasItsOwnPicture)
{
    const QStringList names = PictureNamesInSources();
    // The scan itself must see the program: the framework's, the shell's and the preview's names.
    for (const char *known :
         {"KV_FIND16", "ZQ_OPSCOMPETENCIA32", "FOLTRA_CADASTRAL16", "KV_RECORDFIRST16", "KV_ATTACHMENT16"})
        ASSERT_TRUE(names.contains(QLatin1String(known))) << known;
    const QStringList fallbacks{
        QStringLiteral("KV_NOIMAGE16"), QStringLiteral("KV_NOIMAGE32"), QStringLiteral("NO_PICTURE32")};
    const QImage fallback16 = KVRes::LoadImage(QStringLiteral("KV_NOIMAGE16"));
    const QImage fallback32 = KVRes::LoadImage(QStringLiteral("KV_NOIMAGE32"));
    ASSERT_FALSE(fallback16.isNull());
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(KVRes::HasImage(name));
        const QImage img = KVRes::LoadImage(name);
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.size(), QSize(KVRes::SizeOfName(name), KVRes::SizeOfName(name)));
        // A fallback picture is equal to itself and would fail the comparisons below.
        if (fallbacks.contains(name))
            continue;
        // Loading an unknown name also gives a valid image, so only a comparison of the pixels
        // shows that the name has a picture of its own.
        EXPECT_NE(img, fallback16);
        EXPECT_NE(img, fallback32);
        // Through the image list of a tool bar the name keeps its own picture too.
        TKVImageList list;
        // With a new list and manager for each name, its picture must land at index 0.
        TKVResourceManager manager;
        manager.SetImageList(&list);
        manager.SetImageSize(KVRes::SizeOfName(name));
        manager.AddImage(name);
        EXPECT_EQ(manager.GetImageIndex(name), 0);
        EXPECT_EQ(manager.GetImageIndex(QStringLiteral("KV_NOIMAGE16")), -1);
    }
    // Only the last two digits are the size: 10016 reads as 16.
    EXPECT_EQ(KVRes::SizeOfName(QStringLiteral("KV_ZOOMCURRENT10016")), 16);
}

TEST(Resources, PicturesComeWithTheirLicence)
{
    const QDir images(diops::test::SourcePath(QStringLiteral("resources/images")));
    for (const char *file : {"COPYING", "LGPL-3", "GPL-3", "icons.txt"})
        EXPECT_TRUE(images.exists(QLatin1String(file))) << file;
    QFile list(images.filePath(QStringLiteral("icons.txt")));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly | QIODevice::Text));
    int entries = 0;
    while (!list.atEnd()) {
        const QString line = QString::fromUtf8(list.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // The picture's name is the first word of the line; whatever follows the first space is
        // ignored here.
        const QString name = line.section(QLatin1Char(' '), 0, 0);
        EXPECT_TRUE(images.exists(name + QStringLiteral(".png"))) << name.toStdString();
        // The folder and the resources built into the program are checked apart: a PNG on disk
        // that was left out of the resources fails here.
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/images/") + name + QStringLiteral(".png"))) << name.toStdString();
        ++entries;
    }
    // The loop proves that each listed name has a file; the equal count covers the other
    // direction, so a PNG added without its line in icons.txt fails.
    EXPECT_EQ(entries, int(images.entryList({QStringLiteral("*.png")}, QDir::Files).size()));
}

TEST(Resources, PortugueseTextsCanBeInstalledBeforeAnyWindowOrTheSharedLook)
{
    // The single-instance question comes before the shared look is created.
    TdmUIKV::Destroy();
    ASSERT_TRUE(KVTranslations::Install());
    EXPECT_TRUE(KVTranslations::Install()); // a second call changes nothing
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Sim"));
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("Não"));
    // The file dialogs' type column.
    const diops::test::TempFolder pasta;
    // The folder has to exist on disk for QFileInfo to see it as one; the type name then comes
    // from Qt's own translated texts.
    EXPECT_EQ(QAbstractFileIconProvider().type(QFileInfo(pasta.path())), QStringLiteral("Pasta"));
}

} // namespace ui_resources_test
