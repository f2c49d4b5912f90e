/*
 * Checks what a validation run deletes from the tax balances: the rows of the validated quarter
 * whose account is not registered in tributo_conta for that same quarter. The tests insert
 * accounts and balances, call Validar for its effect on the table and read what is left with
 * Restantes. The fixture first drops the foreign key between the two tables, since the rows to be
 * cleaned up could not exist under it.
 */
#include "validation/financial/valida_financeiro.h"

#include "tests/support/test_validacao.h"

#include <gtest/gtest.h>

namespace valida_tributo_saldo_test {

using namespace diops::test;
using namespace diops::test::validacao;

// A database whose tables lack the link from the balances to their tax account.
class TaxBalanceCleanUp : public ValidacaoTest {
protected:
    void SetUp() override
    {
        ValidacaoTest::SetUp();
        db.exec({QStringLiteral("alter table tributo_saldo drop constraint FK_TRIBUTO_SALDO")});
        Trimestre(QStringLiteral("201302"));
    }
    void TributoConta(const char *conta, const QString &tri)
    {
        // The account may be registered in another quarter than the one in tri_, so that quarter
        // has to exist before the row refers to it.
        GarantirTrimestre(tri);
        db.exec({QStringLiteral(
                     "insert into tributo_conta (id_operadora, id_trimestre, id_conta) values ('%1', '%2', '%3')")
                     .arg(kOp, tri, QString::fromLatin1(conta))});
    }
    void TributoSaldo(const char *conta, int sequencia)
    {
        db.exec({QStringLiteral("insert into tributo_saldo (id_operadora, id_trimestre, id_conta, sequencia) values "
                                "('%1', '%2', '%3', %4)")
                     .arg(kOp,
                          tri_,
                          QString::fromLatin1(conta).replace(QLatin1Char('\''), QStringLiteral("''")),
                          QString::number(sequencia))});
    }
    // Reads the table without filtering by operator or quarter, so rows that a run should leave
    // alone in other quarters show up too. Each row is given as account/sequence.
    QStringList Restantes()
    {
        QStringList out;
        auto q = KVData::CreateQuery(
            QStringLiteral("select id_conta, sequencia from tributo_saldo order by id_conta, sequencia"));
        q->Open(QStringLiteral("ler a discriminação de teste"));
        for (; !q->Eof(); q->Next())
            out << q->FieldValue(0).toString() + QLatin1Char('/') + q->FieldValue(1).toString();
        return out;
    }
};

TEST_F(TaxBalanceCleanUp, OnlyTheRowsOfAnAccountNotRegisteredInTheQuarterGo)
{
    TributoConta("131911", tri_);
    // Registered, but only in the quarter before; that does not save its balance in 201302.
    TributoConta("131912", QStringLiteral("201301"));
    TributoSaldo("131911", 1);
    TributoSaldo("131911", 2);
    TributoSaldo("131912", 1);
    // The quote in the account makes sure the deletion also copes with a key that would break a
    // plainly quoted literal.
    TributoSaldo("1319'13", 1);
    const std::vector<Achado> achados = Validar();
    EXPECT_EQ(Restantes(), (QStringList{QStringLiteral("131911/1"), QStringLiteral("131911/2")}));
    for (const Achado &a : achados)
        EXPECT_FALSE(a.erro.contains(QStringLiteral("131912")) || a.erro.contains(QStringLiteral("1319'13")))
            << a.erro.toStdString();
}

TEST_F(TaxBalanceCleanUp, NothingIsDeletedWhenEveryAccountIsRegistered)
{
    TributoConta("131911", tri_);
    TributoSaldo("131911", 1);
    // Another quarter's rows are not this run's business.
    Trimestre(QStringLiteral("201303"));
    // TributoSaldo writes to the current tri_, hence the change of quarter around it. Account
    // 131999 is registered nowhere, so only its quarter keeps the row.
    TributoSaldo("131999", 1);
    Trimestre(QStringLiteral("201302"));
    Validar();
    EXPECT_EQ(Restantes(), (QStringList{QStringLiteral("131911/1"), QStringLiteral("131999/1")}));
}

TEST_F(TaxBalanceCleanUp, TheCleanUpAddsNoFinding)
{
    TributoConta("131911", tri_);
    TributoSaldo("131911", 1);
    // The run over clean data is the yardstick: with one unregistered row added, the second run
    // must give the same findings in the same order, and the row must be gone.
    const std::vector<Achado> limpo = Validar();
    TributoSaldo("131912", 1);
    EXPECT_EQ(Validar(), limpo);
    EXPECT_EQ(Restantes(), (QStringList{QStringLiteral("131911/1")}));
}

} // namespace valida_tributo_saldo_test
