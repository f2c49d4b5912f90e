// The PFCDA report: both parts with the balance titles of the quarter's chart.
#include "reports/pfcda/rpt_composicao_pfcda.h"
#include "tests/support/test_report_context.h"

namespace rpt_composicao_pfcda_test {

using namespace diops::test::report;
using namespace Qt::StringLiterals;

namespace {

// Runs the same three rows through two quarters and expects the same printed rows under different
// balance titles. The rows are rewritten for each quarter, then the report is built and its
// captions and rows are compared.
class RptComposicaoPFCDA : public ReportTest {};

} // namespace

TEST_F(RptComposicaoPFCDA, BothPartsWithTheTitlesOfTheQuarter)
{
    // Each case pairs a quarter with the titles of the FCP part and of the FCA part. Between
    // 201804 and 201901 only the account codes in brackets change.
    const struct {
        const char *trimestre, *captionsFcp, *captionsFca;
    } casos[] = {
        // clang-format off
        {"201804",
         "CNPJ ou nº Registro ANS da Administradora | Denominação do Programa/Fundo | Saldo Credor (1239XX088) | Saldo "
         "Devedor (2138X9081)",
         "Registro ANS  Operadora Participante | Denominação do Programa/Fundo | Saldo Credor (1243X9088) | Saldo "
         "Devedor (214889081)"},
        {"201901",
         "CNPJ ou nº Registro ANS da Administradora | Denominação do Programa/Fundo | Saldo Credor (1239XX82) | Saldo "
         "Devedor (2138X9082)",
         "Registro ANS  Operadora Participante | Denominação do Programa/Fundo | Saldo Credor (1241X9082) | Saldo "
         "Devedor (214889082)"},
        // clang-format on
    };
    for (const auto &c : casos) {
        const QString t = QString::fromLatin1(c.trimestre);
        SCOPED_TRACE(c.trimestre);
        SetCurrentQuarter(t);
        // The delete clears the previous case, whose ids 1 to 3 are used again. The operator row
        // is updated if the quarter already has one, so it cannot collide.
        db().exec(
            {u"delete from ComposicaoPFCDA"_s,
             u"update or insert into operadora (id_operadora, id_trimestre) values ('123456', '%1') matching (id_operadora, id_trimestre)"_s
                 .arg(t),
             u"insert into ComposicaoPFCDA values (1, '123456', '%1', 1234.5, null, '11222333000181', 'FCP', 'FUNDO A')"_s
                 .arg(t),
             u"insert into ComposicaoPFCDA values (2, '123456', '%1', 1, 2, '001234', 'FCP', 'FUNDO B')"_s.arg(t),
             u"insert into ComposicaoPFCDA values (3, '123456', '%1', 0, 7, '002222', 'FCA', 'FUNDO C')"_s.arg(t)});
        const TRptComposicaoPFCDA rpt;
        EXPECT_TRUE(rpt.NomeArquivo().startsWith(u"ComposicaoPFCDA_123456_"_s)) << rpt.NomeArquivo().toStdString();
        const TKVReportDocument doc = rpt.Documento();
        QStringList captions = Bands(doc, u"captions"_s);
        // Line breaks inside a title become spaces, so the expected text does not depend on where
        // the title is broken.
        for (QString &s : captions)
            s.replace(u'\n', u' ');
        EXPECT_EQ(captions, (QStringList{QString::fromUtf8(c.captionsFcp), QString::fromUtf8(c.captionsFca)}));
        // FCP rows come before the FCA one, and FUNDO B before FUNDO A although it was inserted
        // later. Six digits print as a registration, 001234 as 00123-4, and fourteen as a CNPJ. A
        // null balance stays blank while a zero prints 0,00.
        EXPECT_EQ(Bands(doc, u"row"_s),
                  (QStringList{u"00123-4 | FUNDO B | 1,00 | 2,00"_s,
                               u"11.222.333/0001-81 | FUNDO A | 1.234,50 | "_s,
                               u"00222-2 | FUNDO C | 0,00 | 7,00"_s}));
    }
}

} // namespace rpt_composicao_pfcda_test
