/*
 * Checks the branches of an operator and their telephones: the alerts raised by validation, the
 * lookup of a name and the loading and saving of phone rows. Validation cases start from a valid
 * record, change some fields and compare the complete list of texts in order. The storage test
 * loads the phones of one branch into a memory table, adds a row, saves the table back and then
 * counts what the database holds. The branch and its phones are found through the current operator
 * and quarter, which atual sets in the application and which must be in place before those calls.
 */
#include "entities/registration/dependencia_entity.h"
#include "framework/data/kv_windows_application.h"
#include "framework/validation/kv_valid.h"
#include "tests/support/test_database.h"
#include "tests/support/test_operadora.h"
#include "tests/support/test_phone_table.h"

#include <functional>
#include <gtest/gtest.h>

namespace dependencia_entity_test {

using namespace diops::test;

using namespace Qt::StringLiterals;

namespace {

// The operator's CNPJ set here differs from the 11222333000181 used for the branch. If the two
// were equal, the valid case would raise the alert about the operator's own CNPJ.
void atual()
{
    TKVApplication *app = TKVApplication::GetInstance();
    app->SetVar(u"id_operadora"_s, u"123456"_s);
    app->SetVar(u"id_trimestre"_s, u"202301"_s);
    app->SetVar(u"cnpj_operadora"_s, u"11444777000161"_s);
}

// Besides collecting the texts, this requires each alert to be an error, so the tests that compare
// texts check the severity too.
QStringList texts(const TKVAlertList &alerts)
{
    QStringList out;
    for (const auto &a : alerts.GetAlertList()) {
        EXPECT_EQ(a->AlertType, TAlertType::atError);
        out << a->Text;
    }
    return out;
}

// Returns the text a shared validator leaves behind when it refuses a value. The errors are read
// from KVValid and not from the check itself, so they are cleared first; otherwise text from an
// earlier check could end up in the result. A check that passes fails the test.
QString erroDe(const std::function<bool()> &check)
{
    KVValid::ClearErrors();
    EXPECT_FALSE(check());
    return KVValid::GetErrors();
}

} // namespace

TEST(DependenciaBLL, AlertTexts)
{
    TestDatabase db{TDatabaseContent::Template};
    atual();
    const QString umaPalavra = erroDe([] { return KVValid::ValidRazaoSocial(u"Filial"_s, false); });
    const QString tipoLista = erroDe([] { return KVValid::Contens(QString(), u"Outra;Filial;Sucursal"_s, u"Tipo"_s); });
    const QString cnpjInvalido = erroDe([] { return KVValid::ValidCNPJ(u"00000000000000"_s, true); });
    const QString cepVazio = erroDe([] { return KVValid::ValidCEP(QString(), true); });
    // Texts taken from the validators would still match if their wording changed, so these two
    // lines pin part of it. They also show that the list given with semicolons is displayed with
    // commas.
    EXPECT_TRUE(umaPalavra.startsWith(u"Razão Social deve ter mais de uma palavra."_s));
    EXPECT_EQ(tipoLista, u"Conteúdo do campo Tipo é inválido, pode conter: Outra, Filial, Sucursal"_s);

    // An empty expected list stands for a record that IsValid must accept.
    struct Case {
        const char *name;
        std::function<void(TDependenciaModel &)> change;
        QStringList expected;
    };
    // The second case shows that the kind is compared without regard to case or surrounding
    // blanks: " filial " counts as Filial. An empty name gets the mandatory-field text alone,
    // without the one about a single word.
    const std::vector<Case> cases = {
        // clang-format off
        {"valid", [](TDependenciaModel &) {}, {}},
        {"kind in lower case with blanks", [](TDependenciaModel &m) { m.SetValue(u"tipo"_s, u" filial "_s); }, {}},
        {"empty name",
         [](TDependenciaModel &m) { m.SetValue(u"nome"_s, QString()); },
         {u"O preenchimento do campo Nome é obrigatório"_s}},
        {"one-word name and empty kind",
         [](TDependenciaModel &m) {
             // Both fields fail independently, and the name is reported before the kind.
             m.SetValue(u"nome"_s, u"Filial"_s);
             m.SetValue(u"tipo"_s, QString());
         },
         {umaPalavra, tipoLista}},
        {"abroad skips cnpj and municipality",
         [](TDependenciaModel &m) {
             // A CNPJ of zeros and municipality 0 each raise an alert in the cases for Brazil
             // below. With Estrangeiro set, neither does.
             m.SetValue(u"Estrangeiro"_s, true);
             m.SetValue(u"cpf_cnpj"_s, u"00000000000000"_s);
             m.SetValue(u"id_municipio"_s, 0);
         },
         {}},
        {"abroad still needs cep and name",
         [](TDependenciaModel &m) {
             // The flag lifts just the CNPJ and municipality checks. The empty name and CEP are
             // still reported, in that order, and the zero CNPJ adds nothing.
             m.SetValue(u"Estrangeiro"_s, true);
             m.SetValue(u"cpf_cnpj"_s, u"00000000000000"_s);
             m.SetValue(u"cep"_s, QString());
             m.SetValue(u"nome"_s, QString());
         },
         {u"O preenchimento do campo Nome é obrigatório"_s, cepVazio}},
        {"zero cnpj in Brazil",
         [](TDependenciaModel &m) { m.SetValue(u"cpf_cnpj"_s, u"00000000000000"_s); },
         {cnpjInvalido}},
        {"municipality 0",
         [](TDependenciaModel &m) { m.SetValue(u"id_municipio"_s, 0); },
         {u"O preenchimento do campo Município é obrigatório"_s}},
        {"unknown municipality of 6 digits",
         [](TDependenciaModel &m) { m.SetValue(u"id_municipio"_s, 999999); },
         {u"O código do Município é inválido."_s}},
        {"unknown municipality of 7 digits",
         [](TDependenciaModel &m) { m.SetValue(u"id_municipio"_s, 3550308); },
         {u"O código do Município é inválido."_s}},
        {"operator's own cnpj",
         [](TDependenciaModel &m) { m.SetValue(u"cpf_cnpj"_s, u"11444777000161"_s); },
         {u"O CNPJ da Dependência deve ser diferente do CNPJ da Operadora"_s}},
        // clang-format on
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The alert list belongs to the object, so a new one for each case starts without the
        // alerts of the case before.
        TDependencia d;
        TDependenciaModel &m = d.Model();
        m.SetValue(u"id_operadora"_s, u"123456"_s);
        m.SetValue(u"id_trimestre"_s, u"202301"_s);
        m.SetValue(u"cpf_cnpj"_s, u"11222333000181"_s);
        m.SetValue(u"nome"_s, u"Filial Centro Ltda"_s);
        m.SetValue(u"tipo"_s, u"Filial"_s);
        m.SetValue(u"cep"_s, u"01310100"_s);
        // Municipalities are given with six digits. The same code with a seventh digit, 3550308,
        // is refused as unknown in a case above.
        m.SetValue(u"id_municipio"_s, 355030);
        c.change(m);
        EXPECT_EQ(d.BLL().IsValid(m, true), c.expected.isEmpty());
        EXPECT_EQ(texts(d.BLL().GetAlertList()), c.expected);
    }
}

TEST(DependenciaTelefoneBLL, AlertTexts)
{
    const QString tipoLista = u"Conteúdo do campo Tipo é inválido, pode conter: T-Telefone, F-Fax"_s;
    // Each row isolates one rule. "1a" has two characters and "1234-567" has eight, so their
    // length passes and just the character rule complains. An empty area code or number gets the
    // missing-value text without a length text. Nine digits exceed the column width of 8 as well
    // as the eight-digit rule and raise two alerts, while seven digits raise one.
    struct {
        const char16_t *tipo, *ddd, *numero;
        QStringList expected;
    } cases[] = {
        // clang-format off
        {u"T-Telefone", u"11", u"12345678", {}},
        {u"f-fax", u"11", u"12345678", {}},
        {u"", u"11", u"12345678", {u"O tipo do telefone não foi informado"_s, tipoLista}},
        {u"Celular", u"11", u"12345678", {tipoLista}},
        {u"T-Telefone",
         u"",
         u"",
         {u"O DDD do telefone deve ser informado"_s, u"O número do telefone deve ser informado"_s}},
        {u"T-Telefone", u"1", u"12345678", {u"O DDD deve conter dois digitos"_s}},
        {u"T-Telefone", u"1a", u"12345678", {u"O DDD deve conter apenas caracteres alfanuméricos"_s}},
        {u"T-Telefone",
         u"11",
         u"123456789",
         {KVEntityChecks::LengthText(u"Número"_s, 8), u"O número do telefone deve conter oito digitos"_s}},
        {u"T-Telefone", u"11", u"1234567", {u"O número do telefone deve conter oito digitos"_s}},
        {u"T-Telefone", u"11", u"1234-567", {u"O número do telefone deve conter apenas caracteres alfanuméricos"_s}},
        // clang-format on
    };
    TDependencia_TelefoneBLL bll;
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.numero).toStdString());
        TDependencia_TelefoneModel m;
        m.SetValue(u"tipo"_s, QString::fromUtf16(c.tipo));
        m.SetValue(u"ddd"_s, QString::fromUtf16(c.ddd));
        m.SetValue(u"numero"_s, QString::fromUtf16(c.numero));
        // One object for many checks, as the import does: each call starts a new list.
        EXPECT_EQ(bll.IsValid(m, true), c.expected.isEmpty());
        EXPECT_EQ(texts(bll.GetAlertList()), c.expected);
    }
}

// Follows one branch from lookup to phone loading and two saves. The other quarter and the other
// operator in the data are there to show what must stay out of reach.
TEST(Dependencia, NameAndPhonesOfTheCurrentQuarter)
{
    TestDatabase db{TDatabaseContent::Template};
    InsertOperadora(u"123456"_s, u"202301"_s);
    InsertOperadora(u"123456"_s, u"202302"_s);
    // Phones 3 and 6 belong to the branch. Phone 8 has the same CNPJ and quarter but another
    // operator, and it holds the highest id in the table, which matters for the numbering checked
    // further down.
    db.exec(
        {u"insert into dependencia (id_operadora, id_trimestre, cpf_cnpj, nome) values ('123456', '202301', '11222333000181', 'Filial Centro')"_s,
         u"insert into dependencia (id_operadora, id_trimestre, cpf_cnpj, nome) values ('123456', '202302', '11444777000161', 'Outro Trimestre')"_s,
         u"insert into dependencia_telefone values (3, '123456', '202301', '11222333000181', 'T-Telefone', '55', '11', '22221111', '')"_s,
         u"insert into dependencia_telefone values (6, '123456', '202301', '11222333000181', 'F-Fax', '55', '11', '11110000', '9')"_s,
         u"insert into dependencia_telefone values (8, '999999', '202301', '11222333000181', 'F-Fax', '55', '11', '33330000', '')"_s});
    atual();
    TDependenciaDAL dal;
    EXPECT_EQ(dal.GetNome(u"11222333000181"_s), u"Filial Centro"_s);
    // This branch is stored under quarter 202302 while the current one is 202301, so the result is
    // an empty name.
    EXPECT_EQ(dal.GetNome(u"11444777000161"_s), QString());

    TDependencia_TelefoneDAL tel;
    TKVMemTable mem;
    CreatePhoneTable(mem, u"Dependencia_TelefoneID"_s);
    tel.CarregarDependenteTelefone(mem, u"11222333000181"_s);
    // Phone 8 is left out although its CNPJ matches. The fax comes first in spite of its higher
    // id, so the rows are not in ascending order of id.
    EXPECT_EQ(PhoneRows(mem, u"Dependencia_TelefoneID"_s),
              (QStringList{u"6|F-Fax|55|11|11110000|9"_s, u"3|T-Telefone|55|11|22221111|"_s}));

    // The loaded ids are not reused: each save numbers the phones anew.
    AddPhone(mem, u"T-Telefone"_s, u"11"_s, u"44445555"_s, QString());
    // Saving replaces the stored phones of the branch with the rows of the memory table.
    tel.SalvarDependenteTelefone(mem, u"11222333000181"_s);
    // Two loaded rows and one added make 3. Had the old rows stayed beside the new ones, the count
    // would be 5.
    EXPECT_EQ(db.count(u"select count(*) from dependencia_telefone where id_operadora = '123456'"_s), 3);
    // New ids continue after the highest in the whole table, here the 8 of the other operator. The
    // fax is the first row in memory, so it changes from 6 to 8 + 1 = 9.
    EXPECT_EQ(db.count(u"select dependencia_telefoneid from dependencia_telefone where numero = '11110000'"_s), 9);
    // Replacing the phones must not touch the same CNPJ under another operator.
    EXPECT_EQ(db.count(u"select count(*) from dependencia_telefone where dependencia_telefoneid = 8"_s), 1);

    TKVMemTable empty;
    CreatePhoneTable(empty, u"Dependencia_TelefoneID"_s);
    // Saving an empty table removes the phones of the branch; it does not mean "nothing to save".
    // The one row left is the other operator's.
    tel.SalvarDependenteTelefone(empty, u"11222333000181"_s);
    EXPECT_EQ(db.count(u"select count(*) from dependencia_telefone"_s), 1);
}

// The base class checks the column limits without the business rules of DependenciaBLL: a CNPJ,
// CEP and kind of "1" are accepted here. Twenty characters fit the complement and 21 do not.
TEST(DependenciaBaseBLL, ComplementHeldToItsColumn)
{
    TDependenciaBaseBLL bll;
    TDependenciaModel m;
    for (const auto *f :
         {u"id_operadora", u"id_trimestre", u"cpf_cnpj", u"nome", u"tipo", u"endereco", u"bairro", u"cep"})
        m.SetValue(QString::fromUtf16(f), u"1"_s);
    m.SetValue(u"complemento_endereco"_s, QString(20, u'x'));
    EXPECT_TRUE(bll.IsValid(m, true));
    m.SetValue(u"complemento_endereco"_s, QString(21, u'x'));
    EXPECT_FALSE(bll.IsValid(m, true));
    // Stops the test unless there is exactly one alert, so At(0) below has something to read and
    // the second check is known to have started a new list.
    ASSERT_EQ(bll.GetAlertList().Count(), 1);
    EXPECT_EQ(bll.GetAlertList().At(0).Text, KVEntityChecks::LengthText(QString(), 20));
}

} // namespace dependencia_entity_test
