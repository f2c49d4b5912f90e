/*
 * Checks the validation rules of the real estate asset entity, its date text and its type lookups.
 * A table of cases drives the rules: a valid model gets one change, then the alert texts must
 * match an expected list in exact order. The rules take the quarter from the application variables
 * that SetCurrent writes, so that call has to come before IsValid. Alerts stay in the BLL from one
 * IsValid to the next, which decides where the tests need a new object.
 */
#include "entities/quadros/ativo_imobiliario_entity.h"
#include "entities/reference/tb_tipo_bem_imobiliario_entity.h"
#include "tests/support/test_alerts.h"
#include "tests/support/test_operadora.h"

#include <functional>
#include <gtest/gtest.h>

namespace ativo_imobiliario_entity_test {

using namespace diops::test;

using namespace Qt::StringLiterals;

namespace {

// Fills a model that passes in both 201503 and 201601, so an alert in a case comes from the change
// that case makes. The id_trimestre set here stays 201503 when a case runs in another quarter; the
// rules follow the current quarter, not this field.
void fillValid(TAtivo_ImobiliarioModel &m)
{
    m.SetValue(u"id_operadora"_s, u"123456"_s);
    m.SetValue(u"id_trimestre"_s, u"201503"_s);
    m.SetValue(u"id_rgi"_s, u"12345"_s);
    m.SetValue(u"rede_propria"_s, u"S"_s);
    m.SetValue(u"valor_contabil"_s, 100.0);
    m.SetValue(u"Assistencial"_s, u"S"_s);
    m.SetValue(u"id_tipo_bem_imobiliario"_s, 3001);
    m.SetValue(u"endereco"_s, u"Rua A"_s);
    m.SetValue(u"cep"_s, u"01310100"_s);
    m.SetValue(u"id_municipio"_s, 355030);
    m.SetValue(u"tipo_ativo"_s, u"Próprio"_s);
    m.SetValue(u"data_aquisicao"_s, QDate(2010, 5, 10));
}

const QString NL = u"\r\n"_s;

} // namespace

TEST(Ativo_ImobiliarioBLL, RulesByQuarter)
{
    // Nothing receives db: the entity reaches the database by itself, so this object has to exist
    // before the first type lookup and live until the test ends.
    TestDatabase db{TDatabaseContent::Template};
    using Change = std::function<void(TAtivo_ImobiliarioModel &)>;
    // The returned function runs later, inside the loop, so the name becomes a QString and is
    // captured by value together with v.
    auto set = [](const char16_t *name, QVariant v) -> Change {
        const QString n = QString::fromUtf16(name);
        return [n, v](TAtivo_ImobiliarioModel &m) { m.SetValue(n, v); };
    };
    // Sets the three dates together because their checks compare them with one another; a null
    // QDate means not filled in.
    auto dates = [](QDate aq, QDate aval, QDate venda) -> Change {
        return [=](TAtivo_ImobiliarioModel &m) {
            m.SetValue(u"data_aquisicao"_s, aq);
            m.SetValue(u"data_avaliacao"_s, aval);
            m.SetValue(u"data_venda"_s, venda);
        };
    };
    const Change none = [](TAtivo_ImobiliarioModel &) {};
    // Empties what the 201503 rules and the 201601 rules demand. It still passes in 201504, where
    // the address, type, kind and date checks have ended and the Assistencial check has not begun.
    const Change bare2015 = [](TAtivo_ImobiliarioModel &m) {
        m.SetValue(u"Assistencial"_s, QString());
        m.SetValue(u"endereco"_s, QString());
        m.SetValue(u"cep"_s, QString());
        m.SetValue(u"id_municipio"_s, 0);
        m.SetValue(u"tipo_ativo"_s, QString());
        m.SetValue(u"id_tipo_bem_imobiliario"_s, 0);
        m.SetValue(u"data_aquisicao"_s, QDate());
    };
    const QString appraisal =
        u"A Data de Avaliação (01/01/2010) não pode ser menor que a Data de Aquisição (10/05/2010)."_s;
    struct Case {
        const char *name;
        const char16_t *quarter;
        Change change;
        QStringList expected;
    };
    // An RGI of blanks counts as missing, while one with a leading blank is not numeric and is
    // echoed untrimmed. For type and book value 0 means missing, so -1 and -10.0 pass. Without an
    // acquisition date the other date checks are skipped: a sale on 01/03/2010 and an appraisal on
    // 01/06/2010 then give one message, but two once the acquisition is 10/05/2010.
    const std::vector<Case> cases = {
        // clang-format off
        {"valid 201601", u"201601", none, {}},
        {"valid 201503", u"201503", none, {}},
        {"empty rgi", u"201601", set(u"id_rgi", u"  "_s), {u"O RGI não foi informado."_s}},
        {"rgi with letter",
         u"201601",
         set(u"id_rgi", u"12A"_s),
         {u"O RGI deve ser um código numérico."_s + NL + u"Valor Informado: 12A"_s}},
        {"rgi with leading blank",
         u"201601",
         set(u"id_rgi", u" 123"_s),
         {u"O RGI deve ser um código numérico."_s + NL + u"Valor Informado:  123"_s}},
        {"own network lower case", u"201601", set(u"rede_propria", u"s"_s), {}},
        {"own network Sim", u"201601", set(u"rede_propria", u"Sim"_s), {}},
        {"own network X", u"201601", set(u"rede_propria", u"X"_s), {u"Rede Própria inválida."_s}},
        {"own network empty", u"201601", set(u"rede_propria", QString()), {u"Rede Própria inválida."_s}},
        {"book value 0", u"201601", set(u"valor_contabil", 0.0), {u"O Valor Contábil não foi informado."_s}},
        {"book value negative", u"201601", set(u"valor_contabil", -10.0), {}},
        {"assistance empty 201601",
         u"201601",
         set(u"Assistencial", u" "_s),
         {u"O Campo Assistencial é obrigatório"_s + NL + u"RGI: 12345"_s}},
        {"201504 checks neither range", u"201504", bare2015, {}},
        {"type 0", u"201503", set(u"id_tipo_bem_imobiliario", 0), {u"O Tipo de Bem não foi informado."_s}},
        {"unknown type", u"201503", set(u"id_tipo_bem_imobiliario", 9999), {u"O Tipo de Bem informado é inválido."_s}},
        {"negative type", u"201503", set(u"id_tipo_bem_imobiliario", -1), {}},
        {"address, cep, municipality",
         u"201503",
         [](TAtivo_ImobiliarioModel &m) {
             m.SetValue(u"endereco"_s, u"  "_s);
             m.SetValue(u"cep"_s, QString());
             m.SetValue(u"id_municipio"_s, 0);
         },
         {u"O Endereço não foi informado."_s, u"O CEP não foi informado."_s, u"O Município não foi informado."_s}},
        {"kind with blanks", u"201503", set(u"tipo_ativo", u" Próprio "_s), {}},
        {"kind Mantenedor", u"201503", set(u"tipo_ativo", u"Mantenedor"_s), {}},
        {"kind lower case", u"201503", set(u"tipo_ativo", u"próprio"_s), {u"Tipo Ativo incorreto."_s}},
        {"no acquisition date",
         u"201503",
         dates(QDate(), QDate(2010, 6, 1), QDate(2010, 3, 1)),
         {u"A Data de Aquisição deve ser informada."_s}},
        {"appraisal before acquisition", u"201503", dates(QDate(2010, 5, 10), QDate(2010, 1, 1), QDate()), {appraisal}},
        {"equal dates", u"201503", dates(QDate(2010, 5, 10), QDate(2010, 5, 10), QDate(2010, 5, 10)), {}},
        {"sale before both",
         u"201503",
         dates(QDate(2010, 5, 10), QDate(2010, 6, 1), QDate(2010, 3, 1)),
         {u"A Data de Venda (01/03/2010) não pode ser menor do que a Data de Avaliação (01/06/2010)."_s,
          u"A Data da Venda (01/03/2010) não pode ser menor do que a Data de Aquisição (10/05/2010)."_s}},
        {"sale without appraisal", u"201503", dates(QDate(2010, 5, 10), QDate(), QDate(2010, 5, 11)), {}},
        {"dates ignored from 201504", u"201601", dates(QDate(), QDate(2010, 6, 1), QDate(2010, 3, 1)), {}},
        // clang-format on
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetCurrent(u"123456"_s, QString::fromUtf16(c.quarter));
        // A new object per case, since alerts left by an earlier case would make the next one
        // fail.
        TAtivo_Imobiliario f;
        fillValid(f.Model());
        c.change(f.Model());
        EXPECT_EQ(f.BLL().IsValid(f.Model(), false), c.expected.isEmpty());
        EXPECT_EQ(AlertTexts(f.BLL().GetAlertList()), c.expected);
    }
}

TEST(Ativo_ImobiliarioBLL, ListKeptBetweenCalls)
{
    TestDatabase db{TDatabaseContent::Template};
    SetCurrent(u"123456"_s, u"201601"_s);
    TAtivo_ImobiliarioBLL bll;
    TAtivo_ImobiliarioModel m;
    fillValid(m);
    m.SetValue(u"id_rgi"_s, QString());
    EXPECT_FALSE(bll.IsValid(m, false));
    m.SetValue(u"id_rgi"_s, u"1"_s);
    // The RGI is good now, but the answer stays false because the earlier alert is still listed.
    // The count of 1 shows that this run added nothing; after Clear the same model passes.
    EXPECT_FALSE(bll.IsValid(m, false));
    EXPECT_EQ(bll.GetAlertList().Count(), 1);
    bll.GetAlertList().Clear();
    EXPECT_TRUE(bll.IsValid(m, false));
}

TEST(Ativo_ImobiliarioDAL, DateTextAndTypeLookups)
{
    TestDatabase db{TDatabaseContent::Template};
    TAtivo_ImobiliarioDAL dal;
    EXPECT_EQ(dal.RetornaDataValida(QDate()), u" / /  "_s);
    // This date counts as no date, like a null one, and gives the same blank mask.
    EXPECT_EQ(dal.RetornaDataValida(QDate(1899, 12, 30)), u" / /  "_s);
    EXPECT_EQ(dal.RetornaDataValida(QDate(2012, 3, 5)), u"05/03/2012"_s);

    TTB_Tipo_Bem_ImobiliarioDAL tipos;
    EXPECT_TRUE(tipos.ExistTipoBemImobiliario(3001));
    EXPECT_FALSE(tipos.ExistTipoBemImobiliario(9999));
    EXPECT_EQ(tipos.GetDescricao(3001), u"Imóvel rede própria urbano"_s);
    // An unknown id gives a question mark, not an empty text or an exception.
    EXPECT_EQ(tipos.GetDescricao(9999), u"?"_s);
}

} // namespace ativo_imobiliario_entity_test
