/*
 * Checks what TCompetenciaService writes when it creates, replaces or deletes a monthly period:
 * the period row, its trial balance, its cash flow lines and the options row. Most tests store a
 * source of opening balances, call criar() and read single accounts back with Conta(). The
 * carry-over depends on the month, since January treats the account groups differently from other
 * months. Failure tests block the cash flow inserts and then check that the database is as it was
 * before the call.
 */
#include "monthly/period/competencia_service.h"
#include "tests/support/test_mensal.h"

namespace competencia_service_test {

using namespace diops::test;
using namespace diops::test::mensal;

class CompetenciaService : public MensalTest {
protected:
    // Creates the period without an id, so the check on Fid proves that Criar builds it from
    // registration and month. A second call for the same month replaces the period.
    void criar(const QString &competencia, bool copiar)
    {
        TCompetenciaMensalEntity e = Entidade(kReg, competencia);
        e.Fid.clear();
        TCompetenciaService().Criar(e, copiar);
        EXPECT_EQ(e.Fid, kReg + competencia);
    }
    // A stored period whose rows hold these closing balances.
    void periodoAnterior(const QString &competencia)
    {
        // Only the closing balance, the last argument, is set, because that is what the next month
        // takes as its opening balance. The accounts come from groups 1, 3 and 4, so that groups
        // can be told apart.
        InserirPeriodo(kReg, competencia);
        Gravar(kReg + competencia, QStringLiteral("111111111"), "0", "0", "0", "100");
        Gravar(kReg + competencia, QStringLiteral("3111111110001"), "0", "0", "0", "50");
        Gravar(kReg + competencia, QStringLiteral("461511111"), "0", "0", "0", "7");
    }
    // The number of cash flow lines a period must get, whatever its own year: the tests for 2024
    // and for 2027 both compare with the 2016 rows.
    int linhasFluxo2016() const
    {
        return db.count(QStringLiteral("select count(*) from tb_fluxocaixa where ano = '2016'"));
    }
};

TEST_F(CompetenciaService, JanuaryTakesGroupsOneAndTwoFromQuarter202304)
{
    AddQuarter(db, kReg, QStringLiteral("202304"));
    // The same quarter and account for another operator, with balance 9, would show up below if
    // the source were not limited by registration.
    AddQuarter(db, QStringLiteral("999999"), QStringLiteral("202304"));
    balancete::inserir(kReg, QStringLiteral("202304"), QStringLiteral("111111111"), "0", "0", "0", "100");
    balancete::inserir(kReg, QStringLiteral("202304"), QStringLiteral("211111111"), "0", "0", "0", "80");
    balancete::inserir(kReg, QStringLiteral("202304"), QStringLiteral("3111111110001"), "0", "0", "0", "50");
    // Another operator's quarter is never a source.
    balancete::inserir(
        QStringLiteral("999999"), QStringLiteral("202304"), QStringLiteral("211111111"), "0", "0", "0", "9");
    criar(QStringLiteral("202401"), true);
    const QString id = QStringLiteral("123456202401");
    EXPECT_EQ(Conta(id, QStringLiteral("111111111")).saldoAnterior, V("100"));
    // A new period has no movements yet, so the closing balance equals the opening one.
    EXPECT_EQ(Conta(id, QStringLiteral("111111111")).saldoFinal, V("100"));
    EXPECT_EQ(Conta(id, QStringLiteral("211111111")).saldoAnterior, V("80"));
    // The quarter holds 50 here, but group 3 starts January at zero.
    EXPECT_EQ(Conta(id, QStringLiteral("3111111110001")).saldoAnterior, V("0"));
    EXPECT_EQ(Conta(id, QStringLiteral("1")).saldoAnterior, V("100")); // recalculated
    // Every account of the chart gets a row, including those the quarter does not have.
    EXPECT_EQ(Linhas(id).size(), ContasPlano().size());
    EXPECT_EQ(Fluxo(id).size(), linhasFluxo2016());
    EXPECT_EQ(db.rowCount(QStringLiteral("opcao_mensal")), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("select status from competencia_mensal")), QStringLiteral("D"));
}

TEST_F(CompetenciaService, JanuaryWithoutQuarter202304OpensWithZeros)
{
    // Copying is asked for, yet a missing source is not an error.
    criar(QStringLiteral("202401"), true);
    for (const Linha &l : Linhas(QStringLiteral("123456202401")))
        EXPECT_TRUE(l.saldoAnterior.IsZero() && l.saldoFinal.IsZero()) << l.conta.toStdString();
}

TEST_F(CompetenciaService, CarryOverFromTheMonthBefore)
{
    struct Caso {
        const char *anterior;
        const char *competencia;
        bool copiar;
        const char *grupo1;
        const char *grupo3;
    };
    // February takes both groups from January. January 2025 takes 100 for group 1 from December
    // but opens group 3 with 0. Without copying, both open with 0 although the source exists.
    for (const Caso c : {Caso{"202401", "202402", true, "100", "50"},
                         Caso{"202412", "202501", true, "100", "0"},
                         Caso{"202401", "202402", false, "0", "0"}}) {
        SCOPED_TRACE(c.competencia);
        // The third case uses 202401 and 202402 again, so the periods of the earlier cases have to
        // go first.
        db.exec({QStringLiteral("delete from competencia_mensal")});
        periodoAnterior(QString::fromLatin1(c.anterior));
        criar(QString::fromLatin1(c.competencia), c.copiar);
        const QString id = kReg + QString::fromLatin1(c.competencia);
        EXPECT_EQ(Conta(id, QStringLiteral("111111111")).saldoAnterior, V(c.grupo1));
        EXPECT_EQ(Conta(id, QStringLiteral("3111111110001")).saldoAnterior, V(c.grupo3));
        // No balance was stored for this account in the month before, so its value can only come
        // from adding up 3111111110001.
        EXPECT_EQ(Conta(id, QStringLiteral("311111111")).saldoFinal, V(c.grupo3)); // recalculated
        // An account that the month before lacks opens with 0.
        EXPECT_EQ(Conta(id, QStringLiteral("211111111")).saldoAnterior, V("0"));
        // Conta() gives an empty account code for a missing row, so this tells a stored zero from
        // no row at all.
        EXPECT_FALSE(Conta(id, QStringLiteral("211111111")).conta.isEmpty());
    }
}

TEST_F(CompetenciaService, AnExistingPeriodIsReplaced)
{
    criar(QStringLiteral("202402"), false);
    // An account that creation does not write itself. If it is gone after the second creation, the
    // old rows were dropped and not merged with the new ones.
    Gravar(kId, QStringLiteral("1399"), "5");
    db.exec({QStringLiteral("update fluxo_caixa_mensal set valor = 9 where codigo = '101'")});
    criar(QStringLiteral("202402"), false);
    EXPECT_TRUE(Conta(kId, QStringLiteral("1399")).conta.isEmpty());
    EXPECT_EQ(Fluxo(kId).value(QStringLiteral("101")), V("0"));
    EXPECT_EQ(db.rowCount(QStringLiteral("competencia_mensal")), 1);
}

TEST_F(CompetenciaService, AFailureInTheCashFlowStepRaisesAndLeavesNothing)
{
    RecusarEscrita(db, QStringLiteral("fluxo_caixa_mensal"), QStringLiteral("INSERT"));
    TCompetenciaMensalEntity e = Entidade(kReg, QStringLiteral("202402"));
    try {
        TCompetenciaService().Criar(e, true);
        // Reached only if Criar returns normally, which would otherwise let the test pass
        // unnoticed.
        FAIL() << "no error";
    } catch (const EKVError &ex) {
        // The service puts its own text in front and keeps the database's cause behind it, so both
        // are looked for.
        EXPECT_TRUE(ex.message().startsWith(QStringLiteral("Erro ao criar Competência Mensal: ")));
        EXPECT_TRUE(ex.message().contains(QStringLiteral("escrita recusada pelo teste")));
    }
    EXPECT_EQ(db.rowCount(QStringLiteral("competencia_mensal")), 0);
    EXPECT_EQ(db.rowCount(QStringLiteral("balancete_mensal")), 0);
    EXPECT_EQ(db.rowCount(QStringLiteral("opcao_mensal")), 0);
}

TEST_F(CompetenciaService, AFailedReplacementKeepsTheOldPeriod)
{
    criar(QStringLiteral("202402"), false);
    Gravar(kId, QStringLiteral("1399"), "5");
    // Set only after the first creation, which needs these inserts to work.
    RecusarEscrita(db, QStringLiteral("fluxo_caixa_mensal"), QStringLiteral("INSERT"));
    TCompetenciaMensalEntity e = Entidade(kReg, QStringLiteral("202402"));
    EXPECT_THROW(TCompetenciaService().Criar(e, false), EKVError);
    // The marker account and the full set of cash flow lines show that the removal of the old
    // period was undone together with the failed creation.
    EXPECT_EQ(Conta(kId, QStringLiteral("1399")).saldoAnterior, V("5"));
    EXPECT_EQ(Fluxo(kId).size(), linhasFluxo2016());
}

TEST_F(CompetenciaService, AYearWithoutAChartGivesAnEmptyTrialBalance)
{
    // With no chart for 2027 the trial balance stays empty without an error, while the cash flow
    // lines are still written.
    criar(QStringLiteral("202701"), true);
    EXPECT_TRUE(Linhas(QStringLiteral("123456202701")).isEmpty());
    EXPECT_EQ(Fluxo(QStringLiteral("123456202701")).size(), linhasFluxo2016());
}

TEST_F(CompetenciaService, DeletingAPeriodTakesItsRowsWithIt)
{
    criar(QStringLiteral("202402"), false);
    TCompetenciaService().ExcluirCompetencia(kId);
    EXPECT_EQ(db.rowCount(QStringLiteral("balancete_mensal")), 0);
    EXPECT_EQ(db.rowCount(QStringLiteral("fluxo_caixa_mensal")), 0);
}

} // namespace competencia_service_test
