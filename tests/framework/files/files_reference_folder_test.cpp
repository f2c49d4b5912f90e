// Where the reference folder is and how its files are found.
#include "framework/files/kv_reference_folder.h"
#include "framework/net/kv_net_settings.h"
#include "framework/system/kv_system_environment.h"
#include "tests/support/test_reference_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

namespace files_reference_folder_test {

// The first checks need DIOPS_REFERENCE_FOLDER to be unset when the test starts; otherwise the
// default folder beside the program would not be the answer.
TEST(ReferenceFolder, SettingOrReferenciaBesideTheProgramData)
{
    // The test program's folder is writable, so it is the program's data folder.
    const QString data = KVEnvironment::GetDataDirectory();
    EXPECT_EQ(data, QCoreApplication::applicationDirPath());
    EXPECT_EQ(KVReferenceFolder::Folder(), data + QStringLiteral("/referencia"));
    EXPECT_EQ(KVNetSettings::EnvironmentName(KVReferenceFolder::FolderSetting),
              QStringLiteral("DIOPS_REFERENCE_FOLDER"));
    {
        // While this object lives, the setting points to its absolute path. The block ends before
        // the variable is set by hand below.
        diops::test::ReferenceFolder absolute;
        EXPECT_EQ(KVReferenceFolder::Folder(), QDir::cleanPath(absolute.path()));
        EXPECT_EQ(KVReferenceFolder::SchemaFolder(), QDir::cleanPath(absolute.path()) + QStringLiteral("/xsd"));
    }
    qputenv("DIOPS_REFERENCE_FOLDER", " listas/../listas2 ");
    // Blanks around the value are dropped, a relative path starts at the data folder, and
    // listas/.. cancels out, which leaves listas2.
    EXPECT_EQ(KVReferenceFolder::Folder(), data + QStringLiteral("/listas2"));
    // The variable belongs to the process, so leaving it set would change the folder for tests
    // that run later.
    qunsetenv("DIOPS_REFERENCE_FOLDER");
}

TEST(ReferenceFolder, FilesAreFoundWhateverTheirLetterCase)
{
    diops::test::ReferenceFolder folder;
    folder.put(QStringLiteral("tb_cargo.CSV"), "codigo;descricao\n");
    folder.put(QStringLiteral("TB_PAISES.csv"), "codigo;descricao\n");
    // The search ignores case in both name and extension, yet returns the name as it is on disk,
    // which a case-sensitive file system needs for opening it.
    EXPECT_EQ(KVReferenceFolder::FindFile(QStringLiteral("TB_CARGO.csv")),
              folder.path() + QStringLiteral("/tb_cargo.CSV"));
    EXPECT_EQ(KVReferenceFolder::FindFile(QStringLiteral("TB_PAISES.csv")),
              folder.path() + QStringLiteral("/TB_PAISES.csv"));
    // The extension is part of the name: without it nothing matches, and the answer is an empty
    // text.
    EXPECT_EQ(KVReferenceFolder::FindFile(QStringLiteral("TB_PAISES")), QString());
    EXPECT_EQ(KVReferenceFolder::FindFile(QStringLiteral("PLANO_RN472.txt")), QString());
    EXPECT_EQ(KVReferenceFolder::MissingFileText(QStringLiteral("PLANO_RN472.txt"), QStringLiteral("/pasta")),
              QStringLiteral("o arquivo PLANO_RN472.txt não foi encontrado na pasta /pasta"));
}

} // namespace files_reference_folder_test
