/*
 * Feeds fixed inputs to the KVValid checks of Brazilian documents and codes and compares both the
 * returned bool and the error text. Each check runs while the arguments of expectOutcome are
 * evaluated, so the GetErrors call inside it reads the text that this very check left. That text
 * is shared by the validators: the CNPJ, CPF, CEP and CRC checks start it afresh, while
 * ValidRegistroANS adds to it, so the ANS test alone has to call ClearErrors between checks.
 */
#include "framework/system/kv_exception.h"
#include "framework/validation/kv_valid.h"
#include "tests/framework/validation/validation_outcome.h"

#include <gtest/gtest.h>

namespace validation_valid_test {

using namespace KVValid;
using namespace diops::test::validation;

TEST(Valid, StandardMessages)
{
    EXPECT_EQ(GetRequeridMSG(s("CNPJ")), s("O preenchimento do campo CNPJ é obrigatório"));
    EXPECT_EQ(GetInvalidMSG(s("CPF"), s("1")), s("CPF 1 é inválido"));
}

TEST(Valid, CNPJTable)
{
    struct Case {
        const char *value;
        bool requerid;
        Outcome out;
    };
    // The minimum of 14 counts characters, not digits: "11.222.333/0001-8" has 17 and gets past
    // it, then fails with "_" in the mask for the missing digit. A letter leaves the same gap.
    // Fifteen digits are refused although the message shows the first 14, which alone would pass.
    // An empty value that is not required is still refused here, unlike an empty CPF.
    const Case cases[] = {
        {"11.222.333/0001-81", true, {true, ""}},
        {"11222333000181", true, {true, ""}},
        {"48343526119505", true, {true, ""}}, // remainder 1: first check digit rolls to 0
        {"11222333000182", true, {false, "O CNPJ 11.222.333/0001-82 é inválido."}},
        {"11.222.333/0001-8", true, {false, "O CNPJ 11.222.333/0001-8_ é inválido."}},
        {"1122233300018A", true, {false, "O CNPJ 11.222.333/0001-8_ é inválido."}},
        {"112223330001811", true, {false, "O CNPJ 11.222.333/0001-81 é inválido."}},
        {"11111111111111", true, {false, "O CNPJ 11.111.111/1111-11 é inválido."}},
        {"", false, {false, "CNPJ inválido, deve ter no minímo 14 dígitos."}},
        {"  ", true, {false, "O preenchimento do campo CNPJ é obrigatório"}},
        {"1122233300018", true, {false, "CNPJ inválido, deve ter no minímo 14 dígitos."}},
        {"00000000000000", false, {false, "O CNPJ 00.000.000/0000-00 é inválido."}},
    };
    for (const Case &c : cases)
        expectOutcome(ValidCNPJ(s(c.value), c.requerid), c.out, c.value);
}

TEST(Valid, CPFTable)
{
    struct Case {
        const char *value;
        bool requerid;
        Outcome out;
    };
    // For 123456789 the weights 10 to 2 give 210, remainder 1 by 11, so the first digit is 0; the
    // weights 11 to 2 then give 255, remainder 2, so the second is 9. The value 00000000191 has
    // check digits that fit the same sum and must be refused all the same.
    const Case cases[] = {
        {"123.456.789-09", true, {true, ""}},
        {"12345678909", true, {true, ""}},
        {"45195926409", true, {true, ""}}, // remainder 1: first check digit rolls to 0
        {"12345678900", true, {false, "CPF 123.456.789-00 é inválido"}},
        {"11111111111", true, {false, "CPF 111.111.111-11 é inválido"}},
        // Repeated digits are refused with their punctuation too.
        {"111.111.111-11", true, {false, "CPF 111.111.111-11 é inválido"}},
        {"00000000191", true, {false, "CPF 000.000.001-91 é inválido"}},
        {"1234567890", true, {false, "CPF inválido, deve ter no minímo 11 dígitos"}},
        {"123.456.789-0", true, {false, "CPF 123.456.789-0_ é inválido"}},
        {"", false, {true, ""}},
        {"", true, {false, "O preenchimento do campo CPF é obrigatório"}},
    };
    for (const Case &c : cases)
        expectOutcome(ValidCPF(s(c.value), c.requerid), c.out, c.value);
}

TEST(Valid, CEIAndPIS)
{
    // With the CEI weights 7, 4, 1, 8, 5, 2, 1, 6, 3, 7, 4 eleven ones add up to 48; its last two
    // digits give 4 + 8 = 12, and 10 - 2 = 8 is the check digit.
    expectOutcome(ValidCEI(s("111111111118"), true), {true, ""}, "cei");
    // The sum here is 173, and 7 + 3 = 10 ends in 0, so the digit would be 10 and becomes 0. The
    // spaces around the value must not count.
    expectOutcome(ValidCEI(s(" 123456789010 "), true), {true, ""}, "cei rolls to 0");
    expectOutcome(ValidCEI(s("111111111111"), true), {false, "CEI inválido. Informado: 111111111111"}, "cei");
    expectOutcome(ValidCEI(s("000000000000"), true), {false, "CEI inválido. Informado: 000000000000"}, "zeros");
    expectOutcome(ValidCEI(s("11111111111"), true), {false, "CEI inválido. Informado: 11111111111"}, "short");
    expectOutcome(ValidCEI(s(""), true), {false, "O preenchimento do campo CEI é obrigatório"}, "blank");
    expectOutcome(ValidCEI(s(""), false), {true, ""}, "blank");

    // The weights 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 give 149, remainder 6 by 11, and 11 - 6 = 5.
    expectOutcome(ValidPIS(s("12056412545")), {true, ""}, "pis");
    // The sum is 231, an exact multiple of 11, so 11 - 0 has to become 0.
    expectOutcome(ValidPIS(s("12345678900")), {true, ""}, "pis rolls to 0");
    expectOutcome(ValidPIS(s("12056412546")), {false, "PIS 12056412546 é inválido"}, "pis");
    // A PIS of the wrong length is refused without any error text, so a caller cannot rely on
    // GetErrors to explain a false result.
    expectOutcome(ValidPIS(s("1205641254")), {false, ""}, "short");
    expectOutcome(ValidPIS(s("120.5641.254")), {false, ""}, "punctuation");
    expectOutcome(ValidPIS(s(" ")), {true, ""}, "blank");
}

// Zeros and an empty value both count as not informed, and neither gives the length message.
TEST(Valid, RegistroANSAppendsToTheErrorText)
{
    ClearErrors();
    expectOutcome(ValidRegistroANS(s("12345")), {false, "Registro ANS inválido, deve ter tamanho de 6."}, "5");
    ClearErrors();
    expectOutcome(ValidRegistroANS(s("000000")), {false, "O registro ANS não foi informado."}, "zeros");
    ClearErrors();
    expectOutcome(ValidRegistroANS(s("12a456")), {false, "Registro ANS inválido, deve ser somente números."}, "a");
    ClearErrors();
    expectOutcome(ValidRegistroANS(s("1234567")), {true, ""}, "7");

    // No ClearErrors between these two: the ANS message must land right behind the CNPJ one, with
    // no separator.
    EXPECT_FALSE(ValidCNPJ(s("11222333000182"), true));
    EXPECT_FALSE(ValidRegistroANS(s("")));
    EXPECT_EQ(GetErrors(), s("O CNPJ 11.222.333/0001-82 é inválido.O registro ANS não foi informado."));
    // A passing ANS check leaves the earlier errors in place, so its result has to be taken from
    // the return value and not from an empty error text.
    EXPECT_TRUE(ValidRegistroANS(s("123456")));
    EXPECT_FALSE(GetErrors().isEmpty());
}

TEST(Valid, CEPAndMunicipio)
{
    struct Case {
        const char *value;
        bool requerid;
        Outcome out;
    };
    // The value is taken as typed: the hyphen makes "01310-100" nine characters long, and the
    // leading space of " 1310100" fills the eighth place but fails as a non-digit.
    const Case cases[] = {
        {"01310100", true, {true, ""}},
        {"01310-100", true, {false, "CEP inválido, deve conter 8 dígitos"}},
        {"0131010a", true, {false, "CEP inválido, deve conter somente dígitos numéricos."}},
        {"00000000", true, {false, "CEP inválido. Informado: 00000000"}},
        {" 1310100", true, {false, "CEP inválido, deve conter somente dígitos numéricos."}},
        {"", false, {true, ""}},
        {"", true, {false, "O preenchimento do campo CEP é obrigatório"}},
    };
    for (const Case &c : cases)
        expectOutcome(ValidCEP(s(c.value), c.requerid), c.out, c.value);

    const char *digits = "Quantidade de dígitos no código do Município é inválida";
    expectOutcome(ValidMunicipio(3550308, true), {true, ""}, "7 digits");
    expectOutcome(ValidMunicipio(355030, true), {true, ""}, "6 digits");
    // Zero counts as blank only when the field is required; otherwise it falls through to the
    // digit count and is refused there.
    expectOutcome(ValidMunicipio(0, false), {false, digits}, "0");
    expectOutcome(ValidMunicipio(0, true), {false, "O preenchimento do campo Município é obrigatório"}, "0");
    expectOutcome(ValidMunicipio(35503, true), {false, digits}, "5 digits");
    expectOutcome(ValidMunicipio(35503080, true), {false, digits}, "8 digits");
    // The sign is not dropped: 355030 passes, its negative does not.
    expectOutcome(ValidMunicipio(-355030, true), {false, digits}, "negative");
    // The seven-digit IBGE code with its check digit right is the six-digit code of the list.
    EXPECT_EQ(CodigoMunicipioDaLista(QStringLiteral("3550308")), QStringLiteral("355030"));
    // The check digit doubles every second digit and adds the digits of each product: 530010 gives
    // 5 + 6 + 0 + 0 + 1 + 0 = 12, and 10 - 2 = 8. Outer spaces are trimmed.
    EXPECT_EQ(CodigoMunicipioDaLista(QStringLiteral(" 5300108 ")), QStringLiteral("530010"));
    // By that sum 220191 gives 19 and thus 1, not 9, so this code is shortened only because it is
    // on the exception list.
    EXPECT_EQ(CodigoMunicipioDaLista(QStringLiteral("2201919")), QStringLiteral("220191")); // a listed exception
    // From here on nothing is shortened: a wrong check digit, a code already of six digits, a
    // leading zero, a letter and a null string all come back as they went in.
    EXPECT_EQ(CodigoMunicipioDaLista(QStringLiteral("3550309")), QStringLiteral("3550309"));
    EXPECT_EQ(CodigoMunicipioDaLista(QStringLiteral("355030")), QStringLiteral("355030"));
    EXPECT_EQ(CodigoMunicipioDaLista(QStringLiteral("0355030")), QStringLiteral("0355030"));
    EXPECT_EQ(CodigoMunicipioDaLista(QStringLiteral("35a0308")), QStringLiteral("35a0308"));
    EXPECT_EQ(CodigoMunicipioDaLista(QString()), QString());
}

TEST(Valid, CRCTable)
{
    const char *kinds = "O dígito 9 do CRC não é válido: X. Ele deve ser um dos valores:\r\n"
                        "O-Original\r\nT-Transferido\r\nS-Secundário\r\nP-Provisório";
    // The rows follow the order of the checks: length, state, number, kind. Lower case and outer
    // spaces are accepted, and what follows the ninth character is not judged, as "S99" shows.
    const std::pair<const char *, Outcome> cases[] = {
        {"SP123456O", {true, ""}},
        {" rj654321t ", {true, ""}},
        {"MG000001S99", {true, ""}},
        {"SP12345O", {false, "O CRC deve ter no minímo 9 dígitos no formato UF-999999-X"}},
        {"XX123456O", {false, "Os 2 primeiros digitos do CRC devem representar a UF, valor inválido: XX"}},
        {"SP12345AO", {false, "Os dígitos 3 a 8 do CRC devem ser numéricos, valor inválido: 12345A"}},
        {"SP123456X", {false, kinds}},
    };
    for (const auto &[value, out] : cases)
        expectOutcome(ValidCRC(s(value)), out, value);
}

TEST(Valid, TituloEleitor)
{
    // In 004356870906 the first eight digits, weighted 2 to 9, give 230, remainder 10, which
    // becomes 0; the state 09 and that 0, weighted 7 to 9, give 72, remainder 6. In 853194130116
    // the first sum is 165, remainder 0, which state 01 turns into 1 instead of 0.
    for (const char *value : {"004356870906", "1023 8501 0574", "853194130116"})
        expectOutcome(ValidTituloEleitor(s(value)), {true, ""}, value);
    expectOutcome(ValidTituloEleitor(s("004356870907")), {false, "Título Eleitor 004356870907 é inválido"}, "dv");
    expectOutcome(ValidTituloEleitor(s("853194130106")), {false, "Título Eleitor 853194130106 é inválido"}, "sp");
    expectOutcome(ValidTituloEleitor(s("004356872906")), {false, "Título Eleitor 004356872906 é inválido"}, "uf 29");
}

} // namespace validation_valid_test
