// Two copies of the program, or another program, on one database file: a restore, a
// compaction, a repair or a backup is refused while anything else has the file open,
// naming it; while one runs, the other copy's open is refused; a failed restore leaves
// the current database open and working; names near the file system's limits work;
// the engine's tools end with the program that runs them.
#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_database_lock.h"
#include "framework/data/zq_app_db_info.h"
#include "framework/files/kv_file_error.h"
#include "framework/files/kv_io.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "database/kv_backup.h"
#include "database/kv_data_fbe_fix.h"
#include "database/zq_database_choice.h"
#include "tests/support/test_database.h"
#include "tests/support/test_falha_gravacao.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <poll.h>

namespace maintenance_two_copies_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

constexpr char kEscrever[] = "DIOPS_TESTE_OUTRA_ESCREVE";
constexpr char kFerramenta[] = "DIOPS_TESTE_OUTRA_GBAK";

QString twoCopiesProcess(const QString &pid) { return u"em execução (processo "_s + pid + u")"_s; }

// Whatever the operation, its refusal.
QString refusalOf(const std::function<void()> &operation)
{
    try {
        operation();
    } catch (const EKVError &e) {
        return e.message();
    }
    return QString();
}

// The four operations that work on the whole file, each on the database.
struct TOperacao {
    const char *nome;
    std::function<void(const QString &db, const QString &backup)> fazer;
};

const TOperacao kOperacoes[] = {
    // clang-format off
    {"restauração", [](const QString &db, const QString &backup) { TKVBackup(backup, db).Restore(); }},
    {"backup", [](const QString &db, const QString &) { TKVBackup(db, db + u".novo.foltrak"_s).Backup(); }},
    {"compactação",
     [](const QString &db, const QString &) {
         TKVFBEFix fix;
         fix.Compactar(db);
     }},
    {"reparação",
     [](const QString &db, const QString &) {
         TKVFBEFix fix;
         fix.Reparar(db);
     }},
    // clang-format on
};

// A stand-in for the engine's tool that writes its process id into "gbak.pid" beside it
// and then takes its time; its path.
QString FerramentaLenta(const TempFolder &pasta)
{
    const QString gbak = WriteFile(pasta.file(u"gbak"_s),
                                   "#!/bin/sh\necho $$ > \"" + QFile::encodeName(pasta.file(u"gbak.pid"_s)) +
                                       "\"\nexec sleep 600\n");
    EXPECT_TRUE(QFile::setPermissions(gbak, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    return gbak;
}

// The slow tool's process id once it has started (a minute at most); 0 when it did not.
pid_t PidDaFerramenta(const TempFolder &pasta)
{
    const QString iniciou = pasta.file(u"gbak.pid"_s);
    for (int i = 0; i < 6000 && ReadFile(iniciou).trimmed().isEmpty(); ++i)
        QThread::msleep(10);
    return static_cast<pid_t>(ReadFile(iniciou).trimmed().toLongLong());
}

} // namespace

// Run only as the child of the tests below: the other copy of the program. It opens the
// database as the program does and, when asked, writes to it until its parent lets it go.
TEST(OutraCopia, HasTheDatabaseOpenUntilLetGo)
{
    const QString banco = qEnvironmentVariable(kFilhoBanco);
    if (banco.isEmpty() || qEnvironmentVariableIsSet(kFerramenta))
        GTEST_SKIP() << "run by the two-copies tests as their child";
    TKVConnection *conn = AbrirComoOutraCopia(banco);
    if (!conn)
        return;
    if (qEnvironmentVariableIsSet(kEscrever)) {
        int n = 0;
        for (;;) {
            pollfd p{0, POLLIN, 0};
            if (::poll(&p, 1, 0) > 0)
                break;
            Exec(conn, {u"INSERT INTO BACKUPCONFIG (OPERADORAID) VALUES ('%1')"_s.arg(n++ % 100000 + 200000)});
            Exec(conn, {u"DELETE FROM BACKUPCONFIG WHERE OPERADORAID <> '123456'"_s});
        }
    } else {
        EsperarPai();
    }
    CloseDefault();
}

// Run only as the child of ToolsEndWithTheProgram: a compaction whose tool takes its time.
TEST(OutraCopia, CompactsWithASlowTool)
{
    const QString gbak = qEnvironmentVariable(kFerramenta);
    if (gbak.isEmpty())
        GTEST_SKIP() << "run by ToolsEndWithTheProgram as its child";
    TKVFBEFix::SetGBakPath(gbak);
    TKVFBEFix fix;
    fix.Compactar(qEnvironmentVariable(kFilhoBanco));
}

class TwoCopies : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_db = m_folder.file(u"dados.foltrad"_s);
        CreateDatabase(m_db, TDatabaseContent::Template);
        TKVConnection *conn = OpenAsDefault(m_db);
        Exec(conn,
             {u"INSERT INTO BACKUPCONFIG (OPERADORAID, BACKUPAUTOMATICO, DIASBACKUP) VALUES ('123456', 'S', 7)"_s});
        m_backup = m_folder.file(u"copia.foltrak"_s);
        ASSERT_TRUE(TKVBackup(m_db, m_backup).Backup());
    }
    void TearDown() override
    {
        TKVFBEFix::SetGBakPath(u"/usr/bin/gbak"_s);
        TKVFBEFix::SetGFixPath(u"/usr/bin/gfix"_s);
        CloseDefault();
    }
    QMap<QString, QString> ambiente(bool escrever = false) const
    {
        QMap<QString, QString> v{{QString::fromLatin1(kFilhoBanco), m_db}};
        if (escrever)
            v.insert(QString::fromLatin1(kEscrever), u"1"_s);
        return v;
    }
    TempFolder m_folder;
    QString m_db;
    QString m_backup;
};

TEST_F(TwoCopies, EveryWholeFileOperationIsRefusedWhileTheOtherCopyHasTheFileOpen)
{
    TFilhoVivo outra(u"OutraCopia.HasTheDatabaseOpenUntilLetGo"_s, ambiente());
    const QString pid = outra.Esperar(u"PRONTO"_s);
    ASSERT_FALSE(pid.isNull()) << outra.Encerrar().saida.toStdString();
    const ino_t inode = InodeOf(m_db);
    for (const TOperacao &op : kOperacoes) {
        SCOPED_TRACE(op.nome);
        const QString recusa = refusalOf([&] { op.fazer(m_db, m_backup); });
        EXPECT_TRUE(recusa.contains(u"está aberto na outra cópia do DIOPS "_s + twoCopiesProcess(pid)))
            << recusa.toStdString();
        EXPECT_EQ(InodeOf(m_db), inode);
    }
    EXPECT_FALSE(QFile::exists(m_db + u".novo.foltrak"_s));
    // The other copy goes on working on the file it has.
    const TResultadoFilho fim = outra.Encerrar();
    EXPECT_TRUE(fim.terminou && fim.codigo == 0) << fim.saida.toStdString() << fim.erros.toStdString();
    EXPECT_EQ(DumpTables(m_db).value(u"BACKUPCONFIG"_s).size(), 1);
}

TEST_F(TwoCopies, ABackupIsRefusedWhileTheOtherCopyWritesAndTakenAloneItRestoresAndValidates)
{
    {
        TFilhoVivo outra(u"OutraCopia.HasTheDatabaseOpenUntilLetGo"_s, ambiente(true));
        const QString pid = outra.Esperar(u"PRONTO"_s);
        ASSERT_FALSE(pid.isNull()) << outra.Encerrar().saida.toStdString();
        const QString alvo = m_folder.file(u"durante.foltrak"_s);
        const QString recusa = refusalOf([&] { TKVBackup(m_db, alvo).Backup(); });
        EXPECT_TRUE(recusa.startsWith(u"Não foi possível fazer o backup do banco de dados \""_s + m_db + u"\".\r\n"_s))
            << recusa.toStdString();
        EXPECT_TRUE(recusa.contains(twoCopiesProcess(pid))) << recusa.toStdString();
        EXPECT_FALSE(QFile::exists(alvo));
        const TResultadoFilho fim = outra.Encerrar();
        EXPECT_TRUE(fim.terminou && fim.codigo == 0) << fim.saida.toStdString() << fim.erros.toStdString();
    }
    // Alone, the backup is a whole image: it expands to a file the engine validates.
    const QString alvo = m_folder.file(u"depois.foltrak"_s);
    ASSERT_TRUE(TKVBackup(m_db, alvo).Backup());
    const QString restaurado = m_folder.file(u"restaurado.foltrad"_s);
    ASSERT_TRUE(TKVFile::FileUnZip(alvo, restaurado));
    TKVFBEFix fix;
    EXPECT_TRUE(fix.Validar(restaurado)) << fix.GetLog().toStdString();
    EXPECT_EQ(DumpTables(restaurado), DumpTables(m_db));
}

TEST_F(TwoCopies, WhileARestoreRunsTheOtherCopysOpenIsRefusedAndAfterItTheRestoredFileOpens)
{
    // The backup comes through a pipe this test feeds: the restore is certainly running
    // while the open is tried.
    const QString fila = m_folder.file(u"fila.foltrak"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fila).constData(), 0600), 0);
    TKVConnection *conn = OpenAsDefault(m_db);
    Exec(conn, {u"DELETE FROM BACKUPCONFIG"_s});
    CloseDefault();
    const QByteArray stream = ReadFile(m_backup);

    TFilhoVivo restaurando(u"RestoreChildProcess.RestoresTheFileNamedInItsEnvironment"_s,
                           {{u"DIOPS_RESTORE_CHILD_SOURCE"_s, fila}, {u"DIOPS_RESTORE_CHILD_TARGET"_s, m_db}});
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    QFile pipe(fila);
    ASSERT_TRUE(pipe.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const qsizetype half = stream.size() / 2;
    ASSERT_EQ(pipe.write(stream.left(half)), half);
    const QString pid = QString::number(restaurando.Pid());
    const QString recusa = ErrorMessage([&] { OpenAsDefault(m_db); });
    EXPECT_TRUE(
        recusa.contains(u"está sendo restaurado, compactado, reparado ou copiado para um backup pela outra cópia "
                        u"do DIOPS "_s +
                        twoCopiesProcess(pid)))
        << recusa.toStdString();
    EXPECT_TRUE(ZQDatabaseChoice::CheckExisting(m_db).contains(twoCopiesProcess(pid)));
    // Nor can a program of the engine attach the file meanwhile: what it committed
    // would go with the file the restore replaces.
    {
        const OtherEngineProcess outro(m_db);
        EXPECT_FALSE(outro.holding());
    }
    ASSERT_EQ(pipe.write(stream.mid(half)), stream.size() - half);
    pipe.close();
    std::signal(SIGPIPE, previous);
    const TResultadoFilho fim = restaurando.Encerrar();
    EXPECT_TRUE(fim.terminou && fim.codigo == 0) << fim.saida.toStdString() << fim.erros.toStdString();
    EXPECT_EQ(DumpTables(m_db).value(u"BACKUPCONFIG"_s).size(), 1);
}

TEST_F(TwoCopies, AnotherProgramOrAnotherConnectionOfThisCopyStopsTheMaintenanceNamingIt)
{
    {
        const OtherEngineProcess outro(m_db);
        ASSERT_TRUE(outro.holding());
        for (const TOperacao &op : kOperacoes) {
            SCOPED_TRACE(op.nome);
            const QString recusa = refusalOf([&] { op.fazer(m_db, m_backup); });
            EXPECT_TRUE(recusa.contains(u"\" está aberto em: o programa \""_s) &&
                        recusa.contains(u"isql-fb\" (processo "_s) &&
                        recusa.endsWith(u"Feche o banco de dados nesse programa e tente novamente."_s))
                << recusa.toStdString();
        }
    }
    // This copy's own second connection is seen in the engine's monitoring tables.
    TKVConnection *padrao = OpenAsDefault(m_db);
    const TZQTemporaryConnection segunda(m_db, u"segunda"_s);
    const QString recusa = refusalOf([&] { TKVBackup(m_backup, m_db).Restore(); });
    EXPECT_TRUE(recusa.contains(u"está aberto em: esta cópia do programa"_s)) << recusa.toStdString();
    // Refused before anything changed: the current database is open and works.
    EXPECT_TRUE(padrao->Connected());
    EXPECT_EQ(Scalar(padrao, u"SELECT COUNT(*) FROM BACKUPCONFIG"_s), u"1"_s);
}

TEST_F(TwoCopies, AFailedRestoreLeavesTheCurrentDatabaseOpenAndAValidOneAfterItEnds)
{
    const QString truncado = WriteFile(m_folder.file(u"truncado.foltrak"_s), ReadFile(m_backup).left(4000));
    const QString estranho = WriteFile(m_folder.file(u"estranho.foltrak"_s), "isto não é um backup");
    TKVConnection *conn = OpenAsDefault(m_db);
    Exec(conn, {u"UPDATE BACKUPCONFIG SET DIASBACKUP = 30"_s});
    for (const QString &ruim : {truncado, estranho}) {
        SCOPED_TRACE(ruim.toStdString());
        const QString erro = refusalOf([&] { TKVBackup(ruim, m_db).Restore(); });
        // What is no backup at all is said before the expansion starts.
        const QString inicio = ruim == estranho ? QString(u"Não foi possível restaurar o backup \""_s + ruim +
                                                          u"\".\r\nO arquivo \""_s + ruim +
                                                          u"\" não é um backup feito pelo DIOPS."_s)
                                                : u"Não foi possível descompactar o arquivo \""_s + ruim + u"\".\r\n"_s;
        EXPECT_TRUE(erro.startsWith(inicio)) << erro.toStdString();
        EXPECT_FALSE(erro.contains(u"EKVError"_s));
        ASSERT_TRUE(conn->Connected());
        EXPECT_EQ(Scalar(conn, u"SELECT DIASBACKUP FROM BACKUPCONFIG"_s), u"30"_s);
    }
    // In the same run, the valid backup is restored and its data is there.
    ASSERT_TRUE(TKVBackup(m_backup, m_db).Restore());
    conn = OpenAsDefault(m_db);
    EXPECT_EQ(Scalar(conn, u"SELECT DIASBACKUP FROM BACKUPCONFIG"_s), u"7"_s);
}

TEST_F(TwoCopies, ABackupWhoseContentIsNoDatabaseIsSaidInPortugueseWithTheEnginesTextAfterIt)
{
    // A valid stream of a file that is no database.
    const QString texto = WriteFile(m_folder.file(u"texto.bin"_s), QByteArray(64 * 1024, 'x'));
    const QString backup = m_folder.file(u"texto.foltrak"_s);
    ASSERT_TRUE(TKVFile::FileZip(texto, backup));
    OpenAsDefault(m_db);
    const QString erro = refusalOf([&] { TKVBackup(backup, m_db).Restore(); });
    const QStringList linhas = erro.split(u"\r\n"_s);
    ASSERT_GE(linhas.size(), 4) << erro.toStdString();
    EXPECT_EQ(linhas[0], u"Não foi possível descompactar o arquivo \""_s + backup + u"\"."_s);
    EXPECT_EQ(linhas[1],
              u"O conteúdo do backup não é um banco de dados do DIOPS. O banco de dados atual foi mantido."_s);
    EXPECT_EQ(linhas[2], u"O arquivo não é um banco de dados válido ou está danificado."_s);
    EXPECT_TRUE(linhas[3].startsWith(u"Detalhe: "_s)) << linhas[3].toStdString();
}

TEST(LongPaths, EveryMaintenanceWorksOnAPathPastTwoHundredFiftySixBytesAndANameNearTheLimit)
{
    TempFolder raiz;
    const int limite = KVFileError::NomeMaximo(raiz.path());
    // A folder path of some 300 bytes, and a file name 10 bytes short of the limit.
    QString pasta = raiz.path();
    while (QFile::encodeName(pasta).size() < 300)
        pasta += u"/pasta_com_nome_comprido_"_s + QString::number(QFile::encodeName(pasta).size());
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString db = QDir(pasta).filePath(QString(limite - 10 - 8, u'b') + u".foltrad"_s);
    ASSERT_GT(QFile::encodeName(db).size(), 256 + 200);
    CreateDatabase(db, TDatabaseContent::Template);
    TKVConnection *conn = OpenAsDefault(db);
    Exec(conn, {u"INSERT INTO BACKUPCONFIG (OPERADORAID, DIASBACKUP) VALUES ('123456', 7)"_s});
    const auto linhas = [&] { return DumpTables(db).value(u"BACKUPCONFIG"_s); };
    CloseDefault();
    const QStringList antes = linhas();

    const QString backup = QDir(pasta).filePath(u"copia.foltrak"_s);
    OpenAsDefault(db);
    ASSERT_TRUE(TKVBackup(db, backup).Backup());
    OpenAsDefault(db);
    ASSERT_TRUE(TKVBackup(backup, db).Restore());
    {
        TKVFBEFix fix;
        ASSERT_TRUE(fix.Compactar(db)) << fix.GetLog().toStdString();
        EXPECT_FALSE(fix.GetLog().contains(u"truncating"_s)) << fix.GetLog().toStdString();
    }
    {
        TKVFBEFix fix;
        ASSERT_TRUE(fix.Reparar(db)) << fix.GetLog().toStdString();
    }
    EXPECT_EQ(linhas(), antes);
    EXPECT_TRUE(TKVBackup::IsProductDatabase(db));
    EXPECT_EQ(QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QFileInfo(db).fileName(), u"copia.foltrak"_s}));
}

// A program that compacts the database with a slow stand-in for the engine's tool, the
// tool started.
class CompactacaoLenta : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_db = m_pasta.file(u"dados.foltrad"_s);
        CreateDatabase(m_db, TDatabaseContent::Template);
        m_programa = std::make_unique<TFilhoVivo>(
            u"OutraCopia.CompactsWithASlowTool"_s,
            QMap<QString, QString>{{QString::fromLatin1(kFilhoBanco), m_db},
                                   {QString::fromLatin1(kFerramenta), FerramentaLenta(m_pasta)}});
        m_ferramenta = PidDaFerramenta(m_pasta);
        ASSERT_GT(m_ferramenta, 0);
    }
    // Kills the program, as a crash or the system would end it.
    void matarPrograma()
    {
        m_programa->Processo().kill();
        ASSERT_TRUE(m_programa->Processo().waitForFinished());
    }
    TempFolder m_pasta;
    QString m_db;
    std::unique_ptr<TFilhoVivo> m_programa;
    pid_t m_ferramenta = 0;
};

TEST_F(CompactacaoLenta, TheEnginesToolEndsWithTheProgramThatRunsIt)
{
    matarPrograma();
    // The tool is gone too (it was the program's child: nothing reaps it but the system).
    bool foi = false;
    for (int i = 0; i < 6000 && !foi; ++i) {
        foi = ::kill(m_ferramenta, 0) != 0 || ReadFile(u"/proc/%1/stat"_s.arg(m_ferramenta)).contains(") Z ");
        if (!foi)
            QThread::msleep(10);
    }
    EXPECT_TRUE(foi) << "the tool outlived the program";
    if (!foi)
        ::kill(m_ferramenta, SIGKILL);
}

TEST_F(CompactacaoLenta, WhileTheCompactionsToolRunsNoProgramAttachesTheDatabase)
{
    // The compaction works on a copy: the file itself stays held until the rebuilt one
    // is in place, and a program of the engine that tries it is kept out.
    {
        const OtherEngineProcess outro(m_db);
        EXPECT_FALSE(outro.holding());
    }
    EXPECT_TRUE(ZQDatabaseChoice::InUseByAnotherCopy(m_db));
    EXPECT_TRUE(ZQDatabaseChoice::InUseNotice(m_db).contains(
        u"está sendo restaurado, compactado, reparado ou copiado para um backup pela outra cópia do DIOPS "_s +
        twoCopiesProcess(QString::number(m_programa->Pid()))))
        << ZQDatabaseChoice::InUseNotice(m_db).toStdString();
    matarPrograma();
    ::kill(m_ferramenta, SIGKILL);
    // With the program gone the file is free again.
    const OtherEngineProcess depois(m_db);
    EXPECT_TRUE(depois.holding());
}

namespace {
// A door that serves the windows slowly, as a busy screen does: a tool can end while it
// does, and its end is seen only by the events served.
class TPortaLenta : public TKVScriptedUserInterface {
public:
    void ProcessMessages() override
    {
        QThread::msleep(150);
        QCoreApplication::processEvents();
    }
};
} // namespace

TEST(Tools, AToolThatEndsWhileTheWindowsAreServedIsSeenToHaveEnded)
{
    TempFolder pasta;
    const QString db = pasta.file(u"dados.foltrad"_s);
    CreateDatabase(db, TDatabaseContent::Template);
    const QString gfix = WriteFile(pasta.file(u"gfix"_s), "#!/bin/sh\nsleep 0.2\nexit 0\n");
    ASSERT_TRUE(QFile::setPermissions(gfix, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    TKVFBEFix::SetGFixPath(gfix);
    auto anterior = KVUserInterface::Install(std::make_unique<TPortaLenta>());
    for (int i = 0; i < 5; ++i) {
        TKVFBEFix fix;
        EXPECT_TRUE(fix.Validar(db));
    }
    KVUserInterface::Install(std::move(anterior));
    TKVFBEFix::SetGFixPath(u"/usr/bin/gfix"_s);
}

} // namespace maintenance_two_copies_test
