/*
 * Fills the exchange tables and the trial balance for one quarter, runs the whole validation and
 * compares the findings on quadros whose name starts with "Intercâmbio". The plain table is summed
 * by side, R to receive and P to pay, and set against accounts that depend on the quarter. The
 * occasional table is compared by coverage and is also searched for equal due dates on both sides.
 * Trimestre comes first in each case, since rows are stored under the current quarter. The last
 * test reads the key of a finding to see which row it points to.
 */
#include "validation/financial/valida_financeiro.h"

#include "financial/intercambio/intercambio_eventual_entity.h"
#include "tests/support/test_validacao.h"

#include <gtest/gtest.h>

namespace valida_intercambio_test {

using namespace diops::test;
using namespace diops::test::validacao;

// Besides the inserts, the fixture builds the expected findings, so a test states only side,
// accounts and amounts.
class IntercambioChecks : public ValidacaoTest {
protected:
    // Adds one row for the side given by tipo. Rows are added and not replaced, so a new scenario
    // in the same test has to delete the earlier ones.
    void Intercambio(const char *tipo, const char *saldo)
    {
        db.exec(
            {QStringLiteral("insert into intercambio (intercambioid, id_operadora, id_trimestre, tipo, saldo) values "
                            "(%1, '%2', '%3', '%4', %5)")
                 .arg(QString::number(++id_), kOp, tri_, QString::fromLatin1(tipo), QString::fromLatin1(saldo))});
    }
    // The due date is ISO text and the balance an unquoted number. Coverage is the second
    // parameter but fills the last marker, so keep the arg list in step with the columns.
    void
    Eventual(const char *tipo, const char *cobertura, const char *registro, const char *vencimento, const char *saldo)
    {
        db.exec({QStringLiteral(
                     "insert into intercambio_eventual (id_operadora, id_trimestre, tipo, registrooperadora, "
                     "datavencimento, saldointercambio, tipocobertura) values ('%1', '%2', '%3', '%4', '%5', %6, '%7')")
                     .arg(kOp,
                          tri_,
                          QString::fromLatin1(tipo),
                          QString::fromLatin1(registro),
                          QString::fromLatin1(vencimento),
                          QString::fromLatin1(saldo),
                          QString::fromLatin1(cobertura))});
    }
    std::vector<Achado> Intercambios()
    {
        std::vector<Achado> out;
        // The prefix keeps the "Pagar", "Receber" and "Eventual" quadros together, so an
        // unexpected finding in any of them fails the test.
        for (const Achado &a : Validar())
            if (a.quadro.startsWith(QStringLiteral("Intercâmbio")))
                out.push_back(a);
        return out;
    }
    // Builds the error for one side. The blank after "Intercâmbio" in the message and the one
    // before "Balancete" are part of the compared text.
    static Achado Divergente(const char *lado, const QString &contas, const char *quadro, const char *balancete)
    {
        return {QStringLiteral("erro"),
                QStringLiteral("Intercâmbio ") + QString::fromLatin1(lado),
                Linhas({QStringLiteral("Total das contas ") + contas +
                            QStringLiteral(" está divergente do Quadro de Intercâmbio "),
                        QStringLiteral("Quadro Intercâmbio = ") + QString::fromLatin1(quadro),
                        QStringLiteral(" Balancete = ") + QString::fromLatin1(balancete)})};
    }
    // The coverage is appended straight to the accounts, so it brings its own leading blank, as in
    // " (Odontológico)", and is read as UTF-8 for its accent.
    static Achado
    EventualDivergente(const QString &contas, const char *cobertura, const char *quadro, const char *balancete)
    {
        return {QStringLiteral("erro"),
                QStringLiteral("Intercâmbio Eventual"),
                Linhas({QStringLiteral("Total das contas ") + contas + QString::fromUtf8(cobertura) +
                            QStringLiteral(" está divergente do Quadro de Intercâmbio Eventual"),
                        QStringLiteral("Quadro Intercâmbio Eventual = ") + QString::fromLatin1(quadro),
                        QStringLiteral(" Balancete = ") + QString::fromLatin1(balancete)})};
    }
    // Last intercambioid handed out. It starts at 0 for each test and is raised before use, so the
    // first row gets 1.
    int id_ = 0;
};

// The receivable side agrees, 400 + 600 = 1000, and stays quiet. The payable side has 50 and no
// account, so it alone is reported.
TEST_F(IntercambioChecks, TwentyTenComparesBothSides)
{
    Trimestre(QStringLiteral("201003"));
    Conta(QStringLiteral("123411300"), "0", "400");
    Conta(QStringLiteral("123422300"), "0", "600");
    Intercambio("R", "1000");
    Intercambio("P", "50");
    EXPECT_EQ(Intercambios(),
              (std::vector<Achado>{Divergente("Pagar", QStringLiteral("213519300 + 213529300"), "50,00", "0,00")}));
}

// In 201201 two account rules apply to each side at once, so two rows give four findings. By
// 201301 only the later rule is left.
TEST_F(IntercambioChecks, TheYearlyRangesOverlapInTheFirstQuarters)
{
    Trimestre(QStringLiteral("201201"));
    Intercambio("R", "10");
    Intercambio("P", "20");
    // The result table groups the rows by quadro.
    EXPECT_EQ(Intercambios(),
              (std::vector<Achado>{Divergente("Pagar", QStringLiteral("214119210"), "20,00", "0,00"),
                                   Divergente("Pagar", QStringLiteral("214119200"), "20,00", "0,00"),
                                   Divergente("Receber", QStringLiteral("124119210 + 124219210"), "10,00", "0,00"),
                                   Divergente("Receber", QStringLiteral("124119220 + 124219220"), "10,00", "0,00")}));

    // Clears the rows before changing quarter, so the second half rests on its own single payable
    // row.
    db.exec({QStringLiteral("delete from intercambio")});
    Trimestre(QStringLiteral("201301"));
    Intercambio("P", "20");
    // Satisfies the payable side. The rule on 214119210 would still see 20 against 0, so the lack
    // of such a finding shows that it has ended.
    Conta(QStringLiteral("214119200"), "0", "20");
    Conta(QStringLiteral("124219220"), "0", "1");
    EXPECT_EQ(Intercambios(),
              (std::vector<Achado>{Divergente("Receber", QStringLiteral("124119220 + 124219220"), "0,00", "1,00")}));
}

// The same two balances give 5,00 in 201604, when 124129022 counts alone, and 5 + 7 = 12,00 from
// 201701.
TEST_F(IntercambioChecks, DentalReceivablesTakeTheSecondAccountFrom2017)
{
    struct Caso {
        const char *tri;
        const char *contas;
        const char *balancete;
    };
    for (const Caso &c : {Caso{"201604", "124129022", "5,00"}, Caso{"201701", "124129021, 124129022", "12,00"}}) {
        db.exec({QStringLiteral("delete from balancete"), QStringLiteral("delete from intercambio_eventual")});
        Trimestre(QString::fromLatin1(c.tri));
        Conta(QStringLiteral("124129022"), "0", "5");
        Conta(QStringLiteral("124129021"), "0", "7");
        EXPECT_EQ(Intercambios(),
                  (std::vector<Achado>{
                      EventualDivergente(QString::fromLatin1(c.contas), " (Odontológico)", "0,00", c.balancete)}))
            << c.tri;
    }
}

// The accounts equal the sums, 100 and 40 + 0, so no divergence hides the date check. Operator
// 123456 has both sides due on the same day and is reported once.
TEST_F(IntercambioChecks, TheSameDueDateOnBothSidesIsAWarning)
{
    Trimestre(QStringLiteral("201602"));
    Conta(QStringLiteral("124119022"), "0", "100");
    Conta(QStringLiteral("211119033"), "0", "40");
    Eventual("R", "H", "123456", "2016-05-10", "100");
    Eventual("P", "H", "123456", "2016-05-10", "40");
    // Counterexample: for this operator the two dates lie one day apart, so it must not be named.
    // Zero balances leave the sums unchanged.
    Eventual("P", "H", "654321", "2016-05-11", "0");
    Eventual("R", "H", "654321", "2016-05-12", "0");
    EXPECT_EQ(Intercambios(),
              (std::vector<Achado>{
                  {QStringLiteral("aviso"),
                   QStringLiteral("Intercâmbio Eventual"),
                   QStringLiteral("A operadora 123456 tem a mesma data de vencimento (10/05/2016) para os "
                                  "valores a receber e a pagar. Apesar de estar correto, a ANS está recusando "
                                  "este tipo de apontamento, altere a data do a pagar ou receber.")}}));
}

// The payable account of this coverage has 3 and the table no row, which is compared as 0,00 and
// not skipped.
TEST_F(IntercambioChecks, PayablesByCoverage)
{
    Trimestre(QStringLiteral("201704"));
    Conta(QStringLiteral("211129033"), "0", "3");
    EXPECT_EQ(
        Intercambios(),
        (std::vector<Achado>{EventualDivergente(QStringLiteral("211129033"), " (Odontológico)", "0,00", "3,00")}));
}

// Each balance and the receivable row would be a mismatch under the earlier rules, so an empty
// result means the checks did not run.
TEST_F(IntercambioChecks, From2018NoneRuns)
{
    Trimestre(QStringLiteral("201801"));
    Conta(QStringLiteral("211129033"), "0", "3");
    Conta(QStringLiteral("124119220"), "0", "3");
    Intercambio("R", "10");
    EXPECT_TRUE(Intercambios().empty());
}

// Zero amounts match the empty trial balance, and the warning still appears: it depends on
// operator and date, not on value.
TEST_F(IntercambioChecks, TheSameDueDateNamesTheReceivableRow)
{
    Trimestre(QStringLiteral("201602"));
    Eventual("R", "H", "123456", "2016-05-10", "0");
    Eventual("P", "H", "123456", "2016-05-10", "0");
    std::vector<Achado> achados;
    for (const Achado &a : ValidarComChaves())
        if (a.quadro == QStringLiteral("Intercâmbio Eventual") && a.tipo == QStringLiteral("aviso"))
            achados.push_back(a);
    // Ends the test when the warning is missing or doubled, before its key is read.
    ASSERT_EQ(achados.size(), 1u);
    // Reading the key back into its parts shows that it leads to the R row, although the P row
    // shares operator and date.
    const IntercambioEventual::TChaveLinha linha = IntercambioEventual::LerChave(achados[0].chave);
    EXPECT_EQ(linha.Tipo, QStringLiteral("R"));
    EXPECT_EQ(linha.Registro, QStringLiteral("123456"));
    EXPECT_EQ(linha.Vencimento, QDate(2016, 5, 10));
}

} // namespace valida_intercambio_test
