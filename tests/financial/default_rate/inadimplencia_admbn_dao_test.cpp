// The benefit administrator's default rate: its row and the rules its window checks.
#include "financial/default_rate/inadimplencia_admbn_dao.h"
#include "tests/support/test_financial.h"
#include "tests/support/test_operadora.h"

#include <gtest/gtest.h>

namespace inadimplencia_admbn_dao_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

// With a methodology (1) the percentage must be above 0 and at most 100; without one (0) it must
// be exactly 0. The cases sit on each limit and one cent beyond it.
TEST(InadimplenciaAdmbnRules, PercentageByAnswer)
{
    const struct {
        int metodologia;
        const char *percentual;
        const char *mensagem;
    } casos[] = {{1, "0", "O percentual apurado deve ser maior que 0 (zero)."},
                 {1, "-1", "O percentual apurado deve ser maior que 0 (zero)."},
                 {1, "0.01", ""},
                 {1, "100", ""},
                 {1, "100.01", "O percentual apurado deve ser menor ou igual a 100 (cem)."},
                 {0, "0", ""},
                 {0, "0.01", "O percentual apurado deve ser igual a 0."}};
    for (const auto &c : casos) {
        TInadimplenciaAdmbnModel m;
        m.Possui_metodologia = c.metodologia;
        // ParseDecimal takes a point as the decimal separator, unlike the typed amounts of the
        // grids, which use a comma.
        m.Percentual_apurado = TKVCurrency::ParseDecimal(QString::fromLatin1(c.percentual));
        EXPECT_EQ(m.Validar(), QString::fromUtf8(c.mensagem)) << c.metodologia << " " << c.percentual;
    }
}

TEST(InadimplenciaAdmbnDAO, InsertFindLoadAndUpdate)
{
    FinancialTestDatabase db;
    AddQuarter(db, u"999999"_s, u"202204"_s);
    TInadimplenciaAdmbnDAO dao;
    EXPECT_FALSE(dao.ExistsOperadoraTrimestre(u"999999"_s, u"202204"_s));
    TInadimplenciaAdmbnModel m;
    m.Id_operadora = u"999999"_s;
    m.Id_trimestre = u"202204"_s;
    // Only the operator and quarter are set. The record id is filled on the way to the database,
    // as the Load below finds it not empty.
    dao.Insert(m);
    EXPECT_TRUE(dao.ExistsOperadoraTrimestre(u"999999"_s, u"202204"_s));
    EXPECT_FALSE(dao.ExistsOperadoraTrimestre(u"999999"_s, u"202203"_s));
    TInadimplenciaAdmbnModel lido;
    ASSERT_TRUE(dao.Load(u"999999"_s, u"202204"_s, lido));
    EXPECT_FALSE(lido.Inadimplencia_admbn_id.isEmpty());
    lido.Possui_metodologia = 1;
    // The tie goes to the even cent, so 99.995 is stored as 100.00, which is still within the
    // limit.
    lido.Percentual_apurado = TKVCurrency::ParseDecimal(u"99.995"_s);
    // The loaded model is passed back because it carries the record id, which the model used for
    // the insert was never given here.
    dao.Update(lido);
    EXPECT_EQ(db.scalar(u"select possui_metodologia || '|' || percentual_apurado from inadimplencia_admbn"_s),
              u"1|100.00"_s);
    // A quarter without a row makes Load return false instead of throwing.
    TInadimplenciaAdmbnModel vazio;
    EXPECT_FALSE(dao.Load(u"999999"_s, u"202203"_s, vazio));
}

} // namespace inadimplencia_admbn_dao_test
