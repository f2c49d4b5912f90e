// The engine's lock folder: a folder of this user alone, never one another user made or
// may change; a fresh one when every name of the user's is taken; a sentence saying why
// and what to do when none can be had. The temporary folder is one of the test's own;
// folders of another owner are made by the test as root with an owner nobody has.
#include "framework/data/kv_data_engine.h"
#include "framework/data/kv_engine_lock_folder.h"
#include "tests/support/test_database.h"
#include "tests/support/test_falha_gravacao.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <iostream>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace data_engine_lock_folder_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

constexpr char kFilhoTemporaria[] = "DIOPS_TESTE_FILHO_TEMPORARIA";

std::string local(const QString &path) { return QFile::encodeName(path).toStdString(); }

// A user id nobody on this computer has.
uid_t uidDeNinguem()
{
    uid_t uid = 54321;
    while (::getpwuid(uid))
        ++uid;
    return uid;
}

KVEngineLockFolder::TPlaces lugares(const QString &temporaria)
{
    KVEngineLockFolder::TPlaces places;
    places.tempFolder = local(temporaria);
    places.uid = ::getuid();
    return places;
}

QString nomeDoUsuario(const QString &temporaria, int n = 1)
{
    const QString nome = temporaria + u"/diops-firebird-"_s + QString::number(::getuid());
    return n == 1 ? nome : nome + u"-"_s + QString::number(n);
}

void criarPasta(const QString &path, mode_t modo, uid_t dono)
{
    ASSERT_EQ(::mkdir(local(path).c_str(), modo), 0) << path.toStdString();
    ASSERT_EQ(::chmod(local(path).c_str(), modo), 0);
    ASSERT_EQ(::chown(local(path).c_str(), dono, dono), 0) << path.toStdString();
}

// Every name of the user's in the temporary folder ("diops-firebird-<uid>", "-2" to
// "-9"), each another owner's (the first one open to everybody).
void tomarTodosOsNomes(const QString &temporaria)
{
    const uid_t outro = uidDeNinguem();
    for (int n = 1; n <= 9; ++n)
        criarPasta(nomeDoUsuario(temporaria, n), n == 1 ? 0777 : 0700, outro);
}

// A real folder of this user that nobody else may enter.
bool soDoUsuario(const QString &path)
{
    struct stat st {};
    return ::lstat(local(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 0777) == 0700;
}

QStringList entradas(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

// What stands at the user's first name decides whether it is taken: a folder of his
// alone is (made if missing); a folder open to others, a link to his own folder and a
// file are passed over for the next name.
TEST(EngineLockFolder, TakesTheFirstNameOnlyWhenItIsARealFolderOfTheUserAlone)
{
    enum class TPrimeiro { Falta, Propria, AbertaAOutros, Link, Arquivo, DeOutroDono };
    struct TCaso {
        const char *nome;
        TPrimeiro primeiro;
        bool tomado;
    };
    for (const TCaso &caso : {TCaso{"missing", TPrimeiro::Falta, true},
                              TCaso{"own", TPrimeiro::Propria, true},
                              TCaso{"open to others", TPrimeiro::AbertaAOutros, false},
                              TCaso{"link to an own folder", TPrimeiro::Link, false},
                              TCaso{"a file", TPrimeiro::Arquivo, false},
                              TCaso{"another owner's", TPrimeiro::DeOutroDono, false}}) {
        SCOPED_TRACE(caso.nome);
        if (caso.primeiro == TPrimeiro::DeOutroDono && ::geteuid() != 0) {
            std::cout << "(case not run: only root makes a folder of another owner here)\n";
            continue;
        }
        const TempFolder temporaria;
        const QString primeiro = nomeDoUsuario(temporaria.path());
        switch (caso.primeiro) {
        case TPrimeiro::Falta:
            break;
        case TPrimeiro::Propria:
            ASSERT_EQ(::mkdir(local(primeiro).c_str(), 0700), 0);
            break;
        case TPrimeiro::AbertaAOutros:
            ASSERT_EQ(::mkdir(local(primeiro).c_str(), 0700), 0);
            ASSERT_EQ(::chmod(local(primeiro).c_str(), 0777), 0);
            break;
        case TPrimeiro::Link: {
            const QString alvo = temporaria.file(u"alvo"_s);
            ASSERT_EQ(::mkdir(local(alvo).c_str(), 0700), 0);
            ASSERT_EQ(::symlink(local(alvo).c_str(), local(primeiro).c_str()), 0);
            break;
        }
        case TPrimeiro::Arquivo:
            ASSERT_TRUE(QFile(primeiro).open(QIODevice::WriteOnly));
            break;
        case TPrimeiro::DeOutroDono:
            criarPasta(primeiro, 0700, uidDeNinguem());
            break;
        }
        const KVEngineLockFolder::TChoice escolha = KVEngineLockFolder::Choose(lugares(temporaria.path()));
        const QString esperada = caso.tomado ? primeiro : nomeDoUsuario(temporaria.path(), 2);
        EXPECT_EQ(QString::fromStdString(escolha.path), esperada);
        EXPECT_TRUE(escolha.own);
        EXPECT_TRUE(soDoUsuario(esperada));
    }
}

// Every name of the user's is another owner's: a folder of a new random name, made for
// this user alone, and nothing put in the other owner's folders.
TEST(EngineLockFolder, EveryNameTakenByAnotherOwnerGivesAFreshFolderOfTheUserAlone)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "folders of another owner can be made only by root";
    const TempFolder temporaria;
    tomarTodosOsNomes(temporaria.path());

    const KVEngineLockFolder::TChoice escolha = KVEngineLockFolder::Choose(lugares(temporaria.path()));
    const QString pasta = QString::fromStdString(escolha.path);
    EXPECT_TRUE(escolha.own);
    EXPECT_TRUE(escolha.refusal.empty());
    EXPECT_TRUE(pasta.startsWith(nomeDoUsuario(temporaria.path()) + u"-"_s)) << pasta.toStdString();
    EXPECT_EQ(QFileInfo(pasta).fileName().size(), QFileInfo(nomeDoUsuario(temporaria.path())).fileName().size() + 7);
    EXPECT_TRUE(soDoUsuario(pasta)) << pasta.toStdString();
    for (int n = 1; n <= 9; ++n)
        EXPECT_NE(pasta, nomeDoUsuario(temporaria.path(), n));
    // A second choice makes another one: a name nobody could have made before.
    EXPECT_NE(KVEngineLockFolder::Choose(lugares(temporaria.path())).path, escolha.path);
}

// Where no folder of the user's can be had: refused, saying why and what to do, and no
// folder is made in the temporary folder.
TEST(EngineLockFolder, RefusesWithASentenceWhereNoFolderOfTheUserAloneCanBeHad)
{
    struct TCaso {
        const char *nome;
        mode_t modo;
        const char *porque;
        const char *oQueFazer;
    };
    for (const TCaso &caso : {TCaso{"open to others", 0777, "outros usuários podem criar e renomear", "TMPDIR"},
                              TCaso{"read-only, every name missing", 0500, "o sistema recusou", "FIREBIRD_LOCK"}}) {
        SCOPED_TRACE(caso.nome);
        if (caso.modo == 0500 && ::geteuid() == 0) {
            std::cout << "(case not run: root may write in any folder)\n";
            continue;
        }
        const TempFolder raiz;
        const QString temporaria = raiz.file(u"tmp"_s);
        ASSERT_EQ(::mkdir(local(temporaria).c_str(), 0700), 0);
        ASSERT_EQ(::chmod(local(temporaria).c_str(), caso.modo), 0);
        const KVEngineLockFolder::TChoice escolha = KVEngineLockFolder::Choose(lugares(temporaria));
        ::chmod(local(temporaria).c_str(), 0700);
        EXPECT_TRUE(escolha.path.empty()) << escolha.path;
        EXPECT_FALSE(escolha.own);
        const QString frase = QString::fromStdString(escolha.refusal);
        EXPECT_TRUE(frase.contains(u"\""_s + temporaria + u"\""_s)) << frase.toStdString();
        EXPECT_TRUE(frase.contains(QString::fromUtf8(caso.porque))) << frase.toStdString();
        EXPECT_TRUE(frase.contains(u"Nenhum banco de dados foi aberto."_s)) << frase.toStdString();
        EXPECT_TRUE(frase.contains(QString::fromUtf8(caso.oQueFazer))) << frase.toStdString();
        EXPECT_EQ(entradas(temporaria), QStringList());
    }
}

// The runtime folder is used only when nobody else can change it; a folder named there
// is then the user's first choice.
TEST(EngineLockFolder, UsesTheRuntimeFolderOnlyWhenNobodyElseCanChangeIt)
{
    const TempFolder temporaria;
    const TempFolder execucao;
    KVEngineLockFolder::TPlaces places = lugares(temporaria.path());
    places.runtimeFolder = local(execucao.path());
    ASSERT_EQ(::chmod(local(execucao.path()).c_str(), 0700), 0);
    EXPECT_EQ(QString::fromStdString(KVEngineLockFolder::Choose(places).path), execucao.file(u"diops-firebird"_s));

    const TempFolder aberta;
    ASSERT_EQ(::chmod(local(aberta.path()).c_str(), 0777), 0);
    places.runtimeFolder = local(aberta.path());
    EXPECT_EQ(QString::fromStdString(KVEngineLockFolder::Choose(places).path), nomeDoUsuario(temporaria.path()));
    EXPECT_EQ(entradas(aberta.path()), QStringList());
}

// Run only as the child of the test below: the program's own choice at its start, and a
// database opened with it.
TEST(EngineLockFolderFilho, OpensADatabaseWithTheFolderChosenAtTheStart)
{
    if (qEnvironmentVariable(kFilhoTemporaria).isEmpty())
        GTEST_SKIP() << "run by EngineLockFolder as its child";
    DizerAoPai(u"PASTA"_s, TKVDataEngine::LockFolder());
    DizerAoPai(u"AMBIENTE"_s, qEnvironmentVariable("FIREBIRD_LOCK"));
    const TempFolder pasta;
    const QString banco = pasta.file(u"dados.foltrad"_s);
    try {
        CreateDatabase(banco, TDatabaseContent::Empty);
        OpenAsDefault(banco);
        DizerAoPai(u"ABERTO"_s, u"1"_s);
        CloseDefault();
    } catch (const EKVError &e) {
        DizerAoPai(u"ERRO"_s, e.message());
    }
}

// The program itself, with every name of the user's taken by another owner, keeps the
// engine's lock files in a fresh folder of its own and opens its database; the other
// owner's folders stay empty.
TEST(EngineLockFolder, TheProgramWithEveryNameTakenKeepsTheEnginesFilesInAFreshFolder)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "folders of another owner can be made only by root";
    const TempFolder temporaria;
    tomarTodosOsNomes(temporaria.path());

    const TResultadoFilho r = RodarFilho(u"EngineLockFolderFilho.*"_s,
                                         {{QString::fromLatin1(kFilhoTemporaria), u"1"_s},
                                          {u"TMPDIR"_s, temporaria.path()},
                                          {u"XDG_RUNTIME_DIR"_s, QString()},
                                          {u"FIREBIRD_LOCK"_s, QString()}});
    EXPECT_TRUE(r.terminou && r.codigo == 0) << r.saida.toStdString() << r.erros.toStdString();
    EXPECT_EQ(LinhaDoFilho(r.saida, u"ERRO"_s), QString());
    EXPECT_EQ(LinhaDoFilho(r.saida, u"ABERTO"_s), u"1"_s);
    const QString pasta = LinhaDoFilho(r.saida, u"PASTA"_s);
    EXPECT_TRUE(pasta.startsWith(nomeDoUsuario(temporaria.path()) + u"-"_s)) << pasta.toStdString();
    EXPECT_EQ(LinhaDoFilho(r.saida, u"AMBIENTE"_s), pasta);
    EXPECT_TRUE(soDoUsuario(pasta)) << pasta.toStdString();
    EXPECT_FALSE(entradas(pasta).isEmpty()) << "the engine kept no file there";
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(entradas(nomeDoUsuario(temporaria.path(), n)), QStringList()) << n;
}

} // namespace data_engine_lock_folder_test
