// The options row on a new database brought to the current schema.
#include "entities/registration/opcao_entity.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_structs.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_secret_store.h"
#include "framework/system/kv_user_interface.h"
#include "database/kv_data_fbe_fix.h"
#include "database/foltra_db_update.h"
#include "tests/support/test_database.h"

#include <QFile>
#include <gtest/gtest.h>

namespace opcao_entity_test {

using namespace diops::test;

namespace {

// Gives each test its own database at the current schema, a key file in a temporary folder and a
// current operator and quarter. The members are built before SetUp runs, so the folder and the
// database are ready when it uses them.
class Opcao : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the schema update and before a password is protected, so that the tests keep
        // their key in the temporary folder.
        KVSecret::SetKeyFile(keys.file(QStringLiteral("senhas.key")));
        // A failed assertion here makes GoogleTest skip the test body, so no test runs on a
        // half-updated schema.
        ASSERT_TRUE(TFOLTRADBUpdate().Execute());
        TKVApplication *app = TKVApplication::GetInstance();
        // A row of opcao has to carry this operator and the quarter below to count as the current
        // one. Rows inserted with other values are there to be ignored by the current-row getters.
        app->SetVar(QStringLiteral("id_operadora"), QStringLiteral("123455"));
        app->SetVar(QStringLiteral("id_trimestre"), QStringLiteral("202401"));
    }
    // Runs before the members are destroyed, so the key path is reset while the folder it points
    // into still exists.
    void TearDown() override { KVSecret::SetKeyFile(QString()); }

    // Reads the column of row 1 as stored, past the DAL, so a test can see whether a password is
    // encrypted. The text for a missing row keeps that case apart from an empty column.
    QString raw(const QString &column) const
    {
        auto q = KVData::CreateQuery(QStringLiteral("select ") + column +
                                         QStringLiteral(" from opcao where opcaoid = 1"),
                                     true,
                                     QStringLiteral("ler a coluna das opções"));
        return q->Eof() ? QStringLiteral("<sem linha>") : q->FieldValue(0).toString();
    }

    diops::test::TempFolder keys;
    TestDatabase db{TDatabaseContent::Template};
};

} // namespace

// Follows the passwords through a save, a load, a second save and their use in a proxy
// configuration. They are encrypted in the table and in the loaded model, and turned back to clear
// text when the connection settings are filled.
TEST_F(Opcao, RoundTripStoresPasswordsEncryptedAndHandsThemToConnectionsInClear)
{
    TOpcao opcao;
    TOpcaoModel &m = opcao.Model();
    m.SetValue(QStringLiteral("OpcaoID"), 1);
    m.SetValue(QStringLiteral("id_operadora"), QStringLiteral("123455"));
    m.SetValue(QStringLiteral("id_trimestre"), QStringLiteral("202401"));
    m.SetValue(QStringLiteral("UtilizarProxy"), QStringLiteral("S"));
    m.SetValue(QStringLiteral("ProxyServidor"), QStringLiteral("proxy.example.org"));
    m.SetValue(QStringLiteral("ProxyPorta"), 3128);
    m.SetValue(QStringLiteral("ProxyUsuario"), QStringLiteral("ana"));
    // A quote would end an SQL literal and ç lies outside ASCII, so a value pasted into a
    // statement or narrowed on the way would not come back equal.
    m.SetValue(QStringLiteral("ProxySenha"), QStringLiteral("pr0xy;'ç"));
    // Exactly at the limit of 50 characters, so IsValid must accept it. Its encrypted form is
    // longer than that, and the column has to hold it whole.
    m.SetValue(QStringLiteral("SMTPSenha"), QString(50, QChar(0x00E7)));
    m.SetValue(QStringLiteral("MostrarNomeAplicativo"), QStringLiteral("Sim"));
    m.SetValue(QStringLiteral("BalanceteZeroEsq"), QStringLiteral("S"));
    ASSERT_TRUE(opcao.BLL().IsValid(m, true)) << opcao.BLL().GetAlertList().ToStringMessage().toStdString();
    opcao.DAL().InsertOrUpdate(m);

    const QString storedProxy = raw(QStringLiteral("ProxySenha"));
    EXPECT_TRUE(KVSecret::IsProtected(storedProxy));
    EXPECT_FALSE(storedProxy.contains(QStringLiteral("pr0xy")));
    EXPECT_GT(raw(QStringLiteral("SMTPSenha")).size(), 50);

    TOpcaoModel back;
    ASSERT_TRUE(opcao.DAL().GetAtivo(back));
    EXPECT_EQ(back.AsString(QStringLiteral("ProxySenha")), storedProxy); // carried as stored
    EXPECT_EQ(back.AsInteger(QStringLiteral("ProxyPorta")), 3128);
    EXPECT_EQ(back.AsString(QStringLiteral("BalanceteZeroEsq")), QStringLiteral("S"));
    opcao.DAL().Update(back); // saving the stored form again does not encrypt it twice
    // Equality with the first stored text is a stricter test than decrypting: it shows the value
    // was written back untouched, neither wrapped a second time nor encrypted anew.
    EXPECT_EQ(raw(QStringLiteral("ProxySenha")), storedProxy);

    TKVProxyServerStruct proxy;
    // Here the password is decrypted, since a proxy needs the clear text.
    opcao.DAL().ConfigurarProxy(proxy);
    EXPECT_TRUE(proxy.EnableProxy);
    EXPECT_EQ(proxy.Host, QStringLiteral("proxy.example.org"));
    EXPECT_EQ(proxy.Port, 3128);
    EXPECT_EQ(proxy.Username, QStringLiteral("ana"));
    EXPECT_EQ(proxy.Password, QStringLiteral("pr0xy;'ç"));

    // A clear value left by an older version is accepted and encrypted at the next save.
    db.exec({QStringLiteral("update opcao set proxysenha = 'antiga'")});
    // A value that is not in the protected form is handed over as it is. Reading does not convert
    // it; the save below does.
    opcao.DAL().ConfigurarProxy(proxy);
    EXPECT_EQ(proxy.Password, QStringLiteral("antiga"));
    ASSERT_TRUE(opcao.DAL().GetAtivo(back));
    opcao.DAL().InsertOrUpdate(back);
    EXPECT_TRUE(KVSecret::IsProtected(raw(QStringLiteral("ProxySenha"))));
    EXPECT_EQ(KVSecret::Unprotect(raw(QStringLiteral("ProxySenha"))), QStringLiteral("antiga"));

    // The length check counts the clear text.
    back.SetValue(QStringLiteral("SMTPSenha"), KVSecret::Protect(QString(51, QLatin1Char('x'))));
    EXPECT_FALSE(opcao.BLL().IsValid(back, false));
    EXPECT_EQ(opcao.BLL().GetAlertList().ToStringMessage(),
              QStringLiteral("O tamanho máximo para o campo \"SMTPSenha\" deve ser 50 caracteres.\r\n"));
}

// Encrypting a column is not enough, because the database file may keep old record contents after
// an update. This test therefore searches the bytes of the file as well as the rows.
TEST_F(Opcao, ClearPasswordsOfAnOlderDatabaseLeaveNoTraceInTheFileOnceProtected)
{
    // Row 1 is the one the options save; another row of an older version holds one too.
    db.exec({QStringLiteral("insert into opcao (opcaoid, id_operadora, id_trimestre, proxysenha, smtpsenha) values "
                            "(1, '123455', '202401', 'SenhaAntigaProxy-7Q', 'SenhaAntigaSmtp-9W')"),
             QStringLiteral("insert into opcao (opcaoid, id_operadora, id_trimestre, smtpsenha) values "
                            "(2, '123455', '202304', 'SenhaDeOutraLinha-5Z')")});
    // Three distinct ASCII texts, so each can be searched for as plain bytes and a hit tells which
    // column and row it came from.
    const QList<QByteArray> clear{"SenhaAntigaProxy-7Q", "SenhaAntigaSmtp-9W", "SenhaDeOutraLinha-5Z"};
    TKVConnection *conn = db.connection();
    // Closes the connection for the reading and opens it again afterwards, so queries still open
    // on it must be released before the call.
    const auto fileHolds = [&](const QByteArray &text) {
        conn->Close(); // everything written reaches the file
        QFile file(conn->Database);
        const bool found = file.open(QIODevice::ReadOnly) && file.readAll().contains(text);
        conn->Open();
        return found;
    };
    // Proves that the search can find a clear password before the save. Without it, finding
    // nothing at the end would show nothing.
    ASSERT_TRUE(fileHolds(clear.at(0)));

    TOpcao opcao;
    TOpcaoModel row;
    ASSERT_TRUE(opcao.DAL().GetAtivo(row));
    // Saving row 1 also has to protect the password in row 2, which the checks below read
    // separately, and to clear the old texts from the file.
    ASSERT_TRUE(opcao.DAL().Update(row));
    // The caller goes on using the same connection, so it must be open again when Update returns.
    EXPECT_TRUE(conn->Connected());
    EXPECT_EQ(KVSecret::Unprotect(raw(QStringLiteral("ProxySenha"))), QString::fromLatin1(clear.at(0)));
    EXPECT_EQ(KVSecret::Unprotect(raw(QStringLiteral("SMTPSenha"))), QString::fromLatin1(clear.at(1)));
    auto other = KVData::CreateQuery(QStringLiteral("select smtpsenha from opcao where opcaoid = 2"),
                                     true,
                                     QStringLiteral("ler a senha das opções"));
    EXPECT_TRUE(KVSecret::IsProtected(other->FieldValue(0).toString()));
    EXPECT_EQ(KVSecret::Unprotect(other->FieldValue(0).toString()), QString::fromLatin1(clear.at(2)));
    // Releases the query before fileHolds closes the connection under it.
    other.reset();
    for (const QByteArray &text : clear)
        EXPECT_FALSE(fileHolds(text)) << text.constData();
}

// When the tool that rebuilds the file is not found, the save still succeeds and the encrypted
// passwords remain in the table. The user gets one message pointing to the database maintenance.
TEST_F(Opcao, ARebuildThatCannotRunIsToldAndTheProtectedPasswordsStay)
{
    db.exec({QStringLiteral("insert into opcao (opcaoid, id_operadora, id_trimestre, smtpsenha) values "
                            "(1, '123455', '202401', 'antiga')")});
    auto scripted = std::make_unique<TKVScriptedUserInterface>();
    // Ownership moves into Install below. This pointer stays usable for reading the messages as
    // long as the scripted interface is installed.
    TKVScriptedUserInterface *ui = scripted.get();
    // Puts the tool path and the earlier user interface back when the test ends, even if an ASSERT
    // leaves it early. Both are shared by the whole program, so later tests would otherwise
    // inherit them. Install returns the interface it replaces, and that is what previous owns
    // meanwhile.
    struct Restore {
        std::unique_ptr<IKVUserInterface> previous;
        ~Restore()
        {
            TKVFBEFix::SetGBakPath(QStringLiteral("/usr/bin/gbak"));
            KVUserInterface::Install(std::move(previous));
        }
    } restore{KVUserInterface::Install(std::move(scripted))};
    // No such file was created in the folder, so the rebuild cannot start. The guard above already
    // exists at this point and will undo the change.
    TKVFBEFix::SetGBakPath(keys.file(QStringLiteral("sem-gbak")));
    TOpcao opcao;
    TOpcaoModel row;
    ASSERT_TRUE(opcao.DAL().GetAtivo(row));
    EXPECT_TRUE(opcao.DAL().Update(row));
    // Must hold before front is called, which needs at least one entry.
    ASSERT_EQ(ui->History().size(), 1u);
    EXPECT_EQ(ui->History().front().caption, QStringLiteral("Atenção"));
    EXPECT_TRUE(ui->History().front().text.contains(QStringLiteral("\"Manutenção de Banco de Dados\"")));
    EXPECT_TRUE(ui->History().front().text.contains(QStringLiteral("GBak.exe")));
    EXPECT_EQ(KVSecret::Unprotect(raw(QStringLiteral("SMTPSenha"))), QStringLiteral("antiga"));
    EXPECT_TRUE(KVSecret::IsProtected(raw(QStringLiteral("SMTPSenha"))));
}

TEST_F(Opcao, GettersBySelectedRowAndSetters)
{
    // The values differ in case and emptiness on purpose: "sim" in lower case must not count as
    // "Sim", and the empty calcmovpeslauto separates a stored blank from a missing row.
    db.exec({QStringLiteral(
        "insert into opcao (opcaoid, id_operadora, id_trimestre, mostrarnomeaplicativo, rn322_7odig, "
        "importar_sem_validar_sinal, utilizarproxy, calcmovpeslauto, balancetezeroesq, pastaimportaxml) "
        "values (1, '999999', '202304', 'sim', 'S', 's', 'S', '', 'S', '/xml')")});
    TOpcaoDAL dal;
    // Row 1 belongs to another operator: the current-row getters give their defaults.
    EXPECT_FALSE(dal.RN322NaoValidar7oDig());
    EXPECT_FALSE(dal.UtilizaProxy());
    EXPECT_FALSE(dal.GetBalanceteZeroEsq());
    // "N" is the answer when there is no current row. Once row 1 becomes the current one, the same
    // getter returns its stored empty text, so the default does not replace a blank.
    EXPECT_EQ(dal.GetCalcMovPESLAuto(), QStringLiteral("N"));
    EXPECT_EQ(dal.GetPastaImportaXML(), QString());
    TOpcaoModel m;
    EXPECT_FALSE(dal.GetAtivo(m));
    EXPECT_TRUE(dal.RetornaValidarSinal());
    EXPECT_FALSE(dal.MostrarNomeAplicativo()); // only "Sim"

    db.exec({QStringLiteral(
        "update opcao set id_operadora = '123455', id_trimestre = '202401', mostrarnomeaplicativo = 'Sim'")});
    // The same dal object gave false before the row was changed by SQL, so the getters read the
    // table at each call and keep no copy.
    EXPECT_TRUE(dal.MostrarNomeAplicativo());
    EXPECT_TRUE(dal.RN322NaoValidar7oDig());
    EXPECT_TRUE(dal.UtilizaProxy());
    EXPECT_TRUE(dal.GetBalanceteZeroEsq());
    EXPECT_EQ(dal.GetCalcMovPESLAuto(), QString());
    EXPECT_EQ(dal.GetPastaImportaXML(), QStringLiteral("/xml"));
    dal.SetCalcMovPESLAuto(QStringLiteral("S"));
    dal.SalvarBalanceteZeroEsq(false);
    dal.SalvarPastaImportaXML(QStringLiteral("/outra"));
    dal.SalvarPastaRecibo(QStringLiteral("/recibos"));
    EXPECT_EQ(dal.GetCalcMovPESLAuto(), QStringLiteral("S"));
    EXPECT_FALSE(dal.GetBalanceteZeroEsq());
    EXPECT_EQ(dal.GetPastaImportaXML(), QStringLiteral("/outra"));
    EXPECT_EQ(raw(QStringLiteral("pasta_xml_recibo")), QStringLiteral("/recibos"));

    // Proxy off: the caller's values stay.
    db.exec({QStringLiteral("update opcao set utilizarproxy = 'N'")});
    TKVProxyServerStruct proxy;
    proxy.EnableProxy = true;
    proxy.Host = QStringLiteral("meu");
    // With the proxy off, just the EnableProxy flag is overwritten. The host the caller had set is
    // kept, so a caller must look at the flag and not at an empty host.
    dal.ConfigurarProxy(proxy);
    EXPECT_FALSE(proxy.EnableProxy);
    EXPECT_EQ(proxy.Host, QStringLiteral("meu"));
}

// The repair brings the table down to one row with id 1, the row that raw and the saves in these
// tests work with.
TEST_F(Opcao, CorrigirTabelaKeepsTheFirstRowAsRowOne)
{
    TOpcaoDAL dal;
    // On an empty table the repair adds no row of its own.
    dal.CorrigirTabela();
    EXPECT_EQ(db.count(QStringLiteral("select count(*) from opcao")), 0);
    // None of the ids is 1, so the row that is kept also has to be renumbered.
    db.exec({QStringLiteral("insert into opcao (opcaoid, id_operadora, tema) values (7, '111111', 'Azul')"),
             QStringLiteral("insert into opcao (opcaoid, id_operadora) values (8, '222222')"),
             QStringLiteral("insert into opcao (opcaoid, id_operadora) values (9, '333333')")});
    // The query has no ORDER BY, so which row comes first is up to the database. The test asks
    // before the repair instead of assuming the row with id 7.
    const QString first = [&] {
        auto q = KVData::CreateQuery(QStringLiteral("select first 1 id_operadora from opcao"),
                                     true,
                                     QStringLiteral("ler a primeira linha das opções"));
        return q->FieldValue(0).toString();
    }();
    dal.CorrigirTabela();
    EXPECT_EQ(db.count(QStringLiteral("select count(*) from opcao")), 1);
    // raw selects opcaoid = 1, so this checks the new number and the surviving row together.
    EXPECT_EQ(raw(QStringLiteral("id_operadora")), first);
}

} // namespace opcao_entity_test
