// The work files of a run in its journal: a run that goes on keeps them, one that was
// killed leaves them to the next start, which removes what it had not put in place.
#include "framework/files/kv_work_files.h"
#include "tests/support/test_falha_gravacao.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <csignal>

namespace files_work_files_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {
constexpr char kPasta[] = "DIOPS_TESTE_TRABALHO_PASTA";
} // namespace

// Run only as the child of the test below: makes three work files, puts one in place and
// removes another, then waits to be killed.
TEST(ArquivosDeTrabalhoFilho, MakesItsFilesAndWaits)
{
    const QString pasta = qEnvironmentVariable(kPasta);
    if (pasta.isEmpty())
        GTEST_SKIP() << "run by ArquivosDeTrabalho as its child";
    const QString deixado = WriteFile(QDir(pasta).filePath(u"backup.foltrak.ab12cd34.tmp"_s), "parcial");
    KVArquivosDeTrabalho::Registrar(deixado);
    const QString posto = WriteFile(QDir(pasta).filePath(u"posto.tmp"_s), "feito");
    KVArquivosDeTrabalho::Registrar(posto);
    QFile::rename(posto, QDir(pasta).filePath(u"final.foltrak"_s));
    KVArquivosDeTrabalho::Esquecer(posto);
    const QString pastaDeixada = QDir(pasta).filePath(u"dados.foltrad.compactando-Ab12Cd"_s);
    QDir().mkpath(pastaDeixada + u"/sub"_s);
    WriteFile(pastaDeixada + u"/sub/original.foltrad"_s, "banco");
    KVArquivosDeTrabalho::Registrar(pastaDeixada);
    DizerAoPai(u"PRONTO"_s, KVArquivosDeTrabalho::Pasta());
    EsperarPai();
}

TEST(ArquivosDeTrabalho, WhatAKilledRunLeftIsRemovedAndARunningOnesFilesAreKept)
{
    TempFolder pasta;
    TempFolder dados;
    TFilhoVivo filho(u"ArquivosDeTrabalhoFilho.MakesItsFilesAndWaits"_s,
                     {{QString::fromLatin1(kPasta), pasta.path()}, {u"XDG_DATA_HOME"_s, dados.path()}});
    const QString diarios = filho.Esperar(u"PRONTO"_s);
    ASSERT_FALSE(diarios.isNull());
    ASSERT_TRUE(diarios.startsWith(dados.path())) << diarios.toStdString();
    const QStringList todos{
        u"backup.foltrak.ab12cd34.tmp"_s, u"dados.foltrad.compactando-Ab12Cd"_s, u"final.foltrak"_s};
    const auto entradas = [&] {
        return QDir(pasta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    };
    // While it runs, nothing of it goes.
    EXPECT_EQ(KVArquivosDeTrabalho::LimparDeixados(diarios), QStringList());
    EXPECT_EQ(entradas(), todos);

    ASSERT_TRUE(filho.Sinalizar(SIGKILL));
    filho.Processo().waitForFinished();
    const QStringList removidos = KVArquivosDeTrabalho::LimparDeixados(diarios);
    EXPECT_EQ(
        removidos,
        (QStringList{pasta.file(u"backup.foltrak.ab12cd34.tmp"_s), pasta.file(u"dados.foltrad.compactando-Ab12Cd"_s)}));
    // What it put in place stays, and so does the journal of no run.
    EXPECT_EQ(entradas(), QStringList{u"final.foltrak"_s});
    EXPECT_EQ(QDir(diarios).entryList(QDir::Files), QStringList());
    EXPECT_EQ(KVArquivosDeTrabalho::LimparDeixados(diarios), QStringList());
}

} // namespace files_work_files_test
