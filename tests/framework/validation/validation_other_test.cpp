/*
 * Checks the remaining validators, from dates and names to e-mails, periods, phones, plates and IP
 * addresses, mostly through tables of input and expected outcome. An outcome pairs the returned
 * flag with the error text, because several validators refuse silently and that silence is part of
 * what callers see. The text is shared between calls and Contens adds to it, so the order of calls
 * matters there. The boolean second argument does not mean the same everywhere: for dates and
 * periods true lets a blank pass, while for company names, e-mails and phones true makes the value
 * mandatory.
 */
#include "framework/system/kv_exception.h"
#include "framework/validation/kv_valid.h"
#include "tests/framework/validation/validation_outcome.h"

#include <gtest/gtest.h>

namespace validation_other_test {

using namespace KVValid;
using namespace diops::test::validation;

// Dates are day/month/year, with single digits and outer blanks allowed. The lower limit is
// 01/01/1900, tested from both sides, and 29/02 passes in 2024 but not in 2023, which has no such
// day.
TEST(ValidOther, DateWritesNoMessage)
{
    const std::pair<const char *, bool> cases[] = {
        {"31/12/1899", false},
        {"01/01/1900", true},
        {" 29/02/2024 ", true},
        {"29/02/2023", false},
        {"2024-03-05", false},
        {"abc", false},
        {"5/3/2024", true},
    };
    for (const auto &[value, ok] : cases)
        expectOutcome(ValidDate(s(value), false), {ok, ""}, value);
    // Here true lets a blank value pass and false refuses it, in both cases without a message.
    expectOutcome(ValidDate(s("  "), true), {true, ""}, "blank");
    expectOutcome(ValidDate(s(""), false), {false, ""}, "blank");
}

// Single letters are judged by their place: E passes between two names and O at the end, while A
// at the beginning, X in the middle and B at the end are refused, each with its own message. Lower
// case, accents, the apostrophe and outer blanks are accepted.
TEST(ValidOther, NameTable)
{
    const std::pair<const char *, Outcome> cases[] = {
        {"JOSE DA SILVA", {true, ""}},
        {" josé d'ávila ", {true, ""}},
        {"JOSE E SILVA", {true, ""}},
        {"MARIA SILVA O", {true, ""}},
        {"", {false, "O Nome não foi informado."}},
        {"JOSE", {false, "Nome deve ter mais de uma palavra."}},
        {"A SILVA", {false, "Parte Inicial do nome inválida: A"}},
        {"JOSE X SILVA", {false, "Parte Intermediária do nome inválida: X"}},
        {"JOSE SILVA B", {false, "Parte final do nome inválida: B"}},
        {"JOSE  SILVA", {false, "Mais de um espaço entre palavras e/ou espaços no final ou início do nome."}},
        {"JOSE SILVA2", {false, "Caracter \"2na posição\" inválido no nome"}},
        {"JOÃO ÑANDU", {true, ""}},
    };
    for (const auto &[value, out] : cases)
        expectOutcome(ValidName(s(value)), out, value);
}

// The field name is passed in and becomes part of the messages, which also repeat the value as
// typed. Digits, the slash and the ampersand are accepted here, but Ñ is refused, although
// ValidName takes it in JOÃO ÑANDU.
TEST(ValidOther, NameFieldTable)
{
    const char *field = "Razão Social";
    const std::pair<const char *, Outcome> cases[] = {
        // clang-format off
        {"ACME 2000 S/A", {true, ""}},
        {"Pão & Cia. Ltda", {true, ""}},
        {"ACME ESPAÑA", {false, "Caractere \"Ñ\" inválido no Razão Social.\r\nInformado: ACME ESPAÑA"}},
        {"ACME@WEB LTDA", {false, "Caractere \"@\" inválido no Razão Social.\r\nInformado: ACME@WEB LTDA"}},
        {"ACME  LTDA",
         {false, "Mais de um espaço entre palavras e/ou espaços no final ou início do Razão Social."
                 "\r\nInformado: ACME  LTDA"}},
        {"ACME", {false, "Razão Social deve ter mais de uma palavra.\r\nInformado: ACME"}},
        {"ACME ", {false, "Razão Social deve ter mais de uma palavra.\r\nInformado: ACME "}},
        {" ACME", {true, ""}},
        // Not given at all: said so, not counted in words.
        {"", {false, "O preenchimento do campo Razão Social é obrigatório"}},
        {"   ", {false, "O preenchimento do campo Razão Social é obrigatório"}},
        // clang-format on
    };
    for (const auto &[value, out] : cases)
        expectOutcome(ValidNameStNome60(s(value), s(field)), out, value);
}

TEST(ValidOther, RazaoSocialAndSimpleName)
{
    // clang-format off
    expectOutcome(ValidRazaoSocial(s(""), false), {true, ""}, "blank");
    // With true a blank is an error; the call above passes false and accepts it.
    expectOutcome(ValidRazaoSocial(s(" "), true), {false, "O preenchimento do campo Razão Social é obrigatório"},
                  "blank");
    expectOutcome(ValidRazaoSocial(s("ACME"), true), {false, "Razão Social deve ter mais de uma palavra."}, "one");
    expectOutcome(ValidRazaoSocial(s("ACME SAÚDE"), true), {true, ""}, "two");
    expectOutcome(ValidRazaoSocial(s("ACME # SAÚDE"), true),
                  {false, "Caractere \"#\" inválido no Nome.\r\nInformado: ACME # SAÚDE"}, "char");
    expectOutcome(ValidSimpleName(s("")), {false, "O preenchimento do campo Razão Social é obrigatório"}, "blank");
    expectOutcome(ValidSimpleName(s(" ACME ")), {false, "Razão Social deve ter mais de uma palavra."}, "one");
    // A last word of one letter is enough here, whereas ValidName refuses JOSE SILVA B.
    expectOutcome(ValidSimpleName(s("ACME X")), {true, ""}, "two");
    // clang-format on
}

// The caller supplies the permitted characters, so a blank or a dot is refused only because codes
// lacks it. An empty value passes, having no character to refuse. The message writes a blank as
// (espaço), since it could not be seen between the quotes.
TEST(ValidOther, StringFromArray)
{
    const QString codes = s("-/0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ\\abcdefghijklmnopqrstuvwxyz");
    expectOutcome(ValidStringFromArray(s("AB-12/c"), codes), {true, ""}, "ok");
    expectOutcome(ValidStringFromArray(s(""), codes), {true, ""}, "empty");
    expectOutcome(ValidStringFromArray(s("AB 12"), codes), {false, "O caracter \"(espaço)\" não é válido"}, "blank");
    expectOutcome(ValidStringFromArray(s("AB.12"), codes), {false, "O caracter \".\" não é válido"}, "dot");
}

// Covers the grammar on both sides of the @. Before it, a blank or an escaped quote is allowed
// only inside quotes, and dots may neither lead nor double. After it, at least two parts are
// needed, each starting with a letter and not ending in a hyphen, though b--c is accepted.
TEST(ValidOther, EmailAutomaton)
{
    const std::pair<const char *, bool> cases[] = {
        {"a@b.com", true},
        {" joao.silva@empresa.com.br ", true},
        {"\"joao silva\"@x.org", true},
        {"a-b+c@my-host.net", true},
        {"a@b--c.de", true},
        {"\"a\\\"b\"@x.io", true},
        {"a@b", false},
        {"a@1b.com", false},
        {"a@b.1com", false},
        {"a@b.com.", false},
        {"a@b-.com", false},
        {"a..b@c.com", false},
        {".a@b.com", false},
        {"a@@b.com", false},
        {"a b@c.com", false},
        {"ab.com", false},
        {"a@b.c-", false},
    };
    // The expected message is built from the value, so the flag and the text are compared here
    // directly instead of being written out in the table.
    for (const auto &[value, ok] : cases) {
        const bool result = ValidEmail(s(value), true);
        EXPECT_EQ(result, ok) << value;
        EXPECT_EQ(GetErrors(), ok ? QString() : s("Email ") + s(value).trimmed() + s(" é inválido")) << value;
    }
    expectOutcome(ValidEmail(s(" "), false), {true, ""}, "blank");
    expectOutcome(ValidEmail(s(" "), true), {false, "O preenchimento do campo Email é obrigatório"}, "blank");
}

TEST(ValidOther, UFAndContens)
{
    expectOutcome(ValidUF(s("sp")), {true, ""}, "sp");
    // The code is not trimmed, so a leading blank makes it unknown and shows up as two blanks in
    // the message. Case is ignored, as sp above shows.
    expectOutcome(ValidUF(s(" SP")), {false, "UF  SP é inválido"}, "blank");
    expectOutcome(ValidUF(s("XX")), {false, "UF XX é inválido"}, "XX");
    expectOutcome(ValidUF(s("")), {false, "O preenchimento do campo UF é obrigatório"}, "empty");
    for (const char *uf : {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                           "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"})
        EXPECT_TRUE(ValidUF(s(uf))) << uf;

    // Contens appends to the error text instead of replacing it, so the text has to start empty
    // for the comparisons below.
    ClearErrors();
    EXPECT_TRUE(Contens(s("b"), s("A;B;C"), s("Tipo")));
    EXPECT_EQ(GetErrors(), QString());
    EXPECT_FALSE(Contens(s("D"), s("A;B;C"), s("Tipo")));
    EXPECT_FALSE(Contens(s("E"), s("A;B"), s("Sexo")));
    // Both refusals are expected in call order with nothing between them: the first sentence runs
    // straight into the second. The options are given with semicolons but listed with commas.
    EXPECT_EQ(GetErrors(),
              s("Conteúdo do campo Tipo é inválido, pode conter: A, B, C"
                "Conteúdo do campo Sexo é inválido, pode conter: A, B"));
}

// A period is AAAAMM with years 2007 to 2090 and months 01 to 12. Messages show it through a mask
// that fills missing digits with underscores, so 12345 becomes 1234/5_ and an empty value ____/__.
TEST(ValidOther, PeriodoAndTrimestre)
{
    const std::pair<const char *, Outcome> periods[] = {
        // clang-format off
        {"209012", {true, ""}},
        {"200701", {true, ""}},
        {"201520", {false, "O Período 2015/20 é inválido.\r\nMês deve ser intervalo de 01 a 12, foi informado: 20"}},
        {"200612",
         {false, "O Período 2006/12 é inválido.\r\nAno deve ser intervalo de 2007 a 2090, foi informado: 2006"}},
        {"12345",
         {false, "O Período 1234/5_ é inválido.\r\n"
                 "Deve conter no mínimo 6 digítos no formato AAAA/MM, informado: 12345"}},
        {"",
         {false, "O Período ____/__ é inválido.\r\n"
                 "Deve conter no mínimo 6 digítos no formato AAAA/MM, informado: "}},
        // clang-format on
    };
    for (const auto &[value, out] : periods)
        expectOutcome(ValidPeriodo(s(value), false), out, value);
    expectOutcome(ValidPeriodo(s(" "), true), {true, ""}, "blank");

    // The year limits are those of a period. The last two digits are the quarter: 05 is refused by
    // the range 01 to 04, whereas 00 is reported with the month range.
    const std::pair<const char *, Outcome> quarters[] = {
        // clang-format off
        {"202304", {true, ""}},
        {"", {false, "A Competência deve ser informada"}},
        {"202305",
         {false, "A Competência 2023/05 é inválido.\r\n"
                 "Competência deve ser intervalo de 01 a 04, foi informado: 05"}},
        {"202300", {false, "O Trimestre 2023/00 é inválido.\r\nMês deve ser intervalo de 01 a 12, foi informado: 00"}},
        {"200604",
         {false, "O Trimestre 2006/04 é inválido.\r\n"
                 "Ano deve ser intervalo de 2007 a 2090, foi informado: 2006"}},
        // clang-format on
    };
    for (const auto &[value, out] : quarters)
        expectOutcome(ValidTrimestre(s(value)), out, value);
}

TEST(ValidOther, TelefoneTimePlacaURL)
{
    // clang-format off
    expectOutcome(ValidTelefone(s(" 1133334444 "), true), {true, ""}, "phone");
    // The second argument decides about a missing phone: false accepts it, true reports it as a
    // wrong number of digits.
    expectOutcome(ValidTelefone(s(""), false), {true, ""}, "blank");
    expectOutcome(ValidTelefone(s(""), true), {false, "Número de telefone com quantidade de dígitos incorretos."},
                  "blank");
    expectOutcome(ValidTelefone(s("123456789012345"), true),
                  {false, "Número de telefone com quantidade de dígitos incorretos."}, "long");
    expectOutcome(ValidTelefone(s("(11)3333-4444"), true), {false, "Número de telefone só pode conter dígitos."},
                  "mask");
    // clang-format on

    expectOutcome(ValidTime(s("23:59:59")), {true, ""}, "time");
    // Parts left out count as zero, so 0 is midnight and 1:2 is a complete time.
    expectOutcome(ValidTime(s("0")), {true, ""}, "midnight");
    // The message is just the parsed time, its parts written without leading zeros: 25:00:00 gives
    // 25:0:0.
    expectOutcome(ValidTime(s("25:00:00")), {false, "25:0:0"}, "hours");
    expectOutcome(ValidTime(s("12:60:00")), {false, "12:60:0"}, "minutes");
    expectOutcome(ValidTime(s("1:2")), {true, ""}, "short");
    // Text that is not a number raises EKVError instead of returning false, so a caller passing
    // free input has to be ready for the exception.
    EXPECT_THROW(ValidTime(s("ab:cd")), EKVError);

    expectOutcome(ValidPlacaVeiculo(s("abc1234")), {true, ""}, "plate");
    expectOutcome(ValidPlacaVeiculo(s("ABC1D23")), {false, "Placa ABC1D23 é inválido"}, "new plate");
    expectOutcome(ValidPlacaVeiculo(s("AB1234")), {false, "Placa AB1234 é inválido"}, "short");
    // A blank plate is refused without a message, unlike a malformed one.
    expectOutcome(ValidPlacaVeiculo(s("")), {false, ""}, "blank");
    expectOutcome(ValidURL(s("not a url")), {true, ""}, "url");
}

TEST(ValidOther, ValidarEmailWritesNoMessage)
{
    const std::pair<const char *, bool> cases[] = {
        {"joao_silva@empresa.com", true},
        {"a@bc.de", true},
        {"@empresa.com", false},
        {"a@b.cd", false},
        {"a@bcd.e", false},
        {"a@b.c", false},
        {"a+b@empresa.com", false},
        {"a@empresa", false},
        {"a@em@presa.com", false},
    };
    for (const auto &[value, ok] : cases)
        expectOutcome(ValidarEmail(s(value)), {ok, ""}, value);
}

// The first part may not be 0, though later ones may, as in 10.0.0.0. Leading zeros are refused in
// any place tested, and 255 is the highest value accepted. An empty value and one with five parts
// are refused without a message, while one with three parts gets the usual sentence.
TEST(ValidOther, IPTable)
{
    const std::pair<const char *, Outcome> cases[] = {
        {"192.168.0.1", {true, ""}},
        {"10.0.0.0", {true, ""}},
        {"255.255.255.255", {true, ""}},
        {"256.1.1.1", {false, "IP 256.1.1.1 é inválido"}},
        {"01.1.1.1", {false, "IP 01.1.1.1 é inválido"}},
        {"0.1.1.1", {false, "IP 0.1.1.1 é inválido"}},
        {"1.01.1.1", {false, "IP 1.01.1.1 é inválido"}},
        {"1.1.1", {false, "IP 1.1.1 é inválido"}},
        {"1.1.1.", {false, "IP 1.1.1. é inválido"}},
        {"1.a.1.1", {false, "IP 1.a.1.1 é inválido"}},
        {"1.1.1.1.1", {false, ""}},
        {"", {false, ""}},
    };
    for (const auto &[value, out] : cases)
        expectOutcome(ValidIP(s(value)), out, value);
}

} // namespace validation_other_test
