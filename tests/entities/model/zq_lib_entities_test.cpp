// The family routines that read the options and backup tables, on a new database.
#include "entities/model/zq_lib.h"
#include "framework/data/kv_data.h"
#include "framework/net/kv_net_mail.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_secret_store.h"
#include "framework/system/kv_system_environment.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

namespace zq_lib_entities_test {

using namespace diops::test;

namespace {

// Each test gets a new fixture, and so a database of its own from the template and a temporary
// folder for the password key. A row written by one test is not seen by the next.
class ZQLibTables : public ::testing::Test {
protected:
    // Protected passwords depend on this key file, so it has to be set before a test stores or
    // reads one.
    void SetUp() override { KVSecret::SetKeyFile(keys.file(QStringLiteral("senhas.key"))); }
    // Runs before the members are destroyed, so the store no longer points into the temporary
    // folder when that folder goes.
    void TearDown() override { KVSecret::SetKeyFile(QString()); }

    // Writes the options row with the fixed id 1, so a test that calls this twice must delete the
    // row in between. The password is stored as it is given; the caller decides whether to protect
    // it first.
    void options(const QString &servidor, int porta, const QString &usuario, const QString &senha, const QString &tipo)
    {
        auto q = KVData::CreateQuery();
        q->SQL = QStringList{
            QStringLiteral("insert into opcao (opcaoid, smtpservidor, smtpporta, smtpusuario, smtpsenha, "
                           "smtptipoconexao, smtpnome, smtpemail) values (1, :s, :p, :u, :pw, :t, :n, :e)")};
        q->SetParam(QStringLiteral("s"), servidor);
        q->SetParam(QStringLiteral("p"), porta);
        q->SetParam(QStringLiteral("u"), usuario);
        q->SetParam(QStringLiteral("pw"), senha);
        q->SetParam(QStringLiteral("t"), tipo);
        q->SetParam(QStringLiteral("n"), QStringLiteral("Contabilidade"));
        q->SetParam(QStringLiteral("e"), QStringLiteral("contab@example.org"));
        q->ExecSQL(QStringLiteral("gravar as opções de e-mail"));
    }

    diops::test::TempFolder keys;
    TestDatabase db{TDatabaseContent::Template};
};

} // namespace

// The next key is the highest one plus 1, and 1 for an empty table. With 1, 2 and 7 stored it is
// 8: neither the gap at 3 nor the row count of 3 plays a part.
TEST_F(ZQLibTables, NextKeyWithAndWithoutFieldName)
{
    EXPECT_EQ(TZQLib::GetSYSSequence(QStringLiteral("BalanceteTMP")), 1);
    db.exec({QStringLiteral("insert into balancetetmp (balancetetmpid) values (1)"),
             QStringLiteral("insert into balancetetmp (balancetetmpid) values (2)"),
             QStringLiteral("insert into balancetetmp (balancetetmpid) values (7)")});
    // A blank field name leads to the same key column as naming it outright, while a field the
    // table does not have is an error.
    EXPECT_EQ(TZQLib::GetSYSSequence(QStringLiteral("BalanceteTMP"), QStringLiteral(" ")), 8);
    EXPECT_EQ(TZQLib::GetSYSSequence(QStringLiteral("BalanceteTMP"), QStringLiteral("BalanceteTMPID")), 8);
    EXPECT_THROW(TZQLib::GetSYSSequence(QStringLiteral("Opcao"), QStringLiteral("naoexiste")), EKVError);
}

// Without an options row both routines return false and leave their argument alone, so the address
// set beforehand survives and the host stays empty.
TEST_F(ZQLibTables, MailSettingsNeedTheOptionsRow)
{
    TKVMailAddress address(QStringLiteral("antes@example.org"));
    TKVClientSmtp client;
    EXPECT_FALSE(TZQLib::ConfigurarMailAddress(address));
    EXPECT_EQ(address.Address, QStringLiteral("antes@example.org"));
    EXPECT_FALSE(TZQLib::ConfigurarSMTP(client));
    EXPECT_TRUE(client.Host.isEmpty());

    // The password goes in protected and must come out of ConfigurarSMTP in clear. The type "ssl"
    // in small letters has to be recognised too, and turns on SSL without STARTTLS.
    options(QStringLiteral("smtp.example.org"),
            465,
            QStringLiteral("contab"),
            KVSecret::Protect(QStringLiteral("s3nh@")),
            QStringLiteral("ssl"));
    ASSERT_TRUE(TZQLib::ConfigurarMailAddress(address));
    EXPECT_EQ(address.DisplayName, QStringLiteral("Contabilidade"));
    EXPECT_EQ(address.Address, QStringLiteral("contab@example.org"));
    ASSERT_TRUE(TZQLib::ConfigurarSMTP(client));
    EXPECT_EQ(client.Host, QStringLiteral("smtp.example.org"));
    EXPECT_EQ(client.Port, 465);
    EXPECT_EQ(client.Credentials.UserName, QStringLiteral("contab"));
    EXPECT_EQ(client.Credentials.Password, QStringLiteral("s3nh@"));
    EXPECT_TRUE(client.EnableSSL);
    EXPECT_FALSE(client.EnableStartTLS);
}

// The type picks the security: TLS means STARTTLS, SSL means SSL from the start, and an empty type
// means neither. Port 0 or an empty password makes the result false, yet host, password and both
// flags are still filled in.
TEST_F(ZQLibTables, SmtpSecurityAndIncompleteSettings)
{
    struct Case {
        const char *tipo;
        int porta;
        const char *senha;
        bool ssl, starttls, complete;
    };
    const Case cases[] = {{"TLS", 587, "x", false, true, true},
                          {"", 25, "x", false, false, true},
                          {"SSL", 0, "x", true, false, false},
                          {"tls", 587, "", false, true, false}};
    for (const Case &c : cases) {
        // The helper inserts the same id each time, so the row of the previous case has to go
        // first.
        db.exec({QStringLiteral("delete from opcao")});
        // An older database keeps the password in clear: it is used as it is.
        options(QStringLiteral("smtp.example.org"),
                c.porta,
                QStringLiteral("u"),
                QString::fromLatin1(c.senha),
                QString::fromLatin1(c.tipo));
        TKVClientSmtp client;
        EXPECT_EQ(TZQLib::ConfigurarSMTP(client), c.complete) << c.tipo << c.porta;
        EXPECT_EQ(client.Host, QStringLiteral("smtp.example.org"));
        EXPECT_EQ(client.Credentials.Password, QString::fromLatin1(c.senha));
        EXPECT_EQ(client.EnableSSL, c.ssl) << c.tipo;
        EXPECT_EQ(client.EnableStartTLS, c.starttls) << c.tipo;
    }
}

TEST_F(ZQLibTables, DefaultBackupSettingsOnlyIntoAnEmptyTable)
{
    TZQLib::UpdateBackupConfigDadosDefault(db.connection(), QStringLiteral("123455"));
    auto q = KVData::CreateQuery(
        QStringLiteral("select * from backupconfig"), true, QStringLiteral("ler a configuração de backup"));
    ASSERT_FALSE(q->Eof());
    EXPECT_EQ(q->FieldByName(QStringLiteral("OPERADORAID")).toString(), QStringLiteral("123455"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("BACKUPAUTOMATICO")).toString(), QStringLiteral("S"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("DIASBACKUP")).toInt(), 7);
    const QDate start = q->FieldByName(QStringLiteral("DATASTART")).toDate();
    // The planned date is compared with the stored start and not with today, so the check holds
    // even if midnight passes during the test. The 7 days match DIASBACKUP.
    EXPECT_EQ(start.daysTo(q->FieldByName(QStringLiteral("DATAPREVISTA")).toDate()), 7);
    EXPECT_EQ(q->FieldByName(QStringLiteral("PASTA")).toString(), KVEnvironment::GetAppDirectory(true));
    // The table now has a row, so this call must add nothing, even though it names another
    // operator.
    TZQLib::UpdateBackupConfigDadosDefault(db.connection(), QStringLiteral("999999"));
    EXPECT_EQ(db.count(QStringLiteral("select count(*) from backupconfig")), 1);
}

} // namespace zq_lib_entities_test
