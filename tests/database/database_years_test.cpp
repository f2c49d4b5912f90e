// The years 2025 and 2026: a database made from the template and one updated from
// 4.7.6.3 carry the same chart years and movement codes, and both create a quarter
// of each year with its default trial balance.
#include "entities/accounting/movimentacao_diops.h"
#include "entities/accounting/plano_conta_estrutura_entity.h"
#include "entities/model/entities_services.h"
#include "financial/financial_services.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_service_registry.h"
#include "framework/system/kv_user_interface.h"
#include "periods/periods_services.h"
#include "shell/core/zq_main.h"
#include "database/foltra_db_update.h"
#include "tests/support/test_database.h"
#include "tests/support/test_operadora.h"
#include "tests/support/test_reference_folder.h"
#include "tests/support/test_support.h"
#include "tests/support/test_user_interface.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace database_years_test {

namespace {

using namespace diops::test;
using namespace Qt::StringLiterals;

// Five accounts stand under the header line, and expectBothYears expects five trial balance rows
// in each quarter it creates. A line added or removed here changes that number too.
const QByteArray kPlano = "CODIGO;DESCRICAO;SINAL DIOPS\r\n"
                          "1;ATIVO;+\r\n"
                          "12;ATIVO CIRCULANTE;+\r\n"
                          "121;DISPONIVEL;+\r\n"
                          "2;PASSIVO;-\r\n"
                          "21;PASSIVO CIRCULANTE;-\r\n";

// SetUp leaves m_db empty because each test picks the content of its own database. A test must
// fill m_db before it calls update(), years() or createQuarter(), which all use it unchecked.
class YearsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TKVApplication::GetInstance()->SetProductKey(u"FOLTRA"_s);
        EntitiesServices::Register();
        // createQuarter fetches NovoTrimestre from the service registry, so the services have to
        // be registered before a test body runs.
        PeriodsServices::Register();
        FinancialServices::Register();
        ZQMain::RegistrarServicos();
    }
    // Members are destroyed in reverse order, so without this reset m_scripted would go before the
    // database. Here the database closes while the scripted interface is still in place.
    void TearDown() override { m_db.reset(); }
    bool update()
    {
        QSqlDatabase h = m_db->handle();
        return TFOLTRADBUpdate().Execute(h);
    }
    // Chart years and movement codes of 2024 to 2026, one line per year.
    QStringList years() const
    {
        // A line such as "2025 RN472 47" joins the year, its chart and the number of its movement
        // codes. A chart year entered twice would give a second line, and codes entered twice
        // would give 94 in place of 47.
        return m_db->texts(
            u"select p.periodo || ' ' || p.planocontaid || ' ' || (select count(*) from movimentacaodiops m "
            "where m.ano = p.periodo) from planocontaperiodo p where p.periodo >= '2024' order by p.periodo, "
            "p.planocontaperiodoid"_s);
    }
    // A quarter created through the program's creation service; its trial balance's accounts.
    int createQuarter(const QString &trimestre)
    {
        InsertOperadora(u"123456"_s, trimestre, u"MEGRP"_s, u"MEDHO"_s);
        SetCurrent(u"123456"_s, trimestre);
        KVServiceRegistry::Get(PeriodsServices::NovoTrimestre)(u"123456"_s, trimestre, u"MEGRP"_s, false);
        return m_db->count(
            u"select count(*) from balancete where id_operadora = '123456' and id_trimestre = '%1'"_s.arg(trimestre));
    }
    // Writes as well as checks: it adds a plan and two quarters, so it belongs at the end of a
    // test, after the version checks.
    void expectBothYears()
    {
        const QStringList expected{u"2024 RN472 47"_s, u"2025 RN472 47"_s, u"2026 RN472 47"_s};
        EXPECT_EQ(years(), expected);
        // The counts above would accept 47 wrong codes; this compares code, identifier and
        // description of 2025 with those of 2024, row by row.
        EXPECT_EQ(
            m_db->texts(u"select codigo || ';' || identificador || ';' || descricao from movimentacaodiops where ano = "
                        "'2025' order by codigo"_s),
            m_db->texts(u"select codigo || ';' || identificador || ';' || descricao from movimentacaodiops where ano = "
                        "'2024' order by codigo"_s));
        // The plan goes in under RN472, the chart that both years name, before the quarters that
        // need its accounts.
        TPlanoContaEstruturaDAL().CriarNovo(u"RN472"_s, kPlano, u"teste"_s, u"RN-472"_s);
        EXPECT_EQ(createQuarter(u"202504"_s), 5);
        EXPECT_EQ(createQuarter(u"202603"_s), 5);
    }

    ReferenceFolder m_references;
    std::unique_ptr<TestDatabase> m_db;
    ScriptedScope m_scripted;
};

TEST_F(YearsTest, NewDatabaseCarries2025And2026)
{
    m_db = std::make_unique<TestDatabase>(TDatabaseContent::Template);
    ASSERT_TRUE(update());
    EXPECT_EQ(m_db->scalar(u"select version from dbinfo"_s), TFOLTRADBUpdate::CurrentVersion());
    expectBothYears();
}

TEST_F(YearsTest, DatabaseOf4763GainsBothYears)
{
    m_db = std::make_unique<TestDatabase>(TDatabaseContent::Template);
    // The update runs first so that the rows removed below exist and only the years after 2024 are
    // missing afterwards.
    ASSERT_TRUE(update());
    // What a database of 4.7.6.3 holds: the years up to 2024.
    m_db->exec({u"delete from planocontaperiodo where periodo > '2024'"_s,
                u"delete from movimentacaodiops where ano > '2024'"_s,
                u"update dbinfo set version = '4.7.6.3'"_s});
    // Proves that the later chart years are really gone; otherwise the next update could pass
    // without adding anything.
    ASSERT_EQ(years(), QStringList{u"2024 RN472 47"_s});
    ASSERT_TRUE(update());
    EXPECT_EQ(m_db->scalar(u"select version from dbinfo"_s), TFOLTRADBUpdate::CurrentVersion());
    // Run again at its own version: nothing doubles.
    ASSERT_TRUE(update());
    expectBothYears();
}

} // namespace

} // namespace database_years_test
