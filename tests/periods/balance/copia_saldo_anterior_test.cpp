// Copy of the previous balances into quarters 01 and 02, a four-digit trial balance,
// and a refused account half-way.
#include "framework/system/kv_exception.h"
#include "periods/balance/copia_saldo_anterior.h"
#include "periods/balance/foltra_ui.h"
#include "tests/support/test_balancete.h"

namespace copia_saldo_anterior_test {

using namespace diops::test;
using namespace diops::test::balancete;
using namespace Qt::StringLiterals;

namespace {

// The order matters: the expected balances of each case are matched to these accounts by index. A
// new account needs a value at the same position in both lists of expectations.
const QStringList kContas = {u"11"_s,
                             u"111111111"_s,
                             u"121111111"_s,
                             u"131111111"_s,
                             u"211111111"_s,
                             u"311111111"_s,
                             u"4111110111"_s,
                             u"511111111"_s,
                             u"3111110112101"_s,
                             u"911111111"_s};

// Source and target quarters for the copy, in which a final balance of the source becomes the
// opening balance of the target.
class CopiaSaldoAnterior : public BalanceteTest {
protected:
    // The source quarter: final balances on analytic accounts of every group, a
    // synthetic and a 10-digit account, an analytic account without amounts, and no 131111111.
    void fonte(const QString &trimestre)
    {
        InsertOperadora(kOp, trimestre);
        const QList<QPair<QString, const char *>> saldos = {{u"11"_s, "999"},
                                                            {u"111111111"_s, "10.01"},
                                                            {u"121111111"_s, "0"},
                                                            {u"211111111"_s, "-20.02"},
                                                            {u"311111111"_s, "30"},
                                                            {u"4111110111"_s, "5"},
                                                            {u"511111111"_s, "50"},
                                                            {u"3111110112101"_s, "31"},
                                                            {u"911111111"_s, "90"}};
        // Only the final balance is filled, so an amount that reaches the target can have come
        // from nowhere else.
        for (const auto &s : saldos)
            inserir(kOp, trimestre, s.first, "0", "0", "0", s.second);
    }
    // The target quarter: every account with opening balance 7.
    void alvo(const QString &trimestre)
    {
        InsertOperadora(kOp, trimestre);
        // An opening balance of 7 occurs nowhere in the source. It tells an account the copy never
        // touched (7) from one that was reset and received nothing (0).
        for (const QString &c : kContas)
            inserir(kOp, trimestre, c, "7", "1", "2", "3");
    }
    // Opening balances of the target, by account.
    QMap<QString, TKVCurrency> abertura(const QString &trimestre) const
    {
        // Besides collecting the opening balances, this checks on each row that debit and final
        // balance are still 1 and 3: the copy does not recalculate the final balance from the new
        // opening balance.
        QMap<QString, TKVCurrency> out;
        for (const Linha &l : linhas(kOp, trimestre)) {
            out[l.conta] = l.saldoAnterior;
            EXPECT_EQ(l.debito, V("1"));
            EXPECT_EQ(l.saldoFinal, V("3"));
        }
        return out;
    }
};

} // namespace

TEST_F(CopiaSaldoAnterior, IntoQuarter01OnlyGroups1And2AndIntoQuarter02EveryGroup)
{
    // Expected opening balances in the order of kContas.
    struct Caso {
        // With an empty argument the source is the quarter before the open one, here 202304 for
        // 202401. A given quarter may be written with a slash and need not be the preceding one:
        // 2023/04 is copied into 202402.
        QString fonte, alvo, argumento;
        QStringList esperado;
    };
    // In both cases 11 and the 10-digit 4111110111 keep their 7, as accounts of those lengths are
    // neither reset nor copied, while 131111111 falls to 0 because the source lacks it. The
    // 13-digit 3111110112101 does take part: 0 in quarter 01, where group 3 is not carried, and 31
    // in quarter 02.
    const QList<Caso> casos = {
        // clang-format off
        {u"202304"_s,
         u"202401"_s,
         QString(),
         {u"7"_s, u"10.01"_s, u"0"_s, u"0"_s, u"-20.02"_s, u"0"_s, u"7"_s, u"0"_s, u"0"_s, u"0"_s}},
        {u"202304"_s,
         u"202402"_s,
         u"2023/04"_s,
         {u"7"_s, u"10.01"_s, u"0"_s, u"0"_s, u"-20.02"_s, u"30"_s, u"7"_s, u"50"_s, u"31"_s, u"90"_s}},
        // clang-format on
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.alvo.toStdString());
        // Both cases load 202304, so the rows of the first have to go before the source is
        // inserted again.
        db.exec({u"delete from operadora"_s});
        fonte(caso.fonte);
        alvo(caso.alvo);
        // Execute is given only the source. The target is the quarter that is open.
        SetCurrent(kOp, caso.alvo);
        TCopiaSaldoAnterior().Execute(caso.argumento);
        QMap<QString, TKVCurrency> esperado;
        for (qsizetype i = 0; i < kContas.size(); ++i)
            esperado[kContas[i]] = TKVCurrency::ParseDecimal(caso.esperado[i]);
        EXPECT_EQ(abertura(caso.alvo), esperado);
    }
}

TEST_F(CopiaSaldoAnterior, AFourDigitTrialBalanceIsLeftAsItIs)
{
    InsertOperadora(kOp, u"202401"_s);
    InsertOperadora(kOp, kTri);
    // Neither quarter has an account longer than four digits. The opening balances must stay at 7
    // and not be reset to zero, and the call still reports success.
    for (const QString &t : {u"202401"_s, kTri})
        for (const char *c : {"1", "11", "1111", "2111"})
            inserir(kOp, t, QString::fromLatin1(c), "7", "1", "2", "3");
    const QList<Linha> antes = linhas(kOp, kTri);
    EXPECT_TRUE(TFOLTRAUI::CopiarSaldoAnterior());
    EXPECT_EQ(linhas(kOp, kTri), antes);
    // No message when it went well.
    EXPECT_TRUE(caixas().isEmpty());
}

TEST_F(CopiaSaldoAnterior, ARefusedAccountLeavesTheOpeningBalancesAsTheyWere)
{
    fonte(u"202401"_s);
    alvo(kTri);
    const QList<Linha> antes = linhas(kOp, kTri);
    // The opening balances are reset first; the last copied account is refused.
    recusarConta(db, u"911111111"_s, u"UPDATE"_s, u"NEW.SALDO_ANTERIOR <> 0"_s);
    // The condition NEW.SALDO_ANTERIOR <> 0 lets the reset to zero pass and refuses only the later
    // update that brings in the 90 of 911111111. The failure thus comes after other rows have
    // changed, and the reset has to be undone as well.
    try {
        TCopiaSaldoAnterior().Execute(u"202401"_s);
        ADD_FAILURE() << "the copy did not fail";
    } catch (const EKVError &e) {
        EXPECT_TRUE(e.message().contains(u"copiar o saldo da conta 911111111"_s)) << e.message().toStdString();
    }
    EXPECT_EQ(linhas(kOp, kTri), antes);
    // The entry point turns the same exception into a false result and a single error box, so its
    // callers have to look at the return value.
    EXPECT_FALSE(TFOLTRAUI::CopiarSaldoTrimestre(u"202401"_s));
    ASSERT_EQ(ui->History().size(), 1u);
    EXPECT_EQ(ui->History()[0].caption, u"Erro"_s);
    EXPECT_TRUE(ui->History()[0].text.contains(u"conta recusada pelo teste"_s));
    EXPECT_EQ(linhas(kOp, kTri), antes);
}

} // namespace copia_saldo_anterior_test
