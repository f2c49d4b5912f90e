// The two intercâmbio reports: a group per type in descending order of its letter,
// inside it the rows by counterpart code, written with their masks, and each
// group's total.
#include "reports/intercambio/rpt_intercambio.h"
#include "reports/intercambio/rpt_intercambio_eventual.h"
#include "tests/support/test_report_context.h"

namespace rpt_intercambio_test {

using namespace diops::test::report;
using namespace Qt::StringLiterals;

// Fills the operator register and the movements of the current quarter, then compares the whole
// printed sequence of group headings, rows and totals in one list. Comparing the sequence, and not
// single lines, pins the order of groups, the order of rows and the place of each total together.
// The two reports differ on a counterpart missing from the register: the first drops the row, the
// eventual one prints it without a name.
class RptIntercambioTest : public ReportTest {
protected:
    // Each band of the document as "kind: text", in page order.
    static QStringList faixas(const TKVReportDocument &doc)
    {
        // Other band kinds, such as page headers and captions, are left out, so the expected lists
        // hold just the data. A new band kind has to be added to this test to be seen by the
        // comparisons.
        QStringList out;
        for (const TKVReportPageContent &page : Pages(doc).Pages)
            for (const auto &band : page.Bands)
                if (band.Kind == u"part"_s || band.Kind == u"row"_s || band.Kind == u"total"_s)
                    out << band.Kind + u": "_s + page.BandText(band);
        return out;
    }
};

TEST_F(RptIntercambioTest, GroupsReceivableThenPayableWithTotalsAndOnlyRegisteredCounterparts)
{
    // Empties the seeded register first, so that the counterparts found are exactly the ones
    // inserted here.
    db().exec({u"delete from tb_operadora"_s,
               u"insert into tb_operadora (id_operadora, cpf_cnpj, nome, operadora_ans)"
               u" values ('311111', '11222333000181', 'ALFA SAUDE', 'S')"_s,
               u"insert into tb_operadora (id_operadora, cpf_cnpj, nome, operadora_ans)"
               u" values ('', '11444777000161', 'GAMA CLINICA', 'N')"_s});
    // The id fills %1 first, and the call with several arguments then fills %2 to %5 in one pass.
    // The balance has no quotes in the SQL, so it is passed with a decimal point.
    const auto linha = [](int id, const char *tipo, const char *cnpj, const char *codigo, const char *saldo) {
        return QStringLiteral("insert into intercambio (intercambioid, id_operadora, id_trimestre, tipo, cnpj,"
                              " id_operadora_ans, saldo) values (%1, '123456', '202304', '%2', '%3', '%4', %5)")
            .arg(id)
            .arg(QString::fromLatin1(tipo),
                 QString::fromLatin1(cnpj),
                 QString::fromLatin1(codigo),
                 QString::fromLatin1(saldo));
    };
    // Types and counterparts are mixed on purpose: the payable row goes in first, and the clinic
    // without a code before the registered operator.
    db().exec({linha(1, "P", "11222333000181", "311111", "10.5"),
               linha(2, "R", "11444777000161", "", "1000"),
               linha(3, "R", "11222333000181", "311111", "234.56"),
               // Not in the register: neither listed nor summed.
               linha(4, "R", "99999999000191", "399999", "7")});
    // R sorts above P, so Receber comes first. Inside it the blank code precedes 311111, and the
    // total is 1000 + 234.56 = 1.234,56; the 7 of the unregistered counterpart would have made it
    // 1.241,56.
    EXPECT_EQ(faixas(TRptIntercambio().Documento()),
              (QStringList{u"part: Receber"_s,
                           u"row:  | GAMA CLINICA | 11.444.777/0001-61 | 1.000,00"_s,
                           u"row: 31111-1 | ALFA SAUDE | 11.222.333/0001-81 | 234,56"_s,
                           u"total: Total | 1.234,56"_s,
                           u"part: Pagar"_s,
                           u"row: 31111-1 | ALFA SAUDE | 11.222.333/0001-81 | 10,50"_s,
                           u"total: Total | 10,50"_s}));
}

TEST_F(RptIntercambioTest, EventualGroupsReceivablePayableAndToBeBilled)
{
    // Registers 311111 alone, leaving 399999 without a name to look up.
    db().exec({u"delete from tb_operadora"_s,
               u"insert into tb_operadora (id_operadora, cpf_cnpj, nome, operadora_ans)"
               u" values ('311111', '11222333000181', 'ALFA SAUDE', 'S')"_s});
    const auto linha =
        [](const char *tipo, const char *registro, const char *venc, const char *saldo, const char *cob) {
            return QStringLiteral(
                       "insert into intercambio_eventual (id_operadora, id_trimestre, tipo, registrooperadora,"
                       " datavencimento, saldointercambio, tipocobertura) values ('123456', '202304', '%1',"
                       " '%2', '%3', %4, '%5')")
                .arg(QString::fromLatin1(tipo),
                     QString::fromLatin1(registro),
                     QString::fromLatin1(venc),
                     QString::fromLatin1(saldo),
                     QString::fromLatin1(cob));
        };
    // The F row goes in first but must print last, since descending letters give R, P, F. Its
    // registration 0 stands for no counterpart and prints blank.
    db().exec({linha("F", "0", "2023-12-31", "50", "H"),
               linha("R", "311111", "2024-01-10", "10", "H"),
               linha("R", "399999", "2024-01-11", "5", "O"),
               linha("P", "311111", "2024-02-10", "3.25", "O")});
    // The row of 399999 keeps its masked code, has a blank name and still counts: 10 + 5 = 15,00.
    // Due dates print day first, and each group closes with its own total.
    EXPECT_EQ(faixas(TRptIntercambioEventual().Documento()),
              (QStringList{u"part: Receber"_s,
                           u"row: 31111-1 | ALFA SAUDE | 10/01/2024 | H | 10,00"_s,
                           u"row: 39999-9 |  | 11/01/2024 | O | 5,00"_s,
                           u"total: Total | 15,00"_s,
                           u"part: Pagar"_s,
                           u"row: 31111-1 | ALFA SAUDE | 10/02/2024 | O | 3,25"_s,
                           u"total: Total | 3,25"_s,
                           u"part: Faturar"_s,
                           u"row:  |  | 31/12/2023 | H | 50,00"_s,
                           u"total: Total | 50,00"_s}));
}

} // namespace rpt_intercambio_test
