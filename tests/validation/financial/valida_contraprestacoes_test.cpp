/*
 * Checks the findings on two premium sections: the premiums to pass on, compared with account
 * 2136, and the premium totals, compared with the ageing of balances and with their own line sums.
 * Tests set the quarter first, then insert section, ageing and balance rows, run the validation
 * and filter its findings by section or by the beginning of the message. PF and PJ amounts are
 * kept in separate columns throughout, so a difference in one group has to be reported for that
 * group alone.
 */
#include "validation/financial/valida_financeiro.h"

#include "tests/support/test_validacao.h"

#include <array>
#include <gtest/gtest.h>

namespace valida_contraprestacoes_test {

using namespace diops::test;
using namespace diops::test::validacao;

// The helpers write to three tables. Idade and Linha use the current quarter from tri_ and so need
// Trimestre first, while Repassar is given its operator and month by the caller.
class PremiumChecks : public ValidacaoTest {
protected:
    // Operator and month are parameters because the tests also need rows that must be ignored:
    // those of another operator and those of a month outside the quarter.
    void Repassar(const QString &operadora, const QString &mes, const char *identificador, const char *valor)
    {
        db.exec(
            {QStringLiteral("insert into CPRepassar (CPREPASSARID, OperadoraID, AnoMes, Identificador, Valor) values "
                            "(%1, '%2', '%3', '%4', %5)")
                 .arg(QString::number(++id_),
                      operadora,
                      mes,
                      QString::fromLatin1(identificador),
                      QString::fromLatin1(valor))});
    }
    // One ageing row per number of days; individual is compared with the PF side of the premium
    // section and coletivo with the PJ side.
    void Idade(int dias, const char *individual, const char *coletivo)
    {
        db.exec({QStringLiteral("insert into Idade_Saldo_Ativo_IN24 (id_operadora, id_trimestre, dias, individual_pre, "
                                "coletivo_pre) values ('%1', '%2', %3, %4, %5)")
                     .arg(kOp,
                          tri_,
                          QString::number(dias),
                          QString::fromLatin1(individual),
                          QString::fromLatin1(coletivo))});
    }
    // PF then PJ: issued, received, overdue, to fall due.
    void Linha(const char *identificador,
               const char *descricao,
               std::array<const char *, 4> pf,
               std::array<const char *, 4> pj = {"0", "0", "0", "0"})
    {
        // Thirteen values are filled by two chained arg calls: the first takes %1 to %5, the
        // second %6 to %13. Because the second call scans text already filled in, a description
        // must not contain a percent sign followed by a digit, nor a single quote, which would end
        // the SQL literal. The columns starting with M take the pf amounts and those starting with
        // F take the pj amounts.
        db.exec(
            {QStringLiteral("insert into CPPeriodoCobertura (CPPERIODOCOBERTURAID, id_operadora, id_trimestre, "
                            "identificador, descricao, MVALOREMITIDO, MVALORRECEBIDO, MVALORVENCIDO, MVALORVENCER, "
                            "FVALOREMITIDO, FVALORRECEBIDO, FVALORVENCIDO, FVALORVENCER) values (%1, '%2', '%3', '%4', "
                            "'%5', %6, %7, %8, %9, %10, %11, %12, %13)")
                 .arg(QString::number(++id_),
                      kOp,
                      tri_,
                      QString::fromLatin1(identificador),
                      QString::fromUtf8(descricao))
                 .arg(QString::fromLatin1(pf[0]),
                      QString::fromLatin1(pf[1]),
                      QString::fromLatin1(pf[2]),
                      QString::fromLatin1(pf[3]),
                      QString::fromLatin1(pj[0]),
                      QString::fromLatin1(pj[1]),
                      QString::fromLatin1(pj[2]),
                      QString::fromLatin1(pj[3]))});
    }
    // Source of primary keys for both CPRepassar and CPPeriodoCobertura. It is raised before use,
    // so the first key is 1, and it restarts with each test because GoogleTest builds a new
    // fixture object.
    int id_ = 0;
};

// The two identifiers of March are summed, 600 + 400 = 1.000,00, and one cent of difference from
// account 2136 is an error. The rows sit in 201603, the last month of the first quarter, which is
// the month the message names.
TEST_F(PremiumChecks, PremiumsToPassOnAgainstAccount2136ComparedExactly)
{
    Trimestre(QStringLiteral("201601"));
    AdministradoraBeneficio();
    Repassar(kOp, QStringLiteral("201603"), "1", "600");
    Repassar(kOp, QStringLiteral("201603"), "2", "400");
    Conta(QStringLiteral("2136"), "0", "1000.01");
    EXPECT_EQ(
        DoQuadro(Validar(), QStringLiteral("Contraprestação Repassar")),
        (std::vector<Achado>{{QStringLiteral("erro"),
                              QStringLiteral("Contraprestação Repassar"),
                              Linhas({QStringLiteral("O Valor informado no quadro Contraprestação Repassar para a "
                                                     "competência: 2016/Mar diverge do saldo final da conta 2136 do "
                                                     "balancete"),
                                      QStringLiteral("Quadro: 1.000,00"),
                                      QStringLiteral("Balancete(2136): 1.000,01")})}}));
}

TEST_F(PremiumChecks, AnotherOperatorsRowsNoLongerHideTheEmptySectionWarning)
{
    const QString vazio = QStringLiteral("O quadro Contraprestação Repassar não foi preenchido com nenhum valor");
    Trimestre(QStringLiteral("201702"));
    AdministradoraBeneficio();
    // The month lies inside the second quarter, but the row belongs to another operator and must
    // not count as filling the section.
    Repassar(QStringLiteral("999999"), QStringLiteral("201705"), "1", "10");
    // This is the right operator but March, one month before the quarter starts, so the section
    // still counts as empty.
    Repassar(kOp, QStringLiteral("201703"), "1", "10");
    EXPECT_EQ(ComInicio(Validar(), vazio).size(), 1u);
    // A row with the amount zero does not fill the section either; the warning goes away only once
    // the 5 below is stored.
    Repassar(kOp, QStringLiteral("201704"), "1", "0");
    EXPECT_EQ(ComInicio(Validar(), vazio).size(), 1u);
    Repassar(kOp, QStringLiteral("201704"), "2", "5");
    EXPECT_TRUE(ComInicio(Validar(), vazio).empty());
}

// The two halves each lack one condition: 201504 has the right kind of operator but comes too
// early, and 201604 is late enough but is set up without AdministradoraBeneficio. The balance of 1
// on account 2136 would otherwise differ from the empty section.
TEST_F(PremiumChecks, OnlyBenefitAdministratorsFromTheFirstQuarterOf2016)
{
    Trimestre(QStringLiteral("201504"));
    AdministradoraBeneficio();
    EXPECT_TRUE(DoQuadro(Validar(), QStringLiteral("Contraprestação Repassar")).empty());
    Trimestre(QStringLiteral("201604"));
    Conta(QStringLiteral("2136"), "0", "1");
    EXPECT_TRUE(DoQuadro(Validar(), QStringLiteral("Contraprestação Repassar")).empty());
}

TEST_F(PremiumChecks, CoveragePeriodTotalsAgainstTheAgeing)
{
    // The first four fields are the PF amounts on the ageing side and on the section side; inicios
    // lists the message beginnings expected, in the order found.
    struct Caso {
        const char *idadeVencido;
        const char *idadeVencer;
        const char *linhaVencido;
        const char *linhaVencer;
        QStringList inicios;
    };
    const QString vencidoPF = QStringLiteral(
        "Descrição: \"A soma do Total do Valor Vencido (Em atraso) informado neste quadro, "
        "para Mensalidades");
    const QString vencerPF = QStringLiteral(
        "Descrição: \"A soma do Total do Valor a Vencer informada neste quadro, para "
        "Mensalidades");
    const QString linha116 = QStringLiteral("Os valores vencidos (em atraso) informados em (Pessoa Física)");
    const Caso casos[] = {
        {"100", "50", "100", "50", {}},
        {"100", "50", "100.01", "50", {vencidoPF}},
        {"100", "50", "100", "49.99", {vencerPF}},
    };
    int n = 0;
    for (const Caso &c : casos) {
        // The counter padded to two digits gives 201901, 201902 and 201903, so the rows of one
        // case do not mix with those of the next.
        Trimestre(QStringLiteral("2019%1").arg(++n, 2, 10, QLatin1Char('0')));
        // Day 0 is the amount still to fall due, while days 30 and 366 add up to the overdue
        // amount: 60 + (100 - 60) = 100.
        Idade(0, c.idadeVencer, "0");
        Idade(30, "60", "0");
        // The pointer from constData stays valid because the temporary byte array lives until the
        // whole call has ended.
        Idade(366, QByteArray::number(QByteArray(c.idadeVencido).toDouble() - 60).constData(), "0");
        // The row for day 1 must enter neither PF total; if it did, its 1000 would break the first
        // case, which expects no finding.
        Idade(1, "1000", "1000");
        Linha("101", "LINHA", {"0", "0", "0", "0"});
        // The issued amount is set to overdue plus to fall due, for example 100.01 + 50 = 150.01,
        // so the line's own sum holds with nothing received. Fixed notation with two decimals
        // keeps the number plain in the SQL text.
        db.exec(
            {QStringLiteral("update CPPeriodoCobertura set MValorVencido = %1, MValorVencer = %2, MValorEmitido = %3 "
                            "where id_trimestre = '%4'")
                 .arg(QString::fromLatin1(c.linhaVencido),
                      QString::fromLatin1(c.linhaVencer),
                      QString::number(
                          QByteArray(c.linhaVencido).toDouble() + QByteArray(c.linhaVencer).toDouble(), 'f', 2),
                      tri_)});
        QStringList inicios;
        for (const Achado &a : DoQuadro(Validar(), QStringLiteral("Contraprestações Pecuniárias")))
            for (const QString &i : {vencidoPF, vencerPF, linha116})
                if (a.erro.startsWith(i))
                    inicios << i;
        EXPECT_EQ(inicios, c.inicios) << tri_.toStdString();
    }
}

// No premium line is stored, so the PJ side of the section is 0,00 against an ageing of 10,00. The
// zero PF ageing matches the missing PF amount, which leaves exactly one finding.
TEST_F(PremiumChecks, TheOverdueWarningCarriesBothAmountsAndTheNote)
{
    Trimestre(QStringLiteral("201902"));
    Idade(30, "0", "10");
    const auto achados = DoQuadro(Validar(), QStringLiteral("Contraprestações Pecuniárias"));
    ASSERT_EQ(achados.size(), 1u);
    EXPECT_EQ(achados[0].tipo, QStringLiteral("aviso"));
    // Sections count from zero, so 1 to 2 are the second and third lines of the message, and the
    // note starts at 3.
    EXPECT_EQ(achados[0].erro.section(QStringLiteral("\r\n"), 1, 2),
              QStringLiteral("Contraprestações Pecuniárias - PJ: 0,00\r\nIdade de Saldos (A Receber) - PJ:  10,00"));
    EXPECT_TRUE(
        achados[0].erro.section(QStringLiteral("\r\n"), 3).startsWith(QStringLiteral("OBS: O valor validado acima")));
}

TEST_F(PremiumChecks, Line116MayNotExceedTheOverdueAgeing)
{
    struct Caso {
        const char *linha;
        size_t erros;
    };
    const Caso casos[] = {{"120", 1}, {"100", 0}, {"80", 0}};
    int n = 0;
    for (const Caso &c : casos) {
        Trimestre(QStringLiteral("2020%1").arg(++n, 2, 10, QLatin1Char('0')));
        Idade(90, "100", "0");
        Linha("116", "Iniciado em meses anteriores (**)", {"0", "0", c.linha, "0"});
        // The lines leave the issued amount at zero and can raise other findings, so the result is
        // narrowed to this one message.
        const auto erros = ComInicio(Validar(),
                                     QStringLiteral("Os valores vencidos (em atraso) informados em (Pessoa Física)"));
        ASSERT_EQ(erros.size(), c.erros) << c.linha;
        if (c.erros) {
            // The amounts are written out because just one case, 120 against 100, expects an
            // error; a second failing case would need its own text.
            EXPECT_TRUE(erros[0].erro.endsWith(
                QStringLiteral("Contraprestações Pecuniárias (em atraso) - PF: 120,00\r\n"
                               "Idade de Saldos (Vencidos de 1 a mais de 90 dias) - PF:  100,00")));
        }
    }
}

TEST_F(PremiumChecks, EachLineSumsToWhatWasIssued)
{
    Trimestre(QStringLiteral("202301"));
    Linha("101", "Mensalidades", {"20", "10", "5", "5"}, {"21", "10", "5", "5"});
    Linha("116", "Iniciado em meses anteriores (**)", {"0", "0", "0", "0"}, {"1", "0", "0", "0"});
    const auto achados = ComInicio(Validar(), QStringLiteral("A soma dos valores informados"));
    EXPECT_EQ(achados,
              (std::vector<Achado>{{QStringLiteral("erro"),
                                    QStringLiteral("Contraprestações Pecuniárias"),
                                    Linhas({QStringLiteral("A soma dos valores informados (Valor Recebido + Valor "
                                                           "Vencido + Valor à vencer) para Pessoa Jurídica, na linha "
                                                           "(Mensalidades)  deve ser igual o Valor Emitido Líquido."),
                                            QStringLiteral("Valor Recebido + Vencido + a Vencer: 20,00"),
                                            QStringLiteral("Valor Emitido Líquido: 21,00")})}}));
}

TEST_F(PremiumChecks, AFindingAboutOneLineNamesItsIdentifier)
{
    Trimestre(QStringLiteral("202301"));
    Idade(90, "100", "0");
    Linha("101", "Mensalidades", {"20", "10", "5", "5"}, {"21", "10", "5", "5"});
    Linha("116", "Iniciado em meses anteriores (**)", {"0", "0", "120", "0"});
    const auto achados = ValidarComChaves();
    // Gives the key when exactly one finding starts with the text, and otherwise a marker with the
    // count. A failed comparison then shows how many were found, and com[0] is not read on an
    // empty list.
    const auto chave = [&achados](const QString &inicio) {
        const auto com = ComInicio(achados, inicio);
        return com.size() == 1 ? com[0].chave : QStringLiteral("<%1 achados>").arg(com.size());
    };
    EXPECT_EQ(chave(QStringLiteral("A soma dos valores informados")), QStringLiteral("101"));
    EXPECT_EQ(chave(QStringLiteral("Os valores vencidos (em atraso) informados em (Pessoa Física)")),
              QStringLiteral("116"));
}

} // namespace valida_contraprestacoes_test
