/*
 * Runs the shareholder rules and lookups against a template database that holds one operator in
 * three quarters. The rule tests fill a model, pass it to IsValid and compare the alert texts in
 * order, so both the wording and the sequence of the rules are fixed here. The lookups take the
 * operator and quarter from the current selection, not from an argument, so SetCurrent decides
 * which totals and stored holders a test sees. The last test covers the totals entity, whose
 * remaining quotas and widely-held flag feed the shareholder rules.
 */
#include "entities/registration/acionista_entity.h"
#include "entities/registration/acionista_total_entity.h"
#include "framework/data/kv_windows_application.h"
#include "tests/support/test_alerts.h"
#include "tests/support/test_database.h"
#include "tests/support/test_locale.h"
#include "tests/support/test_operadora.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace acionista_entity_test {

using namespace diops::test;

using namespace Qt::StringLiterals;

namespace {

// Shared by the cnpj_operadora variable and the cases that use the operator's own number, because
// the treasury alert depends on the two being equal.
const QString kCnpjOperadora = u"11222333000181"_s;

// Operator 123456 with three quarters: 202301 widely held with 100 quotas remaining and
// a stored shareholder holding 50; 202302 not widely held ("SIM" is not "Sim") with
// 1,450 remaining; 202303 without totals.
void prepare(TestDatabase &db)
{
    // 202303 gets nothing beyond this row, which gives the tests a quarter with neither totals nor
    // shareholders.
    for (const QString &t : {u"202301"_s, u"202302"_s, u"202303"_s})
        InsertOperadora(u"123456"_s, t);
    db.exec({u"insert into acionista_total (id_operadora, id_trimestre, pulverizado, quotas_total, quotas_usadas,"
             u" quotas_restante, percentual_usado) values ('123456', '202301', 'Sim', 1000, 900, 100, 90)"_s,
             u"insert into acionista_total (id_operadora, id_trimestre, pulverizado, quotas_restante)"
             u" values ('123456', '202302', 'SIM', 1450)"_s,
             u"insert into acionista (id_operadora, id_trimestre, cpf_cnpj, tipo_pessoa, nome, quantidade, percentual)"
             u" values ('123456', '202301', '52998224725', 'Física', 'João Souza', 50, 5)"_s,
             u"insert into acionista (id_operadora, id_trimestre, cpf_cnpj, tipo_pessoa, nome, quantidade, percentual)"
             u" values ('123456', '202302', '52998224725', 'Física', 'João Souza', 50, 5)"_s});
    // Leaves 202301 selected. A test that needs another quarter has to call SetCurrent after
    // prepare, or this call would undo its choice.
    SetCurrent(u"123456"_s, u"202301"_s);
    TKVApplication::GetInstance()->SetVar(u"cnpj_operadora"_s, kCnpjOperadora);
}

// A baseline that raises no alert: the CPF is not stored, so nothing is held yet, 10 is within the
// 100 remaining quotas and 1.0 is under the 5% limit. An alert in a case therefore comes from what
// that case changes.
void pessoa(TAcionistaModel &m)
{
    m.SetValue(u"id_operadora"_s, u"123456"_s);
    m.SetValue(u"id_trimestre"_s, u"202301"_s);
    m.SetValue(u"tipo_pessoa"_s, u"Física"_s);
    m.SetValue(u"cpf_cnpj"_s, u"11144477735"_s);
    m.SetValue(u"nome"_s, u"Maria da Silva"_s);
    m.SetValue(u"quantidade"_s, 10);
    m.SetValue(u"percentual"_s, 1.0);
}

// Kind, document and name change together because the kind selects which document and name checks
// run. Quantity 10 and percentage 1.0 stay as pessoa set them.
void empresa(TAcionistaModel &m)
{
    pessoa(m);
    m.SetValue(u"tipo_pessoa"_s, u"Jurídica"_s);
    m.SetValue(u"cpf_cnpj"_s, u"11444777000161"_s);
    m.SetValue(u"nome"_s, u"Empresa Exemplo Ltda"_s);
}

} // namespace

TEST(AcionistaBLL, RulesAndAlertTexts)
{
    TestDatabase db{TDatabaseContent::Template};
    prepare(db);
    LocaleGuard locale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // These expected texts come from calling the validators with the values the cases use, so the
    // table pins down which check speaks and not how the validator words it.
    const QString cpfInvalido = ValidatorError([] { return KVValid::ValidCPF(u"12345678900"_s, true); });
    const QString cpfVazio = ValidatorError([] { return KVValid::ValidCPF(QString(), true); });
    const QString nomeVazio = ValidatorError([] { return KVValid::ValidName(QString()); });
    const QString nomeEnye = ValidatorError([] { return KVValid::ValidNameStNome60(u"José Peña"_s, u"Nome"_s); });
    const QString cnpjInvalido = ValidatorError([] { return KVValid::ValidCNPJ(u"11444777000160"_s, true); });
    const QString razaoUmaPalavra = ValidatorError([] { return KVValid::ValidRazaoSocial(u"Exemplo"_s, false); });
    const QString razaoAmpersand = ValidatorError(
        [] { return KVValid::ValidNameStNome60(u"Empresa (Exemplo)"_s, u"Nome"_s); });
    const QString pulverizado = u"Para pulverizado, quotista não pode ter mais que 5%."_s;
    const QString tesouraria = u"A ANS não aceita lançamentos com o CNPJ da própria operadora (Ações em tesouraria). "
                               u"A orientação é que deve-se lançar com o CPF(s) dos sócio(s)."_s;
    ASSERT_TRUE(KVValid::ValidName(u"José Peña"_s)); // the person-name check takes Ñ, the wider one does not

    // change runs after base and overrides it. expected lists the alerts in the order they must
    // appear, and an empty list means the model must be valid.
    struct Case {
        const char *name;
        void (*base)(TAcionistaModel &);
        std::function<void(TAcionistaModel &)> change;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        // clang-format off
        {"valid person", pessoa, [](TAcionistaModel &) {}, {}},
        {"valid company", empresa, [](TAcionistaModel &) {}, {}},
        {"bad cpf and empty name: cpf first",
         pessoa,
         [](TAcionistaModel &m) {
             m.SetValue(u"cpf_cnpj"_s, u"12345678900"_s);
             // Only the ValidName text is expected for the empty name, although the company case
             // further down shows that ValidNameStNome60 refuses an empty name too. A name that
             // fails the first check gets no second alert.
             m.SetValue(u"nome"_s, QString());
         },
         {cpfInvalido, nomeVazio}},
        {"blank cpf", pessoa, [](TAcionistaModel &m) { m.SetValue(u"cpf_cnpj"_s, QString()); }, {cpfVazio}},
        {"person name refused by the wider check only",
         pessoa,
         [](TAcionistaModel &m) { m.SetValue(u"nome"_s, u"José Peña"_s); },
         {nomeEnye}},
        {"company with a cnpj that fails",
         empresa,
         [](TAcionistaModel &m) { m.SetValue(u"cpf_cnpj"_s, u"11444777000160"_s); },
         {cnpjInvalido}},
        {"company with a one-word name",
         empresa,
         [](TAcionistaModel &m) { m.SetValue(u"nome"_s, u"Exemplo"_s); },
         {razaoUmaPalavra}},
        {"company name with parentheses",
         empresa,
         [](TAcionistaModel &m) { m.SetValue(u"nome"_s, u"Empresa (Exemplo)"_s); },
         {razaoAmpersand}},
        {"company with an empty name (not required)",
         empresa,
         [](TAcionistaModel &m) { m.SetValue(u"nome"_s, QString()); },
         {ValidatorError([] { return KVValid::ValidNameStNome60(QString(), u"Nome"_s); })}},
        {"other person kind: no document nor name checks",
         pessoa,
         [](TAcionistaModel &m) {
             // The document 123 and the empty name would be refused for a person, so the empty
             // result shows that these checks hang on the kind.
             m.SetValue(u"tipo_pessoa"_s, u"Outra"_s);
             m.SetValue(u"cpf_cnpj"_s, u"123"_s);
             m.SetValue(u"nome"_s, QString());
         },
         {}},
        {"negative quantity",
         pessoa,
         [](TAcionistaModel &m) { m.SetValue(u"quantidade"_s, -1); },
         {u"A Quantidade de Ações/Cotas deve ser maior que zero."_s}},
        {"zero quantity",
         pessoa,
         [](TAcionistaModel &m) { m.SetValue(u"quantidade"_s, 0); },
         {u"Não foi informada a Quantidade de Ações/Cotas."_s}},
        {"widely held, 5% passes", pessoa, [](TAcionistaModel &m) { m.SetValue(u"percentual"_s, 5.0); }, {}},
        {"widely held, 5.01% fails",
         pessoa,
         [](TAcionistaModel &m) { m.SetValue(u"percentual"_s, 5.01); },
         {pulverizado}},
        {"stored holder: remaining plus held passes",
         pessoa,
         [](TAcionistaModel &m) {
             m.SetValue(u"cpf_cnpj"_s, u"52998224725"_s);
             // The limit for a stored holder is the remaining quotas plus those already held: 100
             // + 50 = 150, and 150 itself still passes.
             m.SetValue(u"quantidade"_s, 150);
         },
         {}},
        {"stored holder: one more fails",
         pessoa,
         [](TAcionistaModel &m) {
             m.SetValue(u"cpf_cnpj"_s, u"52998224725"_s);
             // One above the limit. The alert shows the sum, 150, and not the 100 stored as
             // quotas_restante.
             m.SetValue(u"quantidade"_s, 151);
         },
         {u"A quantidade de cotas que você lançou é maior que as Restantes (150)"_s}},
        {"new holder above the remaining ones",
         pessoa,
         [](TAcionistaModel &m) { m.SetValue(u"quantidade"_s, 101); },
         {u"A quantidade de cotas que você lançou é maior que as Restantes (100)"_s}},
        {"operator's own cnpj: treasury alert comes last",
         empresa,
         [](TAcionistaModel &m) {
             // This number is not a stored holder, so nothing is added to the 100 remaining and
             // 200 is too many; 20% also breaks the 5% limit. The three alerts fix the order
             // percentage, quantity, treasury. In the next case the same number on a person gives
             // just the CPF error, so the treasury alert is not raised there.
             m.SetValue(u"cpf_cnpj"_s, kCnpjOperadora);
             m.SetValue(u"quantidade"_s, 200);
             m.SetValue(u"percentual"_s, 20.0);
         },
         {pulverizado, u"A quantidade de cotas que você lançou é maior que as Restantes (100)"_s, tesouraria}},
        {"operator's cnpj given as a person's document",
         pessoa,
         [](TAcionistaModel &m) { m.SetValue(u"cpf_cnpj"_s, kCnpjOperadora); },
         {ValidatorError([] { return KVValid::ValidCPF(kCnpjOperadora, true); })}},
        // clang-format on
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case keeps the alerts of one case out of the next.
        TAcionista a;
        c.base(a.Model());
        c.change(a.Model());
        EXPECT_EQ(a.BLL().IsValid(a.Model(), true), c.expected.isEmpty());
        EXPECT_EQ(AlertTexts(a.BLL().GetAlertList()), c.expected);
    }
}

TEST(AcionistaBLL, TotalsOfOtherQuartersAndAppendingWithoutClearing)
{
    TestDatabase db{TDatabaseContent::Template};
    prepare(db);
    // The thousands dot in the expected 1.500 depends on this locale.
    LocaleGuard locale(QLocale(QLocale::Portuguese, QLocale::Brazil));

    // "SIM" is not "Sim": no 5% limit; 1,450 remaining plus 50 held shown as 1.500.
    SetCurrent(u"123456"_s, u"202302"_s);
    {
        TAcionista a;
        pessoa(a.Model());
        a.Model().SetValue(u"cpf_cnpj"_s, u"52998224725"_s);
        a.Model().SetValue(u"percentual"_s, 60.0);
        // One above 1,450 + 50 = 1,500. The 60% set before it would add a second alert if the 5%
        // limit applied in this quarter.
        a.Model().SetValue(u"quantidade"_s, 1501);
        EXPECT_FALSE(a.BLL().IsValid(a.Model(), false));
        EXPECT_EQ(AlertTexts(a.BLL().GetAlertList()),
                  QStringList{u"A quantidade de cotas que você lançou é maior que as Restantes (1.500)"_s});
        // A second call on the same object reports the first call's alert again.
        a.Model().SetValue(u"quantidade"_s, 10);
        // Quantity 10 is acceptable, yet the result stays false because the old alert is still in
        // the list. The count of 1 shows that the second call added nothing.
        EXPECT_FALSE(a.BLL().IsValid(a.Model(), false));
        EXPECT_EQ(a.BLL().GetAlertList().Count(), 1);
    }
    // No totals row: nothing remains, so only a new holder's quantity is refused.
    SetCurrent(u"123456"_s, u"202303"_s);
    {
        TAcionista a;
        pessoa(a.Model());
        // With no totals row there is no "Sim" to switch on the 5% limit, so 99% passes. The
        // baseline quantity of 10 is then measured against 0.
        a.Model().SetValue(u"percentual"_s, 99.0);
        EXPECT_FALSE(a.BLL().IsValid(a.Model(), false));
        EXPECT_EQ(AlertTexts(a.BLL().GetAlertList()),
                  QStringList{u"A quantidade de cotas que você lançou é maior que as Restantes (0)"_s});
    }
}

TEST(AcionistaDAL, LookupsOfTheCurrentQuarterOnly)
{
    TestDatabase db{TDatabaseContent::Template};
    prepare(db);
    TAcionistaDAL dal;
    EXPECT_EQ(dal.GetNome(u"52998224725"_s), u"João Souza"_s);
    EXPECT_EQ(dal.GetQuantidadeAnterior(u"52998224725"_s), 50.0);
    // An unknown document gives an empty name and a zero quantity, not an error. This zero is what
    // makes a new holder's limit equal to the remaining quotas alone.
    EXPECT_EQ(dal.GetNome(u"11144477735"_s), QString());
    EXPECT_EQ(dal.GetQuantidadeAnterior(u"11144477735"_s), 0.0);
    // Longer than the column: simply not found.
    EXPECT_EQ(dal.GetNome(u"52998224725 000000000"_s), QString());
    // The document is stored in 202301 and 202302, but neither row may be found from 202303.
    SetCurrent(u"123456"_s, u"202303"_s);
    EXPECT_EQ(dal.GetNome(u"52998224725"_s), QString());
    // The quarter has a row for this document, but under operator 123456, so the lookup must
    // filter by operator as well.
    SetCurrent(u"654321"_s, u"202301"_s);
    EXPECT_EQ(dal.GetQuantidadeAnterior(u"52998224725"_s), 0.0);
}

TEST(Acionista_TotalDAL, FillsTheModelOrLeavesItAsItWas)
{
    TestDatabase db{TDatabaseContent::Template};
    prepare(db);
    TAcionista_Total t;
    t.DAL().GetAcionistaTotal(t.Model());
    EXPECT_EQ(t.Model().AsString(u"Pulverizado"_s), u"Sim"_s);
    EXPECT_EQ(t.Model().AsDouble(u"quotas_total"_s), 1000.0);
    EXPECT_EQ(t.Model().AsDouble(u"quotas_restante"_s), 100.0);
    EXPECT_EQ(t.Model().AsCurrency(u"percentual_usado"_s), TKVCurrency::FromInteger(90));
    SetCurrent(u"123456"_s, u"202303"_s);
    // No row exists for 202303, so the model keeps what the first call loaded, including the
    // quarter 202301. A caller that reuses a model cannot take its values as belonging to the
    // current quarter.
    t.DAL().GetAcionistaTotal(t.Model());
    EXPECT_EQ(t.Model().AsString(u"id_trimestre"_s), u"202301"_s);
    EXPECT_EQ(t.Model().AsDouble(u"quotas_restante"_s), 100.0);
    // The generated checks of the totals: required keys, Pulverizado at most 3 characters.
    TAcionista_Total novo;
    // Six characters, which accounts for one of the three alerts; the other two come from the
    // keys, which are never set on this new model.
    novo.Model().SetValue(u"Pulverizado"_s, u"Talvez"_s);
    EXPECT_FALSE(novo.BLL().IsValid(novo.Model(), true));
    EXPECT_EQ(novo.BLL().GetAlertList().Count(), 3);
}

} // namespace acionista_entity_test
