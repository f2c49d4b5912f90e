// The template rows of the PESL balance by maturity and its totals.
#include "financial/pesl/saldo_pesl_dao.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_financial.h"

#include <gtest/gtest.h>

namespace saldo_pesl_dao_test {

using namespace diops::test;

namespace {

// Creates, replaces, deletes and totals the six template rows that a quarter has in saldo_pesl,
// three maturities for each of the contracts PRE and POS. CriarTemplate removes the quarter's rows
// and inserts new ones at zero, as one unit that also holds inside a caller's transaction. The
// tests alter the rows by SQL between the DAO's calls and compare the table as text, so lost or
// leftover values show.
const QString kOp = QStringLiteral("123456");
const QString kTri = QStringLiteral("202204");

class SaldoPeslDAOTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.CriarTrimestre(kOp, kTri);
        // A second quarter, to show that work on the first does not touch it.
        db.CriarTrimestre(kOp, QStringLiteral("202203"));
    }
    // Sorted by id, so the text follows the order in which the rows were inserted. A null would
    // come out as an empty field, not as 0.
    QString linhas(const QString &trimestre) const
    {
        QStringList out;
        QSqlQuery q = db.query(
            QStringLiteral("select contrato, sequencia, aviso, vencimento_descricao, valor_psus, valor_pcpo, "
                           "valor_pcao from saldo_pesl where id_operadora = '%1' and id_trimestre = '%2' "
                           "order by saldo_pesl_id")
                .arg(kOp, trimestre));
        while (q.next()) {
            QStringList campos;
            // The 7 is the number of columns in the select; the two have to change together.
            for (int i = 0; i < 7; ++i)
                campos << q.value(i).toString();
            out << campos.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char('\n'));
    }
    // The amounts go into the statement as written, so "null" empties a column and decimals need a
    // point. The sequence is turned into text because this form of arg, which fills the places in
    // one pass, takes strings only.
    void
    valores(const QString &contrato, int sequencia, const QString &sus, const QString &cpo, const QString &cao) const
    {
        db.exec({QStringLiteral(
                     "update saldo_pesl set valor_psus = %1, valor_pcpo = %2, valor_pcao = %3 where id_operadora = "
                     "'%4' and id_trimestre = '%5' and contrato = '%6' and sequencia = %7")
                     .arg(sus, cpo, cao, kOp, kTri, contrato, QString::number(sequencia))});
    }
    // Declared before dao, so it is built first and destroyed last.
    FinancialTestDatabase db;
    TSaldoPeslDAO dao;
};

TEST_F(SaldoPeslDAOTest, TemplateHasThreeMaturitiesPerContractAndReplacesTheQuartersRowsOnly)
{
    EXPECT_FALSE(dao.ExisteTemplate(kOp, kTri));
    dao.CriarTemplate(kOp, QStringLiteral("202203"));
    dao.CriarTemplate(kOp, kTri);
    // Marks one row with nines, so that the next CriarTemplate has something to wipe. The zeros
    // expected below show that the rows were replaced, and their number that they were not added
    // twice.
    valores(QStringLiteral("PRE"), 1, QStringLiteral("9"), QStringLiteral("9"), QStringLiteral("9"));
    dao.CriarTemplate(kOp, kTri);
    const QString esperado = QStringLiteral("PRE|1|EVA|Eventos/sinistros avisados até 30 dias|0|0|0\n"
                                            "PRE|2|EVE|Eventos/sinistros avisados de 31 a 60 dias|0|0|0\n"
                                            "PRE|3|EVP|Eventos/Sinistros avisados há mais de 60 dias|0|0|0\n"
                                            "POS|1|EVA|Eventos/sinistros avisados até 30 dias|0|0|0\n"
                                            "POS|2|EVE|Eventos/sinistros avisados de 31 a 60 dias|0|0|0\n"
                                            "POS|3|EVP|Eventos/Sinistros avisados há mais de 60 dias|0|0|0");
    EXPECT_EQ(linhas(kTri), esperado);
    EXPECT_EQ(linhas(QStringLiteral("202203")), esperado);
    EXPECT_TRUE(dao.ExisteTemplate(kOp, kTri));
    // Removes one quarter; the other must still have its template.
    dao.ExcluirTemplate(kOp, kTri);
    EXPECT_FALSE(dao.ExisteTemplate(kOp, kTri));
    EXPECT_TRUE(dao.ExisteTemplate(kOp, QStringLiteral("202203")));
}

TEST_F(SaldoPeslDAOTest, AFailedInsertKeepsTheValuesThatWereThere)
{
    dao.CriarTemplate(kOp, kTri);
    // Values that the removal at the start of CriarTemplate would lose if it were not undone.
    valores(QStringLiteral("POS"), 2, QStringLiteral("1.25"), QStringLiteral("2"), QStringLiteral("3"));
    // The trigger refuses the last of the six rows, so the old rows are already deleted and five
    // new ones inserted when the error comes.
    db.exec({QStringLiteral("create exception e_teste_saldo_pesl 'recusado'"),
             QStringLiteral("create trigger t_teste_saldo_pesl for saldo_pesl before insert as begin "
                            "if (new.contrato = 'POS' and new.sequencia = 3) then exception e_teste_saldo_pesl; end")});
    const QString antes = linhas(kTri);
    EXPECT_THROW(dao.CriarTemplate(kOp, kTri), EKVError);
    EXPECT_EQ(linhas(kTri), antes);
    {
        // The same failure inside a transaction that the caller opened and does not commit. The
        // former values must survive here as well.
        TKVTransaction outer;
        EXPECT_THROW(dao.CriarTemplate(kOp, kTri), EKVError);
    }
    EXPECT_EQ(linhas(kTri), antes);
}

TEST_F(SaldoPeslDAOTest, DatabaseErrorsRaiseInsteadOfAnsweringFalse)
{
    // An answer of false would read as a quarter without a template, when in fact the question
    // could not be put.
    db.exec({QStringLiteral("drop table saldo_pesl")});
    EXPECT_THROW(dao.ExisteTemplate(kOp, kTri), EKVError);
    EXPECT_THROW(dao.ExcluirTemplate(kOp, kTri), EKVError);
    EXPECT_THROW(dao.CriarTemplate(kOp, kTri), EKVError);
}

TEST_F(SaldoPeslDAOTest, TotalsOfEachContractNullsCountingZero)
{
    // A quarter without rows totals zero and raises nothing.
    EXPECT_EQ(dao.GetTotalPre(kOp, kTri, QStringLiteral("SUS")), TKVCurrency());
    dao.CriarTemplate(kOp, kTri);
    // Starts from nulls, so that rows left untouched below also take part in the sums as nulls.
    db.exec({QStringLiteral("update saldo_pesl set valor_psus = null, valor_pcpo = null, valor_pcao = null")});
    // clang-format off
    valores(QStringLiteral("PRE"), 1, QStringLiteral("null"), QStringLiteral("10"), QStringLiteral("5"));
    valores(QStringLiteral("PRE"), 3, QStringLiteral("0.10"), QStringLiteral("null"), QStringLiteral("0.20"));
    valores(QStringLiteral("POS"), 2, QStringLiteral("0.30"), QStringLiteral("1234567890123.45"),
            QStringLiteral("null"));
    valores(QStringLiteral("POS"), 3, QStringLiteral("0.40"), QStringLiteral("0.01"), QStringLiteral("null"));
    // clang-format on
    const struct {
        bool pre;
        const char *aviso;
        const char *total;
    } casos[] = {
        {true, "OUTROS", "15.20"},
        {true, "SUS", "0.10"},
        {false, "SUS", "0.70"},
        {false, "OUTROS", "1234567890123.46"},
    };
    for (const auto &c : casos) {
        const QString aviso = QString::fromLatin1(c.aviso);
        const TKVCurrency t = c.pre ? dao.GetTotalPre(kOp, kTri, aviso) : dao.GetTotalPos(kOp, kTri, aviso);
        EXPECT_EQ(t.ToDecimalText(2), QString::fromLatin1(c.total)) << c.pre << c.aviso;
    }
}

TEST_F(SaldoPeslDAOTest, AvisoOtherThanSusOrOutrosRaises)
{
    // The comparison is case-sensitive, and EVA is refused although the aviso column holds it: the
    // parameter chooses columns, not rows. No template exists here, so the check does not wait for
    // rows to be found.
    for (const char *aviso : {"sus", "outros", "EVA", ""}) {
        try {
            dao.GetTotalPos(kOp, kTri, QString::fromLatin1(aviso));
            ADD_FAILURE() << aviso;
        } catch (const EKVError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("O valor do parametro Aviso, deve ser SUS ou OUTROS")) << aviso;
        }
    }
}

} // namespace

} // namespace saldo_pesl_dao_test
