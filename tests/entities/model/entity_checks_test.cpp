// Generated checks of the base business-rule classes (no database needed).
#include "entities/registration/acionista_base_entity.h"
#include "entities/registration/administrador_base_entity.h"
#include "entities/quadros/ativo_investimento_base_entity.h"
#include "entities/registration/dependencia_base_entity.h"
#include "entities/reference/tb_cargo_entity.h"

#include <gtest/gtest.h>

namespace entity_checks_test {

namespace {

// Returns the alert texts in list order, so comparing the result with an expected list checks the
// order and number of alerts as well as their wording.
QStringList texts(TKVAlertList &alerts)
{
    QStringList out;
    for (int i = 0; i < alerts.Count(); ++i)
        out << alerts.At(i).Text;
    return out;
}

TEST(EntityChecks, RequiredAndTooLongFieldsInFieldOrderWithExactTexts)
{
    TAcionistaModel m;
    // Three spaces count as not filled, so this field gets the same message as id_trimestre, which
    // is never set.
    m.SetValue(QStringLiteral("id_operadora"), QStringLiteral("   "));
    // Fifteen digits against a limit of 14, and below eleven characters against 10. The second
    // message carries the label "Pessoa" instead of the property name tipo_pessoa.
    m.SetValue(QStringLiteral("cpf_cnpj"), QStringLiteral("123456789012345"));
    m.SetValue(QStringLiteral("tipo_pessoa"), QStringLiteral("12345678901"));
    // Sixty characters fit this field: the expected list holds no alert for it.
    m.SetValue(QStringLiteral("nome"), QString(60, QLatin1Char('a')));
    TAcionistaBaseBLL bll;
    EXPECT_FALSE(bll.IsValid(m, true));
    EXPECT_EQ(texts(bll.GetAlertList()),
              (QStringList{QStringLiteral("O campo \"id_operadora\" deve ser preenchido."),
                           QStringLiteral("O campo \"id_trimestre\" deve ser preenchido."),
                           QStringLiteral("O tamanho máximo para o campo \"cpf_cnpj\" deve ser 14 caracteres."),
                           QStringLiteral("O tamanho máximo para o campo \"Pessoa\" deve ser 10 caracteres.")}));
    EXPECT_TRUE(bll.GetAlertList().HasError());
    // A second call keeps only its own alerts.
    m.SetValue(QStringLiteral("id_operadora"), QStringLiteral("123455"));
    m.SetValue(QStringLiteral("id_trimestre"), QStringLiteral("202401"));
    m.SetValue(QStringLiteral("cpf_cnpj"), QStringLiteral("12345678909"));
    m.SetValue(QStringLiteral("tipo_pessoa"), QStringLiteral("F"));
    // The same bll object is used again on purpose: four alerts from the first call must be gone,
    // leaving a count of 0.
    EXPECT_TRUE(bll.IsValid(m, true));
    EXPECT_EQ(bll.GetAlertList().Count(), 0);
}

TEST(EntityChecks, EmptyRowLabelGivesEmptyQuotesAndDatesAreRequired)
{
    TTB_CargoModel cargo;
    // One character over the limit of 50. The message has nothing between its quotes because this
    // field has no label.
    cargo.SetValue(QStringLiteral("descricao"), QString(51, QLatin1Char('x')));
    TTB_CargoBLL cargoBll;
    EXPECT_FALSE(cargoBll.IsValid(cargo, false));
    EXPECT_EQ(texts(cargoBll.GetAlertList()),
              QStringList{QStringLiteral("O tamanho máximo para o campo \"\" deve ser 50 caracteres.")});
    cargo.SetValue(QStringLiteral("descricao"), QString());
    // The return value is not needed here; the exact list below already shows that the length
    // alert was replaced by the required one.
    cargoBll.IsValid(cargo, false);
    EXPECT_EQ(texts(cargoBll.GetAlertList()), QStringList{QStringLiteral("O campo \"\" deve ser preenchido.")});

    TAdministradorModel adm;
    TAdministradorBaseBLL admBll;
    admBll.IsValid(adm, true);
    // Other required fields of the empty model may report too, so the two dates are looked for
    // with contains instead of comparing the whole list.
    const QStringList got = texts(admBll.GetAlertList());
    EXPECT_TRUE(got.contains(QStringLiteral("O campo \"Início Mandato\" deve ser preenchido.")));
    EXPECT_TRUE(got.contains(QStringLiteral("O campo \"Fim Mandato\" deve ser preenchido.")));
    // A valid QDate, yet the check must treat 30 December 1899 as an empty date and still ask for
    // the field.
    adm.SetValue(QStringLiteral("data_inicio_mandato"), QDate(1899, 12, 30));
    admBll.IsValid(adm, true);
    EXPECT_TRUE(
        texts(admBll.GetAlertList()).contains(QStringLiteral("O campo \"Início Mandato\" deve ser preenchido.")));
}

TEST(EntityChecks, ExactLengthPassesAndDefaultsSetZero)
{
    TDependenciaModel dep;
    // Starts from 12 so that the 0 below can only come from GetDefaultValues, not from an
    // untouched property.
    dep.SetValue(QStringLiteral("numero"), 12);
    TDependenciaBaseBLL bll;
    bll.GetDefaultValues(dep);
    EXPECT_EQ(dep.AsInteger(QStringLiteral("numero")), 0);
    TAtivo_InvestimentoModel inv;
    // Emissor is one over its limit of 20 and tipo is exactly at 20. Only Emissor may be reported,
    // so the limit itself is allowed.
    inv.SetValue(QStringLiteral("Emissor"), QString(21, QLatin1Char('e')));
    inv.SetValue(QStringLiteral("tipo"), QString(20, QLatin1Char('t')));
    TAtivo_InvestimentoBaseBLL invBll;
    invBll.IsValid(inv, false);
    EXPECT_EQ(texts(invBll.GetAlertList()),
              QStringList{QStringLiteral("O tamanho máximo para o campo \"Emissor\" deve ser 20 caracteres.")});
}

} // namespace

} // namespace entity_checks_test
