/*
 * Checks which chart of accounts is in force for a year or quarter, and how charts and their
 * periods are added and renamed. The period table links a year to a chart of the catalogue, and
 * the lookups go from period text to year row to chart, giving the chart's key or its description.
 * A chart has to be in the catalogue before a year can refer to it. The last test covers the
 * column labels of the mapping view and needs no database.
 */
#include "entities/accounting/de_para_base_entity.h"
#include "entities/accounting/plano_conta_entity.h"
#include "entities/accounting/plano_conta_periodo_entity.h"
#include "framework/data/kv_data.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

namespace plano_conta_entity_test {

using namespace diops::test;

using namespace Qt::StringLiterals;

TEST(PlanoContaPeriodo, ChartInForceForEveryYearAndQuarterOfTheTable)
{
    TestDatabase db{TDatabaseContent::Template};
    struct Linha {
        QString ano, plano, descricao;
    };
    std::vector<Linha> linhas;
    {
        // The second argument opens the query at once, so there is no separate Open before the
        // loop.
        auto q = KVData::CreateQuery(u"select p.periodo, p.planocontaid, c.descricao from planocontaperiodo p "
                                     u"join planoconta c on c.planocontaid = p.planocontaid order by p.periodo"_s,
                                     true,
                                     u"ler os planos de contas dos períodos"_s);
        for (; !q->Eof(); q->Next())
            linhas.push_back({q->FieldValue(0).toString(), q->FieldValue(1).toString(), q->FieldValue(2).toString()});
    }
    // Keeps the loop below from passing on an empty or nearly empty table.
    ASSERT_GE(linhas.size(), 18u);
    // The join drops a period whose chart is missing from the catalogue, so equal counts show that
    // each period has its chart.
    EXPECT_EQ(int(linhas.size()), db.count(u"select count(*) from planocontaperiodo"_s));

    TPlanoContaPeriodoDAL dal;
    for (const Linha &l : linhas) {
        SCOPED_TRACE(l.ano.toStdString());
        EXPECT_EQ(dal.GetPlanoContaIdDoAno(l.ano), l.plano);
        // A quarter is accepted with and without the slash, as in 202301 and 2023/01, and each
        // quarter gives the chart of its year.
        for (const QString &t : {u"01"_s, u"02"_s, u"03"_s, u"04"_s}) {
            EXPECT_EQ(dal.GetPlanoContaIDFromPeriodo(l.ano + t), l.plano);
            EXPECT_EQ(dal.GetPlanoContaIDFromPeriodo(l.ano + u'/' + t), l.plano);
            EXPECT_EQ(dal.GetPlanoContaDescricao(l.ano + t), l.descricao);
        }
    }
    EXPECT_EQ(dal.GetPlanoContaIdDoAno(u"2023"_s), u"RN472"_s);
    EXPECT_EQ(dal.GetPlanoContaDescricao(u"201603"_s), u"RN-390"_s);
    // An unlisted year and texts too short to hold a year and a quarter give empty texts, not
    // exceptions.
    for (const QString &semPlano : {u"199901"_s, u"2006"_s, u""_s, u"20"_s}) {
        EXPECT_TRUE(dal.GetPlanoContaIDFromPeriodo(semPlano).isEmpty());
        EXPECT_TRUE(dal.GetPlanoContaDescricao(semPlano).isEmpty());
    }
}

TEST(PlanoContaPeriodo, InserirNovoAddsYearsAndReportsRefusals)
{
    TestDatabase db{TDatabaseContent::Template};
    // The new year row is expected to take the key right after this one.
    const int antes = db.count(u"select max(planocontaperiodoid) from planocontaperiodo"_s);
    // The chart goes in first, because a period that names an unknown chart is refused, as the end
    // of this test shows.
    TPlanoContaDAL().InserirNovo(u"RN999"_s, u"RN-999"_s);
    TPlanoContaPeriodoDAL dal;
    dal.InserirNovo(u"RN999"_s, u"2031"_s);
    EXPECT_EQ(db.count(u"select planocontaperiodoid from planocontaperiodo where periodo = '2031'"_s), antes + 1);
    EXPECT_EQ(dal.GetPlanoContaIDFromPeriodo(u"203102"_s), u"RN999"_s);
    EXPECT_EQ(dal.GetPlanoContaDescricao(u"2031/02"_s), u"RN-999"_s);

    // A second year row is accepted by the table; the first row returned wins.
    dal.InserirNovo(u"RN472"_s, u"2031"_s);
    EXPECT_EQ(db.count(u"select count(*) from planocontaperiodo where periodo = '2031'"_s), 2);
    EXPECT_FALSE(dal.GetPlanoContaIDFromPeriodo(u"203101"_s).isEmpty());

    // A chart that is not in the catalogue is refused by the database and reported.
    const int total = db.count(u"select count(*) from planocontaperiodo"_s);
    EXPECT_THROW(dal.InserirNovo(u"NAOEXISTE"_s, u"2032"_s), EKVError);
    EXPECT_EQ(db.count(u"select count(*) from planocontaperiodo"_s), total);
}

TEST(PlanoConta, InserirNovoKeepsAnExistingChartAndCorrigirRenames)
{
    TestDatabase db{TDatabaseContent::Template};
    TPlanoContaDAL dal;
    // The key RN472 already exists, so the call does nothing: the description stays RN-472
    // although RN-528 was passed.
    dal.InserirNovo(u"RN472"_s, u"RN-528"_s);
    EXPECT_EQ(db.count(u"select count(*) from planoconta where planocontaid = 'RN472' and descricao = 'RN-472'"_s), 1);
    dal.InserirNovo(u"RN528"_s, u"RN-528"_s);
    EXPECT_EQ(db.count(u"select count(*) from planoconta where planocontaid = 'RN528' and descricao = 'RN-528'"_s), 1);

    // Arguments are the old key, the new key and the new description. The key itself changes, so
    // the row is no longer found under RN528.
    dal.CorrigirDescricaoRN(u"RN528"_s, u"RN529"_s, u"RN-529"_s);
    EXPECT_EQ(db.count(u"select count(*) from planoconta where planocontaid = 'RN528'"_s), 0);
    EXPECT_EQ(db.count(u"select count(*) from planoconta where planocontaid = 'RN529' and descricao = 'RN-529'"_s), 1);
}

TEST(De_Para, FieldListGivesTheMappingViewItsColumns)
{
    TDe_ParaModel m;
    const auto &f = m.GetFieldDescriptions();
    // Stops the test before the indexes below could run past the end of the list.
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(f[0].ColumnLabel, u"Conta SPC"_s);
    EXPECT_EQ(f[2].ColumnLabel, u"Descrição SPC"_s);
    // The fourth field carries no label, neither for the column nor for the row.
    EXPECT_TRUE(f[3].ColumnLabel.isEmpty());
    EXPECT_TRUE(f[3].RowLabel.isEmpty());
}

} // namespace plano_conta_entity_test
