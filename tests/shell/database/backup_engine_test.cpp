/*
 * Exercises the backup engine and its schedule settings against real database files in temporary
 * folders. One group of tests packs a database with TKVBackup, checks the packed stream, restores
 * it, and feeds damaged or foreign streams that the restore must refuse with the database left as
 * it was. Another starts this same executable as a child process and kills it in the middle of a
 * backup. The last group drives TZQBackupLib over a single BACKUPCONFIG row. The tests work
 * through the process-wide default connection, so each one has to close it before the next opens
 * its own file.
 */
#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_application.h"
#include "framework/files/kv_io.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "shell/database/kv_backup.h"
#include "shell/database/zq_backup_lib.h"
#include "tests/shell/backup_test_database.h"
#include "tests/support/test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>

#include <zlib.h>

namespace {

using namespace diops::test;

// Gives 0 when the file cannot be read by stat. A file put in place by renaming another over it
// has a new inode, while one that was left alone keeps its number, so comparing before and after
// tells a replacement even if the contents are equal.
ino_t inodeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// Starts each test with a populated database and no default connection open. makeBackup covers the
// successful path, and expectRestoreRefused holds the checks shared by the tests that offer a bad
// backup.
class BackupEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_db = m_folder.file(QStringLiteral("dados.foltrad"));
        CreateProductDatabase(m_db);
        TKVConnection *conn = OpenAsDefault(m_db);
        Exec(conn, {QStringLiteral("INSERT INTO OPERADORA (ID_OPERADORA, ID_TRIMESTRE, NOME, CPF_CNPJ) "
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
        // The blanks around the name are deliberate: GetFileTarget must give back the trimmed
        // name, and the file must be found under it.
        TKVBackup backup(m_db, QStringLiteral("  ") + target + QStringLiteral(" "));
        EXPECT_TRUE(backup.Backup());
        EXPECT_EQ(backup.GetFileTarget(), target);
        // Backup leaves the default connection closed, so a caller that wants to use the database
        // afterwards has to open it again.
        EXPECT_FALSE(TKVDBConnection::GetInstance()->GetConnection()->Connected());
        return target;
    }

    // The same file (not replaced) with the same rows; its bytes change at every
    // attachment, so they are not compared.
    void expectRestoreRefused(const QString &backupFile)
    {
        // The rows and the inode are taken before the default connection opens the file, and the
        // restore is then tried with that connection open, as it would be in the running program.
        const auto before = DumpTables(m_db);
        const ino_t inode = inodeOf(m_db);
        OpenAsDefault(m_db);
        TKVBackup restore(backupFile, m_db);
        EXPECT_THROW(restore.Restore(), EKVError);
        EXPECT_EQ(inodeOf(m_db), inode);
        EXPECT_EQ(DumpTables(m_db), before);
        // Nothing left beside the database.
        EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files).filter(QStringLiteral(".tmp")), QStringList());
        // Besides keeping its rows, the file must still be recognised as a database of the
        // product.
        EXPECT_TRUE(TKVBackup::IsProductDatabase(m_db));
    }

    TempFolder m_folder;
    QString m_db;
};

TEST_F(BackupEngine, RestoreGivesBackIdenticalRowsInEveryTable)
{
    const auto original = DumpTables(m_db);
    // Guards the comparisons below: two empty dumps would be equal and prove nothing.
    ASSERT_GT(original.size(), 80);
    const QString backupFile = makeBackup();

    // Any standard zlib reader gives the database file byte for byte.
    QFile packed(backupFile);
    ASSERT_TRUE(packed.open(QIODevice::ReadOnly));
    const QByteArray stream = packed.readAll();
    QFile db(m_db);
    ASSERT_TRUE(db.open(QIODevice::ReadOnly));
    const QByteArray raw = db.readAll();
    // Goes into uncompress as the room available in the output. A stream that expands to more than
    // the database's size ends in Z_BUF_ERROR instead of Z_OK.
    uLongf size = static_cast<uLongf>(raw.size());
    QByteArray out(raw.size(), '\0');
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef *>(out.data()), &size,
                         reinterpret_cast<const Bytef *>(stream.constData()), static_cast<uLong>(stream.size())),
              Z_OK);
    EXPECT_EQ(out, raw);

    // Change the database, then restore over it while it is open.
    TKVConnection *conn = OpenAsDefault(m_db);
    Exec(conn, {QStringLiteral("DELETE FROM INTERCAMBIO"), QStringLiteral("DELETE FROM OPERADORA"),
                QStringLiteral("INSERT INTO BACKUPCONFIG (OPERADORAID) VALUES ('654321')")});
    // Shows that the changes reached the file; without it, a restore that did nothing could pass
    // the equality check below.
    ASSERT_NE(DumpTables(m_db), original);
    TKVBackup restore(QStringLiteral(" ") + backupFile, m_db);
    ASSERT_TRUE(restore.Restore());
    EXPECT_FALSE(TKVDBConnection::GetInstance()->GetConnection()->Connected());
    EXPECT_EQ(DumpTables(m_db), original);
    // The two files are the database and its backup. Hidden files are counted too, so a leftover
    // temporary file under any name makes this fail.
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(BackupEngine, EmptyFileGivesAStreamThatExpandsToNothing)
{
    const QString empty = m_folder.file(QStringLiteral("vazio.foltrad"));
    // The unnamed QFile creates the file on opening and closes it when it is destroyed at the end
    // of the statement, leaving zero bytes on disk.
    QFile(empty).open(QIODevice::WriteOnly);
    const QString target = m_folder.file(QStringLiteral("vazio.foltrak"));
    // The source here is no valid database, yet the backup succeeds: checking what a file contains
    // is expected when restoring, not when packing.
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
    // The failure has to come without leaving a file under the target name, which could be taken
    // for a backup.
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
    // A zlib stream ends with the Adler-32 of its data, so changing the last byte leaves the
    // compressed data intact and spoils just the check. XOR with a non-zero value is certain to
    // change the byte, whatever it was.
    badChecksum[badChecksum.size() - 1] = static_cast<char>(badChecksum.at(badChecksum.size() - 1) ^ 0x5a);
    // The cases fail at different depths: half a stream breaks off inside the data, one byte less
    // cuts into the closing checksum after the data is complete, and the last two have no valid
    // zlib header at all.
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
        // The helper opens the default connection on each call, so it is closed before the next
        // case dumps the database again.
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
        // Packed with FileZip directly, so the stream itself is complete and has a good checksum.
        // The refusal must therefore come from looking at the expanded contents.
        ASSERT_TRUE(TKVFile::FileZip(source, packed));
        expectRestoreRefused(packed);
        CloseDefault();
    }
}

// Run by the test below in a process of its own: backs up the file it is given.
TEST(BackupChildProcess, BacksUpTheFileNamedInItsEnvironment)
{
    const QByteArray source = qgetenv("DIOPS_BACKUP_CHILD_SOURCE");
    // In an ordinary run the variable is not set and the test skips itself; the parent test sets
    // it for the process it starts.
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

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DIOPS_BACKUP_CHILD_SOURCE"), source);
    env.insert(QStringLiteral("DIOPS_BACKUP_CHILD_TARGET"), target);
    child.setProcessEnvironment(env);
    // Runs this same test executable with a filter that selects the one child test.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=BackupChildProcess.BacksUpTheFileNamedInItsEnvironment")});
    ASSERT_TRUE(child.waitForStarted());

    // A child that ended early must fail this test, not kill it.
    struct IgnorePipe {
        // Writing to a pipe whose reader has gone raises SIGPIPE, which would end the whole test
        // process. While it is ignored the write returns an error, and the ASSERT below reports
        // it. The destructor puts the old handler back even when an ASSERT leaves the test early.
        void (*previous)(int) = std::signal(SIGPIPE, SIG_IGN);
        ~IgnorePipe() { std::signal(SIGPIPE, previous); }
    } ignorePipe;
    QFile pipe(source);
    ASSERT_TRUE(pipe.open(QIODevice::WriteOnly | QIODevice::Unbuffered)); // waits for the child to open it
    QByteArray chunk(64 * 1024, '\0');
    for (int i = 0; i < 32; ++i) {
        // Random bytes hardly compress, so the child's output grows about as fast as its input, up
        // to 2 MiB over the 32 chunks of 64 KiB.
        for (auto &c : chunk)
            c = static_cast<char>(QRandomGenerator::global()->bounded(256));
        ASSERT_EQ(pipe.write(chunk), chunk.size()); // each write waits for the child to read
    }
    // The writing end is still open, so the child has not met the end of its source and cannot
    // have finished the backup.
    EXPECT_EQ(child.state(), QProcess::Running);
    child.kill();
    ASSERT_TRUE(child.waitForFinished());
    // Closed after the child is dead. Closing it earlier would give the child an end of file, and
    // it could complete the backup and create the final name.
    pipe.close();

    // A killed process is reported as CrashExit; a normal exit would mean that the backup ended by
    // itself and the check below tested nothing.
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    EXPECT_FALSE(QFile::exists(target));
}

// Keeps one connection open for the whole test, with the operator's id set as an application
// variable. The tests write the row through setRow and read back what m_lib made of it.
class BackupSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_db = m_folder.file(QStringLiteral("dados.foltrad"));
        CreateProductDatabase(m_db);
        m_conn = OpenAsDefault(m_db);
        TKVApplication::GetInstance()->SetVar(QStringLiteral("id_operadora"), QStringLiteral("123456"));
    }
    void TearDown() override { CloseDefault(); }
    void setRow(const QString &automatico, int dias, const QDate &start, const QDate &prevista)
    {
        // Clears the table first, so there is one row at most and column can select without a
        // condition.
        Exec(m_conn, {QStringLiteral("DELETE FROM BACKUPCONFIG")});
        auto q = KVData::CreateQuery(m_conn);
        q->SQL = QStringList{QStringLiteral("INSERT INTO BACKUPCONFIG (OPERADORAID, BACKUPAUTOMATICO, DIASBACKUP, "
                                            "DATASTART, DATAPREVISTA) VALUES ('123456', :a, :d, :s, :p)")};
        q->SetParam(QStringLiteral("a"), automatico);
        q->SetParam(QStringLiteral("d"), dias);
        // An invalid date is bound as a null that still carries the date type, which stores NULL
        // in the column.
        q->SetParam(QStringLiteral("s"), start.isValid() ? QVariant(start) : QVariant(QMetaType(QMetaType::QDate)));
        q->SetParam(QStringLiteral("p"), prevista.isValid() ? QVariant(prevista) : QVariant(QMetaType(QMetaType::QDate)));
        q->ExecSQL();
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
    // Without a row, the answers are no reminder, invalid dates and an interval of 0, rather than
    // an error.
    EXPECT_FALSE(m_lib.VerificarDTBackupAutomatico()); // no row
    EXPECT_FALSE(m_lib.GetDataPrevista(7).isValid());
    EXPECT_FALSE(m_lib.GetDataUltimoBackup().isValid());
    EXPECT_EQ(m_lib.GetQtdDiasBackup(), 0);

    struct Case {
        const char *automatico;
        QDate prevista;
        bool due;
    };
    // The flag counts in either case of the letter. With it on, a due date of today or earlier is
    // due, and so is a missing one, while tomorrow is not. With "N" or an empty flag even a date
    // already reached gives no reminder.
    const std::vector<Case> cases{{"S", today, true},          {"s", today.addDays(-3), true},
                                  {"s", QDate(), true},      {"S", today.addDays(1), false},
                                  {"N", today.addDays(-1), false}, {"", today, false}};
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
    // The results agree with the base date plus the days asked for: January 3 plus 7 is January
    // 10, and plus 0 is January 3 itself.
    EXPECT_EQ(m_lib.GetDataPrevista(7), due);
    EXPECT_EQ(m_lib.GetDataPrevista(0), QDate(2026, 1, 3));
    // No backup recorded yet: the base date stands for it.
    EXPECT_EQ(m_lib.GetDataUltimoBackup(), QDate(2026, 1, 3));

    // Two backups from the reminder: two intervals forward from the old due date.
    m_lib.AtualizarDataBase();
    // Each call moves both dates by the 7 days of the interval: the due date goes from January 10
    // to 17 and then 24, and the base date from 3 to 10 and then 17.
    m_lib.AtualizarDataBase();
    EXPECT_EQ(KVData::CreateQuery(QStringLiteral("SELECT DATASTART, DATAPREVISTA FROM BACKUPCONFIG"), true, m_conn)
                  ->FieldValue(1).toDate(),
              QDate(2026, 1, 24));
    EXPECT_EQ(m_lib.GetDataPrevista(0), QDate(2026, 1, 17));

    m_lib.SetQtdDiasBackup(15);
    EXPECT_EQ(m_lib.GetQtdDiasBackup(), 15);
    // Choosing a new interval starts the count again from today, not from the base date of January
    // 17.
    EXPECT_EQ(m_lib.GetDataPrevista(15), today.addDays(15));

    EXPECT_TRUE(m_lib.SalvarDadosBackup(QStringLiteral("/tmp/copias")));
    // The folder is kept with a closing slash, added here because the name came without one.
    EXPECT_EQ(m_lib.GetPasta(), QStringLiteral("/tmp/copias/"));
    EXPECT_EQ(m_lib.GetDataUltimoBackup(), today);
    EXPECT_EQ(column(QStringLiteral("HORAULTIMOBACKUP")).size(), 6);
    EXPECT_EQ(m_lib.GetQtdDiasBackup(), 15); // the schedule is not touched by a backup

    // Turning the reminder off also clears the schedule: the interval reads 0 and the due date
    // becomes NULL.
    m_lib.SetBackupAutomatico(false);
    EXPECT_EQ(column(QStringLiteral("BACKUPAUTOMATICO")), QStringLiteral("N"));
    EXPECT_EQ(m_lib.GetQtdDiasBackup(), 0);
    EXPECT_TRUE(KVData::CreateQuery(QStringLiteral("SELECT DATAPREVISTA FROM BACKUPCONFIG"), true, m_conn)
                    ->FieldValue(0).isNull());
    EXPECT_FALSE(m_lib.VerificarDTBackupAutomatico());
}

TEST_F(BackupSettings, BackupOfAnOperatorWithoutRowCreatesOneThatIsNeverReminded)
{
    EXPECT_TRUE(m_lib.SalvarDadosBackup(QStringLiteral("/tmp/copias/")));
    EXPECT_EQ(column(QStringLiteral("OPERADORAID")), QStringLiteral("123456"));
    EXPECT_EQ(column(QStringLiteral("PASTA")), QStringLiteral("/tmp/copias/"));
    // A row with the flag on and no due date would be due at once, as the cases above show, so the
    // row created here must not be left in that state.
    EXPECT_FALSE(m_lib.VerificarDTBackupAutomatico());
}

TEST_F(BackupSettings, DefaultNameAndFilters)
{
    // The name is the operator's id, then day, month and year, then hour and minute. The seconds
    // are dropped, so two backups in the same minute get the same default name.
    EXPECT_EQ(m_lib.GetNomeArquivoBackup(QDateTime(QDate(2026, 12, 14), QTime(16, 33, 5))),
              QStringLiteral("123456_14122026_1633.foltrak"));
    // Single-digit days, months and hours are padded with a zero, which keeps the length of the
    // name fixed for a given id.
    EXPECT_EQ(m_lib.GetNomeArquivoBackup(QDateTime(QDate(2026, 1, 2), QTime(9, 5, 7))),
              QStringLiteral("123456_02012026_0905.foltrak"));
    EXPECT_EQ(m_lib.GetFilterBKDefault(), QStringLiteral("DIOPS (*.foltrak)|*.foltrak"));
    EXPECT_EQ(m_lib.GetFilterBKDialog(), QStringLiteral("DIOPS (*.foltrak)|*.foltrak"));
    EXPECT_TRUE(m_lib.DefaultFolder().endsWith(QLatin1Char('/')));
}

} // namespace
