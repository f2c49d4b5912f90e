// The import of filed registration XML over a folder of fixture filings: what is
// listed (another operator's files, ".xml.bak", a file with a document type that names
// an external entity), the quarter of a period, two files of one quarter, and a file
// refused half-way that leaves its quarter as it was.
#include "registration/import/importa_xml_cadastral.h"

#include "tests/support/test_database.h"
#include "tests/support/test_files.h"
#include "tests/support/test_operadora.h"
#include "tests/support/test_support.h"

#include "framework/net/kv_net_settings.h"
#include "framework/system/kv_system_date.h"
#include "xml/registration/diops_gerar_xml_cadastral.h"
#include "xml/writer/foltra_xml_lib.h"
#include "xml/writer/u_util_xml.h"

#include <QDir>
#include <optional>

#include <gtest/gtest.h>

namespace importa_xml_cadastral_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

// The operator number the fixture filing already carries, so filing(kOp, u"2024-05-02"_s) replaces
// those two values with themselves and returns the fixture's own registration.
const QString kOp = u"123456"_s;

// The fixture filing of operator 123456 (period 2024-05-02, controlled company
// "CONTROLADA S.A.") for another operator, period or controlled company.
QByteArray filing(const QString &registro, const QString &periodo, const QString &controlada = u"CONTROLADA S.A."_s)
{
    // Each search text takes in the opening tag, the whole old value and the "<" of the closing
    // tag, so only that exact value is exchanged. QByteArray::replace does nothing when the text
    // is not found: if the fixture's number, period or company name changes, these patterns must
    // change with it, or every caller silently gets the same filing.
    QByteArray bytes = ReadExistingFile(DataPath(u"xml_arquivado/cadastral_atual.xml"_s));
    bytes.replace("<ans:registroANS>123456<", QByteArray("<ans:registroANS>" + registro.toLatin1() + "<"));
    bytes.replace("<ans:periodo>2024-05-02<", QByteArray("<ans:periodo>" + periodo.toLatin1() + "<"));
    bytes.replace("<ans:razaoSocial>CONTROLADA S.A.<", QByteArray("<ans:razaoSocial>" + controlada.toLatin1() + "<"));
    return bytes;
}

// A filing whose document type declares an external entity used in the operator's name.
QByteArray filingWithExternalEntity(const QString &alvo)
{
    // Starts from the unmodified fixture of kOp in 202402, so the document type and the entity are
    // all that sets this file apart from one the import accepts.
    QByteArray bytes = filing(kOp, u"2024-05-02"_s);
    bytes.replace("<ans:diopsCadastral ",
                  QByteArray("<!DOCTYPE ans:diopsCadastral [ <!ENTITY segredo SYSTEM \"file://" + alvo.toUtf8() +
                             "\"> ]>\n<ans:diopsCadastral "));
    // The operator's name becomes a reference to the entity, so a parser that expanded it would
    // put the content of the target file into a value the import stores. The controlled company
    // has another name and stays as it is.
    bytes.replace("<ans:razaoSocial>OPERADORA DE TESTE S.A.<", "<ans:razaoSocial>&segredo;<");
    return bytes;
}

// GoogleTest builds a new fixture object for each test, so each one starts with its own database
// made from the template and its own empty folder, and no import can be seen by the next test.
class RegistrationImport : public ::testing::Test {
protected:
    // The current quarter is 202402 on purpose, even for tests that import filings of 2016: rows
    // found in 201601 then show that the quarter came from the file's period and not from the
    // current one.
    void SetUp() override { SetCurrent(kOp, u"202402"_s); }

    // Writes into the test's temporary folder and hands back the path, so the result can go
    // straight into Importar.
    QString arquivo(const QString &nome, const QByteArray &bytes) const { return WriteFile(m_pasta.file(nome), bytes); }

    // Names of the controlled companies stored for kOp in one quarter. The company name is the
    // mark that tells which filing a quarter holds, and the order by keeps the list comparable
    // whatever order the rows were inserted in.
    QStringList controladas(const QString &trimestre) const
    {
        return m_db.texts(u"select nome from controlada where id_operadora = '123456' and id_trimestre = '"_s +
                          trimestre + u"' order by nome"_s);
    }

    TestDatabase m_db{TDatabaseContent::Template};
    TempFolder m_pasta;
};

// Needs no fixture, since TrimestreDoPeriodo is static and is given only text. The cases stand on
// both sides of a quarter's edge: March 31 is still 201601 and April 1 is already 201602. Blanks
// around the date are accepted, while an empty text, a day-first date and month 13 all give an
// empty quarter.
TEST(RegistrationImportQuarter, ThePeriodsCalendarQuarter)
{
    const struct {
        const char *periodo;
        const char *trimestre;
    } casos[] = {
        {"2016-03-31", "201601"},
        {"2016-04-01", "201602"},
        {"2024-12-31", "202404"},
        {" 2023-07-15 ", "202303"},
        {"", ""},
        {"31/03/2016", ""},
        {"2016-13-01", ""},
    };
    // The period is streamed into the failure message, because the loop would otherwise not show
    // which case failed.
    for (const auto &c : casos)
        EXPECT_EQ(TImportaXMLCadastral::TrimestreDoPeriodo(QString::fromLatin1(c.periodo)),
                  QString::fromLatin1(c.trimestre))
            << c.periodo;
}

// The first letters of the names run from a to h, and the expected order is c, a, b, so a list
// that merely followed the file names would fail.
TEST_F(RegistrationImport, TheFolderListsRegistrationFilingsOfTheOperatorFirstNewestQuarterFirst)
{
    arquivo(u"a_2016.xml.bak"_s, filing(kOp, u"2016-03-31"_s));
    arquivo(u"b_outra.xml"_s, filing(u"654321"_s, u"2024-05-02"_s));
    arquivo(u"c_2024.XML"_s, filing(kOp, u"2024-05-02"_s));
    arquivo(u"d_externa.xml"_s, filingWithExternalEntity(u"/etc/passwd"_s));
    arquivo(u"e_financeiro.xml"_s, ReadExistingFile(DataPath(u"xml_arquivado/financeiro_ate2015_ans.xml"_s)));
    // Well-formed up to the point where it stops: neither element is closed. The root name alone
    // must not be enough to get a file listed.
    arquivo(u"f_quebrado.xml"_s, "<ans:diopsCadastral><ans:identificador>");
    arquivo(u"g_notas.txt"_s, filing(kOp, u"2024-05-02"_s));
    // A folder whose name ends in ".xml": the extension matches, but there is no file to read.
    QDir(m_pasta.path()).mkdir(u"h_pasta.xml"_s);

    QStringList linhas;
    // Flattens each entry to one line of name, operator, quarter, validity and CNPJ, so that a
    // single comparison checks both the fields and the order, and a failure prints the whole list.
    for (const TArquivoXMLImportavel &a : ImportaXMLCadastralLista::ListarPasta(m_pasta.path(), kOp))
        linhas << a.NomeArquivo + u" "_s + a.RegistroANS + u" "_s + a.Trimestre + u" "_s + a.ArquivoValido + u" "_s +
                      a.CNPJ;
    // The operator's own filings come first, 202402 before 201601, and the other operator's comes
    // last although its quarter is as new as the first. It is listed, but with "N" as its
    // validity. The CNPJ is the same on all three because filing() does not touch it. The
    // extension counts in capitals and with ".bak" behind it, while the ".txt" copy stays out.
    EXPECT_EQ(linhas,
              (QStringList{u"c_2024.XML 123456 202402 S 11444777000161"_s,
                           u"a_2016.xml.bak 123456 201601 S 11444777000161"_s,
                           u"b_outra.xml 654321 202402 N 11444777000161"_s}));
}

// January 10 and March 31 both fall in 201601. The file imported second has the earlier period, so
// what decides is the order of the imports and not the later date.
TEST_F(RegistrationImport, AFileGoesIntoTheQuarterOfItsPeriodAndTheSecondOfAQuarterOverwritesTheFirst)
{
    const QString primeiro = arquivo(u"primeiro.xml"_s, filing(kOp, u"2016-03-31"_s, u"PRIMEIRA S.A."_s));
    const QString segundo = arquivo(u"segundo.xml"_s, filing(kOp, u"2016-01-10"_s, u"SEGUNDA S.A."_s));
    TImportaXMLCadastral importa;
    // An ASSERT, because the checks below mean nothing if the first import failed. The same
    // importer object then takes the second file, so it must not carry anything over from one run
    // to the next.
    ASSERT_TRUE(importa.Importar(primeiro)) << importa.GetMsgErro().toStdString();
    EXPECT_EQ(controladas(u"201601"_s), QStringList{u"PRIMEIRA S.A."_s});
    EXPECT_EQ(m_db.count(u"select count(*) from operadora where id_operadora = '123456' and id_trimestre = '201601'"_s),
              1);
    // Two shareholders after the first import and again two after the second: the section is
    // replaced. Rows added to the old ones would give four.
    EXPECT_EQ(m_db.count(u"select count(*) from acionista where id_trimestre = '201601'"_s), 2);
    ASSERT_TRUE(importa.Importar(segundo)) << importa.GetMsgErro().toStdString();
    EXPECT_EQ(controladas(u"201601"_s), QStringList{u"SEGUNDA S.A."_s});
    EXPECT_EQ(m_db.count(u"select count(*) from acionista where id_trimestre = '201601'"_s), 2);
    EXPECT_EQ(m_db.count(u"select count(*) from operadora where id_operadora = '123456' and id_trimestre = '201601'"_s),
              1);
    // Nothing reached another quarter.
    EXPECT_EQ(m_db.count(u"select count(*) from controlada where id_trimestre <> '201601'"_s), 0);
}

TEST_F(RegistrationImport, EachSectionIsAStepOfTheProgress)
{
    // Keeps the text of each notification that has one. Notifications with an empty VarText are
    // skipped, so only the step names remain to be compared, and UserCanceled answers false so
    // that the import runs to its end.
    struct TEtapas : IObserver {
        QStringList textos;
        void Update(TSubject *s) override
        {
            if (!s->SubjectInfo().VarText.isEmpty())
                textos << s->SubjectInfo().VarText;
        }
        bool UserCanceled() override { return false; }
    } etapas;
    TImportaXMLCadastral importa;
    // The observer is registered by address, so it has to stay alive for as long as the importer
    // may notify it. It is taken off again once the import is done.
    importa.AddObserver(&etapas);
    ASSERT_TRUE(importa.Importar(arquivo(u"um.xml"_s, filing(kOp, u"2024-05-02"_s))));
    importa.DeleteObserver(&etapas);
    EXPECT_EQ(etapas.textos,
              (QStringList{u"Operadora"_s,
                           u"Administradores"_s,
                           u"Responsável"_s,
                           u"Representante"_s,
                           u"Acionista"_s,
                           u"Controlada"_s,
                           u"Dependente"_s}));
    // The literal list above fixes the names and their order, and this line ties Etapas() to what
    // was really notified, so a step added to one and not to the other shows up here.
    EXPECT_EQ(etapas.textos, TImportaXMLCadastral::Etapas());
}

TEST_F(RegistrationImport, AnExternalEntityIsNeitherFetchedNorExpandedAndTheFileStoresNothing)
{
    // A file that really exists, with a text that occurs nowhere else in the test. If the target
    // were missing, a failed fetch would look just like an entity that was never fetched.
    const QString segredo = WriteFile(m_pasta.file(u"segredo.txt"_s), "CONTEUDO SECRETO");
    TImportaXMLCadastral importa;
    EXPECT_FALSE(importa.Importar(arquivo(u"externa.xml"_s, filingWithExternalEntity(segredo))));
    EXPECT_FALSE(importa.GetMsgErro().isEmpty());
    // The error message is a way out for the text as well, so it is searched in addition to the
    // tables.
    EXPECT_FALSE(importa.GetMsgErro().contains(u"CONTEUDO SECRETO"_s));
    EXPECT_EQ(m_db.count(u"select count(*) from operadora where id_trimestre = '202402'"_s), 0);
    // Looks in every quarter, not only that of the filing. In Firebird, "containing" ignores
    // letter case, so the text would be found however its capitals had changed.
    EXPECT_EQ(m_db.count(u"select count(*) from operadora where nome containing 'SECRETO'"_s), 0);
}

// The first import puts a complete quarter in place and the second is stopped by a trigger, so the
// later checks can tell a full return to the old state from a partly replaced one.
TEST_F(RegistrationImport, AFileRefusedHalfWayLeavesItsQuarterAsItWas)
{
    TImportaXMLCadastral importa;
    ASSERT_TRUE(importa.Importar(arquivo(u"antes.xml"_s, filing(kOp, u"2024-05-02"_s, u"ANTERIOR S.A."_s))));
    // Read from the table instead of written out, so the comparison holds whatever name the
    // fixture gives the operator.
    const QString antes = m_db.scalar(u"select nome from operadora where id_trimestre = '202402'"_s);
    // The branches come last: refuse them.
    m_db.exec({u"create exception e_importa_recusada 'importacao recusada no teste'"_s,
               u"create trigger t_recusa_dependencia for dependencia before insert as begin"
               u" exception e_importa_recusada; end"_s});
    // Both the controlled company and the operator get new names. These sections come before the
    // branches, so either name would remain in the tables if only the refused section were undone.
    QByteArray novo = filing(kOp, u"2024-05-02"_s, u"NOVA S.A."_s);
    novo.replace("<ans:razaoSocial>OPERADORA DE TESTE S.A.<", "<ans:razaoSocial>OPERADORA RENOMEADA<");
    EXPECT_FALSE(importa.Importar(arquivo(u"depois.xml"_s, novo)));
    // The text of the database exception must reach the message. It also proves that the trigger
    // refused the file, and not some earlier check that never touched a table.
    EXPECT_TRUE(importa.GetMsgErro().contains(u"importacao recusada no teste"_s)) << importa.GetMsgErro().toStdString();
    EXPECT_EQ(controladas(u"202402"_s), QStringList{u"ANTERIOR S.A."_s});
    EXPECT_EQ(m_db.scalar(u"select nome from operadora where id_trimestre = '202402'"_s), antes);
    // The branch of the first import is still there. The trigger blocks inserts only, so old
    // branches deleted ahead of the refused insert would leave zero here unless the deletion was
    // undone as well.
    EXPECT_EQ(m_db.count(u"select count(*) from dependencia where id_trimestre = '202402'"_s), 1);
}

// The registration of a group-medicine operator filled through the tables the program
// keeps it in (accented texts and names at their length limit), written, imported into a
// fresh database and written again.
class RegistrationRoundTrip : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Supplies the XML namespace through the environment, under the name KVNetSettings gives
        // that setting. It must be in place before gerar() and the import run, and TearDown
        // removes it because the environment belongs to the whole process and later tests would
        // see it.
        qputenv(envNamespace().constData(), "http://diops.exemplo.test/padroes/diops/schemas");
        SetCurrent(kOp, kTri);
    }
    void TearDown() override { qunsetenv(envNamespace().constData()); }
    // Returned by value: the pointer from constData() lives only until the end of the full
    // expression, which is why the callers use it inside the call itself.
    static QByteArray envNamespace()
    {
        return KVNetSettings::EnvironmentName(TFOLTRAXMLLib::NamespaceDIOPSSetting).toLatin1();
    }

    void semear()
    {
        InsertOperadora(kOp, kTri, u"MEGRP"_s, u"MEDHO"_s);
        // Adds operator and quarter to every row. The map is taken by value, so the insertions
        // work on the lambda's own copy.
        const auto linha = [&](const QString &table, QVariantMap values) {
            values.insert(u"id_operadora"_s, kOp);
            values.insert(u"id_trimestre"_s, kTri);
            InsertRow(table, values);
        };
        // Runs after InsertOperadora, since an update needs the row to exist. The name goes into
        // the SQL text unquoted by any helper, so kNome60 must not contain an apostrophe.
        m_db->exec({u"update operadora set cpf_cnpj = '11444777000161', nome = '%1'"_s.arg(kNome60)});
        // SP has only these two municipalities, while AC below gets all of its own. The filing
        // thus carries both forms, and the import has to turn the state alone back into one row
        // for each municipality of AC.
        for (const int municipio : {355030, 350950})
            linha(u"operadora_municipio"_s, {{u"id_uf"_s, u"SP"_s}, {u"id_municipio"_s, municipio}});
        // Every municipality of a state: written as the state alone.
        for (const QString &m : m_db->texts(u"select id_municipio from tb_municipio where id_uf = 'AC'"_s))
            linha(u"operadora_municipio"_s, {{u"id_uf"_s, u"AC"_s}, {u"id_municipio"_s, m.toInt()}});
        // The total matches the two shareholders below, 600 + 400 = 1000. One is a natural person
        // and the other a company, because the filing writes them as different elements.
        linha(u"acionista_total"_s, {{u"pulverizado"_s, u"Não"_s}, {u"quotas_total"_s, 1000}});
        linha(u"acionista"_s,
              {{u"cpf_cnpj"_s, u"52998224725"_s},
               {u"tipo_pessoa"_s, u"Física"_s},
               {u"nome"_s, u"José Conceição Araújo"_s},
               {u"quantidade"_s, 600}});
        linha(u"acionista"_s,
              {{u"cpf_cnpj"_s, u"11222333000181"_s},
               {u"tipo_pessoa"_s, u"Jurídica"_s},
               {u"nome"_s, kNome60},
               {u"quantidade"_s, 400}});
        // The "&" and the "<Ltda>" in the name have to be escaped in the file and come back
        // unchanged, as do the accents.
        linha(u"controlada"_s,
              {{u"cpf_cnpj"_s, u"11222333000262"_s},
               {u"nome"_s, u"Hospital São José & Cia <Ltda>"_s},
               {u"tipo_vinculo"_s, u"L-Coligada"_s},
               {u"classificacao"_s, u"H-Hospital"_s},
               {u"quantidade_acoes"_s, 10},
               {u"total_acoes"_s, 40}});
        linha(u"dependencia"_s,
              {{u"cpf_cnpj"_s, u"11444777000242"_s},
               {u"nome"_s, u"FILIAL NORTE"_s},
               {u"tipo"_s, u"Filial"_s},
               {u"email"_s, u"filial.norte@exemplo.com.br"_s},
               {u"endereco"_s, u"AVENIDA BRASIL"_s},
               {u"numero"_s, 1500},
               {u"complemento_endereco"_s, u"SALA 2"_s},
               {u"bairro"_s, u"CENTRO"_s},
               {u"id_municipio"_s, 355030},
               {u"cep"_s, u"01001000"_s}});
        // This branch has no e-mail, number or complement, so the filing also holds a branch whose
        // optional values are absent.
        linha(u"dependencia"_s,
              {{u"cpf_cnpj"_s, u"11444777000323"_s},
               {u"nome"_s, u"FILIAL SUL"_s},
               {u"tipo"_s, u"Sucursal"_s},
               {u"endereco"_s, u"RUA SEM NUMERO"_s},
               {u"bairro"_s, u"JARDIM"_s},
               {u"id_municipio"_s, 350950},
               {u"cep"_s, u"13000000"_s}});
        // The ids just count 1, 2, 3. tabelas() leaves them out, so an import may number the
        // telephones in its own way. The first branch has two and the second one, which would show
        // telephones attached to the wrong branch.
        int fone = 0;
        for (const auto &[cnpj, tipo, numero] : std::initializer_list<std::tuple<QString, QString, QString>>{
                 {u"11444777000242"_s, u"T-Telefone"_s, u"33334444"_s},
                 {u"11444777000242"_s, u"F-Fax"_s, u"33335555"_s},
                 {u"11444777000323"_s, u"T-Telefone"_s, u"32221111"_s}})
            linha(u"dependencia_telefone"_s,
                  {{u"dependencia_telefoneid"_s, ++fone},
                   {u"cpf_cnpj"_s, cnpj},
                   {u"tipo"_s, tipo},
                   {u"ddi"_s, u"55"_s},
                   {u"ddd"_s, u"11"_s},
                   {u"numero"_s, numero},
                   {u"ramal"_s, u"12"_s}});
        // Sections the registration filing does not carry: they stay in the quarter they
        // were typed in and never come back from a filing.
        linha(u"administrador"_s,
              {{u"administradorid"_s, 1},
               {u"cpf_cnpj"_s, u"52998224725"_s},
               {u"nome"_s, u"Ana Souza"_s},
               {u"id_cargo"_s, 147}});
        linha(u"responsavel"_s,
              {{u"cpf_cnpj"_s, u"11144477735"_s}, {u"tipo"_s, u"C-Contabilidade"_s}, {u"nome"_s, u"Bruno"_s}});
        linha(u"responsavel"_s,
              {{u"cpf_cnpj"_s, u"11144477735"_s}, {u"tipo"_s, u"T-Atuária"_s}, {u"nome"_s, u"Bruno"_s}});
        linha(u"responsavel"_s,
              {{u"cpf_cnpj"_s, u"11222333000181"_s}, {u"tipo"_s, u"U-Auditoria"_s}, {u"nome"_s, u"Aud"_s}});
        linha(u"representante"_s,
              {{u"cpf_cnpj"_s, u"52998224725"_s},
               {u"tipo_representante"_s, u"ANS"_s},
               {u"nome"_s, u"Ana Souza"_s},
               {u"email"_s, u"ana@exemplo.com.br"_s}});
        linha(u"representante"_s,
              {{u"cpf_cnpj"_s, u"11144477735"_s}, {u"tipo_representante"_s, u"RN117"_s}, {u"nome"_s, u"Bruno"_s}});
    }
    // The date is fixed, and lies in kTri, so the two files of the round trip cannot differ by the
    // day the test runs. EXPECT is used because GoogleTest's fatal ASSERT works only in functions
    // that return void.
    QString gerar()
    {
        TDIOPSGerarXMLCadastral xml(m_pasta.path(), u"senha"_s);
        xml.SetDataAlteracao(KVDate::EncodeDate(2024, 5, 2));
        EXPECT_TRUE(xml.GerarXML()) << xml.GetAlertList().ToStringMessage().toStdString();
        return xml.GetConteudoStr();
    }
    // The values of the sections the filing carries, as the tables hold them.
    QStringList tabelas() const
    {
        // One text per row, with the rows of all queries in a single list. The ordering by key
        // makes the list independent of the order of insertion, so the typed rows and the imported
        // ones can be compared directly.
        QStringList out;
        for (
            const QString &sql :
            {u"select id_uf || '|' || id_municipio from operadora_municipio order by id_uf, id_municipio"_s,
             u"select pulverizado || '|' || quotas_total from acionista_total"_s,
             u"select cpf_cnpj || '|' || tipo_pessoa || '|' || nome || '|' || quantidade from acionista order by cpf_cnpj"_s,
             u"select cpf_cnpj || '|' || nome || '|' || tipo_vinculo || '|' || classificacao || '|' || "
             u"quantidade_acoes || '|' "
             "|| total_acoes from controlada order by cpf_cnpj"_s,
             u"select cpf_cnpj || '|' || nome || '|' || tipo || '|' || coalesce(email, 'null') || '|' || endereco || "
             u"'|' || "
             "coalesce(numero, 'null') || '|' || complemento_endereco || '|' || bairro || '|' || id_municipio || '|' "
             "|| cep "
             "from dependencia order by cpf_cnpj"_s,
             u"select cpf_cnpj || '|' || tipo || '|' || ddi || '|' || ddd || '|' || numero || '|' || ramal "
             "from dependencia_telefone order by cpf_cnpj, tipo"_s})
            out << m_db->texts(sql);
        return out;
    }

    inline static const QString kTri = u"202402"_s;
    // Sixty characters, accents included.
    inline static const QString kNome60 = u"ASSOCIAÇÃO DE SAÚDE SUPLEMENTAR DO ESTADO DE SÃO PAULO LTDA."_s;
    // An optional, so that a test can drop the database half-way and open a fresh one. The folder
    // is a separate member, and the written file outlives the change.
    std::optional<TestDatabase> m_db{std::in_place, TDatabaseContent::Template};
    TempFolder m_pasta;
};

TEST_F(RegistrationRoundTrip, WrittenImportedIntoAFreshDatabaseAndWrittenAgainGivesTheSameFile)
{
    // Counts UTF-16 units, where each accented letter here is one. It guards the premise that the
    // name is exactly at its limit.
    ASSERT_EQ(kNome60.size(), 60);
    semear();
    const QStringList antes = tabelas();
    const QString escrito = gerar();
    // As the send window writes it.
    const QString arquivo = m_pasta.file(u"X123456_CADASTRAL.XML"_s);
    TXMLGenerator::GravarArquivo(arquivo, escrito);

    // Everything semear() typed goes away here, so whatever tabelas() finds later came from the
    // file. Between these two lines m_db is empty and must not be used.
    m_db.reset();
    m_db.emplace(TDatabaseContent::Template);
    // The modality and segmentation come from the quarter's registration, which a filing
    // of a group-medicine operator does not name.
    InsertOperadora(kOp, kTri, u"MEGRP"_s, u"MEDHO"_s);
    TImportaXMLCadastral importa;
    ASSERT_TRUE(importa.Importar(arquivo)) << importa.GetMsgErro().toStdString();
    EXPECT_EQ(tabelas(), antes);
    // Breaks the text between adjacent tags, "<a><b>" becoming "<a>" and "<b>", so that a failure
    // points at the element that differs and not at one very long line. The copy is needed because
    // replace changes the string in place.
    const auto partes = [](const QString &texto) { return QString(texto).replace(u"><"_s, u">\n<"_s).split(u'\n'); };
    // The fresh database has no administrators, responsible persons or representatives, and the
    // second file must still equal the first.
    EXPECT_EQ(partes(gerar()), partes(escrito));
    // These checks make sure the compared text really holds the branch's e-mail, both kinds of
    // shareholder and the state written as a whole.
    EXPECT_TRUE(escrito.contains(u"<ans:eMail>filial.norte@exemplo.com.br</ans:eMail>"_s));
    EXPECT_TRUE(escrito.contains(u"<ans:acionistaPF>"_s) && escrito.contains(u"<ans:acionistaPJ>"_s));
    EXPECT_TRUE(escrito.contains(u"<ans:todosMunicipios>S</ans:todosMunicipios>"_s));
}

} // namespace

} // namespace importa_xml_cadastral_test
