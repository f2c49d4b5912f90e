// What the program does for itself against a crash and a lack of memory: no core file
// with its memory in the clear, and an error of memory said in Portuguese.
#include "framework/system/kv_exception.h"
#include "framework/system/kv_stop_signals.h"
#include "framework/system/kv_system_environment.h"
#include "framework/system/kv_user_interface.h"
#include "tests/support/test_database.h"
#include "tests/support/test_falha_gravacao.h"
#include "tests/support/test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>
#include <QFile>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace system_process_guard_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

TEST(CoreDump, TurnedOffACrashWritesNoCore)
{
    TempFolder pasta;
    const QByteArray onde = QFile::encodeName(pasta.path());
    const pid_t filho = ::fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        // In the child only what a crash would meet: its folder, the setting, the crash.
        if (::chdir(onde.constData()) != 0 || !KVEnvironment::DesligarCoreDump())
            ::_exit(3);
        rlimit limite{};
        if (::getrlimit(RLIMIT_CORE, &limite) != 0 || limite.rlim_cur != 0 || limite.rlim_max != 0)
            ::_exit(4);
        std::abort();
    }
    int status = 0;
    ASSERT_EQ(::waitpid(filho, &status, 0), filho);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended with " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGABRT);
    EXPECT_FALSE(WCOREDUMP(status));
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(ErrorText, ALackOfMemoryIsSaidInPortugueseWithTheTechnicalTextAfterIt)
{
    try {
        throw std::bad_alloc();
    } catch (const std::exception &e) {
        const QStringList lines = KVException::Texto(e).split(u"\r\n"_s);
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0], KVException::SemMemoria());
        EXPECT_EQ(lines[1], u"std::bad_alloc"_s);
    }
    EXPECT_EQ(KVException::Texto(EKVError(u"Mensagem do programa."_s)), u"Mensagem do programa."_s);
    // A window that showed what() of the error: the door puts the sentence before it.
    TKVScriptedUserInterface ui;
    ui.MessageBox(u"Erro na importação:\r\nstd::bad_alloc"_s, u"Erro"_s, KVMsg::OK);
    ui.ShowGlobalError(u"std::bad_alloc"_s);
    ASSERT_EQ(ui.History().size(), 2u);
    EXPECT_EQ(ui.History()[0].text, KVException::SemMemoria() + u"\r\nErro na importação:\r\nstd::bad_alloc"_s);
    EXPECT_EQ(ui.History()[1].text, KVException::SemMemoria() + u"\r\nstd::bad_alloc"_s);
    // Said once, and other texts pass as they are.
    EXPECT_EQ(KVException::TextoParaUsuario(KVException::Texto(std::bad_alloc())),
              KVException::Texto(std::bad_alloc()));
    EXPECT_EQ(KVException::TextoParaUsuario(u"Arquivo gravado."_s), u"Arquivo gravado."_s);
}

// Run only as the child of the test below: a program with its database open, as the
// program starts (the stop signals reserved before any thread of the engine exists).
TEST(StopSignalsEngineFilho, ClosesItsDatabaseAfterAStopSignal)
{
    const QString banco = qEnvironmentVariable(kFilhoBanco);
    if (banco.isEmpty())
        GTEST_SKIP() << "run by StopSignalsEngine as its child";
    KVStopSignals::Reservar();
    OpenAsDefault(banco);
    ASSERT_TRUE(KVStopSignals::Install(3600000));
    DizerAoPai(u"PRONTO"_s, QString::number(QCoreApplication::applicationPid()));
    while (!KVEnvironment::EncerramentoPedido())
        QThread::msleep(10);
    CloseDefault();
    DizerAoPai(u"FECHOU"_s, QString());
}

TEST(StopSignalsEngine, AStopSignalLeavesTheEngineAbleToLetTheDatabaseGo)
{
    TempFolder pasta;
    const QString banco = pasta.file(u"dados.foltrad"_s);
    CreateDatabase(banco, TDatabaseContent::Template);
    for (int vez = 0; vez < 3; ++vez) {
        SCOPED_TRACE(vez);
        TFilhoVivo filho(u"StopSignalsEngineFilho.*"_s, {{QString::fromLatin1(kFilhoBanco), banco}});
        const QString pid = filho.Esperar(u"PRONTO"_s);
        ASSERT_FALSE(pid.isNull()) << filho.Encerrar().erros.toStdString();
        ASSERT_TRUE(filho.Sinalizar(SIGTERM));
        // Its detach ends: the signal reached the thread that takes it, not one of the engine's.
        EXPECT_FALSE(filho.Esperar(u"FECHOU"_s).isNull());
        const TResultadoFilho r = filho.Encerrar();
        EXPECT_TRUE(r.terminou && r.codigo == 0) << r.saida.toStdString() << r.erros.toStdString();
    }
}

} // namespace system_process_guard_test
