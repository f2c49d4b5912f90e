// A database in a folder where the system grants no lock (a network share without its
// lock service): the engine's refusal is said in Portuguese with what to do, and the
// file stays as it was. The share is a child copy of this test program whose every lock
// fails with ENOLCK.
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_data_engine.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_database.h"
#include "tests/support/test_falha_gravacao.h"
#include "tests/support/test_files.h"
#include "tests/support/test_sem_travas.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace data_engine_no_locks_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

// Run only as the child of the test below: the engine has started where locks work (its
// own folder), then the locks go and the database is opened.
TEST(SemTravasFilho, OpensTheDatabaseWhereNoLockIsGranted)
{
    const QString banco = qEnvironmentVariable(kFilhoBanco);
    if (banco.isEmpty())
        GTEST_SKIP() << "run by EngineWithoutLocks as its child";
    TKVDataEngine::Start();
    QString motivo;
    if (!RecusarTravas(&motivo)) {
        DizerAoPai(u"SEM_FALHA"_s, motivo);
        return;
    }
    try {
        OpenAsDefault(banco);
        DizerAoPai(u"SUCESSO"_s, u"aberto"_s);
    } catch (const EKVConnectionError &e) {
        DizerAoPai(u"FALHA"_s, QString::number(static_cast<int>(e.Fault())));
        DizerAoPai(u"ERRO"_s, e.message());
    } catch (const EKVError &e) {
        DizerAoPai(u"ERRO"_s, e.message());
    }
}

TEST(EngineWithoutLocks, ADatabaseWhereNoLockIsGrantedIsSaidInPortugueseAndLeftAsItWas)
{
    const TempFolder pasta;
    const QString banco = pasta.file(u"compartilhado.foltrad"_s);
    CreateDatabase(banco, TDatabaseContent::Template);
    const QByteArray antes = DigestOf(banco);
    const QStringList arquivos = entriesOf(pasta.path());

    const TResultadoFilho r = RodarFilho(u"SemTravasFilho.*"_s, {{QString::fromLatin1(kFilhoBanco), banco}});
    if (const QString motivo = LinhaDoFilho(r.saida, u"SEM_FALHA"_s); !motivo.isNull())
        GTEST_SKIP() << "no lock can be refused here: " << motivo.toStdString();
    EXPECT_TRUE(r.terminou && r.codigo == 0) << r.saida.toStdString() << r.erros.toStdString();
    EXPECT_TRUE(LinhaDoFilho(r.saida, u"SUCESSO"_s).isNull()) << "opened without any lock";

    const QString erro = LinhaDoFilho(r.saida, u"ERRO"_s);
    const QStringList linhas = erro.split(u"\r\n"_s);
    ASSERT_GE(linhas.size(), 4) << erro.toStdString();
    EXPECT_EQ(linhas[0], u"Não foi possível abrir o banco de dados \""_s + banco + u"\"."_s);
    EXPECT_EQ(linhas[1], KVData::EngineFaultText(KVData::TKVEngineFault::NoLocks));
    EXPECT_TRUE(linhas.last().startsWith(u"Detalhe: "_s) && linhas.last().contains(u"No locks available"_s))
        << linhas.last().toStdString();
    EXPECT_EQ(LinhaDoFilho(r.saida, u"FALHA"_s), QString::number(static_cast<int>(KVData::TKVEngineFault::NoLocks)));

    // Nothing changed: the file's bytes, and no file left beside it.
    EXPECT_EQ(DigestOf(banco), antes);
    EXPECT_EQ(entriesOf(pasta.path()), arquivos);
    // The file opens as before where locks work.
    EXPECT_NO_THROW(OpenAsDefault(banco));
    CloseDefault();
}

// The sentence says what happened and both ways out.
TEST(EngineWithoutLocks, TheEnginesRefusalIsTakenForNoLocksWhateverItsOperation)
{
    using KVData::TKVEngineFault;
    for (const char *texto : {"operating system directive flock failed\nNo locks available",
                              "I/O error during \"lock\" operation for file \"/mnt/rede/dados.foltrad\"\n"
                              "Error while trying to open file\nNo locks available",
                              "lock time-out on wait transaction\nNo locks available"}) {
        SCOPED_TRACE(texto);
        EXPECT_EQ(KVData::EngineFaultOf(QString::fromLatin1(texto)), TKVEngineFault::NoLocks);
    }
    const QString frase = KVData::EngineFaultText(TKVEngineFault::NoLocks);
    EXPECT_TRUE(frase.contains(u"não foi alterado"_s)) << frase.toStdString();
    EXPECT_TRUE(frase.contains(u"Copie o banco de dados para uma pasta deste computador"_s)) << frase.toStdString();
    EXPECT_TRUE(frase.contains(u"serviço de bloqueio de arquivos"_s)) << frase.toStdString();
}

} // namespace data_engine_no_locks_test
