// Two Unix users of one computer: each opens his own databases whoever used the engine
// first; a database the group shares is kept as two copies of one user keep it; a lock
// file that the other user left is used, or said with what to do. The other user is a
// child of this test program running under a user id nobody has.
#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_data_engine.h"
#include "framework/data/kv_database_lock.h"
#include "framework/system/kv_exception.h"
#include "framework/files/kv_io.h"
#include "database/kv_backup.h"
#include "tests/support/test_database.h"
#include "tests/support/test_falha_gravacao.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <csignal>
#include <pwd.h>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

namespace two_users_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

constexpr char kModo[] = "DIOPS_TESTE_OUTRO_USUARIO";

// A user id and group that nobody on this computer has.
TOutroUsuario outroUsuario()
{
    unsigned uid = 54321;
    while (::getpwuid(uid))
        ++uid;
    return {uid, uid, {}};
}

// A folder the other user owns, in a folder both may pass through.
class PastaDoOutro {
public:
    explicit PastaDoOutro(const TOutroUsuario &usuario, mode_t modo = 0700)
    {
        ::chmod(QFile::encodeName(m_raiz.path()).constData(), 0755);
        m_path = m_raiz.file(u"outro"_s);
        QDir().mkpath(m_path);
        EXPECT_EQ(::chown(QFile::encodeName(m_path).constData(), usuario.uid, usuario.gid), 0);
        ::chmod(QFile::encodeName(m_path).constData(), modo);
    }
    QString path() const { return m_path; }

private:
    TempFolder m_raiz;
    QString m_path;
};

QMap<QString, QString> ambienteDoOutro(const QString &modo, const QString &pasta)
{
    return {{QString::fromLatin1(kModo), modo},
            {QString::fromLatin1(kFilhoArquivo), pasta},
            {u"HOME"_s, pasta},
            {u"TMPDIR"_s, u"/tmp"_s}};
}

} // namespace

// Run only as the child of the tests below, as the other user.
TEST(OutroUsuarioFilho, WorksAsItsEnvironmentSays)
{
    const QString modo = qEnvironmentVariable(kModo);
    if (modo.isEmpty())
        GTEST_SKIP() << "run by TwoUsers as its child";
    const QString pasta = qEnvironmentVariable(kFilhoArquivo);
    try {
        if (modo == u"proprio"_s) {
            const QString db = QDir(pasta).filePath(u"proprio.foltrad"_s);
            CreateDatabase(db, TDatabaseContent::Template);
            TKVConnection *conn = OpenAsDefault(db);
            Exec(conn, {u"INSERT INTO BACKUPCONFIG (OPERADORAID, DIASBACKUP) VALUES ('654321', 3)"_s});
            DizerAoPai(u"ABERTO"_s, Scalar(conn, u"SELECT COUNT(*) FROM BACKUPCONFIG"_s));
        } else if (modo == u"aberto"_s) {
            // Has the shared database open until let go, then commits 150 rows.
            TKVConnection *conn = OpenAsDefault(qEnvironmentVariable(kFilhoBanco));
            DizerAoPai(u"PRONTO"_s, QString::number(QCoreApplication::applicationPid()));
            EsperarPai();
            for (int n = 0; n < 150; ++n)
                Exec(conn, {u"INSERT INTO BACKUPCONFIG (OPERADORAID) VALUES ('%1')"_s.arg(300000 + n)});
            DizerAoPai(u"FEITO"_s, QString());
        } else if (modo == u"abrir"_s) {
            TKVConnection *conn = OpenAsDefault(qEnvironmentVariable(kFilhoBanco));
            DizerAoPai(u"ABERTO"_s, conn->AvisoDeUso());
        } else if (modo == u"backup"_s || modo == u"backup0444"_s) {
            // Its own lock file, left unwritable (by hand, or by a tool that copied it).
            if (modo == u"backup0444"_s) {
                const QString trava = KVDatabaseLock::LockFileName(qEnvironmentVariable(kFilhoBanco));
                WriteFile(trava, QByteArray(2, '\0'));
                ::chmod(QFile::encodeName(trava).constData(), 0444);
            }
            TKVConnection *conn = OpenAsDefault(qEnvironmentVariable(kFilhoBanco));
            DizerAoPai(u"AVISO"_s, conn->AvisoDeUso());
            TKVBackup(qEnvironmentVariable(kFilhoBanco), QDir(pasta).filePath(u"copia.foltrak"_s)).Backup();
            DizerAoPai(u"FEITO"_s, QString());
        }
    } catch (const EKVError &e) {
        DizerAoPai(u"ERRO"_s, e.message());
    }
    CloseDefault();
}

class TwoUsers : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!PodeUsarOutroUsuario())
            GTEST_SKIP() << "only the administrator can start a child as another user";
        m_usuario = outroUsuario();
    }
    void TearDown() override { CloseDefault(); }
    // A folder of the other user's group, the database of this user in it, for the group.
    QString bancoDoGrupo(mode_t modoPasta = 02770)
    {
        const QByteArray raiz = QFile::encodeName(m_raiz.path());
        ::chmod(raiz.constData(), 0755);
        const QString pasta = m_raiz.file(u"grupo"_s);
        EXPECT_TRUE(QDir().mkpath(pasta));
        EXPECT_EQ(::chown(QFile::encodeName(pasta).constData(), 0, m_usuario.gid), 0);
        ::chmod(QFile::encodeName(pasta).constData(), modoPasta);
        const QString db = QDir(pasta).filePath(u"dados.foltrad"_s);
        CreateDatabase(db, TDatabaseContent::Template);
        Exec(OpenAsDefault(db),
             {u"INSERT INTO BACKUPCONFIG (OPERADORAID, BACKUPAUTOMATICO, DIASBACKUP) VALUES ('123456', 'S', 7)"_s});
        CloseDefault();
        EXPECT_EQ(::chown(QFile::encodeName(db).constData(), 0, m_usuario.gid), 0);
        ::chmod(QFile::encodeName(db).constData(), 0660);
        return db;
    }
    QMap<QString, QString> ambiente(const QString &modo, const QString &db, const QString &pasta) const
    {
        QMap<QString, QString> v = ambienteDoOutro(modo, pasta);
        v.insert(QString::fromLatin1(kFilhoBanco), db);
        return v;
    }
    TempFolder m_raiz;
    TOutroUsuario m_usuario;
};

TEST_F(TwoUsers, EachUserOpensHisOwnDatabaseWhoeverUsedTheEngineFirst)
{
    // This user's database open, and the engine's own tool on it, as user 1 would have:
    // the engine's shared lock folder is then made for this user's group alone.
    TempFolder minha;
    const QString db = minha.file(u"dados.foltrad"_s);
    CreateDatabase(db, TDatabaseContent::Template);
    const OtherEngineProcess ferramenta(db);
    ASSERT_TRUE(ferramenta.holding());
    const QString outroDb = minha.file(u"outro.foltrad"_s);
    CreateDatabase(outroDb, TDatabaseContent::Template);
    OpenAsDefault(outroDb);

    const PastaDoOutro pasta(m_usuario);
    const TResultadoFilho r = RodarFilho(
        u"OutroUsuarioFilho.*"_s, ambienteDoOutro(u"proprio"_s, pasta.path()), &m_usuario);
    EXPECT_TRUE(r.terminou && r.codigo == 0) << r.saida.toStdString() << r.erros.toStdString();
    EXPECT_EQ(LinhaDoFilho(r.saida, u"ERRO"_s), QString());
    EXPECT_EQ(LinhaDoFilho(r.saida, u"ABERTO"_s), u"1"_s);
    CloseDefault();
}

TEST_F(TwoUsers, AnEngineLockFolderTheUserMayNotUseIsSaidAsSuchNotAsTheDatabasesPermissions)
{
    // The folder named for the engine's lock files is another user's alone.
    TempFolder alheia;
    const PastaDoOutro pasta(m_usuario);
    QMap<QString, QString> ambiente = ambienteDoOutro(u"proprio"_s, pasta.path());
    ambiente.insert(u"FIREBIRD_LOCK"_s, alheia.path());
    const TResultadoFilho r = RodarFilho(u"OutroUsuarioFilho.*"_s, ambiente, &m_usuario);
    const QString erro = LinhaDoFilho(r.saida, u"ERRO"_s);
    EXPECT_TRUE(erro.contains(u"pasta de controle \""_s + alheia.path() + u"\""_s)) << erro.toStdString();
    EXPECT_FALSE(erro.contains(u"permissão de acesso a ele"_s)) << erro.toStdString();
}

TEST_F(TwoUsers, AGroupsDatabaseIsKeptFromAMaintenanceAsTwoCopiesOfOneUserKeepIt)
{
    const QString db = bancoDoGrupo();
    const QString backup = m_raiz.file(u"copia.foltrak"_s);
    OpenAsDefault(db);
    ASSERT_TRUE(TKVBackup(db, backup).Backup());
    CloseDefault();
    const PastaDoOutro pasta(m_usuario);

    // The other user's copy has it open: this user's restore is refused naming it, and
    // all that copy commits afterwards is in the file.
    {
        TFilhoVivo outra(u"OutroUsuarioFilho.*"_s, ambiente(u"aberto"_s, db, pasta.path()), &m_usuario);
        const QString pid = outra.Esperar(u"PRONTO"_s);
        ASSERT_FALSE(pid.isNull()) << outra.Encerrar().saida.toStdString();
        try {
            TKVBackup(backup, db).Restore();
            ADD_FAILURE() << "restored under the other user's copy";
        } catch (const EKVError &e) {
            EXPECT_TRUE(e.message().contains(u"está aberto na outra cópia do DIOPS em execução pelo usuário "_s +
                                             QString::number(m_usuario.uid) + u" (processo "_s + pid + u")"_s))
                << e.message().toStdString();
        }
        const TResultadoFilho fim = outra.Encerrar();
        EXPECT_FALSE(LinhaDoFilho(fim.saida, u"FEITO"_s).isNull())
            << fim.saida.toStdString() << fim.erros.toStdString();
    }
    EXPECT_EQ(DumpTables(db).value(u"BACKUPCONFIG"_s).size(), 151);

    // This user's restore runs (its backup comes through a pipe fed here): the other
    // user's copy cannot open the file, and is told so with what runs and whose it is.
    const QString fila = m_raiz.file(u"fila.foltrak"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fila).constData(), 0600), 0);
    const QByteArray stream = ReadFile(backup);
    TResultadoFilho tentativa;
    std::thread alimenta([&] {
        QFile pipe(fila);
        if (!pipe.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const qsizetype metade = stream.size() / 2;
        pipe.write(stream.left(metade));
        tentativa = RodarFilho(u"OutroUsuarioFilho.*"_s, ambiente(u"abrir"_s, db, pasta.path()), &m_usuario);
        pipe.write(stream.mid(metade));
    });
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    OpenAsDefault(db);
    EXPECT_TRUE(TKVBackup(fila, db).Restore());
    alimenta.join();
    std::signal(SIGPIPE, previous);
    const QString recusa = LinhaDoFilho(tentativa.saida, u"ERRO"_s);
    EXPECT_TRUE(recusa.contains(u"está sendo restaurado, compactado, reparado ou copiado para um backup pela outra "
                                u"cópia do DIOPS em execução pelo usuário root (processo "_s +
                                QString::number(QCoreApplication::applicationPid()) + u")"_s))
        << tentativa.saida.toStdString() << tentativa.erros.toStdString();
    EXPECT_TRUE(LinhaDoFilho(tentativa.saida, u"ABERTO"_s).isNull());
    // The restored file is the group's as the one it replaced.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(db).constData(), &st), 0);
    EXPECT_EQ(st.st_gid, m_usuario.gid);
    EXPECT_EQ(st.st_mode & 0777, 0660u);
    EXPECT_EQ(DumpTables(db).value(u"BACKUPCONFIG"_s).size(), 1);
}

TEST_F(TwoUsers, ALockFileTheOtherUserLeftStopsNoBackupAndOneHeMayNotRemoveIsSaid)
{
    // Left by this user's copy that was killed: for its owner alone.
    const QString db = bancoDoGrupo();
    const QString trava = KVDatabaseLock::LockFileName(db);
    WriteFile(trava, QByteArray(2, '\0'));
    ASSERT_EQ(::chmod(QFile::encodeName(trava).constData(), 0600), 0);
    const PastaDoOutro pasta(m_usuario);
    TResultadoFilho r = RodarFilho(u"OutroUsuarioFilho.*"_s, ambiente(u"backup"_s, db, pasta.path()), &m_usuario);
    EXPECT_FALSE(LinhaDoFilho(r.saida, u"FEITO"_s).isNull()) << r.saida.toStdString() << r.erros.toStdString();
    EXPECT_EQ(LinhaDoFilho(r.saida, u"AVISO"_s), QString());
    EXPECT_TRUE(QFileInfo::exists(QDir(pasta.path()).filePath(u"copia.foltrak"_s)));

    // In a folder where the other user may not remove it, it is said with what to do, and
    // the backup is still made under the engine's lock.
    WriteFile(trava, QByteArray(2, '\0'));
    ASSERT_EQ(::chmod(QFile::encodeName(trava).constData(), 0600), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(QFileInfo(db).absolutePath()).constData(), 0750), 0);
    QFile::remove(QDir(pasta.path()).filePath(u"copia.foltrak"_s));
    r = RodarFilho(u"OutroUsuarioFilho.*"_s, ambiente(u"backup"_s, db, pasta.path()), &m_usuario);
    EXPECT_FALSE(LinhaDoFilho(r.saida, u"FEITO"_s).isNull()) << r.saida.toStdString() << r.erros.toStdString();
    const QString aviso = LinhaDoFilho(r.saida, u"AVISO"_s);
    EXPECT_TRUE(aviso.startsWith(u"O arquivo de controle \""_s + trava +
                                 u"\", do usuário root, não pode ser usado por este usuário. "_s))
        << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(u"Peça ao usuário root ou ao administrador que o apague"_s)) << aviso.toStdString();
    EXPECT_TRUE(QFileInfo::exists(QDir(pasta.path()).filePath(u"copia.foltrak"_s)));
}

TEST_F(TwoUsers, AnUnwritableLockFileOfTheUsersOwnStopsNothing)
{
    const QString db = bancoDoGrupo();
    const PastaDoOutro pasta(m_usuario);
    const TResultadoFilho r = RodarFilho(
        u"OutroUsuarioFilho.*"_s, ambiente(u"backup0444"_s, db, pasta.path()), &m_usuario);
    EXPECT_FALSE(LinhaDoFilho(r.saida, u"FEITO"_s).isNull()) << r.saida.toStdString() << r.erros.toStdString();
    EXPECT_EQ(LinhaDoFilho(r.saida, u"AVISO"_s), QString());
    EXPECT_TRUE(QFileInfo::exists(QDir(pasta.path()).filePath(u"copia.foltrak"_s)));
}

TEST_F(TwoUsers, AFolderThatTakesNoNewFileStillOpensAndBacksUp)
{
    // The folder is this user's; the database in it may be written by everyone.
    const QString db = bancoDoGrupo(0755);
    ASSERT_EQ(::chmod(QFile::encodeName(db).constData(), 0666), 0);
    const PastaDoOutro pasta(m_usuario);
    const TResultadoFilho r = RodarFilho(u"OutroUsuarioFilho.*"_s, ambiente(u"backup"_s, db, pasta.path()), &m_usuario);
    EXPECT_FALSE(LinhaDoFilho(r.saida, u"FEITO"_s).isNull()) << r.saida.toStdString() << r.erros.toStdString();
    EXPECT_EQ(LinhaDoFilho(r.saida, u"ERRO"_s), QString());
    EXPECT_EQ(LinhaDoFilho(r.saida, u"AVISO"_s), QString());
    const QString restaurado = m_raiz.file(u"restaurado.foltrad"_s);
    ASSERT_TRUE(TKVFile::FileUnZip(QDir(pasta.path()).filePath(u"copia.foltrak"_s), restaurado));
    EXPECT_EQ(DumpTables(restaurado), DumpTables(db));
}

} // namespace two_users_test
