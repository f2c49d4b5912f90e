// The work files of a run in its journal: a run that goes on keeps them, one that was
// killed leaves them to the next start, which removes what it had not put in place.
#include "framework/files/kv_atomic_file.h"
#include "framework/files/kv_work_files.h"
#include "framework/files/kv_work_folder.h"
#include "tests/support/test_falha_gravacao.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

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

namespace {

// The folder's entries at any depth, relative to it, links not followed.
QStringList tudoEm(const QString &pasta)
{
    QStringList nomes;
    for (QDirIterator it(pasta,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        nomes << QDir(pasta).relativeFilePath(it.next());
    nomes.sort();
    return nomes;
}

// A journal of a run that has ended, with these lines, as another program (or a damaged
// disk) may have left it.
QString diarioDeixado(const QString &pasta, const QByteArray &linhas)
{
    return WriteFile(QDir(pasta).filePath(u"4242-a1b2c3d4e5f6.diario"_s), linhas);
}

QByteArray feito(const QString &path) { return KVArquivosDeTrabalho::LinhaDoDiario('+', path); }

} // namespace

// A journal names what the program never made: the database, a folder of documents, a
// file in the home folder, names through links, lines cut short or damaged. None of it
// goes; the work files of every kind it names, made as the program makes them, do.
TEST(ArquivosDeTrabalho, AJournalRemovesOnlyTheProgramsOwnWorkFilesWhateverElseItNames)
{
    TempFolder diarios;
    TempFolder teste;
    const QString d = QFileInfo(teste.path()).canonicalFilePath();
    const auto em = [&](const QString &nome) { return QDir(d).filePath(nome); };

    // What the program never made.
    const QString banco = WriteFile(em(u"db.foltrad"_s), "o banco de dados");
    ASSERT_TRUE(QDir().mkpath(em(u"Documentos/2024"_s)));
    WriteFile(em(u"Documentos/balancete.csv"_s), "1;2;3");
    WriteFile(em(u"Documentos/2024/notas.txt"_s), "notas");
    ASSERT_TRUE(QDir().mkpath(em(u"casa"_s)));
    const QString notas = WriteFile(em(u"casa/notas.txt"_s), "minhas notas");
    // Names of the program's forms that are not its files: through a folder that is a
    // link, a link itself, a compaction folder holding a link, a maintenance folder
    // outside the temporary folder, a file in use, a name that is not clean.
    ASSERT_TRUE(QDir().mkpath(em(u"real"_s)));
    const QString porLink = WriteFile(em(u"real/r.foltrak.ab12cd34.tmp"_s), "x");
    ASSERT_EQ(::symlink("real", QFile::encodeName(em(u"atalho"_s)).constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(notas).constData(), QFile::encodeName(em(u"l.xml.ab12cd34.tmp"_s))), 0);
    ASSERT_TRUE(QDir().mkpath(em(u"db.foltrad.compactando-Qw12Er"_s)));
    WriteFile(em(u"db.foltrad.compactando-Qw12Er/original.foltrad"_s), "copia");
    ASSERT_EQ(::symlink(QFile::encodeName(em(u"Documentos"_s)).constData(),
                        QFile::encodeName(em(u"db.foltrad.compactando-Qw12Er/docs"_s)).constData()),
              0);
    ASSERT_TRUE(QDir().mkpath(em(u"diops-manutencao-Zx81Qp"_s)));
    WriteFile(em(u"diops-manutencao-Zx81Qp/log.txt"_s), "log");
    const QString usado = WriteFile(em(u"usado.foltrak.ab12cd34.tmp"_s), "em uso");
    const int emUso = ::open(QFile::encodeName(usado).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(emUso, 0);
    ASSERT_EQ(::flock(emUso, LOCK_EX | LOCK_NB), 0);
    const QString cortado = WriteFile(em(u"casa/cortado.foltrak.ab12cd34.tmp"_s), "x");
    const QString danificado = WriteFile(em(u"casa/danificado.foltrak.ab12cd34.tmp"_s), "x");
    const QString antigo = WriteFile(em(u"casa/antigo.foltrak.ab12cd34.tmp"_s), "x");
    WriteFile(em(u"casa/sujo.foltrak.ab12cd34.tmp"_s), "x");
    const QStringList alheios = tudoEm(d);

    // Real leftovers of every kind, made by the program's own makers.
    const QString restauracao = KVArquivosDeTrabalho::CriarArquivo(em(u"db.foltrad"_s) +
                                                                   QLatin1String(KVArquivosDeTrabalho::TagRestauracao));
    const QString novo = KVArquivosDeTrabalho::CriarArquivo(em(u"novo.foltrad"_s) +
                                                            QLatin1String(KVArquivosDeTrabalho::TagNovo));
    const QString compactacao = KVArquivosDeTrabalho::CriarPasta(em(u"db.foltrad"_s) +
                                                                 QLatin1String(KVArquivosDeTrabalho::TagCompactacao));
    const QString reparacao = KVArquivosDeTrabalho::CriarPasta(em(u"db.foltrad"_s) +
                                                               QLatin1String(KVArquivosDeTrabalho::TagReparacao));
    const QString manutencao = KVArquivosDeTrabalho::CriarPasta(KVArquivosDeTrabalho::PrefixoManutencao());
    QString inteiro;
    {
        TKVAtomicFile escrita(em(u"relatorio.xml"_s));
        ASSERT_TRUE(escrita.Open());
        inteiro = escrita.TemporaryName();
    }
    for (const QString &p : {restauracao, novo, compactacao, reparacao, manutencao, inteiro})
        ASSERT_FALSE(p.isEmpty());
    WriteFile(inteiro, "metade do arquivo");
    WriteFile(QDir(compactacao).filePath(u"original.foltrad"_s), "copia");
    WriteFile(QDir(compactacao).filePath(u".compactado.foltrad~lock"_s), "");
    WriteFile(QDir(reparacao).filePath(u"reparado.foltrad"_s), "copia");
    WriteFile(QDir(manutencao).filePath(u"log.txt"_s), "log");
    WriteFile(QDir(manutencao).filePath(u"01022024103000.bk"_s), "backup");

    const QByteArray linhaCortada = feito(cortado);
    const QByteArray linhaDanificada = feito(danificado);
    QByteArray trocada = linhaDanificada;
    trocada[5] = trocada[5] == 'A' ? 'B' : 'A';
    const QByteArray semConferencia = '+' + antigo.toUtf8().toBase64() + '\n';
    diarioDeixado(diarios.path(),
                  feito(banco) + feito(em(u"Documentos"_s)) + feito(notas) +
                      feito(em(u"atalho/r.foltrak.ab12cd34.tmp"_s)) + feito(em(u"l.xml.ab12cd34.tmp"_s)) +
                      feito(em(u"db.foltrad.compactando-Qw12Er"_s)) + feito(em(u"diops-manutencao-Zx81Qp"_s)) +
                      feito(usado) + feito(d + u"/casa/../casa/sujo.foltrak.ab12cd34.tmp"_s) +
                      feito(u"casa/antigo.foltrak.ab12cd34.tmp"_s) + linhaDanificada.left(20) + '\n' + trocada +
                      semConferencia + feito(restauracao) + feito(novo) + feito(compactacao) + feito(reparacao) +
                      feito(manutencao) + feito(inteiro) +
                      // The last line cut short, as a run killed while writing it leaves it.
                      linhaCortada.left(linhaCortada.size() - 1));

    const QStringList removidos = KVArquivosDeTrabalho::LimparDeixados(diarios.path());
    EXPECT_EQ(removidos, (QStringList{restauracao, novo, compactacao, reparacao, manutencao, inteiro}));
    EXPECT_EQ(tudoEm(d), alheios);
    for (const QString &p : {restauracao, novo, compactacao, reparacao, manutencao, inteiro})
        EXPECT_FALSE(QFileInfo::exists(p)) << p.toStdString();
    EXPECT_EQ(ReadFile(banco), "o banco de dados");
    EXPECT_EQ(ReadFile(notas), "minhas notas");
    EXPECT_EQ(ReadFile(porLink), "x");
    EXPECT_TRUE(QFileInfo(em(u"l.xml.ab12cd34.tmp"_s)).isSymLink());
    EXPECT_EQ(QDir(diarios.path()).entryList(QDir::Files), QStringList());
    ::close(emUso);
}

// A name recorded whose file was never made (a run killed between the two) is nothing to
// remove: the clean-up goes on with the rest.
TEST(ArquivosDeTrabalho, ANameRecordedButNeverMadeIsHarmless)
{
    TempFolder diarios;
    TempFolder teste;
    const QString d = QFileInfo(teste.path()).canonicalFilePath();
    const QString nunca = QDir(d).filePath(u"novo.foltrad.novo-banco.0a1b2c3d4.tmp"_s);
    const QString deixado = WriteFile(QDir(d).filePath(u"novo.foltrad.novo-banco.9f8e7d6c5.tmp"_s), "banco");
    diarioDeixado(diarios.path(), feito(nunca) + feito(deixado));
    EXPECT_EQ(KVArquivosDeTrabalho::LimparDeixados(diarios.path()), QStringList{deixado});
    EXPECT_EQ(tudoEm(d), QStringList());
    EXPECT_EQ(QDir(diarios.path()).entryList(QDir::Files), QStringList());
}

// The program's makers record a name before they make it, and a work folder goes with
// what it holds.
TEST(ArquivosDeTrabalho, TheMakersRecordANameBeforeTheyMakeIt)
{
    TempFolder teste;
    QStringList existiaAoRegistrar;
    QStringList registrados;
    KVArquivosDeTrabalho::SetObservador([&](char sinal, const QString &path) {
        if (sinal != '+')
            return;
        registrados << path;
        if (QFileInfo::exists(path))
            existiaAoRegistrar << path;
    });
    const QString prefixo = QFileInfo(teste.path()).canonicalFilePath() + u"/db.foltrad.novo-banco."_s;
    const QString arquivo = KVArquivosDeTrabalho::CriarArquivo(prefixo);
    QString pasta;
    {
        const TKVWorkFolder trabalho(QFileInfo(teste.path()).canonicalFilePath() + u"/db.foltrad.reparando-"_s);
        ASSERT_TRUE(trabalho.IsValid());
        pasta = trabalho.Path();
        WriteFile(trabalho.FilePath(u"reparado.foltrad"_s), "copia");
    }
    QString temporario;
    {
        TKVAtomicFile escrita(teste.file(u"relatorio.xml"_s));
        ASSERT_TRUE(escrita.Open());
        temporario = escrita.TemporaryName();
        ASSERT_TRUE(escrita.Write("x", 1));
        ASSERT_TRUE(escrita.Commit());
    }
    KVArquivosDeTrabalho::SetObservador({});
    EXPECT_EQ(registrados, (QStringList{arquivo, pasta, temporario}));
    EXPECT_EQ(existiaAoRegistrar, QStringList());
    EXPECT_TRUE(QFileInfo(arquivo).isFile());
    EXPECT_TRUE(arquivo.startsWith(prefixo) && arquivo.endsWith(u".tmp"_s)) << arquivo.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pasta));
    EXPECT_FALSE(QFileInfo::exists(temporario));
    QFile::remove(arquivo);
    KVArquivosDeTrabalho::Esquecer(arquivo);
}

} // namespace files_work_files_test
