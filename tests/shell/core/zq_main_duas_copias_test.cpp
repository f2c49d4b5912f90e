// "Novo" and "Salvar Como" onto a database file that another copy of the program has
// open, or is copying to a backup: refused, naming that copy, and nothing of the file is
// lost; the other copy goes on working in it. A "Salvar Como" that fails says why and
// leaves the working database open.
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_windows_application.h"
#include "framework/files/kv_io.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "shell/core/zq_main.h"
#include "database/foltra_db_template.h"
#include "database/kv_backup.h"
#include "database/zq_database_choice.h"
#include "tests/support/test_database.h"
#include "tests/support/test_falha_gravacao.h"
#include "tests/support/test_files.h"
#include "tests/support/test_programa.h"
#include "tests/support/test_support.h"
#include "tests/support/test_user_interface.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <memory>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace zq_main_duas_copias_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

constexpr char kEscreverAoFim[] = "DIOPS_TESTE_DUAS_ESCREVE_AO_FIM";
constexpr char kBackupPara[] = "DIOPS_TESTE_DUAS_BACKUP_PARA";

int linhas(const QString &db) { return DumpTables(db).value(u"BACKUPCONFIG"_s).size(); }

QString processo(qint64 pid) { return u"em execução (processo "_s + QString::number(pid) + u")"_s; }

} // namespace

// Run only as the child of the tests below: the other copy of the program. It opens the
// database and, when its parent lets it go, commits 150 rows into it before it ends.
TEST(DuasCopiasFilho, HasTheDatabaseOpen)
{
    const QString banco = qEnvironmentVariable(kFilhoBanco);
    if (banco.isEmpty() || qEnvironmentVariableIsSet(kBackupPara))
        GTEST_SKIP() << "run by the tests of Novo and Salvar Como as their child";
    TKVConnection *conn = AbrirComoOutraCopia(banco);
    if (!conn)
        return;
    EsperarPai();
    try {
        if (qEnvironmentVariableIsSet(kEscreverAoFim))
            for (int n = 0; n < 150; ++n)
                Exec(conn, {u"INSERT INTO BACKUPCONFIG (OPERADORAID) VALUES ('%1')"_s.arg(300000 + n)});
        CloseDefault();
        DizerAoPai(u"FEITO"_s, QString());
    } catch (const EKVError &e) {
        DizerAoPai(u"ERRO"_s, e.message());
    }
}

// Run only as the child of the tests below: the other copy backs the database up, and
// stops itself in the middle, once the backup's file is begun, until its parent lets it
// go on (SIGCONT).
TEST(DuasCopiasFilho, BacksUpAndStopsMidway)
{
    const QString banco = qEnvironmentVariable(kFilhoBanco);
    const QString alvo = qEnvironmentVariable(kBackupPara);
    if (banco.isEmpty() || alvo.isEmpty())
        GTEST_SKIP() << "run by the tests of Novo and Salvar Como as their child";
    const int vigia = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(vigia, 0);
    ASSERT_GE(::inotify_add_watch(vigia, QFile::encodeName(QFileInfo(alvo).absolutePath()).constData(), IN_CREATE), 0);
    std::atomic<bool> acabou{false};
    std::thread parada([vigia, &acabou] {
        alignas(inotify_event) char buf[4096];
        while (!acabou) {
            pollfd p{vigia, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const ssize_t n = ::read(vigia, buf, sizeof buf);
            if (n <= 0)
                return;
            for (char *p = buf; p < buf + n;) {
                const auto *ev = reinterpret_cast<const inotify_event *>(p);
                if (ev->len > 0 && QByteArray(ev->name).endsWith(".tmp")) {
                    DizerAoPai(u"BACKUP"_s, QString::number(QCoreApplication::applicationPid()));
                    ::raise(SIGSTOP);
                    return;
                }
                p += sizeof(inotify_event) + ev->len;
            }
        }
    });
    OpenAsDefault(banco);
    try {
        TKVBackup(banco, alvo).Backup();
        DizerAoPai(u"FEITO"_s, QString());
    } catch (const EKVError &e) {
        DizerAoPai(u"ERRO"_s, e.message());
    }
    acabou = true;
    parada.join();
    ::close(vigia);
}

namespace {

class DuasCopias : public ::testing::Test {
protected:
    void SetUp() override
    {
        PrepararProgramaDIOPS(m_folder.path());
        m_meu = m_folder.file(u"meu.foltrad"_s);
        m_outro = m_folder.file(u"outro.foltrad"_s);
        CreateDatabase(m_meu, TDatabaseContent::Template);
        CreateDatabase(m_outro, TDatabaseContent::Template);
        Exec(OpenAsDefault(m_outro),
             {u"INSERT INTO BACKUPCONFIG (OPERADORAID, BACKUPAUTOMATICO, DIASBACKUP) VALUES ('123456', 'S', 7)"_s});
        // Some bulk, so that a backup takes a moment.
        FillBalanceteTmp(TKVDBConnection::GetInstance()->GetConnection(u"default"_s), 20000, u"linha"_s);
        CloseDefault();
        OpenAsDefault(m_meu);
        TKVApplication::GetInstance()->SetVar(KVAppVars::NomeBancoDados, m_meu);
    }
    void TearDown() override
    {
        CloseDefault();
        TZQMain::SetPastaPrograma(QString());
        TKVApplication::GetInstance()->ResetVariablesForTests();
    }
    QString salvarComo(const QString &destino)
    {
        m_ui.ui().QueueFileName(destino);
        QString copia;
        try {
            EXPECT_FALSE(TBD::SalvarComo(copia)) << "saved onto " << copia.toStdString();
        } catch (const EKVError &e) {
            return e.message();
        }
        return QString();
    }
    // Starts the other copy on m_outro (it commits 150 rows once let go, then ends and
    // says how it went); its process id once it has the file open, 0 (a failure said)
    // when it ended first.
    qint64 abrirOutra()
    {
        m_outra = std::make_unique<TFilhoVivo>(u"DuasCopiasFilho.HasTheDatabaseOpen"_s,
                                               QMap<QString, QString>{{QString::fromLatin1(kFilhoBanco), m_outro},
                                                                      {QString::fromLatin1(kEscreverAoFim), u"1"_s}});
        const QString pid = m_outra->Esperar(u"PRONTO"_s);
        if (pid.isNull())
            ADD_FAILURE() << m_outra->Encerrar().saida.toStdString();
        return pid.toLongLong();
    }
    // Lets the other copy go: its 150 commits after the refusal are all in its file.
    void outraTerminaSeuTrabalho()
    {
        const TResultadoFilho fim = m_outra->Encerrar();
        EXPECT_TRUE(fim.terminou && fim.codigo == 0) << fim.saida.toStdString() << fim.erros.toStdString();
        EXPECT_FALSE(LinhaDoFilho(fim.saida, u"FEITO"_s).isNull()) << fim.saida.toStdString();
        EXPECT_EQ(linhas(m_outro), 151);
    }
    bool meuAberto() const
    {
        TKVConnection *conn = TKVDBConnection::GetInstance()->GetConnection(u"default"_s);
        return conn && conn->Connected() && conn->Database == m_meu;
    }
    TempFolder m_folder;
    TempFolder m_backups;
    ScriptedScope m_ui;
    QString m_meu;
    QString m_outro;
    std::unique_ptr<TFilhoVivo> m_outra;
};

} // namespace

TEST_F(DuasCopias, SalvarComoOntoAFileTheOtherCopyHasOpenIsRefusedAndItsWorkIsKept)
{
    const qint64 pid = abrirOutra();
    ASSERT_GT(pid, 0);
    const ino_t inode = InodeOf(m_outro);
    const QString recusa = salvarComo(m_outro);
    EXPECT_TRUE(recusa.startsWith(u"Erro ao tentar salvar o banco de dados em \""_s + m_outro + u"\".\r\n"_s))
        << recusa.toStdString();
    EXPECT_TRUE(recusa.contains(u"está em uso pela outra cópia do DIOPS "_s + processo(pid))) << recusa.toStdString();
    EXPECT_TRUE(recusa.endsWith(u"O arquivo não foi substituído."_s)) << recusa.toStdString();
    EXPECT_EQ(InodeOf(m_outro), inode);
    EXPECT_TRUE(meuAberto());
    outraTerminaSeuTrabalho();
}

// The file dialog does not ask too: the one question names the file as it will be
// written, with its extension.
TEST_F(DuasCopias, NovoOntoAnExistingFileAsksOnceNamingItWithItsExtension)
{
    const QByteArray antes = DigestOf(m_outro);
    for (const QString &digitado : {m_outro, m_outro.chopped(QStringLiteral(".foltrad").size())}) {
        SCOPED_TRACE(digitado.toStdString());
        m_ui.ui().ClearHistory();
        m_ui.ui().QueueFileName(digitado);
        m_ui.ui().QueueAnswer(KVMsg::IdNo);
        TZQMain main;
        EXPECT_FALSE(main.NovoArquivo(TZQAppKey::Foltra));
        ASSERT_FALSE(m_ui.SaveDialogs().isEmpty());
        EXPECT_FALSE(m_ui.SaveDialogs().back().perguntaNoDialogo);
        ASSERT_EQ(m_ui.ui().History().size(), 1u);
        EXPECT_EQ(m_ui.ui().History()[0].caption, u"Arquivo já existe"_s);
        EXPECT_EQ(m_ui.ui().History()[0].text, u"O arquivo \""_s + m_outro + u"\" já existe. Substitui ?"_s);
    }
    EXPECT_EQ(DigestOf(m_outro), antes);
    EXPECT_EQ(TKVApplication::GetInstance()->GetVar(KVAppVars::NomeBancoDados).toString(), m_meu);
}

TEST_F(DuasCopias, NovoOntoAFileTheOtherCopyHasOpenIsRefusedAndItsWorkIsKept)
{
    const qint64 pid = abrirOutra();
    ASSERT_GT(pid, 0);
    const ino_t inode = InodeOf(m_outro);
    // The question, then the refusal naming the other copy; the name stays the open one's.
    m_ui.ui().QueueFileName(m_outro);
    m_ui.ui().QueueAnswer(KVMsg::IdYes);
    TZQMain main;
    EXPECT_FALSE(main.NovoArquivo(TZQAppKey::Foltra));
    ASSERT_EQ(m_ui.ui().History().size(), 2u);
    EXPECT_EQ(m_ui.ui().History()[1].caption, u"Arquivo em uso"_s);
    EXPECT_TRUE(m_ui.ui().History()[1].text.contains(u"está em uso pela outra cópia do DIOPS "_s + processo(pid)))
        << m_ui.ui().History()[1].text.toStdString();
    EXPECT_EQ(TKVApplication::GetInstance()->GetVar(KVAppVars::NomeBancoDados).toString(), m_meu);
    // Where the file was taken after the question, the new database is not put in place.
    try {
        FOLTRADBTemplate::CreateDatabase(m_outro);
        ADD_FAILURE() << "the file was replaced";
    } catch (const EKVError &e) {
        EXPECT_TRUE(e.message().startsWith(u"Não foi possível criar o Banco de Dados \""_s + m_outro + u"\".\r\n"_s))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(processo(pid))) << e.message().toStdString();
    }
    EXPECT_EQ(InodeOf(m_outro), inode);
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
              (QStringList{u"meu.foltrad"_s, u"outro.foltrad"_s}));
    EXPECT_TRUE(meuAberto());
    outraTerminaSeuTrabalho();
}

TEST_F(DuasCopias, NovoAndSalvarComoOntoAFileTheOtherCopyBacksUpAreRefusedAndTheBackupRestores)
{
    const QString backup = m_backups.file(u"outro.foltrak"_s);
    TFilhoVivo outra(u"DuasCopiasFilho.BacksUpAndStopsMidway"_s,
                     {{QString::fromLatin1(kFilhoBanco), m_outro}, {QString::fromLatin1(kBackupPara), backup}});
    const QString pid = outra.Esperar(u"BACKUP"_s);
    ASSERT_FALSE(pid.isNull()) << outra.Encerrar().saida.toStdString();
    const QByteArray antes = DigestOf(m_outro);
    const QString maintenance = u"está sendo restaurado, compactado, reparado ou copiado para um backup pela outra "
                                u"cópia do DIOPS "_s +
                                processo(pid.toLongLong());
    // Seen in use, with what runs there.
    EXPECT_TRUE(ZQDatabaseChoice::InUseByAnotherCopy(m_outro));
    EXPECT_TRUE(ZQDatabaseChoice::InUseNotice(m_outro).contains(maintenance))
        << ZQDatabaseChoice::InUseNotice(m_outro).toStdString();
    m_ui.ui().QueueFileName(m_outro);
    m_ui.ui().QueueAnswer(KVMsg::IdYes);
    TZQMain main;
    EXPECT_FALSE(main.NovoArquivo(TZQAppKey::Foltra));
    ASSERT_EQ(m_ui.ui().History().size(), 2u);
    EXPECT_TRUE(m_ui.ui().History()[1].text.contains(maintenance)) << m_ui.ui().History()[1].text.toStdString();
    try {
        FOLTRADBTemplate::CreateDatabase(m_outro);
        ADD_FAILURE() << "the file was replaced";
    } catch (const EKVError &e) {
        EXPECT_TRUE(e.message().contains(maintenance)) << e.message().toStdString();
    }
    const QString recusa = salvarComo(m_outro);
    EXPECT_TRUE(recusa.contains(maintenance)) << recusa.toStdString();
    EXPECT_EQ(DigestOf(m_outro), antes);
    EXPECT_TRUE(meuAberto());

    // The other copy's backup goes on and ends as a backup of the whole file.
    ASSERT_TRUE(outra.Sinalizar(SIGCONT));
    const TResultadoFilho fim = outra.Encerrar();
    EXPECT_TRUE(fim.terminou && fim.codigo == 0) << fim.saida.toStdString() << fim.erros.toStdString();
    EXPECT_FALSE(LinhaDoFilho(fim.saida, u"FEITO"_s).isNull()) << fim.saida.toStdString();
    const QString restaurado = m_backups.file(u"restaurado.foltrad"_s);
    ASSERT_TRUE(TKVFile::FileUnZip(backup, restaurado));
    EXPECT_EQ(DumpTables(restaurado), DumpTables(m_outro));
    EXPECT_EQ(linhas(m_outro), 1);
}

TEST_F(DuasCopias, SalvarComoOntoAFreeFileWorksInTheCopyAndAFailureSaysWhyAndKeepsTheDatabaseOpen)
{
    Exec(TKVDBConnection::GetInstance()->GetConnection(u"default"_s),
         {u"INSERT INTO BACKUPCONFIG (OPERADORAID, DIASBACKUP) VALUES ('654321', 3)"_s});
    // A folder that does not exist: the cause is said, the database is open again.
    const QString semPasta = m_folder.file(u"falta/copia.foltrad"_s);
    const QString recusa = salvarComo(semPasta);
    EXPECT_TRUE(recusa.startsWith(u"Erro ao tentar salvar o banco de dados em \""_s + semPasta + u"\".\r\n"_s +
                                  u"Não foi possível criar um arquivo na pasta \""_s + m_folder.file(u"falta"_s) +
                                  u"\"."_s))
        << recusa.toStdString();
    EXPECT_TRUE(meuAberto());
    EXPECT_FALSE(QFileInfo::exists(semPasta));

    // Onto a file nobody uses: replaced whole, with the mode it had; nothing left beside.
    ASSERT_EQ(::chmod(QFile::encodeName(m_outro).constData(), 0640), 0);
    m_ui.ui().QueueFileName(m_outro);
    QString copia;
    ASSERT_TRUE(TBD::SalvarComo(copia));
    EXPECT_EQ(copia, m_outro);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(m_outro).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(DumpTables(m_outro), DumpTables(m_meu));
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{u"meu.foltrad"_s, u"outro.foltrad"_s}));
}

} // namespace zq_main_duas_copias_test
