// Deletion of the accounts without movement: synthetic accounts kept while an account
// under them moves, empty amounts read as zero, and a refused account half-way.
#include "framework/system/kv_exception.h"
#include "periods/balance/excluir_conta_sem_movimento.h"
#include "periods/balance/foltra_ui.h"
#include "tests/support/test_balancete.h"

namespace excluir_conta_sem_movimento_test {

using namespace diops::test;
using namespace diops::test::balancete;
using namespace Qt::StringLiterals;

namespace {

// Accounts chosen so that movement occurs at different levels and in different amount columns,
// with a second operator as a control.
class ExcluirContaSemMovimento : public BalanceteTest {
protected:
    void SetUp() override
    {
        BalanceteTest::SetUp();
        InsertOperadora(kOp, kTri);
        InsertOperadora(u"999999"_s, kTri);
        TKVTransaction tx;
        // All of these are zero themselves. 1, 11 and 4111 survive only through an account below
        // them, while 12, 121111111, 2 and 311 have none and go.
        for (const char *c : {"1", "11", "12", "121111111", "2", "311", "4111"})
            inserir(kOp, kTri, QString::fromLatin1(c), "0", "0", "0", "0");
        // Its only analytic account has a final balance and no opening balance.
        inserir(kOp, kTri, u"111111111"_s, "0", "0", "0", "5");
        // Null amounts, not zeros. They must count as no movement, so this account is deleted and
        // 2 above it too.
        inserir(kOp, kTri, u"211111111"_s, nullptr, nullptr, nullptr, nullptr);
        // Movement protects the accounts above, not those below: 3 stays for its own 0.01 while
        // 311 under it is deleted.
        inserir(kOp, kTri, u"3"_s, "0.01", "0", "0", "0");
        // A negative debit is movement as well, so the check has to be for different from zero,
        // not greater than zero.
        inserir(kOp, kTri, u"41111"_s, "0", "-0.01", "0", "0");
        inserir(u"999999"_s, kTri, u"1"_s, "0", "0", "0", "0");
        tx.Commit();
    }
    QStringList contas(const QString &operadora) const
    {
        QStringList out;
        for (const Linha &l : linhas(operadora, kTri))
            out << l.conta;
        return out;
    }
};

} // namespace

TEST_F(ExcluirContaSemMovimento, KeepsEveryAccountWithMovementBelowIt)
{
    EXPECT_TRUE(TFOLTRAUI::ExcluirContaSemMovimento(kOp, kTri, true));
    // 11 and 1 remain because 111111111 has a final balance of 5, and 4111 because 41111 begins
    // with it.
    EXPECT_EQ(contas(kOp), (QStringList{u"1"_s, u"11"_s, u"111111111"_s, u"3"_s, u"4111"_s, u"41111"_s}));
    EXPECT_EQ(contas(u"999999"_s), QStringList{u"1"_s});
    EXPECT_TRUE(caixas().isEmpty());
}

TEST_F(ExcluirContaSemMovimento, ARefusedAccountLeavesEveryAccountInPlace)
{
    const QList<Linha> antes = linhas(kOp, kTri);
    // Refused after 12 and 121111111 were deleted.
    recusarConta(db, u"2"_s, u"DELETE"_s);
    // Two deletions have already gone through at this point, and both accounts must be back
    // afterwards.
    try {
        TExcluirContaSemMovimento().ExcluirContasSemMovimento(kOp, kTri);
        ADD_FAILURE() << "the deletion did not fail";
    } catch (const EKVError &e) {
        EXPECT_TRUE(e.message().startsWith(u"Erro ao exluir contas. \r\n"_s)) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(u"excluir a conta 2."_s)) << e.message().toStdString();
    }
    EXPECT_EQ(linhas(kOp, kTri), antes);
    // The entry point returns false and shows the message in one box where the class itself
    // throws.
    EXPECT_FALSE(TFOLTRAUI::ExcluirContaSemMovimento(QString(), QString(), false));
    ASSERT_EQ(ui->History().size(), 1u);
    EXPECT_EQ(ui->History()[0].caption, u"Erro"_s);
    EXPECT_TRUE(ui->History()[0].text.startsWith(u"Erro ao exluir contas. \r\n"_s));
    EXPECT_EQ(linhas(kOp, kTri), antes);
}

} // namespace excluir_conta_sem_movimento_test
