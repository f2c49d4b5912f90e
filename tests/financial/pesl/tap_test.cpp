// The four rows of the liability adequacy test of a new quarter.
#include "financial/pesl/tap.h"
#include "framework/data/kv_data_connection.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_financial.h"

#include <gtest/gtest.h>

namespace tap_test {

using namespace diops::test;

namespace {

// Creates the rows of a quarter in the tap table, one for each of four contract groupings, and
// checks their contents and ids. CreateTrimestre writes them as a unit: alone it undoes its own
// work on an error, and inside a caller's transaction it leaves the outcome to that transaction.
const QString kOp = QStringLiteral("123456");
const QString kTri = QStringLiteral("201904");

// Nulls are written out as "null", so an empty field in the result is an empty text that was
// really stored. The 12 in the loop must match the columns of the select.
QString linhas(const FinancialTestDatabase &db, const QString &trimestre)
{
    QStringList out;
    QSqlQuery q = db.query(
        QStringLiteral("select tapid, sequencial, descricao, tipoagregacaocontrato, ajustebiometrico, "
                       "utilizafaixaetaria, taxacancelamento, inflacaoestimada, reajusteestimadoindividual, "
                       "reajusteestimadocoletivo, estimativaconccorente, metodointerpolacao from tap "
                       "where id_operadora = '%1' and id_trimestre = '%2' order by tapid")
            .arg(kOp, trimestre));
    while (q.next()) {
        QStringList campos;
        for (int i = 0; i < 12; ++i)
            campos << (q.value(i).isNull() ? QStringLiteral("null") : q.value(i).toString());
        out << campos.join(QLatin1Char('|'));
    }
    return out.join(QLatin1Char('\n'));
}

TEST(TTAP, FourGroupingsInOrderWithConsecutiveIdsAfterTheLargest)
{
    FinancialTestDatabase db;
    db.CriarTrimestre(kOp, QStringLiteral("201903"));
    db.CriarTrimestre(kOp, kTri);
    // The largest id belongs to another quarter. Numbering runs over the whole table, so the new
    // rows start at 42 and not at 1.
    db.exec({QStringLiteral(
                 "insert into tap (tapid, id_operadora, id_trimestre, sequencial) values (41, '%1', '201903', 1)")
                 .arg(kOp)});
    TTAP().CreateTrimestre(kOp, kTri);
    // Each line ends in a bar because metodointerpolacao is stored empty, not null.
    EXPECT_EQ(linhas(db, kTri),
              QStringLiteral("42|1|Carteira individual|CID|N|N|0|0|0|0|0|\n"
                             "43|2|Coletivo por adesão|CAD|N|N|0|0|0|0|0|\n"
                             "44|3|Coletivo empresarial|CEM|N|N|0|0|0|0|0|\n"
                             "45|4|Corresponsabilidade assumida em pré-pagamento|CAP|N|N|0|0|0|0|0|"));
}

TEST(TTAP, AFailureLeavesNoneOfTheRowsAloneOrInsideTheCallersTransaction)
{
    FinancialTestDatabase db;
    db.CriarTrimestre(kOp, kTri);
    // A third row already there: the third insert breaks the unique key.
    db.exec({QStringLiteral("insert into tap (tapid, id_operadora, id_trimestre, sequencial) values (7, '%1', '%2', 3)")
                 .arg(kOp, kTri)});
    // Two rows are already in when the third fails; the count of 1 shows that they went and the
    // earlier row stayed.
    EXPECT_THROW(TTAP().CreateTrimestre(kOp, kTri), EKVError);
    EXPECT_EQ(db.count(QStringLiteral("select count(*) from tap")), 1);
    {
        TKVTransaction outer;
        EXPECT_THROW(TTAP().CreateTrimestre(kOp, kTri), EKVError);
        // Catching the error does not rescue the outer transaction: once the inner work has
        // failed, Commit raises, so a caller cannot store half of it.
        EXPECT_THROW(outer.Commit(), EKVError);
    }
    EXPECT_EQ(db.count(QStringLiteral("select count(*) from tap")), 1);
    // Joined to a caller that commits, the rows arrive with it.
    db.exec({QStringLiteral("delete from tap")});
    {
        TKVTransaction outer;
        TTAP().CreateTrimestre(kOp, kTri);
        outer.Commit();
    }
    EXPECT_EQ(db.count(QStringLiteral("select count(*) from tap")), 4);
}

} // namespace

} // namespace tap_test
