// A stop signal ends the program at any point: while a modal box waits for an answer,
// while long work serves the windows in a loop of its own, and (once the grace period is
// over, or at a second signal) while work runs that never looks at the request.
#include "framework/system/kv_stop_signals.h"
#include "framework/system/kv_system_environment.h"
#include "tests/support/test_falha_gravacao.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>

namespace ui_stop_signals_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {
constexpr char kParada[] = "DIOPS_TESTE_PARADA";
constexpr char kCarencia[] = "DIOPS_TESTE_PARADA_CARENCIA";

QMap<QString, QString> paradaAmbiente(const char *modo, int carencia)
{
    return {{QString::fromLatin1(kParada), QString::fromLatin1(modo)},
            {QString::fromLatin1(kCarencia), QString::number(carencia)}};
}
} // namespace

// Run only as the child of the tests below.
TEST(StopSignalsFilho, WaitsAsItsEnvironmentSays)
{
    const QString modo = qEnvironmentVariable(kParada);
    if (modo.isEmpty())
        GTEST_SKIP() << "run by StopSignals as its child";
    ASSERT_TRUE(KVStopSignals::Install(qEnvironmentVariable(kCarencia).toInt()));
    const QString pid = QString::number(QCoreApplication::applicationPid());
    if (modo == u"caixa"_s) {
        QMessageBox box(
            QMessageBox::Question, u"Pergunta"_s, u"Deseja continuar?"_s, QMessageBox::Yes | QMessageBox::No);
        QTimer::singleShot(0, [pid] { DizerAoPai(u"PRONTO"_s, pid); });
        box.exec();
        DizerAoPai(u"CAIXA_FECHADA"_s, QString());
    } else if (modo == u"servindo"_s) {
        // Long work that keeps the windows alive and looks at the request, as the backup does.
        DizerAoPai(u"PRONTO"_s, pid);
        while (!KVEnvironment::EncerramentoPedido()) {
            QCoreApplication::processEvents();
            QThread::msleep(20);
        }
        DizerAoPai(u"PARADA_VISTA"_s, QString());
    } else {
        DizerAoPai(u"PRONTO"_s, pid);
        for (;;)
            QThread::msleep(100);
    }
}

namespace {
// A child in that mode gets the signal once ready, says it saw its end by the line with
// that mark, and then ends by itself.
void endsByItselfAfter(const char *modo, int sinal, const QString &marca)
{
    TFilhoVivo filho(u"StopSignalsFilho.*"_s, paradaAmbiente(modo, 600000));
    const QString pid = filho.Esperar(u"PRONTO"_s);
    ASSERT_FALSE(pid.isNull()) << filho.Encerrar().erros.toStdString();
    ASSERT_TRUE(filho.Sinalizar(sinal));
    EXPECT_FALSE(filho.Esperar(marca).isNull());
    const TResultadoFilho r = filho.Encerrar();
    EXPECT_TRUE(r.terminou && r.codigo == 0) << r.saida.toStdString() << r.erros.toStdString();
}
} // namespace

TEST(StopSignals, ASignalClosesAModalBoxAndTheProgramEndsByItself)
{
    endsByItselfAfter("caixa", SIGTERM, u"CAIXA_FECHADA"_s);
}

TEST(StopSignals, LongWorkThatServesTheWindowsSeesTheRequest)
{
    endsByItselfAfter("servindo", SIGINT, u"PARADA_VISTA"_s);
}

TEST(StopSignals, WorkThatNeverLooksIsEndedWhenTheGraceIsOverOrAtASecondSignal)
{
    for (const bool segundoSinal : {false, true}) {
        SCOPED_TRACE(segundoSinal ? "second signal" : "grace period");
        // With a second signal the grace period is longer than the test waits.
        TFilhoVivo filho(u"StopSignalsFilho.*"_s, paradaAmbiente("ocupado", segundoSinal ? 3600000 : 500));
        const QString pid = filho.Esperar(u"PRONTO"_s);
        ASSERT_FALSE(pid.isNull()) << filho.Encerrar().erros.toStdString();
        ASSERT_TRUE(filho.Sinalizar(SIGTERM));
        // Two signals sent before the first was taken are one for the system: the next
        // ones go until the program has ended.
        QProcess &processo = filho.Processo();
        for (int i = 0; segundoSinal && i < 1200 && !processo.waitForFinished(100); ++i)
            filho.Sinalizar(SIGTERM);
        ASSERT_TRUE(processo.state() == QProcess::NotRunning || processo.waitForFinished(120000));
        EXPECT_EQ(filho.Processo().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(filho.Processo().exitCode(), 128 + SIGTERM);
    }
}

} // namespace ui_stop_signals_test
