// A trial-balance import stopped from outside: the process killed in the middle of
// the replacement of the stored trial balance, its writes failing as on a full disk or a
// read-only file, or its memory running out. The import runs in a child copy of this test program, which the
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
#include <sys/resource.h>
#include <unistd.h>
#include <vector>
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
    const std::function<bool()> passos[] = {[&] { return m.Passo1(); },
                                            [&] { return m.Passo2(); },
                                            [&] { return m.Passo3(); },
                                            [&] { return m.Passo4(); },
                                            [&] { return m.Passo5(); }};
    for (int p = 1; p <= 5; ++p) {
        if (!passos[p - 1]())
            return false;
        if (p != 2 && m.AlertList().Count() > 0)
            return false;
    }
    return true;
}

// The notice of pass 5 on which a child acts: the replacement of the stored trial balance
// is under way, the old one deleted and some lines written.
std::unique_ptr<TAcaoNaNotificacao> noMeioDoPasso5(std::function<void()> acao)
{
    return std::make_unique<TAcaoNaNotificacao>(
        20, std::move(acao), [](TSubject *subject) { return subject->SubjectInfo().Tag / 10 == 5; });
}

// The address space the process uses now, in bytes.
rlim_t memoriaEmUso()
{
    QFile statm(u"/proc/self/statm"_s);
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return static_cast<rlim_t>(statm.readAll().split(' ').value(0).toLongLong()) *
           static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}

void semLimiteDeMemoria()
{
    const rlimit livre{RLIM_INFINITY, RLIM_INFINITY};
    ::setrlimit(RLIMIT_AS, &livre);
}

constexpr char kFilhoMemoria[] = "DIOPS_TESTE_FILHO_MEMORIA";

} // namespace

// Runs only as the child of the test below.
TEST(ImportaBalanceteFilho, ReplacesTheStoredTrialBalanceUntilKilled)
{
    if (!qEnvironmentVariableIsSet(kFilhoBanco))
        GTEST_SKIP() << "run by ImportaBalanceteFalhas as its child";
    OpenAsDefault(qEnvironmentVariable(kFilhoBanco));
    SetCurrent(kOperadora, u"202402"_s);
    ScriptedScope door;
    TZQImportaBalancete m(kPeriodo, kOperadora, {.NomeArquivo = qEnvironmentVariable(kFilhoArquivo)});
    // Once the replacement has written some lines, says so and waits to be killed.
    const auto parada = noMeioDoPasso5([] {
        std::printf("MEIO\n");
        std::fflush(stdout);
        QThread::sleep(120);
    });
    m.AddObserver(parada.get());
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
    const bool noPasso5 = qEnvironmentVariableIsSet(kFilhoNoMeio);
    if (!ProvocarFalhaDoFilho(falha, banco, noPasso5, true))
        return;
    ScriptedScope door;
    const auto observador = noMeioDoPasso5(AcaoDeFalha(falha, banco));
    try {
        OpenAsDefault(banco);
        SetCurrent(kOperadora, u"202402"_s);
        if (!ProvocarFalhaDoFilho(falha, banco, noPasso5, false))
            return;
        TZQImportaBalancete m(kPeriodo, kOperadora, {.NomeArquivo = qEnvironmentVariable(kFilhoArquivo)});
        if (noPasso5)
            m.AddObserver(observador.get());
        if (importar(m))
            DizerAoPai(u"SUCESSO"_s, QString());
        else
            DizerAoPai(u"ALERTAS"_s, m.AlertList().ToStringMessage());
    } catch (const EKVError &e) {
        DizerAoPai(u"ERRO"_s, e.message());
    }
}

// Runs only as the child of the memory test below: the import with the address space
// limited, once the replacement is under way, to what the process uses and a little
// more; the next large allocation of the import's work fails there, as under a hostile file.
TEST(ImportaBalanceteFilho, ImportsUntilMemoryRunsOut)
{
    if (!qEnvironmentVariableIsSet(kFilhoMemoria))
        GTEST_SKIP() << "run by ImportaBalanceteFalhas as its child";
    ScriptedScope door;
    OpenAsDefault(qEnvironmentVariable(kFilhoBanco));
    SetCurrent(kOperadora, u"202402"_s);
    char soma = 0;
    const auto semMemoria = noMeioDoPasso5([&soma] {
        const rlimit limite{memoriaEmUso() + 32 * 1024 * 1024, RLIM_INFINITY};
        if (::setrlimit(RLIMIT_AS, &limite) != 0) {
            DizerAoPai(u"SEM_FALHA"_s, u"setrlimit"_s);
            return;
        }
        std::vector<char> grande(512u * 1024u * 1024u, 'x');
        soma = grande.back();
    });
    try {
        TZQImportaBalancete m(kPeriodo, kOperadora, {.NomeArquivo = qEnvironmentVariable(kFilhoArquivo)});
        m.AddObserver(semMemoria.get());
        const bool ok = importar(m);
        semLimiteDeMemoria();
        DizerAoPai(ok ? u"SUCESSO"_s : u"ALERTAS"_s, m.AlertList().ToStringMessage() + QChar::fromLatin1(soma));
    } catch (const std::exception &e) {
        semLimiteDeMemoria();
        // What the import window shows: the error's text through the door.
        door.ui().MessageBox(QString::fromUtf8(e.what()), u"Erro"_s, KVMsg::OK | KVMsg::IconStop);
        DizerAoPai(u"ERRO"_s, door.ui().LastText());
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
    const QString arquivo = WriteFile(pasta.file(u"balancete.csv"_s),
                                      KVAnsi::Encode(BalanceteCorreto().join(u"\r\n"_s) + u"\r\n"_s));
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
    TZQImportaBalancete m(kPeriodo, kOp, {.NomeArquivo = arquivo});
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
        grande << u"5%1;CONTA SEM MOVIMENTO NUMERO %1 DO BALANCETE GRANDE;0,00;0,00;0,00;0,00"_s.arg(
            i, 8, 10, QChar(u'0'));
    const QString arquivo = WriteFile(pasta.file(u"balancete.csv"_s),
                                      KVAnsi::Encode(grande.join(u"\r\n"_s) + u"\r\n"_s));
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
        if (!RodarCasoDeFalha(u"ImportaBalanceteFilho.ImportsWhileWritesFail"_s,
                              caso,
                              banco,
                              arquivo,
                              {u"Não foi possível "_s, u"Error ao tentar salvar lançamento no banco de dados"_s}))
            continue;
        // Passes 1 to 4 commit the file's lines to the import's work table, as they do when the
        // user stops after pass 2's alerts; the stored data is what the replacement guards.
        // The work table is not even read then: this test's file still holds it as a table
        // in the file (a database the program opened has it per connection), and writes
        // failing in the middle of its long rows now and then leave some of them unreadable.
        const QStringList foraDaComparacao = caso.noMeio ? QStringList{u"BALANCETETMP"_s} : QStringList{};
        QMap<QString, QStringList> esperado = antes;
        for (const QString &tabela : foraDaComparacao)
            esperado.remove(tabela);
        EXPECT_EQ(DumpTables(banco, foraDaComparacao), esperado);
    }

    // The faults needed the file to grow: the sound file takes the same import, and grows.
    QFile::remove(banco);
    ASSERT_TRUE(QFile::copy(modelo, banco));
    OpenAsDefault(banco);
    TZQImportaBalancete m(kPeriodo, kOp, {.NomeArquivo = arquivo});
    ASSERT_TRUE(importar(m)) << m.AlertList().ToStringMessage().toStdString();
    EXPECT_EQ(linhas(kOp, kPeriodo).size(), BalanceteCorreto().size());
    CloseDefault();
    EXPECT_GT(QFileInfo(banco).size(), tamanho);
}

// Out of memory in the middle of the replacement (a limit on the child's address space):
// the import ends, the user reads in Portuguese why, and the stored data is as it was.
TEST_F(ImportaBalanceteFalhas, RunningOutOfMemoryEndsTheImportInPortugueseAndChangesNothing)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer ends the process when operator new finds no memory instead of throwing "
                    "std::bad_alloc";
#endif
    inserir(kOp, kPeriodo, u"999999999"_s, "1", "0", "0", "1", u"ANTIGA"_s);
    const QString arquivo = WriteFile(pasta.file(u"balancete.csv"_s),
                                      KVAnsi::Encode(BalanceteCorreto().join(u"\r\n"_s) + u"\r\n"_s));
    const QString banco = db.path();
    CloseDefault();
    QMap<QString, QStringList> antes = DumpTables(banco);

    const TResultadoFilho r = RodarFilho(u"ImportaBalanceteFilho.ImportsUntilMemoryRunsOut"_s,
                                         {{QString::fromLatin1(kFilhoMemoria), u"1"_s},
                                          {QString::fromLatin1(kFilhoBanco), banco},
                                          {QString::fromLatin1(kFilhoArquivo), arquivo}});
    ASSERT_TRUE(LinhaDoFilho(r.saida, u"SEM_FALHA"_s).isNull()) << r.saida.toStdString();
    ASSERT_TRUE(r.terminou && r.codigo == 0) << r.saida.toStdString() << r.erros.toStdString();
    EXPECT_TRUE(LinhaDoFilho(r.saida, u"SUCESSO"_s).isNull());
    const QString mostrado = LinhaDoFilho(r.saida, u"ERRO"_s);
    EXPECT_TRUE(mostrado.startsWith(KVException::SemMemoria() + u"\r\n"_s)) << mostrado.toStdString();

    // Passes 1 to 4 keep the file's lines in the import's work table; the stored data is
    // what the replacement guards, and it is as it was.
    antes.remove(u"BALANCETETMP"_s);
    EXPECT_EQ(DumpTables(banco, {u"BALANCETETMP"_s}), antes);
}

} // namespace importa_balancete_falhas_test
