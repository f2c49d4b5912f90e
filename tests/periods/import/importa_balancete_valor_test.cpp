// The amount rule of the trial-balance import: signs, separators, "R$", and the
// D and C letters of balances by the account's group.
#include "periods/import/importa_balancete_valor.h"

#include <gtest/gtest.h>

namespace importa_balancete_valor_test {

// One amount as text, with the account it stands on and what the reader must return. The saldo
// flag matters because the letters D and C set the sign of a balance but not of a movement: "R$
// 1.234,56D" on 211 gives -1234.56 as a balance and 1234.56 as a movement.
struct Caso {
    const char *texto;
    const char *conta;
    bool saldo;
    const char *esperado; // decimal text
    bool convertido;
    // Set when three digits follow the separator and nothing else tells thousands from cents. The
    // text is then read as a decimal and cut, not rounded: "1,239" gives 1.23.
    bool tresDigitos;
};

// In the rows below a C makes a balance negative in groups 1, 4 and 9 and positive in 2 and 3. A
// refused text gives 0.00 with Convertido false, while a blank gives 0.00 with Convertido true, so
// the amount alone does not show a failure. Thirteen digits before the cents are accepted,
// fourteen are refused.
TEST(ImportaBalanceteValor, ReadsEveryWritingOfAnAmount)
{
    const Caso casos[] = {
        {"R$ 1.234,56D", "211", true, "-1234.56", true, false},
        {"R$ 1.234,56D", "211", false, "1234.56", true, false},
        {"(1.234,56)", "111", true, "-1234.56", true, false},
        {"1234,56-", "111", true, "-1234.56", true, false},
        {"1234,56+", "111", true, "1234.56", true, false},
        {"1,234.56", "111", true, "1234.56", true, false},
        {"1.234", "111", true, "1.23", true, true},
        {"1,239", "111", false, "1.23", true, true},
        {"1.234.567", "111", true, "1.23", true, true},
        {"150", "111", true, "150.00", true, false},
        {"  ", "111", true, "0.00", true, false},
        {"", "111", false, "0.00", true, false},
        {"ABC", "111", true, "0.00", false, false},
        {"12,5", "111", true, "12.50", true, false},
        {"100,00C", "411", true, "-100.00", true, false},
        {"100,00C", "311", true, "100.00", true, false},
        {"100,00C", "111", true, "-100.00", true, false},
        {"100,00C", "211", true, "100.00", true, false},
        {"100,00D", "111", true, "100.00", true, false},
        {"100,00D", "311", true, "-100.00", true, false},
        {"100,00D", "611", true, "100.00", true, false},
        {"100,00c", "911", true, "-100.00", true, false},
        {"100,00C", "411", false, "100.00", true, false},
        {"-100,00D", "211", true, "0.00", false, false},
        {"1 234,56", "111", true, "1234.56", true, false},
        {"99999999999999,00", "111", true, "0.00", false, false},
        {"9999999999999,99", "111", true, "9999999999999.99", true, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.texto) + " / " + c.conta + (c.saldo ? " saldo" : " movimento"));
        const TValorBalancete v = ImportaBalanceteValor::Ler(
            QString::fromUtf8(c.texto), QString::fromLatin1(c.conta), c.saldo);
        EXPECT_EQ(v.Valor.ToDecimalText(2).toStdString(), c.esperado);
        EXPECT_EQ(v.Convertido, c.convertido);
        EXPECT_EQ(v.TresDigitosAposSeparador, c.tresDigitos);
    }
}

} // namespace importa_balancete_valor_test
