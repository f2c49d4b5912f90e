// A trial-balance import stopped from outside: the process killed in the middle of
// the replacement of the stored trial balance, or its writes failing as on a full disk
// or a read-only file. The import runs in a child copy of this test program, which the
// test kills once the replacement is under way or whose writes it makes fail.
#include "framework/system/kv_ansi_codec.h"
#include "periods/import/zq_importa_balancete.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_falha_gravacao.h"
#include "tests/support/test_importa_balancete.h"
#include "tests/support/test_user_interface.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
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

// In the child: sets the write fault up in the middle of the replacement (pass 5), once
// the old trial balance was deleted and some lines were written.
class FalhaNoPasso5 : public IObserver {
public:
    FalhaNoPasso5(TFalhaGravacao falha, QString banco) : m_falha(falha), m_banco(std::move(banco)) {}
    void Update(TSubject *subject) override
    {
        if (m_feita || subject->SubjectInfo().Tag / 10 != 5 || ++m_vistas != 20)
            return;
        m_feita = true;
        QString motivo;
        if (!ProvocarFalha(m_falha, m_banco, &motivo))
            DizerAoPai(u"SEM_FALHA"_s, motivo);
    }
    bool UserCanceled() override { return false; }

private:
    TFalhaGravacao m_falha;
    QString m_banco;
    bool m_feita = false;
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

// Runs only as the child of the write-fault test below: the import with the database's
// writes failing; tells the parent how it ended.
TEST(ImportaBalanceteFilho, ImportsWhileWritesFail)
{
    if (!qEnvironmentVariableIsSet(kFilhoFalha))
        GTEST_SKIP() << "run by ImportaBalanceteFalhas as its child";
    const TFalhaGravacao falha = FalhaDeNome(qEnvironmentVariable(kFilhoFalha));
    const QString banco = qEnvironmentVariable(kFilhoBanco);
    QString motivo;
    if (falha == TFalhaGravacao::SomenteLeitura && !ProvocarFalha(falha, banco, &motivo)) {
        DizerAoPai(u"SEM_FALHA"_s, motivo);
        return;
    }
    const bool noPasso5 = qEnvironmentVariableIsSet(kFilhoNoMeio);
    ScriptedScope door;
    FalhaNoPasso5 observador(falha, banco);
    try {
        OpenAsDefault(banco);
        SetCurrent(kOperadora, u"202402"_s);
        if (falha != TFalhaGravacao::SomenteLeitura && !noPasso5 && !ProvocarFalha(falha, banco, &motivo)) {
            DizerAoPai(u"SEM_FALHA"_s, motivo);
            return;
        }
        TZQImportaBalancete m(kPeriodo, kOperadora);
        m.NomeArquivo = qEnvironmentVariable(kFilhoArquivo);
        if (noPasso5)
            m.AddObserver(&observador);
        if (importar(m))
            DizerAoPai(u"SUCESSO"_s, QString());
        else
            DizerAoPai(u"ALERTAS"_s, m.AlertList().ToStringMessage());
    } catch (const EKVError &e) {
        DizerAoPai(u"ERRO"_s, e.message());
    }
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

// A full disk (the file cannot grow), a file that stops taking writes (from the start or
// once the replacement of the stored trial balance began) and a read-only file: the
// import ends with the engine's failure under a Portuguese sentence, the process goes
// on, nothing is reported as done, and every table of the file is as it was; the same
// import then runs to its end on the sound file, which grows to take it.
TEST_F(ImportaBalanceteFalhas, WritesThatFailLeaveEveryTableAsItWas)
{
    inserir(kOp, kPeriodo, u"999999999"_s, "1", "0", "0", "1", u"ANTIGA"_s);
    // Large enough that the file must grow to take it.
    QStringList grande = BalanceteCorreto();
    for (int i = 0; i < 20000; ++i)
        grande << u"5%1;CONTA SEM MOVIMENTO NUMERO %1 DO BALANCETE GRANDE;0,00;0,00;0,00;0,00"_s.arg(i, 8, 10, QChar(u'0'));
    const QString arquivo =
        WriteFile(pasta.file(u"balancete.csv"_s), KVAnsi::Encode(grande.join(u"\r\n"_s) + u"\r\n"_s));
    const QString banco = db.path();
    CloseDefault();
    const QString modelo = pasta.file(u"antes.foltrad"_s);
    ASSERT_TRUE(QFile::copy(banco, modelo));
    const QMap<QString, QStringList> antes = DumpTables(modelo);
    const qint64 tamanho = QFileInfo(banco).size();

    for (const TCasoFalha &caso : kCasosDeFalha) {
        SCOPED_TRACE(NomeCaso(caso).toStdString());
        QFile::remove(banco);
        ASSERT_TRUE(QFile::copy(modelo, banco));
        // In the middle: in pass 5, inside the replacement's transaction.
        // The fault meets the import where it meets it: a statement of the framework, or
        // pass 5's own write of an account, which says so in the system's words.
        if (!RodarCasoDeFalha(u"ImportaBalanceteFilho.ImportsWhileWritesFail"_s, caso, banco, arquivo,
                              {u"Não foi possível "_s, u"Error ao tentar salvar lançamento no banco de dados"_s}))
            continue;
        // Passes 1 to 4 commit the file's lines to the import's work table, as they do when the
        // user stops after pass 2's alerts; the stored data is what the replacement guards.
        QMap<QString, QStringList> depois = DumpTables(banco), esperado = antes;
        if (caso.noMeio) {
            ASSERT_TRUE(depois.contains(u"BALANCETETMP"_s));
            depois.remove(u"BALANCETETMP"_s);
            esperado.remove(u"BALANCETETMP"_s);
        }
        EXPECT_EQ(depois, esperado);
    }

    // The faults needed the file to grow: the sound file takes the same import, and grows.
    QFile::remove(banco);
    ASSERT_TRUE(QFile::copy(modelo, banco));
    OpenAsDefault(banco);
    TZQImportaBalancete m(kPeriodo, kOp);
    m.NomeArquivo = arquivo;
    ASSERT_TRUE(importar(m)) << m.AlertList().ToStringMessage().toStdString();
    EXPECT_EQ(linhas(kOp, kPeriodo).size(), BalanceteCorreto().size());
    CloseDefault();
    EXPECT_GT(QFileInfo(banco).size(), tamanho);
}

} // namespace importa_balancete_falhas_test
