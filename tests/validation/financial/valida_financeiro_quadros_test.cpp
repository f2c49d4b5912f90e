/*
 * Runs the whole financial validation over small hand-built quarters and checks what single
 * sections report. A test picks its quarter where the quarter matters, inserts balancete accounts
 * and section rows, then runs the validation and narrows the findings by section or by the start
 * of their text. The narrowing is needed because a run applies the other steps too, and so sparse
 * a quarter can set them off. The insert helpers read the operator and tri_ at the moment of the
 * call, so the quarter has to be chosen before any row is inserted.
 */
#include "validation/financial/valida_financeiro.h"

#include "tests/support/test_validacao.h"

#include <gtest/gtest.h>

namespace valida_financeiro_quadros_test {

using namespace diops::test;
using namespace diops::test::validacao;

class SectionChecks : public ValidacaoTest {
protected:
    // Type A rows feed the Corresp Assumida section and type T rows Corresp Transferida. The
    // balance goes into the SQL unquoted, so it must be a number with a decimal point, such as
    // 7.99.
    void Corresp(const char *tipo, const QString &ans, const char *saldo)
    {
        // One arg call fills all the markers in a single pass, so a percent sign inside a value is
        // not taken for a later marker.
        db.exec({QStringLiteral(
                     "insert into Corresponsabilidade (id_operadora, id_trimestre, tipo, id_operadora_ans, saldo) "
                     "values ('%1', '%2', '%3', '%4', %5)")
                     .arg(kOp, tri_, QString::fromLatin1(tipo), ans, QString::fromLatin1(saldo))});
    }
    // Writes the per-account side of IN 20. The amounts are unquoted SQL, and the account need not
    // exist in the balancete, which lets a test build an orphan row.
    void TributoConta(const QString &conta, const char *inicial, const char *final_)
    {
        db.exec({QStringLiteral("insert into Tributo_Conta (id_operadora, id_trimestre, id_conta, valorInicialTrim, "
                                "valorSaldoFinalTrim) values ('%1', '%2', '%3', %4, %5)")
                     .arg(kOp, tri_, conta, QString::fromLatin1(inicial), QString::fromLatin1(final_))});
    }
    // Writes the itemised side of IN 20. Several rows may share an account and differ in
    // sequencia, and the validation adds them up. The opening amount is stored in valorSaldoTrim
    // here, not in valorInicialTrim as in Tributo_Conta.
    void TributoSaldo(const QString &conta, int sequencia, const char *inicial, const char *final_)
    {
        db.exec({QStringLiteral(
                     "insert into Tributo_Saldo (id_operadora, id_trimestre, id_conta, sequencia, valorSaldoTrim, "
                     "valorSaldoFinalTrim) values ('%1', '%2', '%3', %4, %5, %6)")
                     .arg(kOp,
                          tri_,
                          conta,
                          QString::number(sequencia),
                          QString::fromLatin1(inicial),
                          QString::fromLatin1(final_))});
    }
};

// The assumed side adds 10 + 5 and meets the declared 15, so it stays silent. The transferred side
// has 8.00 in the balancete against 7.99 declared.
TEST_F(SectionChecks, CoResponsibilityOf2011AgainstItsAccounts)
{
    Trimestre(QStringLiteral("201102"));
    Conta(QStringLiteral("123411110"), "0", "10");
    Conta(QStringLiteral("123412110"), "0", "5");
    // The message also names 213529100, which is not inserted. A missing account adds nothing to
    // the total, so 8,00 comes from this one alone.
    Conta(QStringLiteral("213519100"), "0", "8");
    Corresp("A", QStringLiteral("111111"), "15");
    Corresp("T", QStringLiteral("111111"), "7.99");
    const auto achados = Validar();
    EXPECT_TRUE(DoQuadro(achados, QStringLiteral("Corresp Assumida")).empty());
    // The texts are compared whole, so the space that ends the first line and the one before
    // Balancete are part of the expectation.
    EXPECT_EQ(DoQuadro(achados, QStringLiteral("Corresp Transferida")),
              (std::vector<Achado>{
                  {QStringLiteral("erro"),
                   QStringLiteral("Corresp Transferida"),
                   Linhas({QStringLiteral("Total das contas 213519100 + 213529100 está divergente do Quadro de "
                                          "Corresponsabilidade "),
                           QStringLiteral("Quadro Corresponsabilidade = 7,99"),
                           QStringLiteral(" Balancete = 8,00")})}}));
}

// The declared 10 equals the account ending in 110, so the accounts used for 2011 would give no
// finding. The finding with 4,00 shows that only the account ending in 100 was counted.
TEST_F(SectionChecks, CoResponsibilityOf2012UsesTheAccountsEndingIn100)
{
    Trimestre(QStringLiteral("201201"));
    Conta(QStringLiteral("123411110"), "0", "10");
    Conta(QStringLiteral("123411100"), "0", "4");
    Corresp("A", QStringLiteral("111111"), "10");
    const auto assumida = DoQuadro(Validar(), QStringLiteral("Corresp Assumida"));
    // Stops the test here when the list is empty, since the next checks index its first element.
    ASSERT_EQ(assumida.size(), 1u);
    EXPECT_TRUE(assumida[0].erro.startsWith(
        QStringLiteral("Total das contas 123411100 + 123412100 + 123421100 + 123422100 está divergente")));
    EXPECT_TRUE(assumida[0].erro.endsWith(QStringLiteral("Quadro Corresponsabilidade = 10,00\r\n Balancete = 4,00")));
}

TEST_F(SectionChecks, Account1319IsExclusiveToCooperatives)
{
    struct Caso {
        const char *modalidade;
        const char *sa;
        const char *sf;
        size_t erros;
    };
    // A non-cooperative is silent with zero balances and reported from one cent on, even if only
    // the closing balance moves. A cooperative may hold any balance there.
    const Caso casos[] = {{"MEDGR", "0", "0", 0}, {"MEDGR", "0", "0.01", 1}, {"COOPM", "3", "3", 0}};
    int n = 0;
    for (const Caso &c : casos) {
        // Each case gets a quarter of its own, 202301 to 202303, so the account row of one case
        // does not meet the next. The counter becomes the quarter number, so a fifth case would
        // yield 202305, which is no quarter.
        Trimestre(QStringLiteral("2023%1").arg(++n, 2, 10, QLatin1Char('0')));
        Modalidade(QString::fromLatin1(c.modalidade));
        Conta(QStringLiteral("1319"), c.sa, c.sf);
        // Filters by opening words and not by section, because other findings filed under IN 20
        // would upset the count.
        const auto achados = ComInicio(Validar(), QStringLiteral("Você tem movimento na conta 1319"));
        ASSERT_EQ(achados.size(), c.erros) << c.modalidade << " " << c.sf;
        // The expected text holds the amounts of the 0.01 case, so another failing case with
        // different balances would need its own text.
        if (c.erros) {
            EXPECT_EQ(
                achados[0],
                (Achado{QStringLiteral("erro"),
                        QStringLiteral("IN 20"),
                        Linhas({QStringLiteral("Você tem movimento na conta 1319 que é exclusiva para Cooperativas."),
                                QStringLiteral("Saldo Inicial = 0,00"),
                                QStringLiteral("Saldo Final  = 0,01")})}));
        }
    }
}

// One set of rows sets off seven findings. The openings disagree everywhere: 1319 has 100, 131911
// has 60, its Tributo_Conta row 70 and its entries 50 + 40 = 90. The closings of 131911 agree at
// 30 in all three places, so the only closing mismatch is 1319 with 80.
TEST_F(SectionChecks, TheIN20SectionsAgainstAccount1319)
{
    Trimestre(QStringLiteral("202302"));
    Modalidade(QStringLiteral("COOPM"));
    Conta(QStringLiteral("1319"), "100", "80");
    Conta(QStringLiteral("131911"), "60", "30");
    TributoConta(QStringLiteral("131911"), "70", "30");
    // Both amounts are zero, so the finding for 131912 rests on the account being absent from the
    // balancete and not on a difference.
    TributoConta(QStringLiteral("131912"), "0", "0");
    TributoSaldo(QStringLiteral("131911"), 1, "50", "35");
    // The negative closing causes the first finding and also brings the sum to 35 - 5 = 30, which
    // keeps the closing comparisons of 131911 quiet.
    TributoSaldo(QStringLiteral("131911"), 2, "40", "-5");
    const auto achados = DoQuadro(Validar(), QStringLiteral("IN 20"));
    QStringList inicios;
    // Keeps the first line of each text, so the list below fixes which findings appear and in what
    // order without repeating their amounts.
    for (const Achado &a : achados)
        inicios << a.erro.section(QStringLiteral("\r\n"), 0, 0);
    EXPECT_EQ(
        inicios,
        (QStringList{
            QStringLiteral("Discriminação do Saldo possui lançamentos com saldo final negativo.(Conta(s): 131911 )"),
            QStringLiteral(
                "O saldo Inicial da conta 1319 está divergente do Saldo Inicial Total no quadro IN 20 - Cooperados."),
            QStringLiteral(
                "O saldo Final da conta 1319 está divergente do Saldo Final Total no quadro IN 20 - Cooperados."),
            QStringLiteral(
                "O saldo Inicial da conta \"131911\" no balancete está divergente do quadro IN 20 - Cooperados."),
            QStringLiteral("A conta \"131912\" consta no quadro IN 20 - Cooperados, porém não existe no Balancete."),
            QStringLiteral("O saldo Inicial Individual da conta nos quadros de Tributo Conta x Tributo Discriminação "
                           "não conferem."),
            QStringLiteral(
                "O saldo Inicial Totalizado dos quadros de Tributo Conta x Tributo Discriminação não conferem."),
        }));
    // The 90,00 shows where the section total comes from: the entries in Tributo_Saldo, 50 + 40,
    // and not the 70 in Tributo_Conta.
    EXPECT_EQ(achados[1].erro,
              Linhas({QStringLiteral("O saldo Inicial da conta 1319 está divergente do Saldo Inicial Total no "
                                     "quadro IN 20 - Cooperados."),
                      QStringLiteral("Quadro = 90,00"),
                      QStringLiteral("Balancete  = 100,00")}));
}

// The opening of 100 has no section rows to match it, a mismatch that is reported in the second
// quarter. The closing is 0 so that the closing comparison, which is not skipped, finds nothing.
TEST_F(SectionChecks, TheFirstQuarterSkipsTheOpeningComparisonOf1319)
{
    Trimestre(QStringLiteral("202301"));
    Modalidade(QStringLiteral("COOPM"));
    Conta(QStringLiteral("1319"), "100", "0");
    EXPECT_TRUE(DoQuadro(Validar(), QStringLiteral("IN 20")).empty());
}

// The row has zero amounts, so its mere presence without account 1319 is enough for the finding.
TEST_F(SectionChecks, IN20EntriesWithoutAccount1319)
{
    Trimestre(QStringLiteral("202302"));
    TributoConta(QStringLiteral("131911"), "0", "0");
    const auto achados = ComInicio(Validar(), QStringLiteral("Consta apontamentos no quadro IN-20"));
    EXPECT_EQ(achados.size(), 1u);
}

// Null and zero both count as no amount, so the first two entries are reported. The third has a
// credit of 5 and a null debit, and one amount is enough to pass.
TEST_F(SectionChecks, PFCDAEntriesWithoutAmounts)
{
    db.exec(
        {QStringLiteral(
             "insert into ComposicaoPFCDA (ComposicaoPFCDAID, id_operadora, id_trimestre, Identificador, PartFundo, "
             "ProgramaFundo, SaldoCredor, SaldoDevedor) values "
             "(1, '%1', '%2', '123456', 'FCA', 'FUNDO A', null, 0)")
             .arg(kOp, tri_),
         QStringLiteral(
             "insert into ComposicaoPFCDA (ComposicaoPFCDAID, id_operadora, id_trimestre, Identificador, PartFundo, "
             "ProgramaFundo, SaldoCredor, SaldoDevedor) values "
             "(2, '%1', '%2', '11222333000181', 'FCP', 'FUNDO B', null, null)")
             .arg(kOp, tri_),
         QStringLiteral(
             "insert into ComposicaoPFCDA (ComposicaoPFCDAID, id_operadora, id_trimestre, Identificador, PartFundo, "
             "ProgramaFundo, SaldoCredor, SaldoDevedor) values "
             "(3, '%1', '%2', '654321', 'FCA', 'FUNDO C', 5, null)")
             .arg(kOp, tri_)});
    const QString q = QStringLiteral("Composição PFCDA");
    // The findings follow the order of the entries. The six-digit identifier is shown as 12345-6
    // and the fourteen-digit one with CNPJ punctuation, each under its own label, and the empty
    // string stands for the blank line after the message.
    EXPECT_EQ(
        DoQuadro(Validar(), q),
        (std::vector<Achado>{{QStringLiteral("erro"),
                              q,
                              Linhas({QStringLiteral("O lançamento não possui valor lançado"),
                                      QString(),
                                      QStringLiteral("Registro ANS da Operadora Participante: 12345-6"),
                                      QStringLiteral("Denominação do Programa/Fundo: FUNDO A")})},
                             {QStringLiteral("erro"),
                              q,
                              Linhas({QStringLiteral("O lançamento não possui valor lançado"),
                                      QString(),
                                      QStringLiteral("CNPJ ou nº Registro ANS da administradora: 11.222.333/0001-81"),
                                      QStringLiteral("Denominação do Programa/Fundo: FUNDO B")})}}));
}

// The key is the entry's ComposicaoPFCDAID. The value 7 cannot be confused with the entry's
// position, which would be 0 or 1.
TEST_F(SectionChecks, APFCDAEntryWithoutAmountsNamesItsKey)
{
    db.exec(
        {QStringLiteral(
             "insert into ComposicaoPFCDA (ComposicaoPFCDAID, id_operadora, id_trimestre, Identificador, PartFundo, "
             "ProgramaFundo, SaldoCredor, SaldoDevedor) values "
             "(7, '%1', '%2', '123456', 'FCA', 'FUNDO A', null, 0)")
             .arg(kOp, tri_)});
    EXPECT_EQ(Chaves(DoQuadro(ValidarComChaves(), QStringLiteral("Composição PFCDA"))),
              QStringList{QStringLiteral("7")});
}

} // namespace valida_financeiro_quadros_test
