/*
 * Drives the backup, restore, maintenance, reminder and settings windows against a database file
 * in a temporary folder, by filling their child widgets and clicking their buttons. A scripted
 * user interface stands in for message boxes and file dialogs: an answer has to be queued before
 * the click that asks for it, and the history tells afterwards which messages came up. One fixture
 * creates the database and opens the default connection; a second adds operator variables, a way
 * to replace the settings row and a way to read one column back. The tests then compare the
 * window's result and page, the message history, the BACKUPCONFIG row and the files on disk.
 */
#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_application.h"
#include "framework/net/kv_web.h"
#include "framework/system/framework_services.h"
#include "framework/system/kv_system_strings.h"
#include "framework/ui/report/kv_frm_send_mail.h"
#include "framework/system/kv_user_interface.h"
#include "framework/ui/kv_view_router.h"
#include "database/kv_backup.h"
#include "database/shell_database_services.h"
#include "database/zq_backup_lib.h"
#include "shell/ui/backup/zq_frm_backup_config.h"
#include "shell/ui/backup/zq_frm_backup_confirma.h"
#include "shell/ui/backup/zq_frm_backup_fazer.h"
#include "shell/ui/backup/zq_frm_backup_mensagem.h"
#include "shell/ui/backup/zq_frm_backup_restaurar.h"
#include "shell/ui/database/zq_frm_importa_db.h"
#include "shell/ui/database/zq_frm_manutencao_db.h"
#include "shell/ui/database/zq_shell_database_views.h"
#include "tests/support/test_database.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"
#include "tests/support/ui/test_child.h"
#include "tests/support/test_user_interface.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QLocale>
#include <QSpinBox>
#include <QUrl>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace backup_windows_test {

namespace {

using namespace diops::test;
using namespace Qt::StringLiterals;

// The order of the members matters: m_ui is taken from m_scripted, so it has to be declared after
// it, and m_folder comes first, so it is destroyed last. TearDown closes the default connection
// before any member is destroyed.
class BackupWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The file has to exist before it can be opened, and m_conn is valid only after that. The
        // operator id 123456 is also the OPERADORAID of the BACKUPCONFIG rows in these tests;
        // another value here would leave the windows without their row.
        m_db = m_folder.file(QStringLiteral("dados.foltrad"));
        CreateDatabase(m_db, TDatabaseContent::Template);
        m_conn = OpenAsDefault(m_db);
        TKVApplication::GetInstance()->SetVar(QStringLiteral("id_operadora"), QStringLiteral("123456"));
        TKVApplication::GetInstance()->SetVar(QStringLiteral("nome_banco_dados"), m_db);
    }
    void TearDown() override { CloseDefault(); }
    TempFolder m_folder;
    QString m_db;
    TKVConnection *m_conn = nullptr;
    ScriptedScope m_scripted;
    TKVScriptedUserInterface *m_ui = &m_scripted.ui();
};

TEST_F(BackupWindows, WindowsAreRegisteredUnderTheirClassNamesAndBackupWindowsAsServices)
{
    ZQShellDatabaseViews::Register();
    for (const char *name : {"TFrmImportaDB", "TZQFrmManutencaoDB"})
        EXPECT_TRUE(KVViewRegistry::IsRegistered(QString::fromLatin1(name))) << name;
    // These three are deliberately absent from the view registry: they are reached through the
    // service keys checked below, so a lookup by class name must not find them.
    for (const char *name : {"TZQFrmBackupFazer", "TZQFrmBackupRestaurar", "TZQFrmBackupConfirma"})
        EXPECT_FALSE(KVViewRegistry::IsRegistered(QString::fromLatin1(name))) << name;
    for (const auto &key : {ShellDatabaseServices::MostrarGerarBackup,
                            ShellDatabaseServices::MostrarRestaurarBackup,
                            ShellDatabaseServices::MostrarBackupConfirma})
        EXPECT_TRUE(KVServiceRegistry::IsRegistered(key)) << key.name;
}

TEST_F(BackupWindows, BackupWizardChecksTheNameThenBacksUpAndRecordsTheFolder)
{
    // A reminder overdue for a week: the backup made here moves it an interval on.
    Exec(m_conn,
         {QStringLiteral("INSERT INTO BACKUPCONFIG (OPERADORAID, BACKUPAUTOMATICO, DIASBACKUP, DATASTART, "
                         "DATAPREVISTA) VALUES ('123456', 'S', 7, CURRENT_DATE - 14, CURRENT_DATE - 7)")});
    // Precondition for the check at the end: the row is due now, so a false answer after the
    // wizard can only come from what the wizard wrote.
    ASSERT_TRUE(TZQBackupLib().VerificarDTBackupAutomatico());
    auto *w = new TZQFrmBackupFazer;
    EXPECT_TRUE(Child<QLineEdit>(*w, u"edtArquivo"_s)->text().endsWith(QStringLiteral(".foltrak")));
    struct Case {
        QString name;
        const char *caption;
    };
    // Each name fails for one reason: no folder at all, a folder that does not exist, and a wrong
    // extension inside a folder that does exist. All three must keep the wizard on page 0, where
    // the name is typed.
    const std::vector<Case> bad{{QStringLiteral("sem_pasta.foltrak"), "Pasta Não Informada"},
                                {m_folder.file(QStringLiteral("nao/existe.foltrak")), "Pasta não existe"},
                                {m_folder.file(QStringLiteral("copia.zip")), "Extensão inválida"}};
    for (const Case &c : bad) {
        Child<QLineEdit>(*w, u"edtArquivo"_s)->setText(c.name);
        Child<QPushButton>(*w, u"btnProximo"_s)->click();
        EXPECT_EQ(w->PaginaAtual(), 0);
        ASSERT_FALSE(m_ui->History().empty());
        EXPECT_EQ(m_ui->History().back().caption, QString::fromUtf8(c.caption));
    }
    // The upper-case extension is on purpose: the name check has to ignore case, and the file has
    // to be created under the name exactly as typed.
    const QString target = m_folder.file(QStringLiteral("copia.FOLTRAK"));
    Child<QLineEdit>(*w, u"edtArquivo"_s)->setText(target);
    Child<QPushButton>(*w, u"btnProximo"_s)->click();
    ASSERT_EQ(w->PaginaAtual(), 1);
    Child<QPushButton>(*w, u"btnConcluir"_s)->click();
    EXPECT_EQ(w->result(), KVModalResult::mrOk);
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_EQ(w->FileTarget(), target);
    // The folder is recorded with a closing slash, which m_folder.path() does not have, so it is
    // added to the expected text.
    EXPECT_EQ(Scalar(m_conn, QStringLiteral("SELECT PASTA FROM BACKUPCONFIG WHERE OPERADORAID = '123456'")),
              m_folder.path() + QLatin1Char('/'));
    // "Sair" right after it asks for no other.
    EXPECT_FALSE(TZQBackupLib().VerificarDTBackupAutomatico());
    // The new date counts from today. Adding the 7 days to the old due date, a week ago, would
    // give today, and the reminder would be due again at once.
    EXPECT_EQ(TZQBackupLib().GetDataPrevista(7), QDate::currentDate().addDays(7));
    delete w;
}

TEST_F(BackupWindows, BackupWizardAsksBeforeATypedNameReplacesAnEarlierBackup)
{
    // The earlier file holds plain text instead of a real backup, so comparing its bytes is enough
    // to tell whether the wizard left it alone or wrote over it.
    const QString earlier = WriteFile(m_folder.file(QStringLiteral("mes_passado.foltrak")), "backup do mês passado");
    auto *w = new TZQFrmBackupFazer;
    Child<QLineEdit>(*w, u"edtArquivo"_s)->setText(earlier);
    // The scripted answer is the default button: No, and the earlier backup stays.
    m_ui->ClearHistory();
    Child<QPushButton>(*w, u"btnProximo"_s)->click();
    ASSERT_EQ(m_ui->History().size(), 1u);
    EXPECT_EQ(m_ui->History()[0].caption, QStringLiteral("Arquivo já existe"));
    EXPECT_EQ(m_ui->History()[0].text,
              QStringLiteral("O arquivo \"") + earlier + QStringLiteral("\" já existe.\r\n\r\nDeseja substituí-lo?"));
    // No has to be the default button, so that a user who just presses Enter keeps the earlier
    // file.
    EXPECT_TRUE(m_ui->History()[0].flags & KVMsg::DefButton2);
    EXPECT_EQ(w->PaginaAtual(), 0);
    EXPECT_EQ(ReadFile(earlier), QByteArray("backup do mês passado"));
    // Yes: the backup is made under that name.
    m_ui->QueueAnswer(KVMsg::IdYes);
    // The same window is used again without retyping the name: after a No the wizard must still be
    // usable, and the question is asked a second time.
    Child<QPushButton>(*w, u"btnProximo"_s)->click();
    ASSERT_EQ(w->PaginaAtual(), 1);
    Child<QPushButton>(*w, u"btnConcluir"_s)->click();
    EXPECT_EQ(w->result(), KVModalResult::mrOk);
    EXPECT_NE(ReadFile(earlier), QByteArray("backup do mês passado"));
    delete w;
}

TEST_F(BackupWindows, ACompactionThatWorksIsToldAsInformationInPortuguese)
{
    auto *w = new TZQFrmManutencaoDB;
    w->show();
    EXPECT_EQ(Child<QLineEdit>(*w, u"edtBanco"_s)->text(), m_db);
    m_ui->ClearHistory();
    // Only the first message is a question, so one queued answer is enough; the second message
    // just reports the outcome.
    m_ui->QueueAnswer(KVMsg::IdYes);
    Child<QPushButton>(w, u"btnOK"_s)->click();
    EXPECT_EQ(w->result(), KVModalResult::mrOk);
    ASSERT_EQ(m_ui->History().size(), 2u);
    // The database this copy has open is closed for it: asked first.
    EXPECT_TRUE(m_ui->History()[0].text.startsWith(
        QStringLiteral("Para compactar o banco atual é necessário fechar o banco de dados")));
    EXPECT_EQ(m_ui->History()[1].caption, QStringLiteral("Processo concluído"));
    // The mask leaves only the bits in which the icon is compared, so other flags set along with
    // it do not matter.
    EXPECT_EQ(m_ui->History()[1].flags & 0xF0, int(KVMsg::IconInformation));
    EXPECT_TRUE(m_ui->History()[1].text.contains(QStringLiteral("O banco de dados foi compactado.")))
        << m_ui->History()[1].text.toStdString();
    const QString memo = Child<QPlainTextEdit>(*w, u"memo"_s)->toPlainText();
    EXPECT_TRUE(memo.contains(QStringLiteral("Tamanho do arquivo: "))) << memo.toStdString();
    // The memo is meant for the user, so neither the name of the engine's tool nor its English
    // progress lines may show up in it, in upper or lower case.
    for (const char *tool : {"gbak", "opened file", "restoring", "writing"})
        EXPECT_FALSE(memo.contains(QString::fromLatin1(tool), Qt::CaseInsensitive)) << memo.toStdString();
    // The connection closed for the compaction has to be open again afterwards, since the rest of
    // the program goes on using it.
    EXPECT_TRUE(m_conn->Connected());
    delete w;

    // No database open in this copy, or another file: nothing to close, nothing asked.
    const QString other = m_folder.file(QStringLiteral("outro.foltrad"));
    CreateDatabase(other, TDatabaseContent::Template);
    // First pass: m_db stays open and the other file is compacted. Second pass: the default
    // connection is closed and m_db itself is compacted. The order matters, because the connection
    // is not opened again after the second pass.
    for (bool aberto : {true, false}) {
        SCOPED_TRACE(aberto);
        if (!aberto)
            CloseDefault();
        auto *x = new TZQFrmManutencaoDB;
        x->show();
        Child<QLineEdit>(*x, u"edtBanco"_s)->setText(aberto ? other : m_db);
        m_ui->ClearHistory();
        Child<QPushButton>(x, u"btnOK"_s)->click();
        EXPECT_EQ(x->result(), KVModalResult::mrOk);
        // Exactly one message, the final report: a question about closing the database would make
        // it two.
        ASSERT_EQ(m_ui->History().size(), 1u) << m_ui->History()[0].text.toStdString();
        EXPECT_EQ(m_ui->History()[0].caption, QStringLiteral("Processo concluído"));
        delete x;
    }
}

TEST_F(BackupWindows, ARestoredDatabaseKnowsTheBackupItCameFrom)
{
    // The first backup: made before any was recorded in the file it copies.
    Exec(m_conn,
         {QStringLiteral("INSERT INTO BACKUPCONFIG (OPERADORAID, BACKUPAUTOMATICO, DIASBACKUP) VALUES "
                         "('123456', 'S', 7)")});
    const QString backup = m_folder.file(QStringLiteral("copia.foltrak"));
    // The backup is made directly, without the wizard. Tests that do so call Open on the
    // connection afterwards, before they use the database again.
    TKVBackup(m_db, backup).Backup();
    m_conn->Open();
    auto w = std::make_unique<TZQFrmBackupRestaurar>();
    Child<QLineEdit>(*w, u"edtArquivo"_s)->setText(backup);
    Child<QPushButton>(*w, u"btnProximo"_s)->click();
    m_ui->QueueAnswer(KVMsg::IdYes);
    Child<QPushButton>(*w, u"btnConcluir"_s)->click();
    ASSERT_EQ(w->result(), KVModalResult::mrOk);
    m_conn->Open();
    const TZQBackupConfig config = TZQBackupLib().LerConfig(false);
    // The copied row was inserted without a last backup date, so the date found after the restore
    // cannot come from the copy. It has to match the modification date of the backup file itself.
    EXPECT_EQ(config.DataUltimoBackup, QFileInfo(backup).lastModified().date());
    // The reminder reads the same setting, so it must no longer claim that no backup was ever
    // made.
    auto reminder = std::make_unique<TZQFrmBackupConfirma>();
    EXPECT_NE(Child<QLabel>(*reminder, u"lblUltimoBackup"_s)->text(), QStringLiteral("Nenhum Backup foi feito ainda."));
}

TEST_F(BackupWindows, MaintenanceReportsAFailedRepair)
{
    const QString broken = m_folder.file(QStringLiteral("quebrado.foltrad"));
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 4096 equal bytes are no database, but the file exists and is not empty, so the failure has
    // to come from the repair and not from a missing file.
    f.write(QByteArray(4096, '\x11'));
    f.close();
    auto *w = new TZQFrmManutencaoDB;
    Child<QRadioButton>(*w, u"rbReparar"_s)->setChecked(true);
    Child<QLineEdit>(*w, u"edtBanco"_s)->setText(broken);
    Child<QPushButton>(w, u"btnOK"_s)->click();
    ASSERT_FALSE(m_ui->History().empty());
    EXPECT_EQ(m_ui->History().back().caption, QStringLiteral("Erro ao tentar reparar o banco de dados"));
    // After a failure the window stays open with its OK button enabled, so the user can try
    // another file, and the program's own connection is untouched.
    EXPECT_NE(w->result(), KVModalResult::mrOk);
    EXPECT_TRUE(Child<QPushButton>(w, u"btnOK"_s)->isEnabled());
    EXPECT_TRUE(m_conn->Connected());
    delete w;
}

TEST_F(BackupWindows, RestoreWizardChecksTheFileThenRestoresOverTheDatabase)
{
    // PASTA serves as a marker here: 'antes/' goes into the backup, then the live database is
    // changed to 'depois/'. Reading the column later tells which of the two states the file is in.
    Exec(m_conn, {QStringLiteral("INSERT INTO BACKUPCONFIG (OPERADORAID, PASTA) VALUES ('123456', 'antes/')")});
    const QString backup = m_folder.file(QStringLiteral("copia.foltrak"));
    TKVBackup(m_db, backup).Backup();
    m_conn->Open();
    Exec(m_conn, {QStringLiteral("UPDATE BACKUPCONFIG SET PASTA = 'depois/'")});

    auto *w = new TZQFrmBackupRestaurar;
    struct Case {
        QString name;
        const char *caption;
    };
    // This file has the right extension and exists, so it passes the name checks and can be
    // refused only for its content.
    const QString alheio = WriteFile(m_folder.file(QStringLiteral("gbak.foltrak")), "isto não é um backup");
    // Neither copia.zip nor falta.foltrak exists, yet they get different captions: the extension
    // is looked at before the disk. The last case gets past both checks and reaches the content.
    const std::vector<Case> bad{{QString(), "Arquivo não informado"},
                                {m_folder.file(QStringLiteral("copia.zip")), "Arquivo não encontrado"},
                                {m_folder.file(QStringLiteral("falta.foltrak")), "Arquivo inexistente"},
                                {alheio, "Arquivo não é um backup do DIOPS"}};
    for (const Case &c : bad) {
        Child<QLineEdit>(*w, u"edtArquivo"_s)->setText(c.name);
        Child<QPushButton>(*w, u"btnProximo"_s)->click();
        EXPECT_EQ(w->PaginaAtual(), 0);
        ASSERT_FALSE(m_ui->History().empty());
        EXPECT_EQ(m_ui->History().back().caption, QString::fromUtf8(c.caption));
    }
    Child<QLineEdit>(*w, u"edtArquivo"_s)->setText(backup);
    Child<QPushButton>(*w, u"btnProximo"_s)->click();
    ASSERT_EQ(w->PaginaAtual(), 1);
    // One question first, naming the database that would be replaced; No changes nothing.
    m_ui->ClearHistory();
    // A No must end the attempt before anything is touched: the wizard stays on page 1 and the
    // live database still holds 'depois/'.
    m_ui->QueueAnswer(KVMsg::IdNo);
    Child<QPushButton>(*w, u"btnConcluir"_s)->click();
    ASSERT_EQ(m_ui->History().size(), 1u);
    EXPECT_EQ(m_ui->History().back().caption, QStringLiteral("Restaurar Backup"));
    EXPECT_TRUE(m_ui->History().back().text.contains(QLatin1Char('"') + m_db + QLatin1Char('"')));
    EXPECT_TRUE(m_ui->History().back().flags & KVMsg::DefButton2);
    EXPECT_EQ(w->PaginaAtual(), 1);
    EXPECT_EQ(Scalar(m_conn, QStringLiteral("SELECT PASTA FROM BACKUPCONFIG WHERE OPERADORAID = '123456'")),
              QStringLiteral("depois/"));
    // The second attempt starts from the same page, which shows that the refusal left the wizard
    // ready to go on.
    m_ui->QueueAnswer(KVMsg::IdYes);
    Child<QPushButton>(*w, u"btnConcluir"_s)->click();
    EXPECT_EQ(m_ui->History().back().caption, QStringLiteral("Backup Restaurado"));
    EXPECT_EQ(w->result(), KVModalResult::mrOk);
    delete w;
    // The file under the connection was replaced by the restore, so the connection is opened
    // before the marker is read. 'antes/' proves that the content is that of the backup.
    m_conn->Open();
    EXPECT_EQ(Scalar(m_conn, QStringLiteral("SELECT PASTA FROM BACKUPCONFIG WHERE OPERADORAID = '123456'")),
              QStringLiteral("antes/"));
}

// ---- helpers of the result, reminder and settings windows ----

template <class T>
std::unique_ptr<T> window()
{
    // Windows made here belong to the test body and are destroyed when it returns, which is before
    // TearDown closes the database they work on.
    auto w = std::make_unique<T>();
    return w;
}

} // namespace

TEST_F(BackupWindows, RestoreWizardSpeaksOfRestoringAndTellsSuccessAsInformation)
{
    const QString backup = m_folder.file(QStringLiteral("copia.foltrak"));
    TKVBackup(m_db, backup).Backup();
    m_conn->Open();
    auto w = window<TZQFrmBackupRestaurar>();
    Child<QLineEdit>(*w, u"edtArquivo"_s)->setText(backup);
    Child<QPushButton>(*w, u"btnProximo"_s)->click();
    ASSERT_EQ(w->PaginaAtual(), 1);
    QStringList textos;
    // findChildren goes through the whole wizard, so labels on pages that are not showing are
    // collected as well.
    for (const QLabel *l : w->findChildren<QLabel *>())
        textos << l->text();
    // On the list, contains looks for a label with exactly this text. On the joined string below
    // it looks for a part of any label, so the word is caught even in the middle of a sentence.
    EXPECT_TRUE(textos.contains(QStringLiteral("Clique no botão Concluir para restaurar o backup")))
        << textos.join(u'|').toStdString();
    EXPECT_FALSE(textos.join(u'|').contains(QStringLiteral("importar"))) << textos.join(u'|').toStdString();
    m_ui->QueueAnswer(KVMsg::IdYes);
    Child<QPushButton>(*w, u"btnConcluir"_s)->click();
    ASSERT_EQ(w->result(), KVModalResult::mrOk);
    EXPECT_EQ(m_ui->History().back().caption, QStringLiteral("Backup Restaurado"));
    EXPECT_EQ(m_ui->History().back().flags & 0xF0, int(KVMsg::IconInformation));
}

TEST_F(BackupWindows, AFailedRestoreInTheWizardLeavesTheDatabaseOpenAndTheWizardOnItsPage)
{
    Exec(m_conn, {QStringLiteral("INSERT INTO BACKUPCONFIG (OPERADORAID, PASTA) VALUES ('123456', 'antes/')")});
    const QString backup = m_folder.file(QStringLiteral("copia.foltrak"));
    TKVBackup(m_db, backup).Backup();
    // The first third of a real backup keeps its beginning, so page 0 still accepts the file as a
    // backup and the failure comes only when the restore unpacks it.
    const QString truncado = m_folder.file(QStringLiteral("truncado.foltrak"));
    {
        // The inner block closes both files, so the shortened copy is completely written before
        // the wizard opens it.
        QFile in(backup), out(truncado);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly));
        out.write(in.read(in.size() / 3));
    }
    m_conn->Open();
    auto w = window<TZQFrmBackupRestaurar>();
    Child<QLineEdit>(*w, u"edtArquivo"_s)->setText(truncado);
    Child<QPushButton>(*w, u"btnProximo"_s)->click();
    ASSERT_EQ(w->PaginaAtual(), 1);
    m_ui->QueueAnswer(KVMsg::IdYes);
    Child<QPushButton>(*w, u"btnConcluir"_s)->click();
    EXPECT_EQ(m_ui->History().back().caption, QStringLiteral("Erro ao Restaurar Backup"));
    EXPECT_TRUE(m_ui->History().back().text.startsWith(QStringLiteral("Não foi possível descompactar o arquivo \"") +
                                                       truncado + QStringLiteral("\".\r\n")));
    // A failed restore does not close the wizard: it stays on page 1 with the finish button
    // enabled, so the user can try again or leave.
    EXPECT_NE(w->result(), KVModalResult::mrOk);
    EXPECT_EQ(w->PaginaAtual(), 1);
    EXPECT_TRUE(Child<QPushButton>(*w, u"btnConcluir"_s)->isEnabled());
    // The page's text is back, the progress bar gone.
    bool texto = false;
    // If no label has this text, texto stays false, so a missing label fails the check just as a
    // hidden one does. isHidden is used because the test never shows the wizard: isVisible would
    // be false for its children in any case, while isHidden tells whether the widget itself was
    // hidden.
    for (QLabel *label : w->findChildren<QLabel *>())
        if (label->text() == u"Clique em concluir"_s)
            texto = !label->isHidden();
    EXPECT_TRUE(texto);
    EXPECT_TRUE(w->findChild<QProgressBar *>()->isHidden());
    // The database the program works on is open and answers, as before the attempt.
    ASSERT_TRUE(m_conn->Connected());
    // A query is the real proof: the connection must not only report itself open but also read the
    // row written before the attempt.
    EXPECT_EQ(Scalar(m_conn, QStringLiteral("SELECT PASTA FROM BACKUPCONFIG WHERE OPERADORAID = '123456'")),
              QStringLiteral("antes/"));
}

TEST_F(BackupWindows, FileButtonOfEachWizardPutsTheChosenNameInItsBoxAndACancelKeepsIt)
{
    // Runs the same steps on each wizard through their common base class; the file box is passed
    // in because the caller looks it up. A failed ASSERT leaves only this lambda, and the next
    // wizard is still tried.
    auto check = [this](TZQFrmAssistente &w, QLineEdit *box) {
        // The file button is found by its "..." text. The pointer is checked before the click, and
        // the window title in the message tells which wizard lacks the button.
        QPushButton *browse = nullptr;
        for (QPushButton *b : w.findChildren<QPushButton *>())
            if (b->text() == QLatin1String("..."))
                browse = b;
        ASSERT_NE(browse, nullptr) << w.windowTitle().toStdString();
        // The box starts with some text, so a cancelled dialog that writes its empty result into
        // the box would be noticed.
        box->setText(QStringLiteral("antes"));
        browse->click(); // nothing scripted: the dialog is cancelled
        EXPECT_EQ(box->text(), QStringLiteral("antes"));
        const QString chosen = m_folder.file(QStringLiteral("escolhido.foltrak"));
        m_ui->QueueFileName(chosen);
        browse->click();
        EXPECT_EQ(box->text(), chosen);
        // Choosing a file only fills in the box: the wizard must not move on by itself.
        EXPECT_EQ(w.PaginaAtual(), 0);
    };
    auto backup = window<TZQFrmBackupFazer>();
    check(*backup, Child<QLineEdit>(*backup, u"edtArquivo"_s));
    auto restore = window<TZQFrmBackupRestaurar>();
    check(*restore, Child<QLineEdit>(*restore, u"edtArquivo"_s));
    auto import = window<TFrmImportaDB>();
    check(*import, Child<QLineEdit>(*import, u"edtArquivo"_s));
    // Neither the choice nor the cancel may bring up a message, in any of the three wizards.
    EXPECT_TRUE(m_ui->History().empty());
}

namespace {

// Makes a file of a given length without writing its content: resize sets the length, so a file
// above 10 MB needs no buffer. Opening with WriteOnly empties an earlier file of that name, so a
// loop can use the same name for different sizes.
QString sizedFile(const TempFolder &folder, const QString &name, qint64 bytes)
{
    const QString path = folder.file(name);
    QFile f(path);
    // EXPECT instead of ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    EXPECT_TRUE(f.resize(bytes));
    return path;
}

// Gives a date in the form in which column() returns it, for example 2026-03-05, so that the two
// can be compared as text.
QString iso(const QDate &d) { return d.toString(Qt::ISODate); }

// Takes the place of an SMTP client: it says it is configured, accepts what it is given and keeps
// a copy, so a message can still be examined after the send window is gone.
class FakeMailClient : public IKVReportMailClient {
public:
    bool IsConfigured() const override { return true; }
    bool Send(const TKVReportMailMessage &message) override
    {
        sent.push_back(message);
        return true;
    }
    std::vector<TKVReportMailMessage> sent;
};

// The real send window, driven without its modal loop: "Enviar" pressed at once.
int sendAtOnce(const TKVReportMailMessage &message, IKVReportMailClient *client)
{
    // Going through the real window keeps its own checks in play, such as a missing address or a
    // missing client. The result is turned into the dialog codes that the caller would get from a
    // modal run.
    TKVFrmSendMail window(message, client);
    return window.Send() ? QDialog::Accepted : QDialog::Rejected;
}

// Adds to the base fixture what the result, reminder and settings windows need: operator data, a
// mailbox variable that is put back afterwards, and helpers for the one settings row.
class BackupDialogs : public BackupWindows {
protected:
    void SetUp() override
    {
        // The base comes first because it creates and opens the database that the helpers of this
        // class work on.
        BackupWindows::SetUp();
        TKVApplication *app = TKVApplication::GetInstance();
        app->SetVar(QStringLiteral("cnpj_operadora"), QStringLiteral("11222333000181"));
        app->SetVar(QStringLiteral("nome_operadora"), QStringLiteral("Operadora Exemplo"));
        app->SetVar(QStringLiteral("id_trimestre"), QStringLiteral("202603"));
        m_previousMailbox = qgetenv(kMailboxVar);
    }
    void TearDown() override
    {
        // qgetenv returns an empty value for a variable that is not set, so an empty saved value
        // is put back by removing the variable. Otherwise a mailbox set in one test would be seen
        // by the next.
        if (m_previousMailbox.isEmpty())
            qunsetenv(kMailboxVar);
        else
            qputenv(kMailboxVar, m_previousMailbox);
        // The handler registered by a test refers to that test's local variables, so it must not
        // stay registered once the test is over. This runs after each test of the fixture, whether
        // it registered one or not.
        KVServiceRegistry::Unregister(KVFrameworkServices::OpenURL);
        BackupWindows::TearDown();
    }
    // Replaces whatever settings there are with a single row for operator 123456. An invalid date
    // is stored as null, and the default for ultimo means that no backup was made yet. The folder
    // and the time of the last backup are not set, so a test that needs them sets them itself.
    void setRow(
        const QString &automatico, int dias, const QDate &start, const QDate &prevista, const QDate &ultimo = QDate())
    {
        Exec(m_conn, {QStringLiteral("DELETE FROM BACKUPCONFIG")});
        auto qry = KVData::CreateQuery(m_conn);
        qry->SQL = QStringList{QStringLiteral("INSERT INTO BACKUPCONFIG (OPERADORAID, BACKUPAUTOMATICO, DIASBACKUP, "
                                              "DATASTART, DATAPREVISTA, DATAULTIMOBACKUP) VALUES ('123456', :a, :d, "
                                              ":s, :p, :u)")};
        // The null keeps the date type, so the parameter is bound as an empty date and not as a
        // value without a type.
        const auto date = [](const QDate &d) {
            return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
        };
        qry->SetParam(QStringLiteral("a"), automatico);
        qry->SetParam(QStringLiteral("d"), dias);
        qry->SetParam(QStringLiteral("s"), date(start));
        qry->SetParam(QStringLiteral("p"), date(prevista));
        qry->SetParam(QStringLiteral("u"), date(ultimo));
        qry->ExecSQL(QStringLiteral("preparar o banco de testes"));
    }
    // Reads one column of the operator's row as text. The name is joined into the SQL because a
    // column name cannot be bound as a parameter. A null comes back empty, which is how the tests
    // recognise a cleared date.
    QString column(const QString &name)
    {
        return Scalar(m_conn,
                      QStringLiteral("SELECT ") + name +
                          QStringLiteral(" FROM BACKUPCONFIG WHERE OPERADORAID = '123456'"));
    }
    static constexpr const char *kMailboxVar = "DIOPS_SUPPORT_MAILBOX";
    QByteArray m_previousMailbox;
};

TEST_F(BackupDialogs, ResultWindowShowsSizesAndAllowsMailingUpToTenMegabytes)
{
    const qint64 mb = 1024 * 1024;
    struct Case {
        qint64 bytes;
        bool sendEnabled;
    };
    // The limit itself is still allowed: 10 * 1048576 = 10485760 bytes can be mailed, while 104857
    // bytes more cannot. The 1-byte case comes last to show that a small file is allowed again
    // after a refused one.
    for (const Case &c : {Case{10 * mb, true}, Case{10 * mb + mb / 10, false}, Case{1, true}}) {
        const QString backup = sizedFile(m_folder, QStringLiteral("copia.foltrak"), c.bytes);
        auto w = window<TZQFrmBackupMensagem>();
        w->SetArquivos(m_db, backup);
        EXPECT_EQ(Child<QPushButton>(*w, u"btnEnviarSuporte"_s)->isEnabled(), c.sendEnabled) << c.bytes;
        // The warning is tied to the button: it is hidden exactly when sending is allowed, so one
        // expected value serves both checks.
        EXPECT_EQ(Child<QLabel>(*w, u"lblAviso"_s)->isHidden(), c.sendEnabled) << c.bytes;
        EXPECT_EQ(Child<QLineEdit>(*w, u"edtDestino"_s)->text(),
                  backup + QStringLiteral(" (") + TZQFrmBackupMensagem::FormatarTamanho(c.bytes) +
                      QStringLiteral("MB)"));
        EXPECT_TRUE(Child<QLineEdit>(*w, u"edtOrigem"_s)->text().startsWith(m_db + QStringLiteral(" (")));
        // Only one button is left in this window: the OK button is hidden, and the cancel button
        // carries the text "OK".
        EXPECT_TRUE(Child<QPushButton>(w, u"btnOK"_s)->isHidden());
        EXPECT_EQ(Child<QPushButton>(w, u"btnCancel"_s)->text(), QStringLiteral("OK"));
    }
    const QChar dp = QLocale().decimalPoint().at(0);
    // 10590617 / 1048576 is 10.0999..., so the expected 10 and 1 show that the size is rounded to
    // one decimal and not cut off. The decimal sign comes from the locale, hence dp.
    EXPECT_EQ(TZQFrmBackupMensagem::FormatarTamanho(10 * mb + mb / 10),
              QStringLiteral("10") + dp + QStringLiteral("1"));
    EXPECT_EQ(TZQFrmBackupMensagem::FormatarTamanho(0), QStringLiteral("0") + dp + QStringLiteral("0"));
    // An empty origin file shows no size.
    auto w = window<TZQFrmBackupMensagem>();
    const QString empty = sizedFile(m_folder, QStringLiteral("vazio.foltrad"), 0);
    // An origin of zero bytes leaves only the path in the box, with no "(0,0MB)" behind it.
    w->SetArquivos(empty, sizedFile(m_folder, QStringLiteral("b.foltrak"), 10));
    EXPECT_EQ(Child<QLineEdit>(*w, u"edtOrigem"_s)->text(), empty);
}

TEST_F(BackupDialogs, ResultWindowOpensTheBackupFolder)
{
    QStringList opened;
    KVServiceRegistry::Register(KVFrameworkServices::OpenURL, [&](const QString &url) { opened << url; });
    const QString backup = sizedFile(m_folder, QStringLiteral("copia.foltrak"), 100);
    auto w = window<TZQFrmBackupMensagem>();
    w->SetArquivos(m_db, backup);
    Child<QPushButton>(*w, u"btnAbrirLocal"_s)->click();
    ASSERT_EQ(opened.size(), 1);
    // The handler gets a URL, so it is turned back into a local path before the comparison. It has
    // to be the folder that holds the backup, not the file.
    EXPECT_EQ(QUrl(opened.front()).toLocalFile(), QFileInfo(backup).absolutePath());
    EXPECT_TRUE(m_ui->History().empty());
}

TEST_F(BackupDialogs, ResultWindowMailsTheBackupToTheSupportMailbox)
{
    qputenv(kMailboxVar, "suporte@exemplo.com.br");
    const QString backup = sizedFile(m_folder, QStringLiteral("copia.foltrak"), 100);
    // The client is declared before the window, so it is destroyed after it, and the pointer given
    // to the window stays valid for the window's whole life.
    FakeMailClient client;
    auto w = window<TZQFrmBackupMensagem>();
    w->SetArquivos(m_db, backup);
    w->ClientSMTP = &client;
    // Replaces the opening of the send window, which would otherwise wait for a user.
    w->OpenSendMail = sendAtOnce;
    Child<QPushButton>(*w, u"btnEnviarSuporte"_s)->click();
    ASSERT_EQ(client.sent.size(), 1u);
    const TKVReportMailMessage &m = client.sent.front();
    ASSERT_EQ(m.To.size(), 1u);
    EXPECT_EQ(m.To.front().Address, QStringLiteral("suporte@exemplo.com.br"));
    // There are two spaces between the product name and the date, and the comparison is exact, so
    // both have to stay.
    EXPECT_EQ(m.Subject,
              QStringLiteral("Backup ") + TKVApplication::GetInstance()->ProductName() + QStringLiteral("  ") +
                  QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(m.Attachments, QStringList{backup});
    EXPECT_TRUE(m.IsHTML);
    // Only the beginning is compared. The id and the CNPJ go through the same masks as in the
    // window, so the test does not depend on how the masks write them.
    EXPECT_TRUE(m.Body.startsWith(
        QStringLiteral("Registro ANS: ") + KVString::FormatMask(QStringLiteral("123456"), TFormatMask::fmRegistroANS) +
        QStringLiteral("<br>CNPJ: ") + KVString::FormatMask(QStringLiteral("11222333000181"), TFormatMask::fmCNPJ) +
        QStringLiteral("<br>Nome: Operadora Exemplo")))
        << m.Body.toStdString();

    // The mailbox is a setting with no default: nothing is sent until the user types one.
    qunsetenv(kMailboxVar);
    m_ui->ClearHistory();
    Child<QPushButton>(*w, u"btnEnviarSuporte"_s)->click();
    // Still one message, the one from before. The same window now behaves differently, so the
    // mailbox is read when the button is clicked and not when the window is made.
    EXPECT_EQ(client.sent.size(), 1u);
    ASSERT_FALSE(m_ui->History().empty());
    EXPECT_EQ(m_ui->History().back().text, QStringLiteral("Informe o email."));
    // Without any SMTP client the send window refuses to send.
    w->ClientSMTP = nullptr;
    m_ui->ClearHistory();
    // The address is put back so that the check for a missing one passes, and the missing client
    // is the only reason left to refuse.
    qputenv(kMailboxVar, "suporte@exemplo.com.br");
    Child<QPushButton>(*w, u"btnEnviarSuporte"_s)->click();
    ASSERT_FALSE(m_ui->History().empty());
    EXPECT_EQ(m_ui->History().back().caption, QStringLiteral("Servidor SMTP não configurado"));
}

TEST_F(BackupDialogs, ReminderShowsTheLastBackupDateAndItsAge)
{
    const QDate today = QDate::currentDate();
    struct Case {
        int daysAgo;
        const char *dias;
    };
    // The three ages cover the three wordings: 1 takes the singular, 0 has a sentence of its own,
    // marked by a null text, and 5 takes the plural.
    for (const Case &c : {Case{1, "1 dia"}, Case{0, nullptr}, Case{5, "5 dias"}}) {
        setRow(QStringLiteral("S"), 7, today.addDays(-30), today, today.addDays(-c.daysAgo));
        auto w = window<TZQFrmBackupConfirma>();
        const QString data = today.addDays(-c.daysAgo).toString(QStringLiteral("dd/MM/yyyy"));
        // A backup of today is said as such, not as "0 dia atrás".
        EXPECT_EQ(Child<QLabel>(*w, u"lblUltimoBackup"_s)->text(),
                  c.dias ? QString(QStringLiteral("O último Backup foi feito em ") + data + QStringLiteral(" (") +
                                   QString::fromUtf8(c.dias) + QStringLiteral(" atrás)."))
                         : QString(QStringLiteral("O último Backup foi feito hoje, ") + data + QLatin1Char('.')));
        // Backing up now is the choice made beforehand, and the day count is disabled because it
        // belongs to another choice.
        EXPECT_TRUE(Child<QRadioButton>(*w, u"rbFazerAgora"_s)->isChecked());
        EXPECT_FALSE(Child<QSpinBox>(*w, u"edtDias"_s)->isEnabled());
    }
}

TEST_F(BackupDialogs, ReminderIsShownOnlyWhenDueAndCancelKeepsTheProgramOpen)
{
    int shown = 0;
    int answer = KVModalResult::mrCancel;
    // Takes the place of the real reminder window: it counts the calls and returns what the
    // current case asks for. Both variables are captured by reference, so the loop can change them
    // between calls.
    KVServiceRegistry::Register(ShellDatabaseServices::MostrarBackupConfirma, [&] {
        ++shown;
        return answer;
    });
    const QDate today = QDate::currentDate();
    struct Case {
        QString automatico;
        QDate prevista;
        int answer;
        int expected;
        int shown;
    };
    // A reminder is due from its date on, today included, and then the answer of the window is
    // passed on. The last two cases are not due or are switched off: the window would answer
    // mrCancel, so the expected mrOk can only mean that it was not asked.
    const std::vector<Case> cases{
        {QStringLiteral("S"), today, KVModalResult::mrCancel, KVModalResult::mrCancel, 1},
        {QStringLiteral("S"), today, KVModalResult::mrOk, KVModalResult::mrOk, 1},
        {QStringLiteral("S"), today.addDays(1), KVModalResult::mrCancel, KVModalResult::mrOk, 0},
        {QStringLiteral("N"), today.addDays(-3), KVModalResult::mrCancel, KVModalResult::mrOk, 0},
    };
    for (const Case &c : cases) {
        setRow(c.automatico, 7, today.addDays(-7), c.prevista);
        shown = 0;
        answer = c.answer;
        EXPECT_EQ(ZQBackupWindows::VerificarBackupAutomatico(), c.expected);
        EXPECT_EQ(shown, c.shown);
    }
    // An operator without settings is never reminded.
    Exec(m_conn, {QStringLiteral("DELETE FROM BACKUPCONFIG")});
    shown = 0;
    EXPECT_EQ(ZQBackupWindows::VerificarBackupAutomatico(), KVModalResult::mrOk);
    EXPECT_EQ(shown, 0);
    // Puts the real window back under its service key, because the handler above refers to local
    // variables of this test.
    ZQShellDatabaseViews::Register();
}

TEST_F(BackupDialogs, ReminderBackupNowRunsTheWizardAndAdvancesTheSchedule)
{
    const QDate today = QDate::currentDate();
    setRow(QStringLiteral("S"), 7, today.addDays(-7), today);
    auto w = window<TZQFrmBackupConfirma>();
    // A wizard that is cancelled keeps the reminder open and the schedule as it was.
    w->FazerBackup = [] { return int(KVModalResult::mrCancel); };
    Child<QPushButton>(w, u"btnOK"_s)->click();
    // mrNone means that the reminder has not been closed, so the user can still choose something
    // else.
    EXPECT_EQ(w->result(), KVModalResult::mrNone);
    EXPECT_EQ(column(QStringLiteral("DATAPREVISTA")), iso(today));

    const QString target = m_folder.file(QStringLiteral("lembrete.foltrak"));
    // Runs the real wizard from start to finish by its buttons and returns its result, so the
    // dates checked below are written by the program's own code.
    w->FazerBackup = [&] {
        auto wizard = window<TZQFrmBackupFazer>();
        Child<QLineEdit>(*wizard, u"edtArquivo"_s)->setText(target);
        Child<QPushButton>(*wizard, u"btnProximo"_s)->click();
        Child<QPushButton>(*wizard, u"btnConcluir"_s)->click();
        return wizard->result();
    };
    Child<QPushButton>(w, u"btnOK"_s)->click();
    EXPECT_EQ(w->result(), KVModalResult::mrOk);
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_EQ(column(QStringLiteral("DATASTART")), iso(today));
    // The schedule starts again from today: base date today, 7 days on for the next reminder, and
    // today as the date of the last backup.
    EXPECT_EQ(column(QStringLiteral("DATAPREVISTA")), iso(today.addDays(7)));
    EXPECT_EQ(column(QStringLiteral("DATAULTIMOBACKUP")), iso(today));
}

TEST_F(BackupDialogs, ReminderAskLaterTakesADayCount)
{
    const QDate today = QDate::currentDate();
    setRow(QStringLiteral("S"), 12, today.addDays(-12), today);
    auto w = window<TZQFrmBackupConfirma>();
    Child<QRadioButton>(*w, u"rbFazerDepois"_s)->setChecked(true);
    EXPECT_TRUE(Child<QSpinBox>(*w, u"edtDias"_s)->isEnabled());
    // Choosing to be asked later enables the count and fills it with the interval stored in the
    // row, 12 here.
    EXPECT_EQ(Child<QSpinBox>(*w, u"edtDias"_s)->value(), 12);
    Child<QSpinBox>(*w, u"edtDias"_s)->setValue(0);
    Child<QPushButton>(w, u"btnOK"_s)->click();
    // Zero days is refused and the reminder stays open, so a new count can be entered in the same
    // window.
    EXPECT_EQ(w->result(), KVModalResult::mrNone);
    ASSERT_FALSE(m_ui->History().empty());
    EXPECT_EQ(m_ui->History().back().caption, QStringLiteral("Quantidade de Dias Inválido"));
    Child<QSpinBox>(*w, u"edtDias"_s)->setValue(3);
    Child<QPushButton>(w, u"btnOK"_s)->click();
    EXPECT_EQ(w->result(), KVModalResult::mrOk);
    // The count replaces the interval itself, 12 becoming 3, and not just the next date: later
    // reminders follow the new interval too. The due date is today plus 3.
    EXPECT_EQ(column(QStringLiteral("DIASBACKUP")), QStringLiteral("3"));
    EXPECT_EQ(column(QStringLiteral("DATASTART")), iso(today));
    EXPECT_EQ(column(QStringLiteral("DATAPREVISTA")), iso(today.addDays(3)));
    // Another choice empties and disables the count again.
    Child<QRadioButton>(*w, u"rbFazerAgora"_s)->setChecked(true);
    EXPECT_FALSE(Child<QSpinBox>(*w, u"edtDias"_s)->isEnabled());
    EXPECT_EQ(Child<QSpinBox>(*w, u"edtDias"_s)->value(), 0);
}

TEST_F(BackupDialogs, ReminderStopRemindingAsksFirstAndCancelChangesNothing)
{
    const QDate today = QDate::currentDate();
    setRow(QStringLiteral("S"), 7, today.addDays(-7), today);
    auto w = window<TZQFrmBackupConfirma>();
    Child<QRadioButton>(*w, u"rbNaoSolicitar"_s)->setChecked(true);
    // A No takes back only the confirmation: the reminder stays open with the same choice marked,
    // and the row still says "S".
    m_ui->QueueAnswer(KVMsg::IdNo);
    Child<QPushButton>(w, u"btnOK"_s)->click();
    EXPECT_EQ(w->result(), KVModalResult::mrNone);
    EXPECT_TRUE(Child<QRadioButton>(*w, u"rbNaoSolicitar"_s)->isChecked());
    ASSERT_FALSE(m_ui->History().empty());
    EXPECT_EQ(m_ui->History().back().caption, QStringLiteral("Cancelar Backup Automático"));
    // The flags are compared as a whole, so this question, unlike the ones about replacing a file
    // or a database, has no DefButton2.
    EXPECT_EQ(m_ui->History().back().flags, KVMsg::YesNo | KVMsg::IconQuestion);
    EXPECT_EQ(column(QStringLiteral("BACKUPAUTOMATICO")), QStringLiteral("S"));

    Child<QPushButton>(w, u"btnCancel"_s)->click();
    EXPECT_EQ(w->result(), KVModalResult::mrCancel);
    EXPECT_EQ(column(QStringLiteral("BACKUPAUTOMATICO")), QStringLiteral("S"));
    EXPECT_EQ(column(QStringLiteral("DATAPREVISTA")), iso(today));

    // The first window was closed by its cancel button, so the confirmed case is tried in a new
    // one.
    auto again = window<TZQFrmBackupConfirma>();
    Child<QRadioButton>(*again, u"rbNaoSolicitar"_s)->setChecked(true);
    m_ui->QueueAnswer(KVMsg::IdYes);
    Child<QPushButton>(again, u"btnOK"_s)->click();
    EXPECT_EQ(again->result(), KVModalResult::mrOk);
    EXPECT_EQ(column(QStringLiteral("BACKUPAUTOMATICO")), QStringLiteral("N"));
    // Switching the reminder off also clears the schedule: the interval becomes 0 and the due date
    // null, which reads as empty text.
    EXPECT_EQ(column(QStringLiteral("DIASBACKUP")), QStringLiteral("0"));
    EXPECT_EQ(column(QStringLiteral("DATAPREVISTA")), QString());
}

TEST_F(BackupDialogs, SettingsCreateTheRowAndSaveTheSchedule)
{
    const QDate today = QDate::currentDate();
    Exec(m_conn, {QStringLiteral("DELETE FROM BACKUPCONFIG")});
    auto w = window<TZQFrmBackupConfig>();
    // No button has been clicked yet, so the row must have been created by opening the window,
    // with the automatic backup off.
    EXPECT_EQ(column(QStringLiteral("OPERADORAID")), QStringLiteral("123456"));
    EXPECT_FALSE(Child<QCheckBox>(*w, u"chkAutomatico"_s)->isChecked());
    EXPECT_FALSE(Child<QSpinBox>(*w, u"edtDias"_s)->isEnabled());
    EXPECT_TRUE(Child<QDateEdit>(*w, u"edtDataBase"_s)->isReadOnly());

    Child<QCheckBox>(*w, u"chkAutomatico"_s)->setChecked(true);
    // Switching the backup on proposes today as the base date. With 10 days typed, the box for the
    // due date has to follow at once, before anything is saved.
    EXPECT_EQ(Child<QDateEdit>(*w, u"edtDataBase"_s)->date(), today);
    Child<QSpinBox>(*w, u"edtDias"_s)->setValue(10);
    EXPECT_EQ(Child<QLineEdit>(*w, u"edtDataPrevista"_s)->text(),
              today.addDays(10).toString(QStringLiteral("dd/MM/yyyy")));

    // Checks in order: the folder, then the due date.
    Child<QPushButton>(w, u"btnOK"_s)->click();
    ASSERT_FALSE(m_ui->History().empty());
    EXPECT_EQ(m_ui->History().back().caption, QStringLiteral("Pasta Inválida"));
    Child<QLineEdit>(*w, u"edtPasta"_s)->setText(m_folder.path());
    // A base 11 days back plus 10 days gives yesterday, which is refused. One day later, below,
    // gives today, the earliest due date accepted.
    Child<QDateEdit>(*w, u"edtDataBase"_s)->setDate(today.addDays(-11));
    Child<QPushButton>(w, u"btnOK"_s)->click();
    EXPECT_EQ(m_ui->History().back().caption, QStringLiteral("A Data Prevista inferior a data atual"));
    EXPECT_EQ(w->result(), KVModalResult::mrNone);
    Child<QDateEdit>(*w, u"edtDataBase"_s)->setDate(today.addDays(-10)); // due today passes
    Child<QPushButton>(w, u"btnOK"_s)->click();
    EXPECT_EQ(w->result(), KVModalResult::mrOk);
    EXPECT_EQ(column(QStringLiteral("BACKUPAUTOMATICO")), QStringLiteral("S"));
    EXPECT_EQ(column(QStringLiteral("DIASBACKUP")), QStringLiteral("10"));
    EXPECT_EQ(column(QStringLiteral("DATASTART")), iso(today.addDays(-10)));
    EXPECT_EQ(column(QStringLiteral("DATAPREVISTA")), iso(today));
    // The folder was typed without a closing slash and is saved with one, as the backup wizard
    // does.
    EXPECT_EQ(column(QStringLiteral("PASTA")), m_folder.path() + QLatin1Char('/'));
}

TEST_F(BackupDialogs, SettingsRefuseAZeroIntervalAndSaveOffWithoutSchedule)
{
    const QDate today = QDate::currentDate();
    setRow(QStringLiteral("S"), 7, today.addDays(-40), today.addDays(-33), today.addDays(-2));
    // The time is stored as six digits without separators and shown with colons: '163305' becomes
    // 16:33:05.
    Exec(m_conn, {QStringLiteral("UPDATE BACKUPCONFIG SET HORAULTIMOBACKUP = '163305'")});
    auto w = window<TZQFrmBackupConfig>();
    EXPECT_EQ(Child<QLineEdit>(*w, u"edtHoraUltimo"_s)->text(), QStringLiteral("16:33:05"));
    EXPECT_EQ(Child<QLineEdit>(*w, u"edtDataUltimo"_s)->text(),
              today.addDays(-2).toString(QStringLiteral("dd/MM/yyyy")));
    // The folder is filled in because it is checked first. With 0 days the due date would also lie
    // in the past, yet the message is about the count, so the count is checked before the date.
    Child<QLineEdit>(*w, u"edtPasta"_s)->setText(m_folder.path());
    Child<QSpinBox>(*w, u"edtDias"_s)->setValue(0);
    Child<QPushButton>(w, u"btnOK"_s)->click();
    ASSERT_FALSE(m_ui->History().empty());
    EXPECT_EQ(m_ui->History().back().caption, QStringLiteral("Quantidade de Dias Inválido"));

    // Cancel keeps the row as it was.
    Child<QPushButton>(w, u"btnCancel"_s)->click();
    EXPECT_EQ(column(QStringLiteral("DIASBACKUP")), QStringLiteral("7"));

    // Off: saved whatever the dates, with no schedule left.
    auto off = window<TZQFrmBackupConfig>();
    Child<QLineEdit>(*off, u"edtPasta"_s)->setText(m_folder.path());
    // With the backup off, the old dates no longer stand in the way of saving, although the due
    // date in the row is 33 days past.
    Child<QCheckBox>(*off, u"chkAutomatico"_s)->setChecked(false);
    Child<QPushButton>(off, u"btnOK"_s)->click();
    EXPECT_EQ(off->result(), KVModalResult::mrOk);
    EXPECT_EQ(column(QStringLiteral("BACKUPAUTOMATICO")), QStringLiteral("N"));
    EXPECT_EQ(column(QStringLiteral("DIASBACKUP")), QStringLiteral("0"));
    EXPECT_EQ(column(QStringLiteral("DATASTART")), QString());
    EXPECT_EQ(column(QStringLiteral("DATAPREVISTA")), QString());
    // Only the schedule is cleared. The date of the last backup is a fact about the past and has
    // to survive.
    EXPECT_EQ(column(QStringLiteral("DATAULTIMOBACKUP")), iso(today.addDays(-2)));
}

TEST_F(BackupDialogs, ReminderWithoutAnyBackupMadeSaysSo)
{
    const QDate today = QDate::currentDate();
    // The last argument is left out, so the date of the last backup is stored as null, the case in
    // which the label must not show a date.
    setRow(QStringLiteral("S"), 7, today.addDays(-7), today);
    auto w = window<TZQFrmBackupConfirma>();
    EXPECT_EQ(Child<QLabel>(*w, u"lblUltimoBackup"_s)->text(), QStringLiteral("Nenhum Backup foi feito ainda."));
}

TEST_F(BackupDialogs, SettingsTakeABaseDateTypedInItsBox)
{
    const QDate today = QDate::currentDate();
    setRow(QStringLiteral("S"), 7, today, today.addDays(7));
    auto w = window<TZQFrmBackupConfig>();
    Child<QLineEdit>(*w, u"edtPasta"_s)->setText(m_folder.path());
    QDateEdit *base = Child<QDateEdit>(*w, u"edtDataBase"_s);
    // Where a click leaves it: inside the day, nothing selected.
    QLineEdit *texto = base->findChild<QLineEdit *>();
    ASSERT_NE(texto, nullptr);
    texto->deselect();
    // Position 1 lies between the two digits of the day. Typing has to replace the day from there
    // instead of adding digits to the old one.
    texto->setCursorPosition(1);
    // The whole date typed digit by digit, as on the keyboard.
    const QDate typed(today.year() + 1, 1, 28);
    for (const QChar digit : typed.toString(QStringLiteral("ddMMyyyy"))) {
        // Qt numbers its digit keys in a row from Key_0, so the digit '2' gives Key_2. The press
        // also carries the character, as a keyboard would send it.
        const int key = Qt::Key_0 + digit.digitValue();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(digit));
        QApplication::sendEvent(base, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(digit));
        QApplication::sendEvent(base, &release);
    }
    EXPECT_EQ(base->date(), typed);
    // The due date follows the typed base with the 7 days of the row: 28 January gives 4 February.
    EXPECT_EQ(Child<QLineEdit>(*w, u"edtDataPrevista"_s)->text(),
              typed.addDays(7).toString(QStringLiteral("dd/MM/yyyy")));
    Child<QPushButton>(w, u"btnOK"_s)->click();
    // If the window refuses to save, the text of its last message is printed with the failure; the
    // history is checked for being empty first.
    EXPECT_EQ(w->result(), KVModalResult::mrOk)
        << (m_ui->History().empty() ? std::string() : m_ui->History().back().text.toStdString());
    EXPECT_EQ(column(QStringLiteral("DATASTART")), iso(typed));
    EXPECT_EQ(column(QStringLiteral("DATAPREVISTA")), iso(typed.addDays(7)));
}

} // namespace

} // namespace backup_windows_test
