/*
 * Pins the defaults of a new request and response, and the static lookups that turn a quarter into
 * a financial XML kind and a kind into its label and file type.
 */
#include "transmission/request/zq_envia_diops_types.h"

#include <gtest/gtest.h>

namespace zq_envia_diops_types_test {

namespace {

TEST(ZQEnviaDIOPSTypes, NewRequestAndResponseAreEmpty)
{
    // A const object without an initializer compiles only if its type has its own default
    // constructor or gives its plain members default values.
    const TZQEnviaDIOPSRequest request;
    EXPECT_FALSE(request.Proxy.UsarProxy);
    EXPECT_EQ(request.TipoXML, XMLIndefinido);
    // isEmpty() holds for null and empty strings alike, so either default passes.
    EXPECT_TRUE(request.ConteudoXML.isEmpty() && request.PastaRecibo.isEmpty() && request.Protocolo.isEmpty() &&
                request.SenhaANS.isEmpty());
    const TZQEnviaDIOPSResponse response;
    EXPECT_FALSE(response.Enviado);
    EXPECT_TRUE(response.Retorno.isEmpty() && response.Protocolo.isEmpty() && response.ArquivoRecibo.isEmpty());
}

TEST(ZQEnviaDIOPSTypes, KindByQuarter)
{
    // Quarters are year plus two-digit quarter. A year without a kind of its own here takes an
    // earlier one: 202001 gives XMLFinanceiro2019, and 202401 and 203001 both give
    // XMLFinanceiro2023.
    const struct {
        const char *quarter;
        TTipoXML kind;
    } cases[] = {
        {"200804", XMLFinanceiroAte2015},
        {"201504", XMLFinanceiroAte2015},
        {"201601", XMLFinanceiro2016},
        {"201703", XMLFinanceiro2017},
        {"201802", XMLFinanceiro2018},
        {"201904", XMLFinanceiro2019},
        {"202001", XMLFinanceiro2019},
        {"202101", XMLFinanceiro2021},
        {"202204", XMLFinanceiro2022},
        {"202301", XMLFinanceiro2023},
        {"202401", XMLFinanceiro2023},
        {"203001", XMLFinanceiro2023},
    };
    // EXPECT lets the remaining rows run after a mismatch, and the streamed quarter names the
    // failing one.
    for (const auto &c : cases)
        EXPECT_EQ(ZQEnviaDIOPSTypes::TipoXMLFinanceiro(QString::fromLatin1(c.quarter)), c.kind) << c.quarter;
}

TEST(ZQEnviaDIOPSTypes, LabelAndFileKind)
{
    // The financial kinds share one label and file type whatever their layout year; XMLIndefinido
    // has an empty label but still a file type.
    const struct {
        TTipoXML kind;
        const char *label;
        const char *file;
    } cases[] = {
        {XMLCadastral, "Cadastral", "DIOPS_CADASTRAL"},
        {XMLFinanceiroAte2015, "Trimestral", "DIOPS_TRIMESTRAL"},
        {XMLFinanceiro2022, "Trimestral", "DIOPS_TRIMESTRAL"},
        {XMLFinanceiro2024, "Trimestral", "DIOPS_TRIMESTRAL"},
        {XMLMensal, "Mensal", "DIOPS_MENSAL"},
        {XMLIndefinido, "", "DIOPS_INDEFINIDO"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ZQEnviaDIOPSTypes::Rotulo(c.kind), QString::fromLatin1(c.label)) << c.kind;
        EXPECT_EQ(ZQEnviaDIOPSTypes::TipoArquivo(c.kind), QString::fromLatin1(c.file)) << c.kind;
    }
}

} // namespace

} // namespace zq_envia_diops_types_test
