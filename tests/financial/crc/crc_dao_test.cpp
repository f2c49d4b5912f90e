// The rows of the two parcels of the credit-risk capital.
#include "financial/crc/creditos_debitos_crc_dao.h"
#include "financial/crc/creditos_debitos_crc_entity.h"
#include "financial/crc/fundos_investimentos_crc_dao.h"
#include "financial/crc/fundos_investimentos_crc_entity.h"
#include "framework/data/kv_data_amount.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data_mem_table.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_financial.h"

#include <gtest/gtest.h>

namespace crc_dao_test {

using namespace diops::test;

namespace {

const QString kOp = QStringLiteral("123456");
const QString kOutra = QStringLiteral("654321");

class CrcDAOTest : public ::testing::Test {
protected:
    // Creates the four operator and quarter pairs that the rows refer to. 202103 is left out on
    // purpose, as one test needs a quarter without an operator row.
    void SetUp() override
    {
        for (const QString &op : {kOp, kOutra})
            for (const char *t : {"202101", "202102"})
                db.CriarTrimestre(op, QString::fromLatin1(t));
    }
    // The application object is one shared instance that outlives the fixture, so variables set by
    // one test would still be there in the next.
    void TearDown() override { TKVApplication::GetInstance()->ResetVariablesForTests(); }
    // Sets three of the amounts and leaves the rest at their default, which lets a test check that
    // an unset amount is stored as 0.00. The three cover a large value, a negative one and a
    // single cent.
    static TCreditosDebitosCRCEntity credito(const QString &op, const QString &tri, const QString &registro)
    {
        TCreditosDebitosCRCEntity e;
        e.ID_OPERADORA = op;
        e.ID_TRIMESTRE = tri;
        e.REGISTRO_ANS = registro;
        e.NOME = QStringLiteral("CONTRAPARTE");
        e.VL_CAMPO2 = TKVCurrency::ParseDecimal(QStringLiteral("1234567890123.45"));
        e.VL_CAMPO5 = TKVCurrency::ParseDecimal(QStringLiteral("-10.5"));
        e.VL_CAMPO10 = TKVCurrency::ParseDecimal(QStringLiteral("0.01"));
        return e;
    }
    static TFundosInvestimentosCRCEntity fundos(const QString &op, const QString &tri)
    {
        TFundosInvestimentosCRCEntity e;
        e.ID_OPERADORA = op;
        e.ID_TRIMESTRE = tri;
        e.VL_CAMPO1 = TKVCurrency::ParseDecimal(QStringLiteral("100.10"));
        e.VL_CAMPO4 = TKVCurrency::FromInteger(100);
        e.VL_CAMPO5 = TKVCurrency::ParseDecimal(QStringLiteral("999999999999.99"));
        return e;
    }
    int creditos(const QString &op, const QString &tri) const
    {
        return db.count(
            QStringLiteral(
                "select count(*) from creditos_debitos_crc where id_operadora = '%1' and id_trimestre = '%2'")
                .arg(op, tri));
    }
    // Declared before the DAOs, so it is built first and destroyed last.
    FinancialTestDatabase db;
    TCreditosDebitosCRCDAO creditosDao;
    TFundosInvestimentosCRCDAO fundosDao;
};

TEST_F(CrcDAOTest, CounterpartExistsOnlyInItsOwnQuarterAndCannotRepeat)
{
    creditosDao.Save(credito(kOp, QStringLiteral("202101"), QStringLiteral("111111")));
    // Each row that must not be found differs from the saved one in one part of the key: the
    // quarter, the operator or the registration.
    const struct {
        const char *op;
        const char *tri;
        const char *registro;
        bool existe;
    } casos[] = {{"123456", "202101", "111111", true},
                 {"123456", "202102", "111111", false},
                 {"654321", "202101", "111111", false},
                 {"123456", "202101", "222222", false}};
    for (const auto &c : casos)
        EXPECT_EQ(
            creditosDao.Exists(QString::fromLatin1(c.op), QString::fromLatin1(c.tri), QString::fromLatin1(c.registro)),
            c.existe)
            << c.op << c.tri << c.registro;
    // No where clause is needed, as the table holds a single row. Joining with a null would make
    // the whole text null, so this also shows that the unset vl_campo3 was stored as zero.
    EXPECT_EQ(
        db.scalar(QStringLiteral("select vl_campo2 || '|' || vl_campo5 || '|' || vl_campo10 || '|' || vl_campo3 from "
                                 "creditos_debitos_crc")),
        QStringLiteral("1234567890123.45|-10.50|0.01|0.00"));
    // Save only inserts; it does not update a row that is already there, and the count below
    // confirms that the first row remains alone.
    EXPECT_THROW(creditosDao.Save(credito(kOp, QStringLiteral("202101"), QStringLiteral("111111"))), EKVError);
    EXPECT_EQ(creditos(kOp, QStringLiteral("202101")), 1);
    // A quarter that has no operator row is refused by the foreign key.
    EXPECT_THROW(creditosDao.Save(credito(kOp, QStringLiteral("202103"), QStringLiteral("111111"))), EKVError);
}

TEST_F(CrcDAOTest, DeleteForTrimestreLeavesOtherQuartersAndOperatorsAndTheQuarterTakesItsRows)
{
    for (const QString &op : {kOp, kOutra})
        for (const char *t : {"202101", "202102"}) {
            creditosDao.Save(credito(op, QString::fromLatin1(t), QStringLiteral("111111")));
            fundosDao.Save(fundos(op, QString::fromLatin1(t)));
        }
    // Four rows were saved in each table, one per operator and quarter, so deleting one pair must
    // leave three in each.
    creditosDao.DeleteForTrimestre(kOp, QStringLiteral("202101"));
    fundosDao.DeleteForTrimestre(kOp, QStringLiteral("202101"));
    EXPECT_EQ(creditos(kOp, QStringLiteral("202101")), 0);
    EXPECT_EQ(db.count(QStringLiteral("select count(*) from creditos_debitos_crc")), 3);
    EXPECT_EQ(db.count(QStringLiteral("select count(*) from fundos_investimentos_crc")), 3);
    // The funds table takes one row per operator and quarter, so a second one for a pair that is
    // still stored is refused.
    EXPECT_THROW(fundosDao.Save(fundos(kOp, QStringLiteral("202102"))), EKVError);
    // Nothing is deleted from the two tables directly; removing the operator's quarter takes its
    // rows along, and the funds go from 3 to 2.
    db.exec(
        {QStringLiteral("delete from operadora where id_operadora = '%1' and id_trimestre = '202102'").arg(kOutra)});
    EXPECT_EQ(creditos(kOutra, QStringLiteral("202102")), 0);
    EXPECT_EQ(db.count(QStringLiteral("select count(*) from fundos_investimentos_crc")), 2);
}

TEST_F(CrcDAOTest, FundsTableHasTheFiveTemplateFieldsWithTheQuartersValues)
{
    // CreateTempTable is given neither operator nor quarter; it takes both from these application
    // variables, so they must be set before the first call.
    TKVApplication::GetInstance()->SetVar(KVAppVars::IdOperadora, kOp);
    TKVApplication::GetInstance()->SetVar(KVAppVars::IdTrimestre, QStringLiteral("202102"));
    // Fills a new table at each call, so the second reading sees what was saved in between.
    const auto ler = [this] {
        TKVMemTable t;
        fundosDao.CreateTempTable(t);
        QStringList out;
        for (t.First(); !t.Eof(); t.Next())
            out << t.FieldByName(QStringLiteral("Campo")).toString() + QLatin1Char('|') +
                       KVDataAmount::FromVariant(t.FieldByName(QStringLiteral("Valor"))).ToDecimalText(2);
        return out;
    };
    // Without a stored row the table still has its five lines, each at zero.
    EXPECT_EQ(ler(), (QStringList{"Campo1|0.00", "Campo2|0.00", "Campo3|0.00", "Campo4|0.00", "Campo5|0.00"}));
    // Another operator's row in the same quarter must not be mixed in: added together, Campo1
    // would show 200.20 instead of 100.10.
    fundosDao.Save(fundos(kOutra, QStringLiteral("202102")));
    fundosDao.Save(fundos(kOp, QStringLiteral("202102")));
    EXPECT_EQ(ler(),
              (QStringList{"Campo1|100.10", "Campo2|0.00", "Campo3|0.00", "Campo4|100.00", "Campo5|999999999999.99"}));
    TKVMemTable t;
    fundosDao.CreateTempTable(t);
    // Read without calling First, so CreateTempTable has to return the table standing on a row.
    // Only the first 24 characters of the title are compared.
    EXPECT_EQ(t.FieldByName(QStringLiteral("Titulo")).toString().left(24), QStringLiteral("Total em Aplicações em q"));
}

} // namespace

} // namespace crc_dao_test
