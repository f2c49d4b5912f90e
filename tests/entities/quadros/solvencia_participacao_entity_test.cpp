/*
 * Covers the rules for a participation in another company, the lookups of stored participations,
 * and the default values. A CNPJ counts only if it is registered in Controlada for the quarter
 * being worked on, so the database tests add a second quarter whose rows must not match. Operator
 * and quarter for the lookups come from SetCurrent, not from the model passed in.
 */
#include "entities/quadros/solvencia_participacao_entity.h"
#include "framework/validation/kv_valid.h"
#include "tests/support/test_alerts.h"
#include "tests/support/test_operadora.h"

#include <gtest/gtest.h>

namespace solvencia_participacao_entity_test {

using namespace diops::test;

using namespace Qt::StringLiterals;

TEST(Solvencia_ParticipacaoBLL, Rules)
{
    TestDatabase db{TDatabaseContent::Template};
    AddQuarter(db, u"123456"_s, u"200904"_s);
    AddQuarter(db, u"123456"_s, u"200903"_s);
    db.exec(
        {u"insert into Controlada (id_operadora, id_trimestre, cpf_cnpj, nome) values ('123456', '200904', '11222333000181', 'Coligada A')"_s,
         u"insert into Controlada (id_operadora, id_trimestre, cpf_cnpj, nome) values ('123456', '200903', '11444777000161', 'Coligada B')"_s});
    SetCurrent(u"123456"_s, u"200904"_s);
    // The expected text for a wrong check digit is taken from the validator itself, so the test
    // follows its wording. Errors are cleared first because GetErrors would otherwise return
    // whatever had been collected earlier.
    KVValid::ClearErrors();
    EXPECT_FALSE(KVValid::ValidCNPJ(u"11222333000180"_s, true));
    const QString cnpjErrado = KVValid::GetErrors();
    const QString naoConsta = u"O CNPJ não consta no cadastro de Controladas / Coligadas."_s;
    const QString semValor = u"Não foi informado o Valor."_s;
    // Alerts are compared as whole ordered lists: CNPJ format, then registration, then amount.
    // Only a zero amount is reported; -1 passes. The punctuated CNPJ passes the check-digit rule
    // but is not found, because the lookup compares the text as written with the bare digits
    // stored in Controlada.
    struct {
        const char16_t *cnpj;
        double valor;
        QStringList expected;
    } cases[] = {
        {u"11222333000181", 10, {}},
        {u"11222333000181", -1, {}},
        {u"11222333000181", 0, {semValor}},
        {u"11222333000180", 10, {cnpjErrado, naoConsta}},
        {u"11444777000161", 10, {naoConsta}}, // a company of another quarter
        {u"11.222.333/0001-81", 0, {naoConsta, semValor}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.cnpj).toStdString());
        // A new facade for each case keeps alerts and values of the previous case out of the
        // comparison.
        TSolvencia_Participacao f;
        f.Model().SetValue(u"id_operadora"_s, u"123456"_s);
        f.Model().SetValue(u"id_trimestre"_s, u"200904"_s);
        f.Model().SetValue(u"tipo_empresa"_s, u"Operadora"_s);
        f.Model().SetValue(u"cpf_cnpj"_s, QString::fromUtf16(c.cnpj));
        f.Model().SetValue(u"valor"_s, c.valor);
        EXPECT_EQ(f.BLL().IsValid(f.Model(), false), c.expected.isEmpty());
        EXPECT_EQ(AlertTexts(f.BLL().GetAlertList()), c.expected);
    }
}

TEST(Solvencia_ParticipacaoDAL, ExistingParticipations)
{
    TestDatabase db{TDatabaseContent::Template};
    AddQuarter(db, u"123456"_s, u"200904"_s);
    AddQuarter(db, u"123456"_s, u"200903"_s);
    db.exec(
        {u"insert into Controlada (id_operadora, id_trimestre, cpf_cnpj, nome) values ('123456', '200904', '11222333000181', 'A')"_s,
         u"insert into Controlada (id_operadora, id_trimestre, cpf_cnpj, nome) values ('123456', '200903', '11444777000161', 'B')"_s,
         u"insert into Solvencia_Participacao (id_operadora, id_trimestre, tipo_empresa, cpf_cnpj, valor) "
         "values ('123456', '200904', 'Seguradora', '11222333000181', 5)"_s,
         u"insert into Solvencia_Participacao (id_operadora, id_trimestre, tipo_empresa, cpf_cnpj, valor) "
         "values ('123456', '200903', 'Operadora', '11444777000161', 5)"_s});
    SetCurrent(u"123456"_s, u"200904"_s);
    TSolvencia_ParticipacaoDAL dal;
    TSolvencia_ParticipacaoModel m;
    m.SetValue(u"id_operadora"_s, u"999999"_s); // the model's own operator and quarter are not used
    m.SetValue(u"id_trimestre"_s, u"200101"_s);
    m.SetValue(u"tipo_empresa"_s, u"Operadora"_s);
    m.SetValue(u"cpf_cnpj"_s, u"11222333000181"_s);
    EXPECT_FALSE(dal.ExisteSolvenciaParticipacao(m)); // only for the other company type
    m.SetValue(u"tipo_empresa"_s, u"Seguradora"_s);
    EXPECT_TRUE(dal.ExisteSolvenciaParticipacao(m));
    // The overload that takes just a CNPJ ignores the company type, so the Seguradora row is
    // enough for a match.
    EXPECT_TRUE(dal.ExisteSolvenciaParticipacao(u"11222333000181"_s));
    EXPECT_FALSE(dal.ExisteSolvenciaParticipacao(u"11444777000161"_s)); // another quarter
    // Punctuation is not stripped before the search, so the formatted number of a stored company
    // is not found.
    EXPECT_FALSE(dal.ExisteSolvenciaParticipacao(u"11.222.333/0001-81"_s));
}

TEST(Solvencia_ParticipacaoBLL, DefaultValue)
{
    TSolvencia_Participacao f;
    f.Model().SetValue(u"valor"_s, 12.5);
    f.Model().SetValue(u"cpf_cnpj"_s, u"11222333000181"_s);
    // Loading the defaults resets the amount from 12.5 to zero but leaves the CNPJ already typed
    // in place.
    f.BLL().GetDefaultValues(f.Model());
    EXPECT_EQ(f.Model().AsCurrency(u"valor"_s), TKVCurrency());
    EXPECT_EQ(f.Model().AsString(u"cpf_cnpj"_s), u"11222333000181"_s);
}

} // namespace solvencia_participacao_entity_test
