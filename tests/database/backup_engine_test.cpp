#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_windows_application.h"
#include "framework/files/kv_io.h"
#include "framework/files/kv_work_files.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "database/kv_backup.h"
#include "database/kv_data_fbe_fix.h"
#include "database/zq_backup_lib.h"
#include "tests/support/test_database.h"
#include "tests/support/test_falha_gravacao.h"
#include "tests/support/test_files.h"
#include "tests/support/test_servers.h"
#include "tests/support/test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRandomGenerator>
#include <QStorageInfo>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>

#include <zlib.h>

namespace backup_engine_test {

namespace {

using namespace diops::test;

// Starts this test program again as a child that runs only the test named, with the
// environment variables given.
void startChild(QProcess &child, const QString &test, const QList<QPair<QString, QString>> &variables)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A shard of this program run by CTest: the child runs its one test whatever its shard.
    for (const char *shard : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
        env.remove(QString::fromLatin1(shard));
    for (const auto &[name, value] : variables)
        env.insert(name, value);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + test});
    ASSERT_TRUE(child.waitForStarted());
}

// A child that ended early makes a write into its pipe fail the test, not end it.
struct IgnoreBrokenPipe {
    void (*previous)(int) = std::signal(SIGPIPE, SIG_IGN);
    ~IgnoreBrokenPipe() { std::signal(SIGPIPE, previous); }
};

// Files and folders of a folder, by name.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

class BackupEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_db = m_folder.file(QStringLiteral("dados.foltrad"));
        CreateDatabase(m_db, TDatabaseContent::Template);
        TKVConnection *conn = OpenAsDefault(m_db);
        Exec(conn,
             {QStringLiteral("INSERT INTO OPERADORA (ID_OPERADORA, ID_TRIMESTRE, NOME, CPF_CNPJ) "
                             "VALUES ('123456', '202301', 'Operadora Um', '11222333000181')"),
              QStringLiteral("INSERT INTO INTERCAMBIO (INTERCAMBIOID, ID_OPERADORA, ID_TRIMESTRE, TIPO, SALDO) "
                             "VALUES (1, '123456', '202301', 'A', 1234.56)"),
              QStringLiteral("INSERT INTO BACKUPCONFIG (OPERADORAID, BACKUPAUTOMATICO, DIASBACKUP) "
                             "VALUES ('123456', 'S', 7)")});
        CloseDefault();
    }
    void TearDown() override { CloseDefault(); }

    // Backup of the database, made with the default connection open on it.
    QString makeBackup()
    {
        OpenAsDefault(m_db);
        const QString target = m_folder.file(QStringLiteral("copia.foltrak"));
        TKVBackup backup(m_db, QStringLiteral("  ") + target + QStringLiteral(" "));
        EXPECT_TRUE(backup.Backup());
        EXPECT_EQ(backup.GetFileTarget(), target);
        EXPECT_FALSE(TKVDBConnection::GetInstance()->GetConnection()->Connected());
        return target;
    }

    // The same file (not replaced) with the same rows; its bytes change at every
    // attachment, so they are not compared. Returns the message.
    QString expectRestoreRefused(const QString &backupFile)
    {
        const auto before = DumpTables(m_db);
        const ino_t inode = InodeOf(m_db);
        OpenAsDefault(m_db);
        TKVBackup restore(backupFile, m_db);
        QString message;
        try {
            restore.Restore();
            ADD_FAILURE() << "restore accepted";
        } catch (const EKVError &e) {
            message = e.message();
        }
        EXPECT_EQ(InodeOf(m_db), inode);
        EXPECT_EQ(DumpTables(m_db), before);
        // Nothing left beside the database.
        EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files).filter(QStringLiteral(".tmp")), QStringList());
        EXPECT_EQ(
            QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::Hidden).filter(QStringLiteral("dados.foltrad.")),
            QStringList());
        EXPECT_TRUE(TKVBackup::IsProductDatabase(m_db));
        return message;
    }

    TempFolder m_folder;
    QString m_db;
};

TEST_F(BackupEngine, RestoreGivesBackIdenticalRowsInEveryTable)
{
    const auto original = DumpTables(m_db);
    ASSERT_GT(original.size(), 80);
    const QString backupFile = makeBackup();

    // Any standard zlib reader gives the database file byte for byte.
    QFile packed(backupFile);
    ASSERT_TRUE(packed.open(QIODevice::ReadOnly));
    const QByteArray stream = packed.readAll();
    QFile db(m_db);
    ASSERT_TRUE(db.open(QIODevice::ReadOnly));
    const QByteArray raw = db.readAll();
    uLongf size = static_cast<uLongf>(raw.size());
    QByteArray out(raw.size(), '\0');
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef *>(out.data()),
                         &size,
                         reinterpret_cast<const Bytef *>(stream.constData()),
                         static_cast<uLong>(stream.size())),
              Z_OK);
    EXPECT_EQ(out, raw);

    // Change the database, then restore over it while it is open.
    TKVConnection *conn = OpenAsDefault(m_db);
    Exec(conn,
         {QStringLiteral("DELETE FROM INTERCAMBIO"),
          QStringLiteral("DELETE FROM OPERADORA"),
          QStringLiteral("INSERT INTO BACKUPCONFIG (OPERADORAID) VALUES ('654321')")});
    ASSERT_NE(DumpTables(m_db), original);
    TKVBackup restore(QStringLiteral(" ") + backupFile, m_db);
    ASSERT_TRUE(restore.Restore());
    EXPECT_FALSE(TKVDBConnection::GetInstance()->GetConnection()->Connected());
    EXPECT_EQ(DumpTables(m_db), original);
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

mode_t modeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

TEST_F(BackupEngine, RestoredDatabaseKeepsThePermissionsOfTheFileItReplaces)
{
    const QString backupFile = makeBackup();
    const mode_t previousMask = ::umask(077); // the process itself would make 0600 files
    for (mode_t mode : {mode_t(0644), mode_t(0664), mode_t(0600), mode_t(0640)}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(::chmod(QFile::encodeName(m_db).constData(), mode), 0);
        OpenAsDefault(m_db);
        TKVBackup restore(backupFile, m_db);
        ASSERT_TRUE(restore.Restore());
        EXPECT_EQ(modeOf(m_db), mode);
        EXPECT_TRUE(TKVBackup::IsProductDatabase(m_db));
    }
    ::umask(previousMask);
}

TEST_F(BackupEngine, EmptyFileGivesAStreamThatExpandsToNothing)
{
    const QString empty = m_folder.file(QStringLiteral("vazio.foltrad"));
    QFile(empty).open(QIODevice::WriteOnly);
    const QString target = m_folder.file(QStringLiteral("vazio.foltrak"));
    ASSERT_TRUE(TKVBackup(empty, target).Backup());
    const QString back = m_folder.file(QStringLiteral("vazio.out"));
    ASSERT_TRUE(TKVFile::FileUnZip(target, back));
    EXPECT_EQ(QFileInfo(back).size(), 0);
}

TEST_F(BackupEngine, MissingDatabaseIsReported)
{
    const QString missing = m_folder.file(QStringLiteral("nao_existe.foltrad"));
    try {
        TKVBackup(missing, m_folder.file(QStringLiteral("x.foltrak"))).Backup();
        FAIL() << "no error";
    } catch (const EKVError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("O arquivo \"") + missing + QStringLiteral("\" não foi encontrado!"));
    }
    EXPECT_FALSE(QFile::exists(m_folder.file(QStringLiteral("x.foltrak"))));
}

TEST_F(BackupEngine, TruncatedOrCorruptBackupIsRefusedAndTheDatabaseIsUntouched)
{
    const QString backupFile = makeBackup();
    QFile f(backupFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray whole = f.readAll();
    f.close();

    struct Case {
        const char *name;
        QByteArray bytes;
    };
    QByteArray badChecksum = whole;
    badChecksum[badChecksum.size() - 1] = static_cast<char>(badChecksum.at(badChecksum.size() - 1) ^ 0x5a);
    const std::vector<Case> cases{{"half", whole.left(whole.size() / 2)},
                                  {"last byte missing", whole.left(whole.size() - 1)},
                                  {"checksum", badChecksum},
                                  {"not compressed", QByteArray("isto não é um backup")},
                                  {"empty", QByteArray()}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString bad = m_folder.file(QStringLiteral("ruim.foltrak"));
        QFile out(bad);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.bytes);
        out.close();
        expectRestoreRefused(bad);
        CloseDefault();
    }
}

TEST_F(BackupEngine, BackupOfAForeignFileIsRefused)
{
    // A complete stream of a file that is not a database, and of a database that
    // belongs to no product of ours.
    const QString text = m_folder.file(QStringLiteral("texto.txt"));
    QFile t(text);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write(QByteArray(100000, 'x'));
    t.close();
    const QString other = m_folder.file(QStringLiteral("outro.fdb"));
    KVData::CreateDatabaseFile(other);
    for (const QString &source : {text, other}) {
        SCOPED_TRACE(source.toStdString());
        const QString packed = m_folder.file(QStringLiteral("estranho.foltrak"));
        ASSERT_TRUE(TKVFile::FileZip(source, packed));
        expectRestoreRefused(packed);
        CloseDefault();
    }
}

TEST_F(BackupEngine, ABackupOfTheEnginesToolIsSaidToBeNoBackupOfTheProgramWithHowItIsRestored)
{
    // A backup made with gbak of a database of the product, as a user may have one.
    const QString other = m_folder.file(QStringLiteral("outro.foltrad"));
    CreateDatabase(other, TDatabaseContent::Template);
    const QString fbk = m_folder.file(QStringLiteral("outro.fbk"));
    QProcess gbak;
    gbak.start(QStringLiteral("/usr/bin/gbak"),
               {QStringLiteral("-b"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), other, fbk});
    ASSERT_TRUE(gbak.waitForFinished(60000));
    ASSERT_EQ(gbak.exitCode(), 0) << gbak.readAllStandardError().toStdString();
    QFile::remove(other);
    for (const QString &name : {fbk, m_folder.file(QStringLiteral("renomeado.foltrak"))}) {
        SCOPED_TRACE(name.toStdString());
        if (name != fbk) {
            ASSERT_TRUE(QFile::copy(fbk, name));
        }
        const QString message = expectRestoreRefused(name);
        const QStringList lines = message.split(QStringLiteral("\r\n"));
        ASSERT_GE(lines.size(), 4) << message.toStdString();
        EXPECT_EQ(lines[0], QStringLiteral("Não foi possível restaurar o backup \"") + name + QStringLiteral("\"."));
        EXPECT_TRUE(lines[1].startsWith(QStringLiteral("O arquivo \"") + name +
                                        QStringLiteral("\" não é um backup feito pelo DIOPS. Aqui só pode ser "
                                                       "restaurado um backup feito pelo próprio programa (arquivo "
                                                       ".foltrak, gerado em \"Fazer Backup\").")))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("gbak -c arquivo.fbk novo.foltrad"))) << message.toStdString();
        // No text of the compression library, in any language.
        EXPECT_FALSE(message.contains(QStringLiteral("header"))) << message.toStdString();
        // Said before the database was closed: it is still open.
        EXPECT_TRUE(TKVDBConnection::GetInstance()->GetConnection(QStringLiteral("default"))->Connected());
        CloseDefault();
    }
}

TEST_F(BackupEngine, ValidBackupOfADamagedDatabaseIsRefusedAndTheCurrentFileStays)
{
    const QString damaged = m_folder.file(QStringLiteral("danificado.fdb"));
    CreateDamagedDatabase(damaged);
    ASSERT_TRUE(TKVBackup::IsProductDatabase(damaged)); // the product check alone lets it through
    const QString packed = m_folder.file(QStringLiteral("danificado.foltrak"));
    ASSERT_TRUE(TKVFile::FileZip(damaged, packed));
    const QString message = expectRestoreRefused(packed);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Não foi possível descompactar o arquivo \"") + packed))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("danificado"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("errors"))) << message.toStdString(); // the engine's own report
}

TEST_F(BackupEngine, ExpansionStopsAtTheInstallationCeilingAndLeavesNothing)
{
    const QString backupFile = makeBackup();
    ASSERT_GT(QFileInfo(m_db).size(), 1024 * 1024);
    const TEnvSetting ceiling(TKVBackup::MaxRestoreSizeSetting, QStringLiteral("1"));
    QString expected;
    EXPECT_EQ(TKVBackup::LimiteRestauracao(m_db, &expected), 1024 * 1024);
    EXPECT_EQ(expected,
              QStringLiteral("O banco de dados do backup passa de 1 MB, o tamanho máximo permitido para a "
                             "restauração nesta instalação (configuração \"Backup/MaxRestoreSizeMB\")."));
    // A database of the product too large for the ceiling, and a small stream that
    // expands to far more.
    const QString zeros = m_folder.file(QStringLiteral("zeros.bin"));
    WriteFile(zeros, QByteArray(64 * 1024 * 1024, '\0'));
    const QString bomb = m_folder.file(QStringLiteral("bomba.foltrak"));
    ASSERT_TRUE(TKVFile::FileZip(zeros, bomb));
    QFile::remove(zeros);
    ASSERT_LT(QFileInfo(bomb).size(), 100 * 1024);
    for (const QString &packed : {backupFile, bomb}) {
        SCOPED_TRACE(packed.toStdString());
        const QString message = expectRestoreRefused(packed);
        EXPECT_TRUE(message.endsWith(expected)) << message.toStdString();
        CloseDefault();
    }
}

TEST_F(BackupEngine, LimitOfTheExpansionFollowsTheFreeSpace)
{
    const qint64 available = QStorageInfo(m_folder.path()).bytesAvailable();
    QString message;
    const qint64 limit = TKVBackup::LimiteRestauracao(m_db, &message);
    EXPECT_LE(limit, available);
    EXPECT_LE(limit, TKVBackup::DefaultMaxRestoreSizeMB * 1024 * 1024);
    if (available < TKVBackup::DefaultMaxRestoreSizeMB * 1024 * 1024) {
        EXPECT_TRUE(
            message.startsWith(QStringLiteral("O banco de dados do backup não cabe no espaço livre da pasta \"") +
                               m_folder.path() + QStringLiteral("\"")))
            << message.toStdString();
    }
    // A setting that is no size leaves the default ceiling.
    const TEnvSetting bad(TKVBackup::MaxRestoreSizeSetting, QStringLiteral("muito"));
    EXPECT_EQ(TKVBackup::LimiteRestauracao(m_db), limit);
}

TEST_F(BackupEngine, StartAfterASwapKilledMidwayPutsTheDatabaseBackAndRemovesLeftovers)
{
    const auto rows = DumpTables(m_db);
    const ino_t inode = InodeOf(m_db);
    // Killed between the two renames: the database stands aside, the expansion and a
    // compaction's folder are still there; another database's files are not ours.
    const QString aside = TKVBackup::PrefixoAnterior(m_db) + QStringLiteral("dadK3x9Qa.tmp");
    ASSERT_TRUE(QFile::rename(m_db, aside));
    WriteFile(TKVBackup::PrefixoRestauracao(m_db) + QStringLiteral("dadQ1w2E3.tmp"), QByteArray(4096, 'x'));
    // The lock file the engine's check of an expansion had, of one already gone.
    WriteFile(m_folder.file(QStringLiteral(".") + QFileInfo(TKVBackup::PrefixoRestauracao(m_db)).fileName() +
                            QStringLiteral("dadZ9y8X7.tmp~lock")),
              QByteArray(2, '\0'));
    ASSERT_TRUE(QDir().mkpath(TKVBackup::PrefixoCompactacao(m_db) + QStringLiteral("Zx81Qp/sub")));
    // A name taken for a later swap, never filled.
    WriteFile(TKVBackup::PrefixoAnterior(m_db) + QStringLiteral("dadZ0z0Z0.tmp"), QByteArray());
    const QString other = m_folder.file(QStringLiteral("outro.foltrad.restaurando.outAb12Cd.tmp"));
    // Shaped as a backup, so that what stops its restore is the work under way.
    const QString plain = m_folder.file(QStringLiteral("plano.bin"));
    WriteFile(plain, QByteArray("outro"));
    ASSERT_TRUE(TKVFile::FileZip(plain, other));
    QFile::remove(plain);

    // While a running process works on the database nothing is touched, and no other
    // restore starts.
    {
        const TKVDatabaseWorkLock busy(m_db);
        ASSERT_TRUE(busy.Locked());
        const QStringList before = entriesOf(m_folder.path());
        TKVBackup::RemoverArquivosTemporarios(m_db);
        EXPECT_EQ(entriesOf(m_folder.path()), before);
        try {
            TKVBackup(other, m_db).Restore();
            ADD_FAILURE() << "a second restore started";
        } catch (const EKVError &e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("Não foi possível restaurar o backup \"") + other +
                          QStringLiteral("\".\r\nO banco de dados \"") + m_db +
                          QStringLiteral("\" está sendo restaurado, compactado, reparado ou copiado para um "
                                         "backup por esta cópia do DIOPS. Aguarde o fim dessa operação e "
                                         "tente novamente."));
        }
        EXPECT_EQ(entriesOf(m_folder.path()), before);
    }
    TKVBackup::RemoverArquivosTemporarios(m_db);
    EXPECT_EQ(entriesOf(m_folder.path()), (QStringList{QStringLiteral("dados.foltrad"), QFileInfo(other).fileName()}));
    EXPECT_EQ(InodeOf(m_db), inode);
    EXPECT_EQ(DumpTables(m_db), rows);

    // Killed after the swap: the new database is in place, the old one is left over.
    WriteFile(TKVBackup::PrefixoAnterior(m_db) + QStringLiteral("dadR5t6Y7.tmp"), QByteArray(8192, 'y'));
    TKVBackup::RemoverArquivosTemporarios(m_db);
    EXPECT_EQ(entriesOf(m_folder.path()), (QStringList{QStringLiteral("dados.foltrad"), QFileInfo(other).fileName()}));
}

// Run by the tests below in a process of its own: restores the file it is given, with
// the validation tool it is given.
TEST(RestoreChildProcess, RestoresTheFileNamedInItsEnvironment)
{
    const QByteArray source = qgetenv("DIOPS_RESTORE_CHILD_SOURCE");
    if (source.isEmpty())
        GTEST_SKIP() << "only run as the child process of the RestoreKill tests";
    if (qEnvironmentVariableIsSet("DIOPS_RESTORE_CHILD_GFIX"))
        TKVFBEFix::SetGFixPath(qEnvironmentVariable("DIOPS_RESTORE_CHILD_GFIX"));
    TKVBackup(QString::fromLocal8Bit(source), QString::fromLocal8Bit(qgetenv("DIOPS_RESTORE_CHILD_TARGET"))).Restore();
}

// A restore over a database, in a process of its own that is killed while it works;
// then the clean-up that the next start runs.
class RestoreKill : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_db = m_data.file(QStringLiteral("dados.foltrad"));
        CreateDatabase(m_db, TDatabaseContent::Template);
        m_original = ReadFile(m_db);
    }
    void start(const QString &source, const QString &gfix = QString())
    {
        QList<QPair<QString, QString>> variables{{QStringLiteral("DIOPS_RESTORE_CHILD_SOURCE"), source},
                                                 {QStringLiteral("DIOPS_RESTORE_CHILD_TARGET"), m_db}};
        if (!gfix.isEmpty())
            variables.append({QStringLiteral("DIOPS_RESTORE_CHILD_GFIX"), gfix});
        startChild(m_child, QStringLiteral("RestoreChildProcess.RestoresTheFileNamedInItsEnvironment"), variables);
    }
    void killAndStartAgain(qint64 leftoverAtLeast)
    {
        EXPECT_EQ(m_child.state(), QProcess::Running);
        m_child.kill();
        ASSERT_TRUE(m_child.waitForFinished());
        EXPECT_EQ(m_child.exitStatus(), QProcess::CrashExit);
        qint64 largest = 0;
        for (const QFileInfo &fi : QDir(m_data.path()).entryInfoList(QDir::Files | QDir::Hidden))
            if (fi.fileName() != QLatin1String("dados.foltrad"))
                largest = std::max(largest, fi.size());
        EXPECT_GE(largest, leftoverAtLeast); // what the kill left

        TKVBackup::RemoverArquivosTemporarios(m_db);
        EXPECT_EQ(entriesOf(m_data.path()), QStringList{QStringLiteral("dados.foltrad")});
        EXPECT_EQ(ReadFile(m_db), m_original);
    }
    TempFolder m_data;
    TempFolder m_feed;
    QString m_db;
    QByteArray m_original;
    QProcess m_child;
};

TEST_F(RestoreKill, DuringTheExpansion)
{
    // The backup comes through a pipe that this test feeds: the child is certainly in
    // the middle of the expansion when it is killed.
    const QString source = m_feed.file(QStringLiteral("copia.foltrak"));
    ASSERT_EQ(mkfifo(QFile::encodeName(source).constData(), 0600), 0);
    const QString bigFile = m_feed.file(QStringLiteral("grande.bin"));
    QByteArray big(16 * 1024 * 1024, '\0');
    for (qsizetype i = 0; i < big.size(); i += 512)
        big[i] = static_cast<char>(QRandomGenerator::global()->bounded(256));
    WriteFile(bigFile, big);
    const QString packedFile = m_feed.file(QStringLiteral("grande.z"));
    ASSERT_TRUE(TKVFile::FileZip(bigFile, packedFile));
    const QByteArray packed = ReadFile(packedFile);

    start(source);
    const IgnoreBrokenPipe ignorePipe;
    QFile pipe(source);
    ASSERT_TRUE(pipe.open(QIODevice::WriteOnly | QIODevice::Unbuffered)); // waits for the child to open it
    // Three quarters of the stream: each write waits for the child to read.
    const qsizetype part = packed.size() * 3 / 4;
    for (qsizetype at = 0; at < part; at += 64 * 1024)
        ASSERT_GT(pipe.write(packed.mid(at, std::min<qsizetype>(64 * 1024, part - at))), 0);
    killAndStartAgain(0);
    pipe.close();
}

TEST_F(RestoreKill, WhileTheExpandedDatabaseIsValidated)
{
    const QString other = m_feed.file(QStringLiteral("outro.foltrad"));
    CreateDatabase(other, TDatabaseContent::Template);
    const QString backupFile = m_feed.file(QStringLiteral("outro.foltrak"));
    ASSERT_TRUE(TKVFile::FileZip(other, backupFile));
    // A validation tool that says it has started and then takes its time.
    const QString started = m_feed.file(QStringLiteral("gfix.pid"));
    const QString gfix = m_feed.file(QStringLiteral("gfix"));
    WriteFile(gfix, QByteArray("#!/bin/sh\necho $$ > \"") + QFile::encodeName(started) + "\"\nexec sleep 30\n");
    ASSERT_TRUE(QFile::setPermissions(gfix, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    start(backupFile, gfix);
    for (int i = 0; i < 3000 && ReadFile(started).trimmed().isEmpty(); ++i)
        QThread::msleep(10);
    const qint64 tool = ReadFile(started).trimmed().toLongLong();
    ASSERT_GT(tool, 0);
    killAndStartAgain(QFileInfo(other).size()); // the whole expanded database
    ::kill(static_cast<pid_t>(tool), SIGKILL);
}

// Run by the test below in a process of its own: backs up the file it is given.
TEST(BackupChildProcess, BacksUpTheFileNamedInItsEnvironment)
{
    const QByteArray source = qgetenv("DIOPS_BACKUP_CHILD_SOURCE");
    if (source.isEmpty())
        GTEST_SKIP() << "only run as the child process of KilledBackupLeavesNoFinishedFile";
    TKVBackup(QString::fromLocal8Bit(source), QString::fromLocal8Bit(qgetenv("DIOPS_BACKUP_CHILD_TARGET"))).Backup();
}

TEST(BackupKill, KilledBackupLeavesNoFileWithTheFinalName)
{
    TempFolder folder;
    // The source is a pipe that this test feeds: the child is certainly in the middle
    // of the backup when it is killed.
    const QString source = folder.file(QStringLiteral("fonte.foltrad"));
    ASSERT_EQ(mkfifo(QFile::encodeName(source).constData(), 0600), 0);
    const QString target = folder.file(QStringLiteral("final.foltrak"));

    // The child's journal of work files in a folder of this test.
    TempFolder dados;
    QProcess child;
    startChild(child,
               QStringLiteral("BackupChildProcess.BacksUpTheFileNamedInItsEnvironment"),
               {{QStringLiteral("DIOPS_BACKUP_CHILD_SOURCE"), source},
                {QStringLiteral("DIOPS_BACKUP_CHILD_TARGET"), target},
                {QStringLiteral("XDG_DATA_HOME"), dados.path()}});
    const IgnoreBrokenPipe ignorePipe;
    QFile pipe(source);
    ASSERT_TRUE(pipe.open(QIODevice::WriteOnly | QIODevice::Unbuffered)); // waits for the child to open it
    QByteArray chunk(64 * 1024, '\0');
    for (int i = 0; i < 32; ++i) {
        for (auto &c : chunk)
            c = static_cast<char>(QRandomGenerator::global()->bounded(256));
        ASSERT_EQ(pipe.write(chunk), chunk.size()); // each write waits for the child to read
    }
    EXPECT_EQ(child.state(), QProcess::Running);
    child.kill();
    ASSERT_TRUE(child.waitForFinished());
    pipe.close();

    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    EXPECT_FALSE(QFile::exists(target));
    // What it left in the backup's folder is its partial file; the next start removes it.
    // (The lock file beside the database stays: it is the database's, used again.)
    const auto withoutLock = [&] {
        QStringList names = entriesOf(folder.path());
        names.removeIf([](const QString &n) { return n.endsWith(QStringLiteral("~lock")); });
        return names;
    };
    const QStringList left = withoutLock();
    ASSERT_EQ(left.size(), 2) << left.join(QLatin1Char(' ')).toStdString();
    QStringList journals;
    for (QDirIterator it(dados.path(), {QStringLiteral("*.diario")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();)
        journals << it.next();
    ASSERT_EQ(journals.size(), 1);
    const QStringList removed = KVArquivosDeTrabalho::LimparDeixados(QFileInfo(journals[0]).absolutePath());
    ASSERT_EQ(removed.size(), 1);
    EXPECT_TRUE(removed[0].startsWith(target + QLatin1Char('.'))) << removed[0].toStdString();
    EXPECT_EQ(withoutLock(), QStringList{QStringLiteral("fonte.foltrad")});
    EXPECT_FALSE(QFileInfo::exists(journals[0]));
}

// Run only as the child of the test below: a restore after the engine had nothing of this
// process open for longer than the minute after which it would unload itself, as while a
// large backup expands; then the restored file opens.
TEST(EngineIdleChild, RestoresAndOpensAfterAMinuteWithNothingOpen)
{
    const QString pasta = qEnvironmentVariable(kFilhoArquivo);
    if (pasta.isEmpty())
        GTEST_SKIP() << "run by EngineIdle as its child";
    const QString db = QDir(pasta).filePath(QStringLiteral("dados.foltrad"));
    const QString backup = QDir(pasta).filePath(QStringLiteral("copia.foltrak"));
    CreateDatabase(db, TDatabaseContent::Template);
    Exec(OpenAsDefault(db),
         {QStringLiteral("INSERT INTO BACKUPCONFIG (OPERADORAID, DIASBACKUP) VALUES ('123456', 9)")});
    ASSERT_TRUE(TKVBackup(db, backup).Backup());
    QThread::sleep(65);
    try {
        TKVBackup(backup, db).Restore();
        DizerAoPai(QStringLiteral("ABERTO"),
                   Scalar(OpenAsDefault(db), QStringLiteral("SELECT DIASBACKUP FROM BACKUPCONFIG")));
    } catch (const EKVError &e) {
        DizerAoPai(QStringLiteral("ERRO"), e.message());
    }
    CloseDefault();
}

TEST(EngineIdle, ABackupRestoresAndTheDatabaseOpensAfterTheEngineHadNothingOpenForAMinute)
{
    TempFolder pasta;
    const TResultadoFilho r = RodarFilho(QStringLiteral("EngineIdleChild.*"),
                                         {{QString::fromLatin1(kFilhoArquivo), pasta.path()}});
    EXPECT_TRUE(r.terminou && r.codigo == 0) << r.saida.toStdString() << r.erros.toStdString();
    EXPECT_EQ(LinhaDoFilho(r.saida, QStringLiteral("ERRO")), QString());
    EXPECT_EQ(LinhaDoFilho(r.saida, QStringLiteral("ABERTO")), QStringLiteral("9"));
}

class BackupSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_db = m_folder.file(QStringLiteral("dados.foltrad"));
        CreateDatabase(m_db, TDatabaseContent::Template);
        m_conn = OpenAsDefault(m_db);
        TKVApplication::GetInstance()->SetVar(QStringLiteral("id_operadora"), QStringLiteral("123456"));
    }
    void TearDown() override { CloseDefault(); }
    void setRow(const QString &automatico, int dias, const QDate &start, const QDate &prevista)
    {
        Exec(m_conn, {QStringLiteral("DELETE FROM BACKUPCONFIG")});
        auto q = KVData::CreateQuery(m_conn);
        q->SQL = QStringList{QStringLiteral("INSERT INTO BACKUPCONFIG (OPERADORAID, BACKUPAUTOMATICO, DIASBACKUP, "
                                            "DATASTART, DATAPREVISTA) VALUES ('123456', :a, :d, :s, :p)")};
        q->SetParam(QStringLiteral("a"), automatico);
        q->SetParam(QStringLiteral("d"), dias);
        q->SetParam(QStringLiteral("s"), start.isValid() ? QVariant(start) : QVariant(QMetaType(QMetaType::QDate)));
        q->SetParam(QStringLiteral("p"),
                    prevista.isValid() ? QVariant(prevista) : QVariant(QMetaType(QMetaType::QDate)));
        q->ExecSQL(QStringLiteral("gravar a configuração de backup"));
    }
    QString column(const QString &name)
    {
        return Scalar(m_conn, QStringLiteral("SELECT ") + name + QStringLiteral(" FROM BACKUPCONFIG"));
    }
    TempFolder m_folder;
    QString m_db;
    TKVConnection *m_conn = nullptr;
    TZQBackupLib m_lib;
};

TEST_F(BackupSettings, ReminderIsDueFromTheFirstMomentOfTheDueDate)
{
    const QDate today = QDate::currentDate();
    EXPECT_FALSE(m_lib.VerificarDTBackupAutomatico()); // no row
    EXPECT_FALSE(m_lib.GetDataPrevista(7).isValid());
    EXPECT_FALSE(m_lib.GetDataUltimoBackup().isValid());
    EXPECT_EQ(m_lib.GetQtdDiasBackup(), 0);

    struct Case {
        const char *automatico;
        QDate prevista;
        bool due;
    };
    const std::vector<Case> cases{{"S", today, true},
                                  {"s", today.addDays(-3), true},
                                  {"s", QDate(), true},
                                  {"S", today.addDays(1), false},
                                  {"N", today.addDays(-1), false},
                                  {"", today, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.automatico);
        setRow(QString::fromLatin1(c.automatico), 7, today.addDays(-7), c.prevista);
        EXPECT_EQ(m_lib.VerificarDTBackupAutomatico(), c.due);
    }
}

TEST_F(BackupSettings, ScheduleMovesAsTheWindowsAsk)
{
    const QDate today = QDate::currentDate();
    const QDate due(2026, 1, 10);
    setRow(QStringLiteral("S"), 7, QDate(2026, 1, 3), due);
    EXPECT_EQ(m_lib.GetDataPrevista(7), due);
    EXPECT_EQ(m_lib.GetDataPrevista(0), QDate(2026, 1, 3));
    // No backup recorded yet: the base date stands for it.
    EXPECT_EQ(m_lib.GetDataUltimoBackup(), QDate(2026, 1, 3));

    // A backup long after the due date: the next reminder an interval from today, however
    // often it is recorded, not a date already passed.
    m_lib.AtualizarDataBase();
    m_lib.AtualizarDataBase();
    EXPECT_EQ(KVData::CreateQuery(QStringLiteral("SELECT DATASTART, DATAPREVISTA FROM BACKUPCONFIG"),
                                  true,
                                  QStringLiteral("ler a configuração de backup"),
                                  m_conn)
                  ->FieldValue(1)
                  .toDate(),
              today.addDays(7));
    EXPECT_EQ(m_lib.GetDataPrevista(0), today);
    EXPECT_FALSE(m_lib.VerificarDTBackupAutomatico());

    m_lib.SetQtdDiasBackup(15);
    EXPECT_EQ(m_lib.GetQtdDiasBackup(), 15);
    EXPECT_EQ(m_lib.GetDataPrevista(15), today.addDays(15));

    EXPECT_TRUE(m_lib.SalvarDadosBackup(QStringLiteral("/tmp/copias")));
    EXPECT_EQ(m_lib.GetPasta(), QStringLiteral("/tmp/copias/"));
    EXPECT_EQ(m_lib.GetDataUltimoBackup(), today);
    EXPECT_EQ(column(QStringLiteral("HORAULTIMOBACKUP")).size(), 6);
    EXPECT_EQ(m_lib.GetQtdDiasBackup(), 15);
    EXPECT_EQ(m_lib.GetDataPrevista(15), today.addDays(15)); // the next reminder from this backup on

    m_lib.SetBackupAutomatico(false);
    EXPECT_EQ(column(QStringLiteral("BACKUPAUTOMATICO")), QStringLiteral("N"));
    EXPECT_EQ(m_lib.GetQtdDiasBackup(), 0);
    EXPECT_TRUE(KVData::CreateQuery(QStringLiteral("SELECT DATAPREVISTA FROM BACKUPCONFIG"),
                                    true,
                                    QStringLiteral("ler a configuração de backup"),
                                    m_conn)
                    ->FieldValue(0)
                    .isNull());
    EXPECT_FALSE(m_lib.VerificarDTBackupAutomatico());
}

TEST_F(BackupSettings, AnyBackupMovesAnOverdueReminderAnIntervalFromToday)
{
    const QDate today = QDate::currentDate();
    setRow(QStringLiteral("S"), 7, today.addDays(-20), today.addDays(-13));
    ASSERT_TRUE(m_lib.VerificarDTBackupAutomatico());
    EXPECT_TRUE(m_lib.SalvarDadosBackup(QStringLiteral("/tmp/copias")));
    EXPECT_FALSE(m_lib.VerificarDTBackupAutomatico());
    EXPECT_EQ(m_lib.GetDataPrevista(7), today.addDays(7));
    // Without the automatic backup nothing is scheduled.
    setRow(QStringLiteral("N"), 0, QDate(), QDate());
    EXPECT_TRUE(m_lib.SalvarDadosBackup(QStringLiteral("/tmp/copias")));
    EXPECT_EQ(column(QStringLiteral("DATAPREVISTA")), QString());
}

TEST_F(BackupSettings, BackupOfAnOperatorWithoutRowCreatesOneThatIsNeverReminded)
{
    EXPECT_TRUE(m_lib.SalvarDadosBackup(QStringLiteral("/tmp/copias/")));
    EXPECT_EQ(column(QStringLiteral("OPERADORAID")), QStringLiteral("123456"));
    EXPECT_EQ(column(QStringLiteral("PASTA")), QStringLiteral("/tmp/copias/"));
    EXPECT_FALSE(m_lib.VerificarDTBackupAutomatico());
}

TEST_F(BackupSettings, DefaultNameAndFilters)
{
    EXPECT_EQ(m_lib.GetNomeArquivoBackup(QDateTime(QDate(2026, 12, 14), QTime(16, 33, 5))),
              QStringLiteral("123456_14122026_1633.foltrak"));
    EXPECT_EQ(m_lib.GetNomeArquivoBackup(QDateTime(QDate(2026, 1, 2), QTime(9, 5, 7))),
              QStringLiteral("123456_02012026_0905.foltrak"));
    EXPECT_EQ(m_lib.GetFilterBKDefault(), QStringLiteral("DIOPS (*.foltrak)|*.foltrak"));
    EXPECT_EQ(m_lib.GetFilterBKDialog(), QStringLiteral("DIOPS (*.foltrak)|*.foltrak"));
    EXPECT_TRUE(m_lib.DefaultFolder().endsWith(QLatin1Char('/')));
}

} // namespace

} // namespace backup_engine_test
