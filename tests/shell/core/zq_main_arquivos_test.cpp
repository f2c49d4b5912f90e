// The files the shell writes beside the database and in the user's folders, and what the
// opening of a database file says when it fails.
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "shell/core/kv_instance_manager.h"
#include "shell/core/zq_main.h"
#include "database/foltra_db_template.h"
#include "tests/support/test_database.h"
#include "tests/support/test_falha_gravacao.h"
#include "tests/support/test_files.h"
#include "tests/support/test_programa.h"
#include "tests/support/test_support.h"
#include "tests/support/test_user_interface.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace zq_main_arquivos_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

int shellModeOf(const QString &file)
{
    struct stat st {};
    return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

class ArquivosDoShell : public ::testing::Test {
protected:
    void SetUp() override { PrepararProgramaDIOPS(m_folder.path()); }
    void TearDown() override
    {
        CloseDefault();
        TZQMain::SetPastaPrograma(QString());
        TKVApplication::GetInstance()->ResetVariablesForTests();
    }
    QStringList entradas() const
    {
        return QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    TempFolder m_folder;
    ScriptedScope m_ui;
};

} // namespace

TEST_F(ArquivosDoShell, TheIniFileIsTheOwnersOnlyKeepsItsOtherKeysAndLeavesNothingBesideIt)
{
    TZQMain main;
    main.LerINI(QStringList());
    const QString ini = m_folder.file(u"foltra.ini"_s);
    EXPECT_EQ(shellModeOf(ini), 0600);
    EXPECT_EQ(entradas(), QStringList{u"foltra.ini"_s});

    // An option the installation set by hand stays; the database named is the one opened.
    WriteFile(ini, ReadFile(ini) + "\n[OPTIONS]\nAPIHOST=servidor.exemplo:8080\n");
    ASSERT_EQ(::chmod(QFile::encodeName(ini).constData(), 0600), 0);
    TKVApplication::GetInstance()->SetVar(KVAppVars::NomeBancoDados, u"/dados/operadora ç/banco.foltrad"_s);
    main.SalvarINI();
    EXPECT_EQ(shellModeOf(ini), 0600);
    EXPECT_EQ(entradas(), QStringList{u"foltra.ini"_s});
    QSettings lido(ini, QSettings::IniFormat);
    EXPECT_EQ(lido.value(u"Database/Database"_s).toString(), u"/dados/operadora ç/banco.foltrad"_s);
    EXPECT_EQ(lido.value(u"OPTIONS/APIHOST"_s).toString(), u"servidor.exemplo:8080"_s);

    // A file the installation opened to others keeps the mode it was given.
    ASSERT_EQ(::chmod(QFile::encodeName(ini).constData(), 0640), 0);
    main.SalvarINI();
    EXPECT_EQ(shellModeOf(ini), 0640);
}

TEST_F(ArquivosDoShell, AMissingIniFileLeftForLaterIsWrittenOnceAsTheReadingWouldHave)
{
    const QString ini = m_folder.file(u"foltra.ini"_s);
    const QString outro = m_folder.file(u"outro.foltrad"_s);
    TZQMain main;
    // Written at once: the default database, whatever the command line names.
    main.LerINI(QStringList{outro});
    const QByteArray escrito = ReadFile(ini);
    EXPECT_EQ(QSettings(ini, QSettings::IniFormat).value(u"Database/Database"_s).toString(),
              m_folder.file(u"foltra.foltrad"_s));
    ASSERT_TRUE(QFile::remove(ini));

    // Left for later: read the same, nothing written until asked.
    TKVApplication::GetInstance()->ResetVariablesForTests();
    main.LerINI(QStringList{outro}, TZQMain::TIniAusente::GravarDepois);
    EXPECT_TRUE(entradas().isEmpty());
    EXPECT_EQ(TKVApplication::GetInstance()->GetVar(KVAppVars::NomeBancoDados).toString(), outro);
    EXPECT_EQ(TKVApplication::GetInstance()->GetVar(KVAppVars::NomeArquivoIni).toString(), ini);
    main.GravarINIPendente();
    EXPECT_EQ(entradas(), QStringList{u"foltra.ini"_s});
    EXPECT_EQ(ReadFile(ini), escrito);
    EXPECT_EQ(shellModeOf(ini), 0600);

    // Once: a file changed since is left as it is.
    WriteFile(ini, "[Database]\nDatabase=/dados/outro.foltrad\n");
    main.GravarINIPendente();
    EXPECT_EQ(ReadFile(ini), QByteArray("[Database]\nDatabase=/dados/outro.foltrad\n"));

    // Nor is one that came meanwhile.
    ASSERT_TRUE(QFile::remove(ini));
    main.LerINI(QStringList(), TZQMain::TIniAusente::GravarDepois);
    EXPECT_TRUE(entradas().isEmpty());
    WriteFile(ini, "[Database]\nDatabase=/dados/meu.foltrad\n");
    main.GravarINIPendente();
    EXPECT_EQ(ReadFile(ini), QByteArray("[Database]\nDatabase=/dados/meu.foltrad\n"));
}

TEST_F(ArquivosDoShell, TheRunningCopysLockIsTheOwnersOnly)
{
    TKVInstanceManager instancia(u"/usr/bin/diops"_s, m_folder.path());
    ASSERT_FALSE(instancia.InstanceAlredyActive());
    EXPECT_EQ(shellModeOf(m_folder.file(u"diops.lock"_s)), 0600);
    // The line a later start calls it on too, and it goes with the copy.
    const QString socket = m_folder.file(u"diops.socket"_s);
    EXPECT_EQ(shellModeOf(socket), 0600);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(socket).constData(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
}

TEST_F(ArquivosDoShell, TheRunningCopysSocketGoesWithIt)
{
    const QString socket = m_folder.file(u"diops.socket"_s);
    {
        TKVInstanceManager instancia(u"/usr/bin/diops"_s, m_folder.path());
        ASSERT_FALSE(instancia.InstanceAlredyActive());
        ASSERT_TRUE(QFileInfo::exists(socket));
    }
    EXPECT_FALSE(QFileInfo::exists(socket));
    EXPECT_FALSE(QFileInfo::exists(m_folder.file(u"diops.lock"_s)));
}

TEST_F(ArquivosDoShell, AFileThatIsNoDatabaseIsSaidInPortugueseWithTheEnginesTextOnItsOwnLine)
{
    const QString texto = WriteFile(m_folder.file(u"texto.foltrad"_s), QByteArray(8192, 'x'));
    TKVApplication::GetInstance()->SetVar(KVAppVars::NomeBancoDados, texto);
    TZQMain main;
    const QString erro = ErrorMessage([&] { main.AbrirBancoDados(TZQAppKey::Foltra); });
    const QStringList linhas = erro.split(u"\r\n"_s);
    ASSERT_GE(linhas.size(), 3) << erro.toStdString();
    EXPECT_EQ(linhas[0], u"Não foi possível abrir o Banco de Dados \""_s + texto + u"\"."_s);
    EXPECT_EQ(linhas[1], u"O arquivo não é um banco de dados válido ou está danificado."_s);
    EXPECT_TRUE(erro.contains(u"\r\nDetalhe: "_s)) << erro.toStdString();
    EXPECT_FALSE(erro.contains(u"EKVError"_s)) << erro.toStdString();
}

// Run only as the child of the test below: opens a database whose folder is read-only.
TEST(ArquivosDoShellFilho, OpensAReadOnlyDatabase)
{
    const QString banco = qEnvironmentVariable(kFilhoBanco);
    if (banco.isEmpty())
        GTEST_SKIP() << "run by ArquivosDoShell as its child";
    QString motivo;
    if (!ProvocarFalha(TFalhaGravacao::SomenteLeitura, banco, &motivo)) {
        DizerAoPai(u"SEM_FALHA"_s, motivo);
        return;
    }
    TKVApplication::GetInstance()->SetVar(KVAppVars::NomeBancoDados, banco);
    ScriptedScope door;
    TZQMain main;
    DizerAoPai(u"ERRO"_s, ErrorMessage([&] { main.AbrirBancoDados(TZQAppKey::Foltra); }));
}

TEST_F(ArquivosDoShell, AReadOnlyDatabaseIsSaidInPortuguese)
{
    const QString banco = m_folder.file(u"dados.foltrad"_s);
    CreateDatabase(banco, TDatabaseContent::Template);
    const TResultadoFilho r = RodarFilho(u"ArquivosDoShellFilho.OpensAReadOnlyDatabase"_s,
                                         {{QString::fromLatin1(kFilhoBanco), banco}});
    if (!LinhaDoFilho(r.saida, u"SEM_FALHA"_s).isNull())
        GTEST_SKIP() << "no read-only mount here: " << LinhaDoFilho(r.saida, u"SEM_FALHA"_s).toStdString();
    ASSERT_TRUE(r.terminou && r.codigo == 0) << r.saida.toStdString() << r.erros.toStdString();
    const QString erro = LinhaDoFilho(r.saida, u"ERRO"_s);
    EXPECT_TRUE(erro.startsWith(u"Não foi possível abrir o Banco de Dados \""_s + banco + u"\".\r\n"_s))
        << erro.toStdString();
    EXPECT_TRUE(erro.contains(u"O banco de dados não aceita gravação: o arquivo, a sua pasta ou o disco estão somente "
                              u"para leitura"_s))
        << erro.toStdString();
}

// A name in the user's folder that is a link to a file on a share: "Salvar Como" and
// "Novo" onto it replace the share's file, the one the colleagues open, and the link
// stays a link; nothing is left beside either. A link to the open database itself is
// refused as the database itself is.
TEST_F(ArquivosDoShell, SalvarComoAndNovoOntoALinkReplaceTheFileItLeadsTo)
{
    TempFolder compartilhada;
    const QString meu = m_folder.file(u"meu.foltrad"_s);
    CreateDatabase(meu, TDatabaseContent::Template);
    Exec(OpenAsDefault(meu), {u"INSERT INTO BACKUPCONFIG (OPERADORAID, DIASBACKUP) VALUES ('654321', 3)"_s});
    TKVApplication::GetInstance()->SetVar(KVAppVars::NomeBancoDados, meu);
    const QString real = compartilhada.file(u"copia.foltrad"_s);
    CreateDatabase(real, TDatabaseContent::Template);
    const QString link = m_folder.file(u"copia.foltrad"_s);
    ASSERT_EQ(::symlink(QFile::encodeName(real).constData(), QFile::encodeName(link).constData()), 0);
    const auto linkIntacto = [&] {
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), real);
        EXPECT_EQ(entradas(), (QStringList{u"copia.foltrad"_s, u"meu.foltrad"_s}));
        EXPECT_EQ(QDir(compartilhada.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{u"copia.foltrad"_s});
    };

    m_ui.ui().QueueFileName(link);
    QString copia;
    ASSERT_TRUE(TBD::SalvarComo(copia));
    EXPECT_EQ(copia, link);
    linkIntacto();
    EXPECT_EQ(DumpTables(real), DumpTables(meu));

    // The open database reached through a link of another name is still the open one.
    const QString outroNome = m_folder.file(u"outro.foltrad"_s);
    ASSERT_EQ(::symlink(QFile::encodeName(meu).constData(), QFile::encodeName(outroNome).constData()), 0);
    OpenAsDefault(meu);
    m_ui.ui().QueueFileName(outroNome);
    EXPECT_TRUE(ErrorMessage([&] {
                    QString nome;
                    TBD::SalvarComo(nome);
                }).endsWith(u"O arquivo escolhido é o próprio banco de dados aberto."_s));
    ASSERT_TRUE(QFile::remove(outroNome));
    CloseDefault();

    // "Novo" onto the link, answering that the file is to be replaced.
    m_ui.ui().QueueFileName(link);
    m_ui.ui().QueueAnswer(KVMsg::IdYes);
    TZQMain main;
    ASSERT_TRUE(main.NovoArquivo(TZQAppKey::Foltra));
    const QString escolhido = TKVApplication::GetInstance()->GetVar(KVAppVars::NomeBancoDados).toString();
    EXPECT_EQ(escolhido, link);
    FOLTRADBTemplate::CreateDatabase(escolhido);
    linkIntacto();
    EXPECT_EQ(DumpTables(real).value(u"BACKUPCONFIG"_s), QStringList());
}

} // namespace zq_main_arquivos_test
