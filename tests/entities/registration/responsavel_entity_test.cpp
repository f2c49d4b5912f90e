/*
 * Checks the validation rules and the name lookups for responsavel rows against a database made
 * from the template. The stored rows come from prepare, which also selects an operator and
 * quarter; pessoa and firma fill a model that passes, and each case spoils a few of its fields
 * before IsValid runs. Validation looks at the stored rows as well as the model, so the database
 * has to be filled first. Some expected texts are written out and others are taken from the
 * KVValid functions themselves.
 */
#include "entities/registration/responsavel_entity.h"
#include "tests/support/test_alerts.h"
#include "tests/support/test_database.h"
#include "tests/support/test_operadora.h"

#include <gtest/gtest.h>

namespace responsavel_entity_test {

using namespace diops::test;

using namespace Qt::StringLiterals;

namespace {

// In 202301 an accountant (a person) who is also the auditor; in 202302 an actuarial firm.
void prepare(TestDatabase &db)
{
    InsertOperadora(u"123456"_s, u"202301"_s);
    InsertOperadora(u"123456"_s, u"202302"_s);
    // This operator gets no responsavel row, so a name lookup under it has to come back empty.
    InsertOperadora(u"654321"_s, u"202301"_s);
    // The first two rows differ only in tipo: one document may hold several types in a quarter.
    // The third is in 202302, which leaves T-Atuária free in 202301 for the base models below.
    db.exec(
        {u"insert into responsavel (id_operadora, id_trimestre, cpf_cnpj, tipo, tipo_pessoa, nome, registro)"
         u" values ('123456', '202301', '11144477735', 'C-Contabilidade', 'Física', 'Ana Maria Souza', 'SP-1')"_s,
         u"insert into responsavel (id_operadora, id_trimestre, cpf_cnpj, tipo, tipo_pessoa, nome, registro)"
         u" values ('123456', '202301', '11144477735', 'U-Auditoria', 'Física', 'Ana Maria Souza', 'SP-1')"_s,
         u"insert into responsavel (id_operadora, id_trimestre, cpf_cnpj, tipo, tipo_pessoa, nome, registro)"
         u" values ('123456', '202302', '11444777000161', 'T-Atuária', 'Jurídica', 'Atuaria Exemplo Ltda', '9')"_s});
    SetCurrent(u"123456"_s, u"202301"_s);
}

// Fills a person that passes each rule: the type is free in 202301 and the CPF is not stored. Its
// check digits hold: the first weighted sum is 295, remainder 9 by 11, giving 2; the second is
// 347, remainder 6, giving 5.
void pessoa(TResponsavelModel &m)
{
    m.SetValue(u"id_operadora"_s, u"123456"_s);
    m.SetValue(u"id_trimestre"_s, u"202301"_s);
    m.SetValue(u"cpf_cnpj"_s, u"52998224725"_s);
    m.SetValue(u"tipo"_s, u"T-Atuária"_s);
    m.SetValue(u"tipo_pessoa"_s, u"Física"_s);
    m.SetValue(u"nome"_s, u"Carlos Lima"_s);
    m.SetValue(u"registro"_s, u"MIBA-1234/RJ"_s);
}

// Starts from pessoa and then overwrites three fields, so the call has to come first. The type and
// registration stay those of the person.
void firma(TResponsavelModel &m)
{
    pessoa(m);
    m.SetValue(u"cpf_cnpj"_s, u"11444777000161"_s);
    m.SetValue(u"tipo_pessoa"_s, u"Jurídica"_s);
    m.SetValue(u"nome"_s, u"Auditores Associados Ltda"_s);
}

// Builds the whole alert text, line break included, since the tests compare it exactly. The
// offending character is passed as it is shown: a blank appears as "(espaço)", a dot as itself.
QString registroInvalido(const QString &registro, const QString &caracter)
{
    return u"O caracter \""_s + caracter +
           u"\" não é válido para o campo \"Registro\". "
           u"Caracteres validos: [0-9 A-Z a-z \\ / -]\r\nRegistro: "_s +
           registro;
}

} // namespace

TEST(ResponsavelBLL, RulesAndAlertTexts)
{
    TestDatabase db{TDatabaseContent::Template};
    prepare(db);
    // These texts are asked of the validators with the same bad values the cases use, so a change
    // of wording there needs no change here.
    const QString cpfComCnpj = ValidatorError([] { return KVValid::ValidCPF(u"11444777000161"_s, true); });
    const QString cnpjVazio = ValidatorError([] { return KVValid::ValidCNPJ(QString(), true); });
    const QString nomeVazio = ValidatorError([] { return KVValid::ValidName(u" "_s); });
    const QString nomeUmaPalavra = ValidatorError([] { return KVValid::ValidName(u"Carlos"_s); });
    const QString razaoVazia = ValidatorError([] { return KVValid::ValidRazaoSocial(QString(), true); });

    // One row of the table: base gives a valid model, change spoils it, and expected lists the
    // alerts in the order they must appear. An empty list means the model must be valid.
    struct Case {
        const char *name;
        void (*base)(TResponsavelModel &);
        std::function<void(TResponsavelModel &)> change;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        // clang-format off
        {"valid person", pessoa, [](TResponsavelModel &) {}, {}},
        {"valid firm", firma, [](TResponsavelModel &) {}, {}},
        {"second accountant",
         pessoa,
         [](TResponsavelModel &m) { m.SetValue(u"tipo"_s, u"C-Contabilidade"_s); },
         {u"Já existe um Responsável com este Tipo: C-Contabilidade Nome: Ana Maria Souza"_s}},
        {"the same accountant saved again",
         pessoa,
         [](TResponsavelModel &m) {
             m.SetValue(u"tipo"_s, u"C-Contabilidade"_s);
             // With the stored holder's own CPF the type is not taken by someone else; the case
             // above keeps another CPF and is refused.
             m.SetValue(u"cpf_cnpj"_s, u"11144477735"_s);
         },
         {}},
        {"a stored person taking another type",
         pessoa,
         [](TResponsavelModel &m) { m.SetValue(u"cpf_cnpj"_s, u"11144477735"_s); },
         {}},
        {"person with a cnpj",
         pessoa,
         [](TResponsavelModel &m) { m.SetValue(u"cpf_cnpj"_s, u"11444777000161"_s); },
         {cpfComCnpj}},
        {"person with a one-word name",
         pessoa,
         [](TResponsavelModel &m) { m.SetValue(u"nome"_s, u"Carlos"_s); },
         {nomeUmaPalavra}},
        {"person with a blank name", pessoa, [](TResponsavelModel &m) { m.SetValue(u"nome"_s, u" "_s); }, {nomeVazio}},
        {"firm with a one-word name",
         firma,
         [](TResponsavelModel &m) { m.SetValue(u"nome"_s, u"Auditores"_s); },
         {u"Razão Social deve ter mais de uma palavra."_s}},
        {"firm with neither cnpj nor name",
         firma,
         [](TResponsavelModel &m) {
             m.SetValue(u"cpf_cnpj"_s, QString());
             // A missing name gives only the empty-name alert, not the one-word alert too, and it
             // comes after the one for the CNPJ.
             m.SetValue(u"nome"_s, QString());
         },
         {cnpjVazio, razaoVazia}},
        {"lower-case person kind: no document nor name checks",
         pessoa,
         [](TResponsavelModel &m) {
             // The kind is compared with its exact case, so "física" selects neither the person
             // nor the firm checks, and a document of "1" passes.
             m.SetValue(u"tipo_pessoa"_s, u"física"_s);
             m.SetValue(u"cpf_cnpj"_s, u"1"_s);
             m.SetValue(u"nome"_s, QString());
         },
         {}},
        {"empty person kind", pessoa, [](TResponsavelModel &m) { m.SetValue(u"tipo_pessoa"_s, QString()); }, {}},
        {"no registration",
         pessoa,
         [](TResponsavelModel &m) { m.SetValue(u"registro"_s, u"  "_s); },
         {u"Não foi informado o Registro."_s}},
        {"registration with a blank",
         pessoa,
         [](TResponsavelModel &m) { m.SetValue(u"registro"_s, u"CRC 123"_s); },
         {registroInvalido(u"CRC 123"_s, u"(espaço)"_s)}},
        {"registration with a dot",
         pessoa,
         [](TResponsavelModel &m) { m.SetValue(u"registro"_s, u"1SP.123"_s); },
         {registroInvalido(u"1SP.123"_s, u"."_s)}},
        {"registration with backslash, slash and hyphen",
         pessoa,
         [](TResponsavelModel &m) { m.SetValue(u"registro"_s, u"1SP\\123/O-9"_s); },
         {}},
        {"everything at once",
         firma,
         [](TResponsavelModel &m) {
             // This type is held in 202301 by another document. The CNPJ of firma is valid, so
             // three alerts are expected: type, name, registration.
             m.SetValue(u"tipo"_s, u"U-Auditoria"_s);
             m.SetValue(u"nome"_s, u"Auditores"_s);
             m.SetValue(u"registro"_s, QString());
         },
         {u"Já existe um Responsável com este Tipo: U-Auditoria Nome: Ana Maria Souza"_s,
          u"Razão Social deve ter mais de uma palavra."_s, u"Não foi informado o Registro."_s}},
        // clang-format on
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case keeps the alerts of one from being counted in the next.
        TResponsavel r;
        c.base(r.Model());
        c.change(r.Model());
        EXPECT_EQ(r.BLL().IsValid(r.Model(), false), c.expected.isEmpty());
        // Compares the full list, so a missing, extra or reordered alert fails. The list is filled
        // by IsValid, which therefore runs first.
        EXPECT_EQ(AlertTexts(r.BLL().GetAlertList()), c.expected);
        for (const auto &a : r.BLL().GetAlertList().GetAlertList())
            EXPECT_EQ(a->AlertType, TAlertType::atError);
    }
}

TEST(ResponsavelBLL, InvalidRegistrationAlertCarriesTheValue)
{
    TestDatabase db{TDatabaseContent::Template};
    prepare(db);
    TResponsavel r;
    pessoa(r.Model());
    r.Model().SetValue(u"registro"_s, u"12.3"_s);
    EXPECT_FALSE(r.BLL().IsValid(r.Model(), true));
    // Stops the test here if the count is wrong, because the lines below read item 0.
    ASSERT_EQ(r.BLL().GetAlertList().Count(), 1);
    EXPECT_EQ(r.BLL().GetAlertList().At(0).Content, u"12.3"_s);
    EXPECT_TRUE(r.BLL().GetAlertList().At(0).Field.isEmpty());
}

TEST(ResponsavelDAL, NamesOfTheCurrentOperatorAndQuarter)
{
    TestDatabase db{TDatabaseContent::Template};
    prepare(db);
    TResponsavelDAL dal;
    EXPECT_EQ(dal.GetNomeResponsavel(u"11144477735"_s), u"Ana Maria Souza"_s);
    EXPECT_EQ(dal.GetNomeResponsavel(u"11444777000161"_s), QString()); // another quarter only
    EXPECT_EQ(dal.GetNomeResponsavel(u"11444777000161 0000"_s), QString());
    // The same dal object is kept on purpose: the lookup must follow the selection at the time of
    // the call, not the one at construction.
    SetCurrent(u"123456"_s, u"202302"_s);
    EXPECT_EQ(dal.GetNomeResponsavel(u"11444777000161"_s), u"Atuaria Exemplo Ltda"_s);
    SetCurrent(u"654321"_s, u"202301"_s);
    EXPECT_EQ(dal.GetNomeResponsavel(u"11144477735"_s), QString()); // another operator only

    // Goes back to the quarter that holds the auditor, as the lines above left another operator
    // selected.
    SetCurrent(u"123456"_s, u"202301"_s);
    TResponsavelModel m;
    pessoa(m);
    m.SetValue(u"tipo"_s, u"U-Auditoria"_s);
    // Gives the name of another document holding the model's type: the model has 52998224725 and
    // the stored auditor 11144477735, so Ana is found. With the CPF set to hers the row is the
    // model's own and the result is empty.
    EXPECT_EQ(dal.GetNomeResponsavelTipo(m), u"Ana Maria Souza"_s);
    m.SetValue(u"cpf_cnpj"_s, u"11144477735"_s);
    EXPECT_EQ(dal.GetNomeResponsavelTipo(m), QString());
}

} // namespace responsavel_entity_test
