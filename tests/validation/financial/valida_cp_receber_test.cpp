/*
 * Checks the receivables findings of the financial validation against rows that the tests insert
 * themselves. A test picks a quarter, writes a header and then entries beneath it, runs the
 * validation and compares what is left for the section Contraprestação Receber. The header has to
 * be written before its entries, because an entry takes its parent id from the running header
 * counter.
 */
#include "validation/financial/valida_financeiro.h"

#include "tests/support/test_validacao.h"

#include <gtest/gtest.h>

namespace valida_cp_receber_test {

using namespace diops::test;
using namespace diops::test::validacao;

class ReceivablesCheck : public ValidacaoTest {
protected:
    // A null proRata is stored as SQL null, other text as a quoted string. The counter is raised
    // before use, so the first header gets id 1 and later entries attach to the newest header.
    void Cabecalho(const char *proRata)
    {
        db.exec(
            {QStringLiteral("insert into CPReceber (CPReceberID, OperadoraID, TrimestreID, ReceitaProRata) values "
                            "(%1, '%2', '%3', %4)")
                 .arg(QString::number(++cabecalho_),
                      kOp,
                      tri_,
                      proRata ? QStringLiteral("'%1'").arg(QString::fromLatin1(proRata)) : QStringLiteral("null"))});
    }
    // The amounts go into the statement unquoted, so they must be SQL numbers with a point as
    // decimal mark.
    void Lancamento(const QString &mes, const char *identificador, const char *individual, const char *coletivo = "0")
    {
        db.exec({QStringLiteral(
                     "insert into CPReceberLancamento (CPReceberLancamentoID, CPReceberID, AnoMes, Identificador, "
                     "ContraprestacaoIndividual, ContraprestacaoColetivo, ProvisionadoIndividual, "
                     "ProvisionadoColetivo) values (%1, %2, '%3', '%4', %5, %6, 0, 0)")
                     .arg(QString::number(++id_),
                          QString::number(cabecalho_),
                          mes,
                          QString::fromLatin1(identificador),
                          QString::fromLatin1(individual),
                          QString::fromLatin1(coletivo))});
    }
    std::vector<Achado> Receber() { return DoQuadro(Validar(), QStringLiteral("Contraprestação Receber")); }
    int cabecalho_ = 0;
    int id_ = 0;
};

// 201602 lies inside 2016, so there only the administrator status can keep the section silent.
// 201504 and 201701 are the quarters just before and just after that year.
TEST_F(ReceivablesCheck, OnlyTheQuartersOf2016OfOperatorsThatAreNotBenefitAdministrators)
{
    Trimestre(QStringLiteral("201602"));
    AdministradoraBeneficio();
    EXPECT_TRUE(Receber().empty());
    Trimestre(QStringLiteral("201504"));
    EXPECT_TRUE(Receber().empty());
    Trimestre(QStringLiteral("201701"));
    EXPECT_TRUE(Receber().empty());
}

TEST_F(ReceivablesCheck, WithoutAHeaderTheProRataErrorAndTheEmptySectionWarning)
{
    Trimestre(QStringLiteral("201603"));
    EXPECT_EQ(Receber(),
              (std::vector<Achado>{
                  // clang-format off
                             {QStringLiteral("aviso"), QStringLiteral("Contraprestação Receber"),
                              QStringLiteral("O quadro Contraprestação Receber não foi preenchido com nenhum valor")},
                             {QStringLiteral("erro"), QStringLiteral("Contraprestação Receber"),
                              QStringLiteral("Não foi informado um valor para o campo Receita Pro Rata")},
                  // clang-format on
              }));
}

TEST_F(ReceivablesCheck, TheRollForwardOfEachMonthAndPlan)
{
    Trimestre(QStringLiteral("201602"));
    Cabecalho("S");
    // The individual plan closes at 100 - 30 + 5 = 75 and the collective one at 10 - 0 + 0 = 10,
    // so both agree with SF_PERIODO.
    Lancamento(QStringLiteral("201606"), "SI_MES", "100", "10");
    Lancamento(QStringLiteral("201606"), "TT_RECEBIDO_MES", "30", "0");
    Lancamento(QStringLiteral("201606"), "NOVAS_CONST_MES", "5", "0");
    Lancamento(QStringLiteral("201606"), "SF_PERIODO", "75", "10");
    EXPECT_TRUE(Receber().empty());
    // Only the collective closing balance is changed. The individual plan still agrees, which
    // leaves one finding: 10,00 computed against 1.234,50 entered.
    db.exec({QStringLiteral("update CPReceberLancamento set ContraprestacaoColetivo = 1234.5 where Identificador = "
                            "'SF_PERIODO'")});
    const auto achados = Receber();
    ASSERT_EQ(achados.size(), 1u);
    EXPECT_EQ(achados[0].tipo, QStringLiteral("aviso"));
    EXPECT_TRUE(
        achados[0].erro.endsWith(QStringLiteral("\r\n\r\n2016/06     Plano Coletivo\r\nSomatória:10,00     Saldo do "
                                                "final do período: 1.234,50")))
        << achados[0].erro.toStdString();
}

} // namespace valida_cp_receber_test
