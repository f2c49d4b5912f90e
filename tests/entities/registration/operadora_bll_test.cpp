/*
 * Runs an operator record through the business rules and compares the alert texts, in order, with
 * the expected ones. The main test is driven by a table: a fresh operator gets valid values, one
 * row's change is applied, and the rules run in creation or saving mode. One operator stored
 * beforehand for 202301 gives the duplicate check something to find. The second test shows that
 * alerts pile up across calls on one object, which is why the table test builds a new object for
 * each row.
 */
#include "entities/registration/operadora_entity.h"
#include "tests/support/test_database.h"
#include "tests/support/test_operadora.h"

#include <gtest/gtest.h>

#include <functional>

namespace operadora_bll_test {

using namespace diops::test;

using namespace Qt::StringLiterals;

namespace {

// A row that passes both the creation and the saving checks.
void preencher(TOperadoraModel &m)
{
    // The quarter is 202302 on purpose, because 202301 is the one stored by the table test and
    // would raise the duplicate alert. The two municipality codes differ in length, six digits for
    // the address and seven for the correspondence address, and both must pass. The CNPJ carries
    // correct check digits: the weighted sum of the first twelve digits is 102, 102 mod 11 is 3
    // and 11 - 3 gives 8; the next sum is 120, 120 mod 11 is 10 and 11 - 10 gives 1, hence the
    // final 81.
    const std::pair<const char16_t *, QVariant> valores[] = {
        {u"id_operadora", u"123456"_s},
        {u"id_trimestre", u"202302"_s},
        {u"nome", u"OPERADORA DE SAUDE TESTE"_s},
        {u"cpf_cnpj", u"11222333000181"_s},
        {u"nome_fantasia", u"TESTE SAUDE"_s},
        {u"id_natureza_juridica", u"2062"_s},
        {u"id_modalidade", u"MEGRP"_s},
        {u"id_segmentacao", u"ST"_s},
        {u"email", u"contato@operadora.com.br"_s},
        {u"endereco", u"AVENIDA PAULISTA"_s},
        {u"bairro", u"BELA VISTA"_s},
        {u"cep", u"01310100"_s},
        {u"id_municipio", 355030},
        {u"endereco_correspondencia", u"RUA DA CONSOLACAO"_s},
        {u"bairro_correspondencia", u"CONSOLACAO"_s},
        {u"cep_correspondencia", u"01302000"_s},
        {u"id_municipio_correspondencia", 3550308},
    };
    // Values go in by field name, so a row's later change simply overwrites what was set here.
    for (const auto &[nome, valor] : valores)
        m.SetValue(QString::fromUtf16(nome), valor);
}

// One table row: a single departure from the valid record and the alerts it must cause.
struct Caso {
    const char *nome;
    // True runs the checks for a new record, false those for saving an existing one; the two sets
    // overlap but neither contains the other.
    bool inserindo;
    // Applied after the valid values are in place, so an empty lambda leaves the record valid.
    std::function<void(TOperadoraModel &)> alterar;
    // Exact texts in the order the rules emit them. An empty list also means that `IsValid` must
    // return true.
    QStringList alertas;
};

// A quarter that is too early gets just these two sentences. 202701 lies past the last covered
// year and gets a further sentence about updating the program, so its text is written out in its
// own row.
const QString semPlano199901 =
    u"Não existe Plano de Contas definido para o trimestre 199901. Este trimestre não pode ser criado."_s;
// Expected for both 202301 and 2023/01, which must be recognised as the same stored quarter.
const QString jaExiste = u"A Operadora e o Trimestre Informado já Existem !"_s;

void set(TOperadoraModel &m, const char16_t *nome, const QVariant &v) { m.SetValue(QString::fromUtf16(nome), v); }

} // namespace

// Covers both modes in one table, so a rule moved from creation to saving, or the reverse, shows
// up as a missing or an extra text.
TEST(OperadoraBLL, ValidationMessages)
{
    TestDatabase db{TDatabaseContent::Template};
    // The only stored row. The valid record uses 202302, so the row that saves it without alerts
    // also shows that the saving checks do not demand an existing record.
    InsertOperadora(u"123456"_s, u"202301"_s, u"MEGRP"_s, u"ST"_s);

    // Some rows fix what must stay silent. Saving accepts register 000000, CNPJ 123 and quarter
    // 199901, while creation accepts an empty address, CEP and e-mail and a municipality of 0. An
    // empty company name passes at creation but not on saving, yet the single word UMA is refused
    // at creation. The segmentation is compared with the modality only when that modality is
    // known: with an empty modality or XYZ the record still holds ST, and no segmentation alert
    // follows. Changing MEGRP to COOPO makes the same ST invalid.
    const std::vector<Caso> casos{
        // clang-format off
        {"nova valida", true, [](TOperadoraModel &) {}, {}},
        {"salva valida", false, [](TOperadoraModel &) {}, {}},
        {"registro 000000 e CNPJ vazio",
         true,
         [](TOperadoraModel &m) {
             set(m, u"id_operadora", u"000000"_s);
             set(m, u"cpf_cnpj", QString());
         },
         {u"O Registro ANS não foi informado."_s, u"CNPJ inválido, deve ter no minímo 14 dígitos."_s}},
        {"registro em branco",
         true,
         [](TOperadoraModel &m) { set(m, u"id_operadora", u"  "_s); },
         {u"O Registro ANS não foi informado."_s}},
        {"CNPJ com digito errado",
         true,
         [](TOperadoraModel &m) { set(m, u"cpf_cnpj", u"11222333000182"_s); },
         {u"O CNPJ 11.222.333/0001-82 é inválido."_s}},
        {"CNPJ zerado",
         true,
         [](TOperadoraModel &m) { set(m, u"cpf_cnpj", u"00000000000000"_s); },
         {u"O CNPJ 00.000.000/0000-00 é inválido."_s}},
        {"trimestre sem plano",
         true,
         [](TOperadoraModel &m) { set(m, u"id_trimestre", u"199901"_s); },
         {semPlano199901}},
        {"trimestre 2025/04", true, [](TOperadoraModel &m) { set(m, u"id_trimestre", u"202504"_s); }, {}},
        {"trimestre 2026/03", true, [](TOperadoraModel &m) { set(m, u"id_trimestre", u"2026/03"_s); }, {}},
        {"trimestre 2027/01 alem da versao",
         true,
         [](TOperadoraModel &m) { set(m, u"id_trimestre", u"202701"_s); },
         {u"Não existe Plano de Contas definido para o trimestre 202701. Este trimestre não pode ser criado. Esta "
          u"versão do programa traz os anos até 2026; para um ano posterior é necessário atualizar o programa."_s}},
        {"trimestre em branco",
         true,
         [](TOperadoraModel &m) { set(m, u"id_trimestre", QString()); },
         {u"O Trimestre não foi informado."_s,
          u"Não existe Plano de Contas definido para o trimestre . Este trimestre não pode ser criado."_s}},
        {"ja existe", true, [](TOperadoraModel &m) { set(m, u"id_trimestre", u"202301"_s); }, {jaExiste}},
        {"ja existe com barra", true, [](TOperadoraModel &m) { set(m, u"id_trimestre", u"2023/01"_s); }, {jaExiste}},
        {"salva sem conferir registro e CNPJ",
         false,
         [](TOperadoraModel &m) {
             set(m, u"id_operadora", u"000000"_s);
             set(m, u"cpf_cnpj", u"123"_s);
             set(m, u"id_trimestre", u"199901"_s);
         },
         {}},
        {"nova sem conferir endereco",
         true,
         [](TOperadoraModel &m) {
             set(m, u"endereco", QString());
             set(m, u"cep", QString());
             set(m, u"email", QString());
             set(m, u"id_municipio", 0);
         },
         {}},
        {"municipio zero",
         false,
         [](TOperadoraModel &m) { set(m, u"id_municipio", 0); },
         {u"O preenchimento do campo Município é obrigatório"_s}},
        {"municipio com cinco digitos",
         false,
         [](TOperadoraModel &m) { set(m, u"id_municipio", 35503); },
         {u"Quantidade de dígitos no código do Município é inválida"_s}},
        {"municipio com oito digitos",
         false,
         [](TOperadoraModel &m) { set(m, u"id_municipio", 35503080); },
         {u"Quantidade de dígitos no código do Município é inválida"_s}},
        {"municipio de correspondencia zero",
         false,
         [](TOperadoraModel &m) { set(m, u"id_municipio_correspondencia", 0); },
         {u"O Município de Correspondência não foi informado."_s}},
        {"municipio de correspondencia curto",
         false,
         [](TOperadoraModel &m) { set(m, u"id_municipio_correspondencia", 3550); },
         {u"O Município de Correspondência não foi informado."_s}},
        {"endereco incompleto",
         false,
         [](TOperadoraModel &m) {
             set(m, u"endereco", u" "_s);
             set(m, u"bairro", QString());
             set(m, u"cep", u"0131010"_s);
             set(m, u"email", u"sem-arroba"_s);
             set(m, u"endereco_correspondencia", QString());
             set(m, u"bairro_correspondencia", QString());
             set(m, u"cep_correspondencia", QString());
         },
         {u"O Endereço não foi informado."_s, u"O Bairro não foi informado."_s,
          u"CEP inválido, deve conter 8 dígitos"_s, u"Email sem-arroba é inválido"_s,
          u"O Endereço de Correspondência não foi informado."_s, u"O Bairro de Correspondência não foi informado."_s,
          u"O preenchimento do campo CEP é obrigatório"_s}},
        {"razao social vazia ao salvar",
         false,
         [](TOperadoraModel &m) { set(m, u"nome", u"  "_s); },
         {u"O preenchimento do campo Razão Social é obrigatório"_s}},
        {"razao social vazia na criacao", true, [](TOperadoraModel &m) { set(m, u"nome", QString()); }, {}},
        {"bairro longo nao e conferido aqui",
         false,
         [](TOperadoraModel &m) { set(m, u"bairro", u"123456789012345678901"_s); },
         {}},
        {"cadastro sem classificacao",
         true,
         [](TOperadoraModel &m) {
             set(m, u"nome", u"UMA"_s);
             set(m, u"nome_fantasia", QString());
             set(m, u"id_natureza_juridica", QString());
             set(m, u"id_modalidade", QString());
         },
         {u"Razão Social deve ter mais de uma palavra."_s, u"O Nome fantasia não foi informado."_s,
          u"A Natureza Jurídica não foi informada."_s, u"A Modalidade não foi informada."_s}},
        {"new operator with every code empty: only the three missing codes",
         true,
         [](TOperadoraModel &m) {
             set(m, u"id_natureza_juridica", QString());
             set(m, u"id_modalidade", QString());
             set(m, u"id_segmentacao", u"  "_s);
         },
         {u"A Natureza Jurídica não foi informada."_s, u"A Modalidade não foi informada."_s,
          u"A Segmentação não foi informada."_s}},
        {"a modality that does not exist",
         false,
         [](TOperadoraModel &m) { set(m, u"id_modalidade", u"XYZ"_s); },
         {u"A Modalidade(XYZ) informada não existe."_s}},
        {"segmentacao de outra modalidade",
         false,
         [](TOperadoraModel &m) { set(m, u"id_modalidade", u"COOPO"_s); },
         {u"A Segmentação(ST) informada não é valida para esta Modalidade(COOPO).\r\nAs segmentações válidas são: SOT, SOM, SOP\r\n"_s}},
        {"segmentacao em branco",
         false,
         [](TOperadoraModel &m) { set(m, u"id_segmentacao", QString()); },
         {u"A Segmentação não foi informada."_s}},
        // clang-format on
    };

    for (const Caso &c : casos) {
        // Adds the row's name to a failure message, since all rows share the same assertions.
        SCOPED_TRACE(c.nome);
        // A new object per row is needed because `IsValid` does not empty the alert list; a shared
        // one would carry alerts into the next row.
        TOperadora o;
        preencher(o.Model());
        c.alterar(o.Model());
        // Ties the return value to the table: true exactly when no alert is expected.
        EXPECT_EQ(o.BLL().IsValid(o.Model(), c.inserindo), c.alertas.isEmpty());
        QStringList textos;
        for (const auto &a : o.BLL().GetAlertList().GetAlertList()) {
            textos << a->Text;
            // These rules report errors, so an alert of a lower level fails here even if its text
            // matches.
            EXPECT_EQ(a->AlertType, TAlertType::atError);
        }
        // Compares the whole list, so order and repetition count. For register 000000 with an
        // empty CNPJ, the register text must come first and the CNPJ text second.
        EXPECT_EQ(textos, c.alertas);
    }
}

// Callers that validate twice on one object see the alerts of both calls.
TEST(OperadoraBLL, AddsToTheListWithoutClearingIt)
{
    TestDatabase db{TDatabaseContent::Template};
    TOperadora o;
    preencher(o.Model());
    // An empty trade name raises one alert on saving, which keeps the arithmetic below simple.
    o.Model().SetValue(u"nome_fantasia"_s, QString());
    EXPECT_FALSE(o.BLL().IsValid(o.Model(), false));
    EXPECT_FALSE(o.BLL().IsValid(o.Model(), false));
    // One alert from each of the two calls. A count of 1 would mean that the list is now cleared
    // on entry.
    EXPECT_EQ(o.BLL().GetAlertList().Count(), 2);
    // The generated length check still exists on the base class.
    TOperadoraBaseBLL base;
    // This is 21 characters, the value that the table above lets through without an alert when the
    // operator's own rules do the checking.
    o.Model().SetValue(u"bairro"_s, u"123456789012345678901"_s);
    EXPECT_FALSE(base.IsValid(o.Model(), false));
}

} // namespace operadora_bll_test
