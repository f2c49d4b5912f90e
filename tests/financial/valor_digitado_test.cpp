// Amounts typed into the section grids, rounded to the cent.
#include "financial/valor_digitado.h"
#include "framework/system/kv_exception.h"

#include <gtest/gtest.h>

namespace valor_digitado_test {

namespace {

// One row of the table: a text as the user types it and the outcome wanted, which is either an
// amount or the opening words of an error.
struct Digitado {
    const char *texto;
    const char *centavos; // ToDecimalText(2), or the start of the message raised
};

class ValorDigitadoCase : public ::testing::TestWithParam<Digitado> {};

// The same body checks both outcomes. When Ler returns, its amount must equal the expected text,
// so a text that should be refused fails here with the amount it gave. When Ler raises, the
// message must start with that text, so an unexpected refusal of "150" fails too. An empty
// centavos would accept any error.
TEST_P(ValorDigitadoCase, IsReadExactlyAndRoundedHalfToEven)
{
    const Digitado &d = GetParam();
    const QString esperado = QString::fromUtf8(d.centavos);
    try {
        EXPECT_EQ(ValorDigitado::Ler(QString::fromUtf8(d.texto)).ToDecimalText(2), esperado) << d.texto;
    } catch (const EKVError &e) {
        EXPECT_TRUE(e.message().startsWith(esperado)) << d.texto << ": " << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Financeiro,
                         ValorDigitadoCase,
                         ::testing::Values(Digitado{"0,125", "0.12"},
                                           Digitado{"0,375", "0.38"},
                                           Digitado{"10,001", "10.00"},
                                           Digitado{"0,005", "0.00"},
                                           Digitado{"0,015", "0.02"},
                                           Digitado{"0,0250001", "0.03"},
                                           // Halves decided on the whole text, not after an intermediate rounding.
                                           Digitado{"0,12501", "0.13"},
                                           Digitado{"0,12499", "0.12"},
                                           Digitado{"-0,125", "-0.12"},
                                           Digitado{"150", "150.00"},
                                           Digitado{"-150", "-150.00"},
                                           Digitado{"+7", "7.00"},
                                           Digitado{" 1.234,56 ", "1234.56"},
                                           Digitado{"1.500", "1500.00"},
                                           Digitado{"10.001", "10001.00"},
                                           Digitado{"1.234.567", "1234567.00"},
                                           Digitado{",5", "0.50"},
                                           Digitado{"", "0.00"},
                                           Digitado{"9.999.999.999.999,99", "9999999999999.99"},
                                           Digitado{"9999999999999,995", "Valor fora do limite"},
                                           Digitado{"10000000000000", "Valor fora do limite"},
                                           // A point is never a decimal mark: what the grid shows is what it reads.
                                           Digitado{"0.125", "Valor inválido: 0.125"},
                                           Digitado{"1.5", "Valor inválido: 1.5"},
                                           Digitado{"12.34,5", "Valor inválido: 12.34,5"},
                                           Digitado{"abc", "Valor inválido: abc"},
                                           Digitado{"1,2,3", "Valor inválido: 1,2,3"},
                                           Digitado{"1e3", "Valor inválido: 1e3"},
                                           Digitado{"-", "Valor inválido: -"},
                                           Digitado{",", "Valor inválido: ,"}));

} // namespace

} // namespace valor_digitado_test
