/*
 * Checks the validation of tax account entries and the account and quarter lookups behind it. The
 * rules run in stages: a wrong length or an account missing from the chart in force ends the check
 * at once, while an account that is in the chart but is not a tax account is reported together
 * with the later date and amount errors. The database tests insert their own accounts, and the
 * current quarter decides which chart applies.
 */
#include "entities/quadros/tributo_conta_entity.h"
#include "tests/support/test_alerts.h"
#include "tests/support/test_operadora.h"

#include <functional>
#include <gtest/gtest.h>

namespace tributo_conta_entity_test {

using namespace diops::test;

using namespace Qt::StringLiterals;

namespace {

// The account number fills both id_conta and the description, since %3 appears twice in the
// statement.
void addAccount(const TestDatabase &db, int id, const char *plano, const char *conta)
{
    db.exec({u"insert into PlanoContaEstrutura (PlanoContaEstruturaID, PlanoContaID, id_conta, descricao, sinal) "
             "values (%1, '%2', '%3', 'Conta %3', '+')"_s.arg(id)
                 .arg(QString::fromLatin1(plano), QString::fromLatin1(conta))});
}

const QString kNoveDigitos = u"Informe uma conta analítica de 9 dígitos."_s;
const QString kForaDoPlano = u"A conta não existe no Plano de Contas vigente."_s;
const QString kNaoTributo = u"A conta não pertence ao enredo de contas Válidas."_s;
const QString kSemCompetencia = u"Informe o período de competência."_s;
// This one text answers a negative value in any of the four amounts, not just in the final
// balance.
const QString kNegativo = u"O Valor Saldo Final do Trimestre não pode ser negativo."_s;

} // namespace

TEST(Tributo_ContaBLL, Rules)
{
    TestDatabase db{TDatabaseContent::Template};
    addAccount(db, 1, "RN472", "215310011");
    addAccount(db, 2, "RN472", "121110011");
    addAccount(db, 3, "RN472", "216119012"); // excluded from the tax accounts
    addAccount(db, 4, "RN435", "236110011"); // a tax account of another chart
    // Quarter 202301 works with chart RN472, so account 236110011, present under RN435 alone,
    // counts as missing.
    SetCurrent(u"123456"_s, u"202301"_s);

    using Change = std::function<void(TTributo_ContaModel &)>;
    // Builds a change that sets one field. Name and value are captured by copy because the
    // returned function runs after this call has ended.
    auto set = [](const char16_t *name, QVariant v) -> Change {
        const QString n = QString::fromUtf16(name);
        return [n, v](TTributo_ContaModel &m) { m.SetValue(n, v); };
    };
    // Adds a missing date and a negative payment to a case. If just the account message comes
    // back, validation stopped there; if all three come back, it went on.
    const Change everythingWrong = [](TTributo_ContaModel &m) {
        m.SetValue(u"dtCompetencia"_s, QDate());
        m.SetValue(u"valorPagoTrim"_s, -1.0);
    };
    struct Case {
        const char *name;
        const char16_t *conta;
        Change change;
        QStringList expected;
    };
    // The period may fall on the last day of the quarter: 31/03/2023 passes and 01/04/2023 is
    // refused with the limit in the text. Blanks around an account number are ignored, while eight
    // or ten digits are refused before the chart is searched.
    const std::vector<Case> cases = {
        // clang-format off
        {"valid", u"215310011", [](TTributo_ContaModel &) {}, {}},
        {"blanks around", u" 215310011 ", [](TTributo_ContaModel &) {}, {}},
        {"eight digits", u"21531001", everythingWrong, {kNoveDigitos}},
        {"ten digits", u"2153100111", everythingWrong, {kNoveDigitos}},
        {"outside the chart", u"999999999", everythingWrong, {kForaDoPlano}},
        {"only in another chart", u"236110011", everythingWrong, {kForaDoPlano}},
        {"not a tax account, later checks run",
         u"121110011",
         everythingWrong,
         {kNaoTributo, kSemCompetencia, kNegativo}},
        {"excluded tax account", u"216119012", [](TTributo_ContaModel &) {}, {kNaoTributo}},
        {"last day of the quarter", u"215310011", set(u"dtCompetencia", QDate(2023, 3, 31)), {}},
        {"day after the quarter",
         u"215310011",
         set(u"dtCompetencia", QDate(2023, 4, 1)),
         {u"O Período de Competência não pode ser maior que a final do Trimestre (31/03/2023)"_s}},
        {"negative restatement alone", u"215310011", set(u"valorAtualMone", -0.01), {kNegativo}},
        {"every amount negative",
         u"215310011",
         [](TTributo_ContaModel &m) {
             // Four negative amounts must still produce a single alert.
             for (const char16_t *f :
                  {u"valorInicialTrim", u"valorPagoTrim", u"valorAtualMone", u"valorSaldoFinalTrim"})
                 m.SetValue(QString::fromUtf16(f), -1.0);
         },
         {kNegativo}},
        // clang-format on
    };
    TTributo_Conta f; // one facade for every line, as the import does
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TTributo_ContaModel &m = f.Model();
        // Because the facade is reused, the model is emptied and refilled with valid values before
        // the case's change is applied. The alert list must also start afresh on each IsValid
        // call, or messages would pile up from case to case.
        m.Clear();
        m.SetValue(u"Id_operadora"_s, u"123456"_s);
        m.SetValue(u"Id_trimestre"_s, u"202301"_s);
        m.SetValue(u"Id_Conta"_s, QString::fromUtf16(c.conta));
        m.SetValue(u"dtCompetencia"_s, QDate(2023, 1, 15));
        m.SetValue(u"valorInicialTrim"_s, 10.0);
        m.SetValue(u"valorPagoTrim"_s, 0.0);
        m.SetValue(u"valorAtualMone"_s, 1.0);
        m.SetValue(u"valorSaldoFinalTrim"_s, 11.0);
        c.change(m);
        EXPECT_EQ(f.BLL().IsValid(m, false), c.expected.isEmpty());
        EXPECT_EQ(AlertTexts(f.BLL().GetAlertList()), c.expected);
    }

    TTributo_ContaModel m;
    m.SetValue(u"valorPagoTrim"_s, 5.0);
    m.SetValue(u"dtCompetencia"_s, QDate(2023, 2, 1));
    // Defaults put the amounts back to zero but keep the date already entered.
    f.BLL().GetDefaultValues(m);
    EXPECT_EQ(m.AsCurrency(u"valorPagoTrim"_s), TKVCurrency());
    EXPECT_EQ(m.AsDate(u"dtCompetencia"_s), QDate(2023, 2, 1));
}

TEST(Tributo_ContaDAL, AccountsOfTheChartAndQuartersWithRows)
{
    TestDatabase db{TDatabaseContent::Template};
    addAccount(db, 1, "RN472", "215310011");
    addAccount(db, 2, "RN472", "121110011");
    AddQuarter(db, u"123456"_s, u"202301"_s);
    AddQuarter(db, u"654321"_s, u"202302"_s);
    db.exec(
        {u"insert into Tributo_Conta (id_operadora, id_trimestre, id_conta) values ('123456', '202301', '215310011')"_s,
         u"insert into Tributo_Conta (id_operadora, id_trimestre, id_conta) values ('654321', '202302', '215310011')"_s});
    SetCurrent(u"123456"_s, u"202301"_s);
    TTributo_ContaDAL dal;
    EXPECT_TRUE(dal.VerificarSeContaExiste(u"121110011"_s));
    // Being in the chart is not enough: 121110011 exists but is not a tax account.
    EXPECT_FALSE(dal.VerificarContaValida(u"121110011"_s));
    EXPECT_TRUE(dal.VerificarContaValida(u"215310011"_s));
    // Text longer than any account number must give a plain false rather than a database error;
    // the overlong quarter below is held to the same rule.
    EXPECT_FALSE(dal.VerificarSeContaExiste(QString(30, u'1')));
    EXPECT_TRUE(dal.ExisteTributoConta(u"202301"_s));
    EXPECT_FALSE(dal.ExisteTributoConta(u"202302"_s)); // only another operator
    EXPECT_FALSE(dal.ExisteTributoConta(u"2023/02 e mais"_s));
}

} // namespace tributo_conta_entity_test
