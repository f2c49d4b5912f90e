/*
 * Checks how the lines of a new quarter are created: their number, identifiers, descriptions, zero
 * amounts and keys. It also checks that a creation is all or nothing, both on its own and inside a
 * transaction the caller has opened. In the second case the failure also dooms the caller's
 * transaction, so earlier work done in it is lost.
 */
#include "financial/premiums/cp_periodo_cobertura.h"
#include "framework/data/kv_data.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_operadora.h"

#include <gtest/gtest.h>

namespace cp_periodo_cobertura_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

TEST(CPPeriodoCobertura, ANewQuarterHas33ZeroLinesWithConsecutiveIds)
{
    TestDatabase db{TDatabaseContent::Template};
    AddQuarter(db, u"654321"_s, u"201904"_s);
    AddQuarter(db, u"123456"_s, u"201904"_s);
    // Key 41 belongs to another operator, yet the new lines start at 42: keys are numbered over
    // the whole table.
    db.exec({u"insert into CPPeriodoCobertura (CPPeriodoCoberturaID, ID_Operadora, ID_Trimestre, Identificador) "
             "values (41, '654321', '201904', '084')"_s});
    TCPPeriodoCobertura::CreateTrimestre(u"123456"_s, u"201904"_s);

    QSqlQuery q = db.query(u"select CPPeriodoCoberturaID, Identificador, Descricao, MValorEmitido, MValorRecebido, "
                           "MValorVencido, MValorVencer, FValorEmitido, FValorRecebido, FValorVencido, FValorVencer "
                           "from CPPeriodoCobertura where ID_Operadora = '123456' and ID_Trimestre = '201904' "
                           "order by Identificador"_s);
    // n counts the rows and is also the offset of both series: keys run from 42 to 74 and
    // identifiers from 084 to 116. Sorting them as text works because they are padded to three
    // digits.
    int n = 0;
    while (q.next()) {
        EXPECT_EQ(q.value(0).toInt(), 42 + n);
        EXPECT_EQ(q.value(1).toString(), u"%1"_s.arg(84 + n, 3, 10, QLatin1Char('0')));
        for (int c = 3; c <= 10; ++c)
            EXPECT_EQ(q.value(c).toDouble(), 0.0) << n << ' ' << c;
        ++n;
    }
    EXPECT_EQ(n, 33);
    // Between 085 and 115 the day is the identifier minus 84, so 094 is day 10. The first and last
    // lines fall outside that rule.
    const struct {
        const char *identificador, *descricao;
    } casos[] = {{"084", "À iniciar"},
                 {"085", "Iniciado no dia 1 (*)"},
                 {"094", "Iniciado no dia 10 (*)"},
                 {"115", "Iniciado no dia 31 (*)"},
                 {"116", "Iniciado em meses anteriores (**)"}};
    for (const auto &c : casos)
        EXPECT_EQ(
            db.scalar(
                u"select Descricao from CPPeriodoCobertura where ID_Operadora = '123456' and Identificador = '%1'"_s
                    .arg(QString::fromLatin1(c.identificador))),
            QString::fromUtf8(c.descricao));
    EXPECT_TRUE(TCPPeriodoCobertura::ExisteTrimestre(u"123456"_s, u"201904"_s));
    EXPECT_FALSE(TCPPeriodoCobertura::ExisteTrimestre(u"123456"_s, u"201903"_s));
}

TEST(CPPeriodoCobertura, AFailingCreationInsideTheCallersTransactionLeavesNothing)
{
    TestDatabase db{TDatabaseContent::Template};
    AddQuarter(db, u"123456"_s, u"201904"_s);
    AddQuarter(db, u"123456"_s, u"202001"_s);
    // Line 100 already there: the creation fails half-way.
    db.exec({u"insert into CPPeriodoCobertura (CPPeriodoCoberturaID, ID_Operadora, ID_Trimestre, Identificador) "
             "values (1, '123456', '201904', '100')"_s});
    {
        // The creation for 202001 succeeds inside this transaction. After the second one fails,
        // Commit must throw even though the caller caught the error, or half of the work would be
        // stored.
        TKVTransaction outer;
        TCPPeriodoCobertura::CreateTrimestre(u"123456"_s, u"202001"_s);
        EXPECT_THROW(TCPPeriodoCobertura::CreateTrimestre(u"123456"_s, u"201904"_s), EKVError);
        EXPECT_THROW(outer.Commit(), EKVError);
    }
    // The block has ended the outer transaction. Only the row inserted by hand is left; the 33
    // lines of 202001 are gone too.
    EXPECT_EQ(db.count(u"select count(*) from CPPeriodoCobertura"_s), 1);

    // On its own the failure leaves only what was there.
    EXPECT_THROW(TCPPeriodoCobertura::CreateTrimestre(u"123456"_s, u"201904"_s), EKVError);
    EXPECT_EQ(db.count(u"select count(*) from CPPeriodoCobertura"_s), 1);
}

} // namespace

} // namespace cp_periodo_cobertura_test
