/*
 * Drives the backup wizard and the maintenance window against a product database in a temporary
 * folder, with a scripted user interface that records messages. SetUp opens that database as the
 * default connection and stores its path and an operator in the application variables. The tests
 * then fill in the widgets, click the buttons and judge the outcome by page, result, recorded
 * captions, files and a query.
 */
#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_user_interface.h"
#include "framework/ui/kv_view_router.h"
#include "shell/ui/zq_frm_backup_fazer.h"
#include "shell/ui/zq_frm_manutencao_db.h"
#include "shell/ui/zq_shell_database_views.h"
#include "tests/shell/backup_test_database.h"
#include "tests/support/test_support.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

using namespace diops::test;

class BackupWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto ui = std::make_unique<TKVScriptedUserInterface>();
        // The raw pointer is taken before the move, since Install receives the ownership and the
        // tests still need to read the message history.
        m_ui = ui.get();
        m_previous = KVUserInterface::Install(std::move(ui));
        m_db = m_folder.file(QStringLiteral("dados.foltrad"));
        CreateProductDatabase(m_db);
        m_conn = OpenAsDefault(m_db);
        TKVApplication::GetInstance()->SetVar(QStringLiteral("id_operadora"), QStringLiteral("123456"));
        TKVApplication::GetInstance()->SetVar(QStringLiteral("nome_banco_dados"), m_db);
    }
    void TearDown() override
    {
        CloseDefault();
        KVUserInterface::Install(std::move(m_previous));
    }
    TempFolder m_folder;
    QString m_db;
    TKVConnection *m_conn = nullptr;
    TKVScriptedUserInterface *m_ui = nullptr;
    std::unique_ptr<IKVUserInterface> m_previous;
};

TEST_F(BackupWindows, WindowsAreRegisteredUnderTheirClassNames)
{
    ZQShellDatabaseViews::Register();
    for (const char *name : {"TZQFrmBackupFazer", "TZQFrmBackupRestaurar", "TFrmImportaDB", "TZQFrmManutencaoDB"})
        EXPECT_TRUE(KVViewRegistry::IsRegistered(QString::fromLatin1(name))) << name;
}

TEST_F(BackupWindows, BackupWizardChecksTheNameThenBacksUpAndRecordsTheFolder)
{
    auto *w = new TZQFrmBackupFazer;
    // Closing must not delete the window: the test reads its result and target after the click and
    // deletes it itself.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_TRUE(w->edtArquivo->text().endsWith(QStringLiteral(".foltrak")));
    struct Case {
        QString name;
        const char *caption;
    };
    // One case for each check: a name without a folder, a folder that is not there, and a good
    // folder with a wrong extension.
    const std::vector<Case> bad{{QStringLiteral("sem_pasta.foltrak"), "Pasta Não Informada"},
                                {m_folder.file(QStringLiteral("nao/existe.foltrak")), "Pasta não existe"},
                                {m_folder.file(QStringLiteral("copia.zip")), "Extensão inválida"}};
    for (const Case &c : bad) {
        w->edtArquivo->setText(c.name);
        w->btnProximo->click();
        EXPECT_EQ(w->PaginaAtual(), 0);
        ASSERT_FALSE(m_ui->History().empty());
        EXPECT_EQ(m_ui->History().back().caption, QString::fromUtf8(c.caption));
    }
    // The extension in capitals has to pass the check that refused copia.zip.
    const QString target = m_folder.file(QStringLiteral("copia.FOLTRAK"));
    w->edtArquivo->setText(target);
    w->btnProximo->click();
    ASSERT_EQ(w->PaginaAtual(), 1);
    w->btnConcluir->click();
    EXPECT_EQ(w->result(), KVModalResult::mrOk);
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_EQ(w->FileTarget(), target);
    EXPECT_EQ(Scalar(m_conn, QStringLiteral("SELECT PASTA FROM BACKUPCONFIG WHERE OPERADORAID = '123456'")),
              m_folder.path() + QLatin1Char('/'));
    delete w;
}

TEST_F(BackupWindows, MaintenanceReportsAFailedRepair)
{
    const QString broken = m_folder.file(QStringLiteral("quebrado.foltrad"));
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file exists and has a size but is no database, so the repair gets as far as failing.
    f.write(QByteArray(4096, '\x11'));
    f.close();
    auto *w = new TZQFrmManutencaoDB;
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->rbReparar->setChecked(true);
    w->edtBanco->setText(broken);
    w->btnOK->click();
    ASSERT_FALSE(m_ui->History().empty());
    EXPECT_EQ(m_ui->History().back().caption, QStringLiteral("Erro ao tentar reparar o banco de dados"));
    EXPECT_NE(w->result(), KVModalResult::mrOk);
    EXPECT_TRUE(w->btnOK->isEnabled());
    // The repair worked on another file, so the connection opened in SetUp must have survived it.
    EXPECT_TRUE(m_conn->Connected());
    delete w;
}

} // namespace
