/*
 * Exercises the stored monthly periods and the options row, through the data access classes and
 * the controllers over them. A period is identified by the operator's registration followed by
 * year and month, and deleting it takes its trial balance and cash flow along. The proposal for a
 * new period is built from the data of a single operator and comes back empty when there is none
 * or more than one.
 */
#include "monthly/period/competencia_mensal_dao.h"
#include "monthly/period/competencia_mensal_controller.h"
#include "monthly/period/opcao_mensal_controller.h"
#include "tests/support/test_mensal.h"

namespace competencia_mensal_dao_test {

using namespace diops::test;
using namespace diops::test::mensal;

class CompetenciaMensalDAO : public MensalTest {};

TEST_F(CompetenciaMensalDAO, AMissingIdGivesAnEmptyEntity)
{
    // A search without result gives an entity with empty fields and no error, so callers have to
    // test a field to know whether the period exists.
    const TCompetenciaMensalEntity e = TCompetenciaMensalDAO().GetById(QStringLiteral("999999202401"));
    EXPECT_TRUE(e.Fid.isEmpty() && e.Fregistro_ans.isEmpty() && e.Fcompetencia.isEmpty() && e.Fnome.isEmpty() &&
                e.Fcnpj.isEmpty() && e.Fmodalidade_id.isEmpty() && e.Fstatus.isEmpty());
}

TEST_F(CompetenciaMensalDAO, BothExistsFormsAgreeAndStatusIsAlwaysD)
{
    TCompetenciaMensalEntity e = Entidade(kReg, QStringLiteral("202401"));
    // The status given by the caller is ignored: X on insert and Y on update both read back as D,
    // while the new name in the same update is stored.
    e.Fstatus = QStringLiteral("X");
    TCompetenciaMensalDAO dao;
    dao.Insert(e);
    TCompetenciaMensalController controller;
    // The id 123456202401 is the registration 123456 followed by 202401, so both forms ask for the
    // same period.
    EXPECT_TRUE(controller.Exists(QStringLiteral("123456202401")));
    EXPECT_TRUE(controller.Exists(kReg, QStringLiteral("202401")));
    EXPECT_FALSE(controller.Exists(kReg, QStringLiteral("202402")));
    EXPECT_FALSE(dao.Exists(QStringLiteral("123456202402")));
    EXPECT_EQ(controller.GetById(QStringLiteral("123456202401")).Fstatus, QStringLiteral("D"));
    EXPECT_EQ(controller.GetQuantidadeCompetenciasCadastradas(), 1);

    e.Fnome = QStringLiteral("NOVO NOME");
    e.Fstatus = QStringLiteral("Y");
    dao.Update(e);
    const TCompetenciaMensalEntity lido = dao.GetById(QStringLiteral("123456202401"));
    EXPECT_EQ(lido.Fnome, QStringLiteral("NOVO NOME"));
    EXPECT_EQ(lido.Fstatus, QStringLiteral("D"));
}

TEST_F(CompetenciaMensalDAO, ModalityIsComparedTrimmedAndWithoutCase)
{
    struct Caso {
        const char *modalidade;
        bool cooperativa;
        bool administradora;
    };
    int mes = 1;
    for (const Caso c : {Caso{"coopm ", true, false},
                         Caso{"COOPO", true, false},
                         Caso{"admin", false, true},
                         Caso{"MEDGR", false, false}}) {
        // Each case gets its own month, from 202401 to 202404, since the operator is the same and
        // the ids must differ. The month is padded to two digits.
        const QString competencia = QStringLiteral("2024%1").arg(mes++, 2, 10, QLatin1Char('0'));
        InserirPeriodo(kReg, competencia, QString::fromLatin1(c.modalidade));
        TCompetenciaMensalController controller;
        EXPECT_EQ(controller.ECooperativa(kReg + competencia), c.cooperativa) << c.modalidade;
        EXPECT_EQ(controller.EAdministradora(kReg + competencia), c.administradora) << c.modalidade;
    }
    // A period that does not exist belongs to neither kind.
    EXPECT_FALSE(TCompetenciaMensalDAO().ECooperativa(QStringLiteral("999999202401")));
    EXPECT_FALSE(TCompetenciaMensalDAO().EAdministradora(QStringLiteral("999999202401")));
}

TEST_F(CompetenciaMensalDAO, DeletingAPeriodCascadesToItsTrialBalanceAndCashFlow)
{
    InserirPeriodo(kReg, QStringLiteral("202402"));
    Gravar(kId, QStringLiteral("1"), "10");
    // The cash flow line is inserted directly, so that both dependent tables have a row to lose.
    db.exec({QStringLiteral("insert into fluxo_caixa_mensal (competencia_mensal_id, codigo, descricao, valor) "
                            "values ('123456202402', '101', 'X', 5)")});
    EXPECT_TRUE(TCompetenciaMensalController().DeleteById(kId));
    EXPECT_EQ(db.rowCount(QStringLiteral("balancete_mensal")), 0);
    EXPECT_EQ(db.rowCount(QStringLiteral("fluxo_caixa_mensal")), 0);
    EXPECT_TRUE(TCompetenciaMensalDAO().DeleteById(kId)); // a missing id is no error
}

TEST_F(CompetenciaMensalDAO, ProposalFromTheQuarterlyOperators)
{
    // With no operator stored there is nothing to propose.
    EXPECT_TRUE(TCompetenciaMensalDAO().GetSugestaoNovaCompetencia().Fregistro_ans.isEmpty());
    InsertOperadora(QStringLiteral("654321"), QStringLiteral("202303"), QStringLiteral("COOPM"));
    // The later quarter wins: its modality MEDGR is proposed instead of COOPM, and the month after
    // 202304, the fourth quarter, is 202401.
    InsertOperadora(QStringLiteral("654321"), QStringLiteral("202304"), QStringLiteral("MEDGR"));
    const TCompetenciaMensalEntity e = TCompetenciaMensalDAO().GetSugestaoNovaCompetencia();
    EXPECT_EQ(e.Fregistro_ans, QStringLiteral("654321"));
    EXPECT_EQ(e.Fmodalidade_id, QStringLiteral("MEDGR"));
    EXPECT_EQ(e.Fnome, QStringLiteral("OPERADORA DE TESTE"));
    EXPECT_EQ(e.Fcompetencia, QStringLiteral("202401"));

    // A second operator makes the choice ambiguous, so the proposal is empty again.
    InsertOperadora(QStringLiteral("111111"), QStringLiteral("202304"));
    const TCompetenciaMensalEntity vazia = TCompetenciaMensalDAO().GetSugestaoNovaCompetencia();
    EXPECT_TRUE(vazia.Fregistro_ans.isEmpty() && vazia.Fcompetencia.isEmpty());
}

TEST_F(CompetenciaMensalDAO, ProposalAfterTheLatestMonthOfTheOnlyOperator)
{
    InserirPeriodo(kReg, QStringLiteral("202411"), QStringLiteral("COOPM"));
    // December is the latest month, so the next one has to move to the following year: 202412
    // gives 202501.
    InserirPeriodo(kReg, QStringLiteral("202412"), QStringLiteral("COOPM"));
    const TCompetenciaMensalEntity e = TCompetenciaMensalDAO().GetSugestaoNovaCompetencia();
    EXPECT_EQ(e.Fregistro_ans, kReg);
    EXPECT_EQ(e.Fcompetencia, QStringLiteral("202501"));
    EXPECT_EQ(e.Fmodalidade_id, QStringLiteral("COOPM"));

    // The same rule holds for monthly periods: a second operator empties the proposal.
    InserirPeriodo(QStringLiteral("222222"), QStringLiteral("202401"));
    EXPECT_TRUE(TCompetenciaMensalDAO().GetSugestaoNovaCompetencia().Fregistro_ans.isEmpty());
}

TEST_F(CompetenciaMensalDAO, QuarterlyTrialBalanceExists)
{
    EXPECT_FALSE(TCompetenciaMensalDAO().ExisteCompetenciaTrimestral(kReg, QStringLiteral("202304")));
    AddQuarter(db, kReg, QStringLiteral("202304"));
    // The row holds nothing but zeros, so a trial balance counts as existing whatever its amounts.
    balancete::inserir(kReg, QStringLiteral("202304"), QStringLiteral("1"), "0", "0", "0", "0");
    EXPECT_TRUE(TCompetenciaMensalDAO().ExisteCompetenciaTrimestral(kReg, QStringLiteral("202304")));
}

TEST_F(CompetenciaMensalDAO, OptionsSettersChangeNothingBeforeTheRowExists)
{
    TOpcaoMensalDAO dao;
    // The setters update the options row and do not create it, so before InsertDefault their
    // values are lost without an error.
    dao.SetUltimaCompetencia(kId);
    dao.SetUltimaPasta(QStringLiteral("/tmp/xml"));
    EXPECT_EQ(db.rowCount(QStringLiteral("opcao_mensal")), 0);
    EXPECT_TRUE(dao.GetUltimaCompetencia().isEmpty());
    EXPECT_TRUE(dao.GetUltimaPasta().isEmpty());

    dao.InsertDefault();
    // The repeated call is deliberate: it must leave the single existing row as the only one.
    dao.InsertDefault();
    EXPECT_EQ(db.rowCount(QStringLiteral("opcao_mensal")), 1);
    TOpcaoMensalController controller;
    controller.SetUltimaCompetencia(kId);
    dao.SetUltimaPasta(QStringLiteral("/tmp/xml"));
    // The value is written and read through the controller, which works on the same row that the
    // DAO created.
    EXPECT_EQ(controller.GetUltimaCompetencia(), kId);
    EXPECT_EQ(dao.GetUltimaPasta(), QStringLiteral("/tmp/xml"));
}

} // namespace competencia_mensal_dao_test
