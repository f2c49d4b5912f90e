/*
 * Checks the rules for a company controlled by an operator: which alerts validation raises, which
 * characters a name may hold, how the share percentage is computed and how a CNPJ is looked up.
 * The tests that use the database build one from a template, fill it through prepare and set the
 * current operator and quarter, which the lookups read. A model made valid by preencher is then
 * spoiled one way at a time, and the alert texts are compared as a whole list, so wording, number
 * and order all count. The name and percentage tests run without a database.
 */
#include "entities/registration/controlada_entity.h"
#include "framework/data/kv_windows_alert_list.h"
#include "framework/data/kv_windows_application.h"
#include "tests/support/test_alerts.h"
#include "tests/support/test_database.h"
#include "tests/support/test_operadora.h"

#include <gtest/gtest.h>
#include <optional>

namespace controlada_entity_test {

using namespace diops::test;

using namespace Qt::StringLiterals;

namespace {

// Has valid check digits, so a controlled company given this number breaks the same-as-operator
// rule and not the CNPJ format rule as well.
const QString kCnpjOperadora = u"11222333000181"_s;

// Sets up two quarters of one operator but puts the company in 202301 alone. Switching to 202302
// therefore gives a quarter that exists and holds no company, which the quarter-bound tests rely
// on.
void prepare(TestDatabase &db)
{
    InsertOperadora(u"123456"_s, u"202301"_s);
    InsertOperadora(u"123456"_s, u"202302"_s);
    db.exec({u"insert into controlada (id_operadora, id_trimestre, cpf_cnpj, nome, tipo_vinculo, classificacao,"
             u" quantidade_acoes, total_acoes, percentual)"
             u" values ('123456', '202301', '11444777000161', 'Hospital Exemplo S/A', 'N-Controlada', 'H-Hospital',"
             u" 60, 100, 60)"_s});
    SetCurrent(u"123456"_s, u"202301"_s);
    TKVApplication::GetInstance()->SetVar(u"cnpj_operadora"_s, kCnpjOperadora);
}

// Fills a model that passes IsValid as it stands, so each case needs to change just the fields it
// is about. The CNPJ is the one prepare stores under another name; the repeat test depends on that
// match, and the "valid" case shows that IsValid itself does not object to it.
void preencher(TControladaModel &m)
{
    m.SetValue(u"id_operadora"_s, u"123456"_s);
    m.SetValue(u"id_trimestre"_s, u"202301"_s);
    m.SetValue(u"cpf_cnpj"_s, u"11444777000161"_s);
    m.SetValue(u"nome"_s, u"Clínica Exemplo Ltda."_s);
    m.SetValue(u"tipo_vinculo"_s, u"L-Coligada"_s);
    m.SetValue(u"classificacao"_s, u"O-Outras"_s);
    m.SetValue(u"quantidade_acoes"_s, 10.0);
    m.SetValue(u"total_acoes"_s, 100.0);
    // Agrees with the shares above: 10 of 100 is 10 percent.
    m.SetValue(u"percentual"_s, 10.0);
}

} // namespace

TEST(ControladaBLL, RulesAndAlertTexts)
{
    TestDatabase db{TDatabaseContent::Template};
    prepare(db);
    // The alert shows the number with punctuation although kCnpjOperadora and the model hold bare
    // digits. The two blanks before "CNPJ" are part of the compared text.
    const QString mesmoCnpj = u"O CNPJ da controlada não pode ser o mesmo da Operadora,  CNPJ: 11.222.333/0001-81"_s;
    // The name and CNPJ texts are taken from the shared validators, so these cases check which
    // validator runs and in what order, and a change of its wording does not need repeating here.
    const QString razaoUmaPalavra = ValidatorError(
        [] { return KVValid::ValidNameStNome60(u"Clínica"_s, u"Razão Social"_s); });
    const QString razaoVazia = ValidatorError([] { return KVValid::ValidNameStNome60(QString(), u"Razão Social"_s); });
    const QString cnpjInvalido = ValidatorError([] { return KVValid::ValidCNPJ(u"11444777000160"_s, true); });
    const QString cnpjVazio = ValidatorError([] { return KVValid::ValidCNPJ(QString(), true); });
    const QString semQuantidade = u"A Quantidade de Ações tem que ser maior que 0."_s;
    const QString semTotal = u"O Total de Ações tem que ser maior que 0."_s;
    const QString acimaDoTotal = u"O Total de Ações tem que ser maior ou igual a Quantidade de Acões."_s;

    // The change is applied to a freshly filled model. An empty expected list also means that
    // IsValid must return true.
    struct Case {
        const char *name;
        std::function<void(TControladaModel &)> change;
        QStringList expected;
    };
    // The share limits are tested on both sides: 100 of 100 passes, 101 of 100 raises the total
    // alert. A quantity of -5 raises the quantity alert alone, since -5 is still below the total.
    const std::vector<Case> cases = {
        // clang-format off
        {"valid", [](TControladaModel &) {}, {}},
        {"operator's own (valid) cnpj",
         [](TControladaModel &m) { m.SetValue(u"cpf_cnpj"_s, kCnpjOperadora); },
         {mesmoCnpj}},
        {"one-word name", [](TControladaModel &m) { m.SetValue(u"nome"_s, u"Clínica"_s); }, {razaoUmaPalavra}},
        {"empty name", [](TControladaModel &m) { m.SetValue(u"nome"_s, QString()); }, {razaoVazia}},
        {"bad cnpj", [](TControladaModel &m) { m.SetValue(u"cpf_cnpj"_s, u"11444777000160"_s); }, {cnpjInvalido}},
        {"blank cnpj", [](TControladaModel &m) { m.SetValue(u"cpf_cnpj"_s, QString()); }, {cnpjVazio}},
        {"no shares at all",
         [](TControladaModel &m) {
             // Both fields fail the greater-than-0 rule, but 0 is not more than 0, so the
             // comparison between them adds no third alert.
             m.SetValue(u"quantidade_acoes"_s, 0.0);
             m.SetValue(u"total_acoes"_s, 0.0);
         },
         {semQuantidade, semTotal}},
        {"negative quantity", [](TControladaModel &m) { m.SetValue(u"quantidade_acoes"_s, -5.0); }, {semQuantidade}},
        {"all the shares", [](TControladaModel &m) { m.SetValue(u"quantidade_acoes"_s, 100.0); }, {}},
        {"more than the total", [](TControladaModel &m) { m.SetValue(u"quantidade_acoes"_s, 101.0); }, {acimaDoTotal}},
        {"everything at once",
         [](TControladaModel &m) {
             // Fixes the order of the alerts: name, CNPJ, total, then the comparison. The quantity
             // 5 is positive and raises nothing by itself, yet it exceeds the total of -1, so the
             // last alert joins the one about the total.
             m.SetValue(u"cpf_cnpj"_s, QString());
             m.SetValue(u"nome"_s, u"Clínica"_s);
             m.SetValue(u"quantidade_acoes"_s, 5.0);
             m.SetValue(u"total_acoes"_s, -1.0);
         },
         {razaoUmaPalavra, cnpjVazio, semTotal, acimaDoTotal}},
        // clang-format on
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case keeps the alerts of one case out of the next.
        TControlada ctl;
        preencher(ctl.Model());
        c.change(ctl.Model());
        EXPECT_EQ(ctl.BLL().IsValid(ctl.Model(), true), c.expected.isEmpty());
        EXPECT_EQ(AlertTexts(ctl.BLL().GetAlertList()), c.expected);
    }
}

// Only the character set is judged here. An empty name passes, although IsValid refuses it through
// another validator. Accents are accepted letter by letter: ã, ç, Á, Í and Ô pass, while ü and À
// do not, and neither do the ampersand and parentheses.
TEST(ControladaBLL, NameCharacters)
{
    TControladaBLL bll;
    struct Case {
        const char16_t *nome;
        bool valid;
    };
    for (const Case &c : {Case{u"", true},
                          Case{u"Clínica Exemplo Ltda.", true},
                          Case{u"Hospital São João S/A", true},
                          Case{u"Centro Médico-Odontológico, Unidade 2", true},
                          Case{u"AÇÃO ÉTICA ÍNDIO ÚTIL ÔNIBUS", true},
                          Case{u"Silva & Filhos", false},
                          Case{u"Saúde (Centro)", false},
                          Case{u"Müller Ltda", false},
                          Case{u"Àgua Ltda", false}}) {
        SCOPED_TRACE(QString::fromUtf16(c.nome).toStdString());
        EXPECT_EQ(bll.ValidarNome(QString::fromUtf16(c.nome)), c.valid);
    }
}

TEST(ControladaBLL, ShareHeldIsRoundedToCentsAndKeptWhileNothingIsTyped)
{
    struct Case {
        const char *quantidade, *total;
        const char *percentual; // null: nothing changes
    };
    // One of 3 shares is 33.333... and becomes 33.33; 2 of 3 is 66.666... and becomes 66.67. With
    // 0 and 0 there is no result, so a caller can keep the percentage it has. A total of 0 with 5
    // shares gives 0 instead of a division by zero, and 150 of 100 is not cut to 100, because that
    // limit belongs to IsValid.
    for (const Case &c : {Case{"0", "0", nullptr},
                          Case{"60", "100", "60"},
                          Case{"1", "3", "33.33"},
                          Case{"2", "3", "66.67"},
                          Case{"10.6", "100", "10.6"},
                          Case{"5", "0", "0"},
                          Case{"0", "100", "0"},
                          Case{"150", "100", "150"}}) {
        SCOPED_TRACE(testing::Message() << c.quantidade << " / " << c.total);
        const std::optional<TKVCurrency> p = TControladaBLL::PercentualParticipacao(
            TKVCurrency::ParseDecimal(QString::fromLatin1(c.quantidade)),
            TKVCurrency::ParseDecimal(QString::fromLatin1(c.total)));
        ASSERT_EQ(p.has_value(), c.percentual != nullptr);
        if (p) {
            EXPECT_EQ(*p, TKVCurrency::ParseDecimal(QString::fromLatin1(c.percentual)));
        }
    }
}

TEST(ControladaBLL, ANewCompanyMayNotRepeatACnpjOfTheQuarter)
{
    TestDatabase db{TDatabaseContent::Template};
    prepare(db);
    TControladaModel m;
    preencher(m);
    TKVAlertList alertas;
    // The check on inclusion is separate from IsValid and reports into the caller's list. Its text
    // names the company already stored, not the name in the model being added.
    TControladaBLL::ValidarInclusao(m, alertas);
    EXPECT_EQ(AlertTexts(alertas), QStringList{u"Já existe uma Controlada com este CNPJ: Hospital Exemplo S/A"_s});
    // Added to what the list held; another quarter's companies do not count.
    SetCurrent(u"123456"_s, u"202302"_s);
    // The model still carries id_trimestre 202301, so the quarter searched is the current one set
    // in the application, not the model's. A count of 1 means the earlier alert was kept and no
    // new one added.
    TControladaBLL::ValidarInclusao(m, alertas);
    EXPECT_EQ(alertas.Count(), 1);
}

TEST(ControladaDAL, NameOfTheCurrentQuarterOnly)
{
    TestDatabase db{TDatabaseContent::Template};
    prepare(db);
    TControladaDAL dal;
    EXPECT_EQ(dal.GetNomeControlada(u"11444777000161"_s), u"Hospital Exemplo S/A"_s);
    EXPECT_EQ(dal.GetNomeControlada(u"11222333000181"_s), QString());
    // A CNPJ with extra characters after the 14 digits finds nothing: it is neither cut down to a
    // match nor reported as an error.
    EXPECT_EQ(dal.GetNomeControlada(u"11444777000161 00"_s), QString());
    SetCurrent(u"123456"_s, u"202302"_s);
    EXPECT_EQ(dal.GetNomeControlada(u"11444777000161"_s), QString());
}

} // namespace controlada_entity_test
