/*
 * Tests the validation of representatives and the storage of their telephones. A valid record is
 * filled in, changed for one case and validated, and the resulting alerts are compared in order.
 * Type RN117 brings far more required fields than ANS. When the country and post lists are absent,
 * codes that cannot be looked up turn into warnings instead of errors. The telephone test loads
 * one person's numbers into a memory table, edits them and saves them back, checking that another
 * person's rows stay as they were.
 */
#include "entities/registration/representante_entity.h"
#include "framework/data/kv_windows_application.h"
#include "framework/validation/kv_valid.h"
#include "database/foltra_reference_lists.h"
#include "tests/support/test_alerts.h"
#include "tests/support/test_database.h"
#include "tests/support/test_operadora.h"
#include "tests/support/test_phone_table.h"
#include "tests/support/test_reference_folder.h"

#include <QDate>
#include <functional>
#include <gtest/gtest.h>

namespace representante_entity_test {

using namespace diops::test;

using namespace Qt::StringLiterals;

namespace {

// Fills in enough for the stricter RN117 type, so the same values serve both types and `tipo` is
// the sole difference.
void preencher(TRepresentanteModel &m, const QString &tipo)
{
    m.SetValue(u"id_operadora"_s, u"123456"_s);
    m.SetValue(u"id_trimestre"_s, u"202301"_s);
    // The same CPF as the RN117 representative stored by `AlertTexts`. The default record is
    // therefore that same person, and the rule of one representative per type does not object to
    // it.
    m.SetValue(u"cpf_cnpj"_s, u"11144477735"_s);
    m.SetValue(u"tipo_representante"_s, tipo);
    m.SetValue(u"nome"_s, u"Maria da Silva"_s);
    m.SetValue(u"email"_s, u"maria@exemplo.com.br"_s);
    m.SetValue(u"cep"_s, u"01310100"_s);
    m.SetValue(u"id_municipio"_s, 355030);
    m.SetValue(u"rg"_s, u"123456789"_s);
    m.SetValue(u"data_expedicao_rg"_s, QDate(2000, 5, 10));
    m.SetValue(u"data_validade_rg"_s, QDate(2030, 5, 10));
    m.SetValue(u"orgao_expedidor_rg"_s, u"SSP"_s);
    m.SetValue(u"endereco"_s, u"Rua A"_s);
    m.SetValue(u"numero_endereco"_s, 10);
    m.SetValue(u"bairro"_s, u"Centro"_s);
    // This country code and the post code below need matching rows in their lists to pass without
    // an alert.
    m.SetValue(u"id_pais"_s, 1058);
    m.SetValue(u"id_cargo"_s, 1);
}

// Collects the texts and also fails the test if an alert is not an error, so a warning cannot pass
// unnoticed on its text alone.
QStringList texts(const TKVAlertList &alerts)
{
    QStringList out;
    for (const auto &a : alerts.GetAlertList()) {
        EXPECT_EQ(a->AlertType, TAlertType::atError);
        out << a->Text;
    }
    return out;
}

} // namespace

TEST(RepresentanteBLL, AlertTexts)
{
    TestDatabase db{TDatabaseContent::Template};
    InsertOperadora(u"123456"_s, u"202301"_s);
    InsertOperadora(u"123456"_s, u"202302"_s);
    // The country and post rows make the default codes valid. The two representatives differ in
    // quarter: the RN117 one in 202301 must block another person of that type, while the ANS one
    // in 202302 must not, as the row "other person other type" shows.
    db.exec({u"insert into tb_paises (id_pais, descricao) values (1058, 'Brasil')"_s,
             u"insert into tb_cargo (id_cargo, descricao) values (1, 'Diretor')"_s,
             u"insert into representante (id_operadora, id_trimestre, cpf_cnpj, tipo_representante, nome)"
             u" values ('123456', '202301', '11144477735', 'RN117', 'João Souza')"_s,
             u"insert into representante (id_operadora, id_trimestre, cpf_cnpj, tipo_representante, nome)"
             u" values ('123456', '202302', '11144477735', 'ANS', 'Outro Trimestre')"_s});
    SetCurrent(u"123456"_s, u"202301"_s);
    // These four texts are obtained from the validators themselves, so the table checks that the
    // alert repeats the validator's message without copying its wording here.
    const QString umaPalavra = ValidatorError([] { return KVValid::ValidNameStNome60(u"Maria"_s, u"Nome"_s); });
    const QString cpfInvalido = ValidatorError([] { return KVValid::ValidCPF(u"12345678900"_s, true); });
    const QString emailVazio = ValidatorError([] { return KVValid::ValidEmail(QString(), true); });
    const QString cepVazio = ValidatorError([] { return KVValid::ValidCEP(QString(), true); });

    // One row: the type as typed, a change to the valid record and the alerts expected from it.
    struct Case {
        const char *name;
        // Kept as raw text so that a row can pass unusual case and blanks.
        const char16_t *tipo;
        std::function<void(TRepresentanteModel &)> change;
        QStringList expected;
    };
    // The date rows fix the limits. 01/01/1890 is accepted as issue date and the day before is
    // refused. An expiry equal to the issue date of 10 May 2000 is refused too, because it must be
    // strictly later.
    const std::vector<Case> cases = {
        // clang-format off
        {"ans valid", u"ANS", [](TRepresentanteModel &) {}, {}},
        {"rn117 valid", u"RN117", [](TRepresentanteModel &) {}, {}},
        {"other person same type",
         u"RN117",
         [](TRepresentanteModel &m) { m.SetValue(u"cpf_cnpj"_s, u"52998224725"_s); },
         {u"Já existe um Representante com este Tipo: RN117 Nome: João Souza"_s}},
        {"other person other type",
         u"ANS",
         [](TRepresentanteModel &m) { m.SetValue(u"cpf_cnpj"_s, u"52998224725"_s); },
         {}},
        {"one-word name, bad cpf",
         u"ANS",
         [](TRepresentanteModel &m) {
             // Two faults at once, to fix the order: the name's alert comes before the CPF's.
             m.SetValue(u"nome"_s, u"Maria"_s);
             m.SetValue(u"cpf_cnpj"_s, u"12345678900"_s);
         },
         {umaPalavra, cpfInvalido}},
        {"ans ignores rg, address, country, post",
         u"ANS",
         [](TRepresentanteModel &m) {
             // For ANS the fields emptied here and below may all be missing, so this row expects
             // no alert.
             for (const auto *f : {u"rg", u"orgao_expedidor_rg", u"endereco", u"bairro"})
                 m.SetValue(QString::fromUtf16(f), QString());
             m.SetValue(u"data_expedicao_rg"_s, QDate());
             m.SetValue(u"data_validade_rg"_s, QDate());
             m.SetValue(u"numero_endereco"_s, 0);
             m.SetValue(u"id_pais"_s, 0);
             m.SetValue(u"id_cargo"_s, 0);
         },
         {}},
        {"ans e-mail, cep, municipality",
         u"ANS",
         [](TRepresentanteModel &m) {
             // These three remain required for ANS, unlike the identity and address fields of the
             // previous row.
             m.SetValue(u"email"_s, QString());
             m.SetValue(u"cep"_s, QString());
             // Six digits long, so the length is plausible and the refusal has to come from the
             // code being unknown.
             m.SetValue(u"id_municipio"_s, 999999);
         },
         {emailVazio, cepVazio, u"O código do Município é inválido."_s}},
        {"rn117 (any case, blanks) everything missing",
         u" rn117 ",
         [](TRepresentanteModel &m) {
             // Blanks must count as missing. The type of this row is " rn117 ", so the nine alerts
             // also prove that it is recognised regardless of case and surrounding blanks.
             for (const auto *f : {u"rg", u"orgao_expedidor_rg", u"endereco", u"bairro"})
                 m.SetValue(QString::fromUtf16(f), u"  "_s);
             // A null date gives the "not informed" text alone; the comparison between the two
             // dates adds nothing here.
             m.SetValue(u"data_expedicao_rg"_s, QDate());
             m.SetValue(u"data_validade_rg"_s, QDate());
             m.SetValue(u"numero_endereco"_s, 0);
             // Not zero but a code absent from the list, which gives the "invalid" text. The post
             // code below does the same.
             m.SetValue(u"id_pais"_s, 9);
             m.SetValue(u"id_cargo"_s, 9);
         },
         {u"O Número do RG não foi informado."_s, u"A Data de Expedição do RG não foi informada."_s,
          u"A Data de Validade do RG não foi informada."_s, u"O Órgão Expedidor da RG não foi informado."_s,
          u"O logradouro não foi informado"_s, u"O número do endereço não foi informado"_s,
          u"O bairro não foi informado"_s, u"O código do País é inválido."_s, u"O código do Cargo é inválido."_s}},
        {"rn117 issue date on the limit",
         u"RN117",
         [](TRepresentanteModel &m) { m.SetValue(u"data_expedicao_rg"_s, QDate(1890, 1, 1)); },
         {}},
        {"rn117 issue date before the limit",
         u"RN117",
         [](TRepresentanteModel &m) { m.SetValue(u"data_expedicao_rg"_s, QDate(1889, 12, 31)); },
         {u"A Data de Expedição não pode ser menor que '01/01/1890'."_s}},
        {"rn117 equal dates",
         u"RN117",
         [](TRepresentanteModel &m) { m.SetValue(u"data_validade_rg"_s, QDate(2000, 5, 10)); },
         {u"A Data de Validade da RG tem que ser maior que a Data de Expedição."_s}},
        // clang-format on
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new object per row, so changes made by one row cannot reach the next.
        TRepresentante r;
        preencher(r.Model(), QString::fromUtf16(c.tipo));
        c.change(r.Model());
        // A stale alert of an earlier call is cleared first.
        r.BLL().GetAlertList().AddError(u"antigo"_s);
        // Clearing on entry is what sets this class apart from the operator's rules, which keep
        // earlier alerts. Without it, the text "antigo" would head the list.
        EXPECT_EQ(r.BLL().IsValid(r.Model(), true), c.expected.isEmpty());
        EXPECT_EQ(texts(r.BLL().GetAlertList()), c.expected);
    }
}

// While the lists of countries and posts are missing an RN117 representative keeps its
// whole-number codes, with one warning per missing list; an empty code is still refused.
TEST(RepresentanteBLL, CountryAndPostWithoutTheirListsAreKeptWithOneWarningEach)
{
    // In contrast to the previous test, no country or post rows are inserted.
    TestDatabase db{TDatabaseContent::Template};
    diops::test::ReferenceFolder referencia;
    InsertOperadora(u"123456"_s, u"202301"_s);
    SetCurrent(u"123456"_s, u"202301"_s);
    // The message for a missing list is asked from its source; the validation adds its own
    // sentence about the accepted code after it.
    const QString semPaises = FOLTRAReferenceLists::MensagemListaNaoInstalada(u"TB_PAISES"_s);
    const QString semCargos = FOLTRAReferenceLists::MensagemListaNaoInstalada(u"TB_CARGO"_s);
    // Each alert as "kind: text".
    const auto alertas = [](const TKVAlertList &lista) {
        // Prefixes the kind because here the same base message can be a warning or an error, which
        // the text alone would not reveal.
        QStringList out;
        for (const auto &a : lista.GetAlertList())
            out << (a->AlertType == TAlertType::atError ? u"erro: "_s : u"aviso: "_s) + a->Text;
        return out;
    };
    TRepresentante r;
    preencher(r.Model(), u"RN117"_s);
    // The return value is not used; the outcome is judged by the alerts and by `HasError`.
    r.BLL().IsValid(r.Model(), true);
    EXPECT_EQ(alertas(r.BLL().GetAlertList()),
              (QStringList{u"aviso: "_s + semPaises + u" O código de País 1058 foi aceito sem descrição."_s,
                           u"aviso: "_s + semCargos + u" O código de Cargo 1 foi aceito sem descrição."_s}));
    // Two warnings are present, yet they must not count as errors.
    EXPECT_FALSE(r.BLL().GetAlertList().HasError());

    // Zero means that no country was given. There is no code to keep, so the country's alert
    // becomes an error and loses the sentence about acceptance, while the post's warning stays as
    // before.
    r.Model().SetValue(u"id_pais"_s, 0);
    r.BLL().IsValid(r.Model(), true);
    // Two entries and not four, because the second call starts from an empty list.
    EXPECT_EQ(alertas(r.BLL().GetAlertList()),
              (QStringList{u"erro: "_s + semPaises,
                           u"aviso: "_s + semCargos + u" O código de Cargo 1 foi aceito sem descrição."_s}));
    EXPECT_TRUE(r.BLL().GetAlertList().HasError());
}

TEST(RepresentanteTelefone, PhonesPerCpfReplacedAsAWhole)
{
    TestDatabase db{TDatabaseContent::Template};
    // Two people with one telephone each. Id 5, the highest, belongs to the person who is not
    // edited.
    db.exec(
        {u"insert into representante_telefone values (4, '123456', '202301', '52998224725', 'T-Telefone', '55', '11', '11112222', '')"_s,
         u"insert into representante_telefone values (5, '123456', '202301', '11144477735', 'T-Telefone', '55', '11', '33334444', '')"_s});
    // Operator and quarter are not passed to the load and save calls below, which receive the
    // memory table and the CPF.
    SetCurrent(u"123456"_s, u"202301"_s);
    TRepresentante_TelefoneDAL dal;
    TKVMemTable mem;
    // The columns must exist before loading; the id column is named here and again when the rows
    // are read back.
    CreatePhoneTable(mem, u"Representante_TelefoneID"_s);
    dal.CarregarRepresentanteTelefone(mem, u"52998224725"_s);
    // The stored id is not copied.
    EXPECT_EQ(PhoneRows(mem, u"Representante_TelefoneID"_s), QStringList{u"|T-Telefone|55|11|11112222|"_s});

    // The memory table now holds the loaded number and a new one.
    AddPhone(mem, u"F-Fax"_s, u"21"_s, u"55556666"_s, u"1"_s);
    // Saves the table's whole content as this person's telephones, so the loaded number is stored
    // anew under another id.
    dal.SalvarRepresentanteTelefone(mem, u"52998224725"_s);
    EXPECT_EQ(db.count(u"select count(*) from representante_telefone where cpf_cnpj = '52998224725'"_s), 2);
    // The highest id was 5, so the two saved rows take 6 and 7.
    EXPECT_EQ(db.count(u"select max(representante_telefoneid) from representante_telefone"_s), 7);
    // The other person's row keeps its id, which shows that the replacement is limited to the
    // given CPF.
    EXPECT_EQ(db.count(u"select count(*) from representante_telefone where representante_telefoneid = 5"_s), 1);

    // A third telephone, with nine digits, that makes the next save fail.
    AddPhone(mem, u"T-Telefone"_s, u"21"_s, u"123456789"_s, QString());
    EXPECT_ANY_THROW(dal.SalvarRepresentanteTelefone(mem, u"52998224725"_s));
    // Still the two rows of the earlier save. None would mean that the old rows were lost, and
    // three that the refused number was stored.
    EXPECT_EQ(db.count(u"select count(*) from representante_telefone where cpf_cnpj = '52998224725'"_s), 2);
}

} // namespace representante_entity_test
