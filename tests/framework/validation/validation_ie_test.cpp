/*
 * Checks the state registration validator, ValidIE, in two passes: whether numbers are accepted or
 * refused for each state, and the exact wording of the refusals. ValidIE returns only a flag and
 * leaves its explanation in an error text shared between calls, so GetErrors has to be read before
 * the next validation. Neither test clears that text itself, which makes both depend on each call
 * replacing what the previous one left.
 */
#include "framework/validation/kv_valid.h"

#include <gtest/gtest.h>

namespace validation_ie_test {

using KVValid::GetErrors;
using KVValid::ValidIE;

namespace {
// The literals hold accented text, so they are decoded as UTF-8 explicitly; otherwise the
// comparison with the validator's messages would go wrong on words such as Inscrição.
QString s(const char *text) { return QString::fromUtf8(text); }
} // namespace

// Per state: numbers whose check digits hold (with and without punctuation or blanks,
// including digits that roll over to 0 and each state's special ranges) and
// numbers that must be refused.
TEST(ValidIE, EveryStateTable)
{
    // A refused number is usually a small change to an accepted one, so that a single rule is at
    // stake. For AL, 240000048 is accepted, 240000049 changes only the last digit, 250000048
    // changes the beginning and 24000004 is one digit short. When a state's rule changes, add
    // entries on both sides of it.
    struct Case {
        const char *uf;
        std::vector<const char *> valid;
        std::vector<const char *> invalid;
    };
    const Case cases[] = {
        // clang-format off
        {"AC",
         {"01.004.823/001-12", "0183478245040"},
         {"0100482300113", "0100482300102", "0200482300112", "010048230011"}},
        {"AL", {"240000048", "249152460"}, {"240000049", "250000048", "24000004"}},
        // Amapá: the three ranges of base numbers.
        {"AP", {"030123459", "030170071", "030190290"}, {"030123458", "030170070", "040123459"}},
        {"AM", {"99.999.999-0", "914180630"}, {"999999991", "9999999900"}},
        // Bahia: modulus 10 and 11, 8 and 9 digits.
        {"BA",
         {"123456-63", "61234557", "1000003-06", "660184487", "100000072", "60000032"},
         {"12345664", "12345673", "100000307", "660184488", "60000033", "1234567"}},
        {"CE", {"06000001-5", "240102100"}, {"060000016", "06000001"}},
        {"DF", {"07300001001-09", "0760562873480"}, {"0730000100108", "0830000100109"}},
        {"ES", {"999999990", "848569270"}, {"848569271"}},
        // Goiás: remainder 1 gives 1 only inside its range of base numbers.
        {"GO", {"10.987.654-7", "101031051", "103419900"}, {"109876548", "101031050", "129876547"}},
        {"MA", {"12000038-5", "124436200"}, {"120000386", "130000385"}},
        // Mato Grosso: shorter numbers are filled with zeros on the left.
        {"MT", {"0013000001-9", "13000001-9", "78730182980", "67600433"}, {"00130000018", "001300000190"}},
        {"MS", {"282772430"}, {"282772431", "182772430"}},
        {"MG", {"062.307.904/0081", "2554413294730"}, {"0623079040082", "0623079040091", "062307904008"}},
        {"PA", {"15-999999-5", "153522070"}, {"159999996", "169999995"}},
        {"PB", {"06000001-5", "096798750"}, {"060000014"}},
        {"PR", {"123.45678-50", "5336035050"}, {"1234567851", "1234567840", "123456785"}},
        {"PE",
         {"0321418-40", "035124369", "18.1.001.0000004-9", "18330034699751"},
         {"032141841", "032141740", "18100100000048", "0321418400"}},
        {"PI", {"012345679", "602927820"}, {"012345678"}},
        {"RJ", {"99.999.99-3", "33279850"}, {"99999994", "999999930"}},
        {"RN", {"20.040.040-1", "20.0.040.040-0", "2019606755", "202736350"}, {"200400402", "2000400401", "210400401"}},
        {"RS", {"224/3658792", "7255549390"}, {"2243658793"}},
        {"RO",
         {"0000000062521-3", "94217415288380", "101.62521-3", "101123927"},
         {"00000000625214", "101625214", "1016252130"}},
        {"RR", {"24006628-1", "247161160"}, {"240066282", "250066281"}},
        {"SC", {"251.040.852", "210415150"}, {"251040853"}},
        {"SE", {"27123456-3", "388811650"}, {"271234564"}},
        // São Paulo: two check digits, or the rural producer's P and one.
        {"SP",
         {"110.042.490.114", "628099433750", "P-01100424.3/002", "p031219671752"},
         {"110042490115", "110042491114", "P011004244002", "P11004243002", "P"}},
        // Tocantins: 9 digits, or 11 with a category at places 3-4.
        {"TO",
         {"29.01.022783-6", "29 01 022783 6", "29021654991", "103643370"},
         {"29010227837", "29040227836", "103643371"}},
        // clang-format on
    };
    // Counts table rows and is compared with 27 at the end, so a state dropped from the table
    // fails the test instead of silently losing its coverage. It does not notice a code listed
    // twice.
    int states = 0;
    for (const Case &c : cases) {
        ++states;
        for (const char *number : c.valid) {
            EXPECT_TRUE(ValidIE(s(number), s(c.uf))) << c.uf << " " << number << " " << GetErrors().toStdString();
            // An accepted number must leave no text. From the second state on, the first accepted
            // number follows a refusal, so this also shows that the old message is gone.
            EXPECT_EQ(GetErrors(), QString());
        }
        for (const char *number : c.invalid) {
            EXPECT_FALSE(ValidIE(s(number), s(c.uf))) << c.uf << " " << number;
            // Only the beginning is compared, because the reason that follows differs from number
            // to number; the Messages test pins the full text. The number must appear as it was
            // typed, punctuation included.
            EXPECT_TRUE(
                GetErrors().startsWith(s("Inscrição Estadual ") + s(number) + s(" inválida para a UF ") + s(c.uf)))
                << GetErrors().toStdString();
        }
    }
    EXPECT_EQ(states, 27);
}

// Pins the whole message for each kind of refusal. The number and the state are reported as
// missing separately, and a state of one blank counts as missing, not as unknown. The lower-case
// ce is shown as CE, while the number keeps its typed form.
TEST(ValidIE, Messages)
{
    // One entry per reason: length, characters, beginning, check digit. An all-zero number and one
    // made only of punctuation get the general sentence with no reason after the state.
    const std::tuple<const char *, const char *, const char *> cases[] = {
        // clang-format off
        {"", "SP", "O preenchimento do campo Inscrição Estadual é obrigatório"},
        {"123", "XX", "UF XX é inválido"},
        {"123", " ", "O preenchimento do campo UF é obrigatório"},
        {"06000001", "CE", "Inscrição Estadual 06000001 inválida para a UF CE: deve ter 9 dígitos."},
        {"1234567", "BA", "Inscrição Estadual 1234567 inválida para a UF BA: deve ter 8 ou 9 dígitos."},
        {"060A00015", "CE", "Inscrição Estadual 060A00015 inválida para a UF CE: deve conter somente dígitos."},
        {"X110042490114", "SP",
         "Inscrição Estadual X110042490114 inválida para a UF SP: deve conter somente dígitos (ou P e 12 dígitos "
         "para produtor rural)."},
        {"129876547", "GO", "Inscrição Estadual 129876547 inválida para a UF GO: deve começar com 10, 11 ou 15."},
        {"060000016", "ce", "Inscrição Estadual 060000016 inválida para a UF CE: dígito verificador não confere."},
        {"000.000.000", "CE", "Inscrição Estadual 000.000.000 inválida para a UF CE."},
        {"./-", "MT", "Inscrição Estadual ./- inválida para a UF MT."},
        // clang-format on
    };
    for (const auto &[number, uf, message] : cases) {
        EXPECT_FALSE(ValidIE(s(number), s(uf))) << number;
        EXPECT_EQ(GetErrors(), s(message)) << number;
    }
    // The word isento stands in place of a number and passes without any digit check, whatever its
    // case and outer blanks. It also follows a refusal, so the empty text below shows that the
    // last message was dropped.
    EXPECT_TRUE(ValidIE(s(" isento "), s("rj")));
    EXPECT_EQ(GetErrors(), QString());
}

} // namespace validation_ie_test
