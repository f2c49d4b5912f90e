// A trial-balance import stopped from outside: the process killed in the middle of
// the replacement of the stored trial balance. The import runs in a child copy of
// this test program, which the test kills once the replacement is under way.
#include "framework/system/kv_ansi_codec.h"
#include "periods/import/zq_importa_balancete.h"
#include "tests/support/test_importa_balancete.h"
#include "tests/support/test_user_interface.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>

namespace importa_balancete_falhas_test {

using namespace diops::test;
using namespace diops::test::balancete;
using namespace diops::test::importacao;
using namespace Qt::StringLiterals;

namespace {

const char *const kFilhoBanco = "DIOPS_TESTE_FILHO_BANCO";
const char *const kFilhoArquivo = "DIOPS_TESTE_FILHO_ARQUIVO";
const QString kOperadora = u"123455"_s;
const QString kPeriodo = u"201603"_s;

// Passes 1 to 5, each after the previous one went through (pass 2's alerts are let
// through, as the wizard's Continue does); false when one stopped.
bool importar(TZQImportaBalancete &m)
{
    const std::function<bool()> passos[] = {[&] { return m.Passo1(); }, [&] { return m.Passo2(); },
                                            [&] { return m.Passo3(); }, [&] { return m.Passo4(); },
                                            [&] { return m.Passo5(); }};
    for (int p = 1; p <= 5; ++p) {
        if (!passos[p - 1]())
            return false;
        if (p != 2 && m.AlertList().Count() > 0)
            return false;
    }
    return true;
}

// In the child: once the replacement has written some rows, says so and waits to be killed.
class Parada : public IObserver {
public:
    void Update(TSubject *subject) override
    {
        if (subject->SubjectInfo().Tag / 10 != 5 || ++m_vistas != 20)
            return;
        std::printf("MEIO\n");
        std::fflush(stdout);
        QThread::sleep(120);
    }
    bool UserCanceled() override { return false; }

private:
    int m_vistas = 0;
};

} // namespace

// Runs only as the child of the test below.
TEST(ImportaBalanceteFilho, ReplacesTheStoredTrialBalanceUntilKilled)
{
    if (!qEnvironmentVariableIsSet(kFilhoBanco))
        GTEST_SKIP() << "run by ImportaBalanceteFalhas as its child";
    OpenAsDefault(qEnvironmentVariable(kFilhoBanco));
    SetCurrent(kOperadora, u"202402"_s);
    ScriptedScope door;
    TZQImportaBalancete m(kPeriodo, kOperadora);
    m.NomeArquivo = qEnvironmentVariable(kFilhoArquivo);
    Parada parada;
    m.AddObserver(&parada);
    importar(m);
    std::printf("FIM\n");
    std::fflush(stdout);
}

class ImportaBalanceteFalhas : public BalanceteTest {
protected:
    void SetUp() override
    {
        BalanceteTest::SetUp();
        CarregarPlanoTeste();
        InsertOperadora(kOp, kPeriodo, u"MEDGR"_s);
    }
    TempFolder pasta;
};

TEST_F(ImportaBalanceteFalhas, AKillDuringTheReplacementLeavesTheStoredTrialBalanceWhole)
{
    inserir(kOp, kPeriodo, u"999999999"_s, "1", "0", "0", "1", u"ANTIGA"_s);
    const QString arquivo =
        WriteFile(pasta.file(u"balancete.csv"_s), KVAnsi::Encode(BalanceteCorreto().join(u"\r\n"_s) + u"\r\n"_s));
    const QString banco = db.path();
    // The engine holds the file for one process at a time.
    CloseDefault();

    QProcess filho;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kFilhoBanco), banco);
    env.insert(QString::fromLatin1(kFilhoArquivo), arquivo);
    // The child runs its one test whatever shard of the test program this one is.
    for (const char *shard : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_SHARD_STATUS_FILE"})
        env.remove(QString::fromLatin1(shard));
    filho.setProcessEnvironment(env);
    filho.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=ImportaBalanceteFilho.*"_s});
    ASSERT_TRUE(filho.waitForStarted());
    QByteArray saida;
    while (!saida.contains("MEIO") && !saida.contains("FIM") && filho.waitForReadyRead(60000))
        saida += filho.readAllStandardOutput();
    filho.kill();
    filho.waitForFinished();
    ASSERT_TRUE(saida.contains("MEIO")) << saida.toStdString() << filho.readAllStandardError().toStdString();

    // All before: the stored trial balance is the one the import was replacing.
    OpenAsDefault(banco);
    EXPECT_EQ(linhas(kOp, kPeriodo), (QList<Linha>{{u"999999999"_s, u"ANTIGA"_s, V("1"), V("0"), V("0"), V("1")}}));
    // And the database takes the same import to its end afterwards.
    TZQImportaBalancete m(kPeriodo, kOp);
    m.NomeArquivo = arquivo;
    ASSERT_TRUE(importar(m));
    EXPECT_EQ(linhas(kOp, kPeriodo).size(), BalanceteCorreto().size());
    EXPECT_EQ(achar(linhas(kOp, kPeriodo), u"999999999"_s), nullptr);
}

} // namespace importa_balancete_falhas_test
