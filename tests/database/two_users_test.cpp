// Two Unix users of one computer: each opens his own databases whoever used the engine
// first; a database the group shares is kept as two copies of one user keep it; a lock
// file that the other user left is used, or said with what to do. The other user is a
// child of this test program running under a user id nobody has.
#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_data_engine.h"
#include "framework/data/kv_database_lock.h"
#include "framework/system/kv_exception.h"
#include "database/kv_backup.h"
#include "tests/support/test_database.h"
#include "tests/support/test_falha_gravacao.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <pwd.h>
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
    const TResultadoFilho r = RodarFilho(u"OutroUsuarioFilho.*"_s, ambienteDoOutro(u"proprio"_s, pasta.path()),
                                         &m_usuario);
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

} // namespace two_users_test
