// Amounts read from imported files, in Brazilian or international writing.
#include "financial/valor_importado.h"

#include <gtest/gtest.h>

namespace valor_importado_test {

namespace {

struct Importado {
    const char *texto;
    const char *centavos; // ToDecimalText(2)
};

class ValorImportadoCase : public ::testing::TestWithParam<Importado> {};

// Ler must not raise for these texts: nothing is caught here, so an exception would fail the case.
TEST_P(ValorImportadoCase, LastMarkIsDecimalAndTheRestIsCut)
{
    const Importado &i = GetParam();
    EXPECT_EQ(ValorImportado::Ler(QString::fromUtf8(i.texto)).ToDecimalText(2), QString::fromUtf8(i.centavos)) << i.texto;
}

// With both marks present the later one is decimal, so 1.234,56 and 1,234.56 agree. A lone mark is
// decimal too: 1.234 gives 1.23, whereas a typed 1.500 means 1500.00. Extra decimals are dropped
// towards zero, so -12,999 gives -12.99 and not -13.00. Unreadable or oversized texts give zero.
INSTANTIATE_TEST_SUITE_P(
    Financeiro, ValorImportadoCase,
    ::testing::Values(Importado{"1.234,56", "1234.56"}, Importado{"1,234.56", "1234.56"}, Importado{"1234.56", "1234.56"},
                      Importado{"12,345", "12.34"}, Importado{"1.234", "1.23"}, Importado{"-12,999", "-12.99"},
                      Importado{"150", "150.00"}, Importado{" 1 234,5 ", "1234.50"}, Importado{",5", "0.50"},
                      Importado{"5,", "5.00"}, Importado{"+7", "7.00"},
                      // Still no number: 0.
                      Importado{"", "0.00"}, Importado{"-", "0.00"}, Importado{",", "0.00"}, Importado{"abc", "0.00"},
                      Importado{"1e5", "0.00"}, Importado{"12a,50", "0.00"}, Importado{"1,2,3", "0.00"},
                      Importado{"99999999999999999999,00", "0.00"}));

} // namespace

} // namespace valor_importado_test
