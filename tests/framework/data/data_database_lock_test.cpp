// Two copies of the program on one database file: a copy that has the file open stops a
// maintenance of the other, a maintenance stops every open of the other, each refusal
// names the other copy's process, and a copy that was killed holds nothing.
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_database_lock.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_database.h"
#include "tests/support/test_falha_gravacao.h"
#include "tests/support/test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/stat.h>

namespace data_database_lock_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

constexpr char kModo[] = "DIOPS_TESTE_TRAVA_MODO";

int lockModeOf(const QString &file)
{
    struct stat st {};
    return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

QStringList lockEntriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QString lockProcess(qint64 pid) { return u"(processo "_s + QString::number(pid) + u")"_s; }

} // namespace

// Run only as the child of the tests below: has the database open ("aberto") or holds
// its maintenance lock ("manutencao") until its parent lets it go.
TEST(DatabaseLockFilho, HoldsTheDatabaseAsItsEnvironmentSays)
{
    const QString modo = qEnvironmentVariable(kModo);
    if (modo.isEmpty())
        GTEST_SKIP() << "run by DatabaseLock as its child";
    const QString banco = qEnvironmentVariable(kFilhoBanco);
    if (modo == u"abrefecha"_s) {
        // A copy that opens and lets the file go, again and again, until let go.
        DizerAoPai(u"PRONTO"_s, QString::number(QCoreApplication::applicationPid()));
        int vezes = 0;
        try {
            for (; vezes < 100000; ++vezes) {
                const TKVDatabaseUse uso(banco);
                pollfd p{0, POLLIN, 0};
                if (::poll(&p, 1, 0) > 0)
                    break;
            }
        } catch (const EKVError &e) {
            DizerAoPai(u"ERRO"_s, e.message());
        }
        DizerAoPai(u"VEZES"_s, QString::number(vezes));
        return;
    }
    std::unique_ptr<TKVDatabaseWorkLock> trava;
    try {
        if (modo == u"aberto"_s) {
            OpenAsDefault(banco);
        } else {
            trava = std::make_unique<TKVDatabaseWorkLock>(banco);
            if (!trava->Locked()) {
                DizerAoPai(u"ERRO"_s, trava->Reason());
                return;
            }
        }
    } catch (const EKVError &e) {
        DizerAoPai(u"ERRO"_s, e.message());
        return;
    }
    DizerAoPai(u"PRONTO"_s, QString::number(QCoreApplication::applicationPid()));
    EsperarPai();
    CloseDefault();
}

class DatabaseLock : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_db = m_folder.file(u"dados.foltrad"_s);
        CreateDatabase(m_db, TDatabaseContent::Template);
    }
    void TearDown() override { CloseDefault(); }
    QMap<QString, QString> ambiente(const char *modo) const
    {
        return {{QString::fromLatin1(kFilhoBanco), m_db}, {QString::fromLatin1(kModo), QString::fromLatin1(modo)}};
    }
    TempFolder m_folder;
    QString m_db;
};

TEST_F(DatabaseLock, AnOpenInAnotherCopyStopsAMaintenanceNamingThatCopy)
{
    TFilhoVivo outra(u"DatabaseLockFilho.*"_s, ambiente("aberto"));
    const QString pid = outra.Esperar(u"PRONTO"_s);
    ASSERT_FALSE(pid.isNull()) << outra.Encerrar().saida.toStdString();
    {
        const TKVDatabaseWorkLock trava(m_db);
        EXPECT_FALSE(trava.Locked());
        EXPECT_EQ(trava.Holder(), KVDatabaseLock::THolder::OpenElsewhere);
        EXPECT_EQ(QString::number(trava.HolderProcess()), pid);
        EXPECT_EQ(trava.Reason(),
                  u"O banco de dados \""_s + QFileInfo(m_db).canonicalFilePath() +
                      u"\" está aberto na outra cópia do DIOPS em execução "_s + lockProcess(pid.toLongLong()) +
                      u". Feche o banco de dados nessa cópia do programa, ou encerre-a, e tente novamente."_s);
        EXPECT_THROW(trava.Require(), EKVError);
    }
    // The lock file is the owner's only while it is there.
    EXPECT_EQ(lockModeOf(KVDatabaseLock::LockFileName(m_db)), 0600);
    const TResultadoFilho fim = outra.Encerrar();
    EXPECT_TRUE(fim.terminou && fim.codigo == 0) << fim.saida.toStdString() << fim.erros.toStdString();
    // The other copy let go: the maintenance may run, and the lock file goes with it.
    {
        const TKVDatabaseWorkLock trava(m_db);
        EXPECT_TRUE(trava.Locked()) << trava.Reason().toStdString();
    }
    EXPECT_EQ(lockEntriesOf(m_folder.path()), QStringList{u"dados.foltrad"_s});
}

TEST_F(DatabaseLock, AMaintenanceInAnotherCopyStopsEveryOpenAndAKilledOneStopsNothing)
{
    TFilhoVivo outra(u"DatabaseLockFilho.*"_s, ambiente("manutencao"));
    const QString pid = outra.Esperar(u"PRONTO"_s);
    ASSERT_FALSE(pid.isNull()) << outra.Encerrar().saida.toStdString();
    const QString esperado =
        u"O banco de dados \""_s + QFileInfo(m_db).canonicalFilePath() +
        u"\" está sendo restaurado, compactado, reparado ou copiado para um backup pela outra cópia "
        u"do DIOPS em execução "_s +
        lockProcess(pid.toLongLong()) + u". Aguarde o fim dessa operação e tente novamente."_s;
    EXPECT_EQ(ErrorMessage([&] { OpenAsDefault(m_db); }), esperado);
    EXPECT_FALSE(TKVDBConnection::GetInstance()->GetConnection(u"default"_s)->Connected());
    {
        const TKVDatabaseWorkLock trava(m_db);
        EXPECT_FALSE(trava.Locked());
        EXPECT_EQ(trava.Holder(), KVDatabaseLock::THolder::MaintenanceElsewhere);
        EXPECT_EQ(trava.Reason(), esperado);
    }
    // Killed in the middle of its maintenance: nothing of its lock stays in the way.
    outra.Processo().kill();
    outra.Processo().waitForFinished();
    EXPECT_EQ(lockEntriesOf(m_folder.path()), (QStringList{u".dados.foltrad~lock"_s, u"dados.foltrad"_s}));
    {
        const TKVDatabaseWorkLock trava(m_db);
        EXPECT_TRUE(trava.Locked()) << trava.Reason().toStdString();
    }
    EXPECT_NO_THROW(OpenAsDefault(m_db));
    CloseDefault();
    // The lock file the killed copy left went with the next one to let go.
    EXPECT_EQ(lockEntriesOf(m_folder.path()), QStringList{u"dados.foltrad"_s});
}

TEST_F(DatabaseLock, WithinOneCopyItsOwnOpenAndMaintenanceDoNotStopEachOtherButTwoMaintenancesDo)
{
    TKVConnection *conn = OpenAsDefault(m_db);
    {
        const TKVDatabaseWorkLock trava(m_db);
        ASSERT_TRUE(trava.Locked()) << trava.Reason().toStdString();
        conn->Close();
        EXPECT_NO_THROW(conn->Open());
        // One maintenance of a file at a time, also within one copy.
        const TKVDatabaseWorkLock outra(m_db);
        EXPECT_FALSE(outra.Locked());
        EXPECT_EQ(outra.Holder(), KVDatabaseLock::THolder::MaintenanceHere);
        EXPECT_TRUE(outra.Reason().contains(u"por esta cópia do DIOPS"_s)) << outra.Reason().toStdString();
    }
    // The open that stayed keeps its hold: another copy's maintenance is still stopped.
    TFilhoVivo filho(u"DatabaseLockFilho.*"_s, ambiente("manutencao"));
    const QString erro = filho.Esperar(u"ERRO"_s);
    EXPECT_TRUE(erro.contains(u"está aberto na outra cópia do DIOPS em execução "_s +
                              lockProcess(QCoreApplication::applicationPid())))
        << erro.toStdString();
    filho.Encerrar();
}

TEST_F(DatabaseLock, AFolderThatTakesNoLockFileIsToldWithItsCause)
{
    const QString pasta = m_folder.file(u"sem_lugar"_s);
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString banco = QDir(pasta).filePath(u"dados.foltrad"_s);
    QFile::copy(m_db, banco);
    // A lock file's name that is a folder cannot be made a file.
    ASSERT_TRUE(QDir().mkpath(KVDatabaseLock::LockFileName(banco)));
    const TKVDatabaseWorkLock trava(banco);
    EXPECT_FALSE(trava.Locked());
    EXPECT_TRUE(trava.Reason().startsWith(u"Não foi possível criar o arquivo de controle \""_s +
                                          KVDatabaseLock::LockFileName(banco) + u"\" ao lado do banco de dados.\r\n"_s))
        << trava.Reason().toStdString();
}

TEST_F(DatabaseLock, WhileTheOtherCopyOpensAndLetsGoAgainAndAgainNoOpenIsTakenForAMaintenance)
{
    TFilhoVivo filho(u"DatabaseLockFilho.HoldsTheDatabaseAsItsEnvironmentSays"_s, ambiente("abrefecha"));
    ASSERT_FALSE(filho.Esperar(u"PRONTO"_s).isNull());
    int recusas = 0;
    QString primeira;
    // Two seconds at the least, so that the two overlap even on a busy machine.
    QElapsedTimer tempo;
    tempo.start();
    for (int i = 0; i < 3000 || tempo.elapsed() < 2000; ++i) {
        try {
            const TKVDatabaseUse uso(m_db);
        } catch (const EKVError &e) {
            if (recusas++ == 0)
                primeira = e.message();
        }
    }
    const TResultadoFilho fim = filho.Encerrar();
    EXPECT_EQ(recusas, 0) << primeira.toStdString();
    EXPECT_EQ(LinhaDoFilho(fim.saida, u"ERRO"_s), QString()) << fim.saida.toStdString();
    EXPECT_GT(LinhaDoFilho(fim.saida, u"VEZES"_s).toInt(), 100) << fim.saida.toStdString();
}

} // namespace data_database_lock_test
