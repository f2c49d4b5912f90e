// The solvency quadro: the sign of the equity lines and the checks of a participation.
#include "financial/solvency/solvencia_quadro.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_financial.h"

#include <gtest/gtest.h>

namespace solvencia_quadro_test {

using namespace diops::test;

namespace {

// Exercises the solvency quadro for one operator and quarter, with the same two equity lines
// seeded for the Operadora and the Seguradora and one controlled company on record. Each quadro is
// built for one kind of company; the tests write through it and read the outcome from its lists or
// from the table. An equity amount that can't be read is refused with an EKVError, while a
// participation is refused by returning false and filling a TKVAlertList. Constants here feed both
// the seeded rows and the quadro, so the two have to stay the same.
const QString kOp = QStringLiteral("123456");
const QString kTri = QStringLiteral("200904");
const QString kControlada = QStringLiteral("11222333000181");
const QString kOutroCnpj = QStringLiteral("12345678000195"); // valid, not a controlled company

class SolvenciaQuadroTest : public ::testing::Test {
protected:
    // The same operator and quarter go into the rows and into the application variables, so code
    // that takes them from either place works on the same data.
    void SetUp() override
    {
        db.CriarTrimestre(kOp, kTri);
        TKVApplication::GetInstance()->SetVar(KVAppVars::IdOperadora, kOp);
        TKVApplication::GetInstance()->SetVar(KVAppVars::IdTrimestre, kTri);
        for (const char *tipo : {"Operadora", "Seguradora"})
            for (const char *linha : {"01|AEE_OPER|Ajustes", "02|CAPITAL|Capital social"}) {
                // The parts change places in the insert: "01|AEE_OPER|Ajustes" is written as
                // 'AEE_OPER', '01', 'Ajustes'. Swapping p[0] and p[1] would leave the tests
                // without the identifiers they look up.
                const QStringList p = QString::fromUtf8(linha).split(QLatin1Char('|'));
                db.exec(
                    {QStringLiteral("insert into solvencia_patrimonio values ('%1', '%2', '%3', '%4', '%5', '%6', 0)")
                         .arg(kOp, kTri, QString::fromLatin1(tipo), p[1], p[0], p[2])});
            }
        db.exec(
            {QStringLiteral("insert into controlada (id_operadora, id_trimestre, cpf_cnpj, nome) values ('%1', '%2', "
                            "'%3', 'Filha S/A')")
                 .arg(kOp, kTri, kControlada)});
    }
    // Answers with text in every case: the amount with two decimals, "null" for a line that has no
    // value, and "sem linha" when no line has the identifier. A failed comparison therefore tells
    // a missing value from a missing line.
    QString valor(const TSolvenciaQuadro &q, const char *id) const
    {
        for (const auto &l : q.Patrimonio())
            if (l.identificador == QLatin1String(id))
                return l.valor ? l.valor->ToString(2) : QStringLiteral("null");
        return QStringLiteral("sem linha");
    }
    // Keeps the order of the alerts, so one comparison with a QStringList checks their number,
    // their texts and their order.
    static QStringList textos(const TKVAlertList &alertas)
    {
        QStringList t;
        for (const auto &a : alertas.GetAlertList())
            t << a->Text;
        return t;
    }

    // gtest builds a new fixture for each test, so rows written by one test are not seen by the
    // next.
    FinancialTestDatabase db;
};

// The sign depends on company and identifier together. Typing -1.000,00 stays negative in AEE_OPER
// of the Operadora; the same identifier for the Seguradora, and CAPITAL for either, end up as
// 1.000,00.
TEST_F(SolvenciaQuadroTest, OnlyTheOperatorsAdjustmentLineKeepsANegativeValue)
{
    const struct {
        TSolvenciaEmpresa empresa;
        const char *id;
        const char *mostrado;
    } casos[] = {{TSolvenciaEmpresa::Operadora, "AEE_OPER", "-1.000,00"},
                 {TSolvenciaEmpresa::Operadora, "CAPITAL", "1.000,00"},
                 {TSolvenciaEmpresa::Seguradora, "AEE_OPER", "1.000,00"},
                 {TSolvenciaEmpresa::Seguradora, "CAPITAL", "1.000,00"}};
    for (const auto &c : casos) {
        TSolvenciaQuadro quadro(kOp, kTri, c.empresa);
        quadro.Carregar();
        quadro.GravarValor(QString::fromLatin1(c.id), QStringLiteral("-1.000,00"));
        EXPECT_EQ(valor(quadro, c.id), QString::fromLatin1(c.mostrado)) << c.id;
    }
    // The identifier is given in lower case on purpose: the rule still recognises it and -5 stays
    // -5.
    EXPECT_EQ(TSolvenciaQuadro::ValorComSinal(
                  TSolvenciaEmpresa::Operadora, QStringLiteral("aee_oper"), -TKVCurrency::FromInteger(5)),
              -TKVCurrency::FromInteger(5));
    TSolvenciaQuadro quadro(kOp, kTri, TSolvenciaEmpresa::Operadora);
    quadro.Carregar();
    // In typed amounts the point groups thousands and the comma starts the decimals, so "1.5" is
    // refused rather than read as one and a half or as fifteen.
    EXPECT_THROW(quadro.GravarValor(QStringLiteral("CAPITAL"), QStringLiteral("1.5")), EKVError);
    EXPECT_FALSE(quadro.PodeEditar(0, QStringLiteral("descricao")));
    // The field name is accepted in capitals too.
    EXPECT_TRUE(quadro.PodeEditar(0, QStringLiteral("VALOR")));
}

// The third argument of GravarParticipacao is true for a new participation and false for a change
// to a listed one; the duplicate check depends on it.
TEST_F(SolvenciaQuadroTest, ParticipationChecksAreShownTogetherAndNothingIsSaved)
{
    TSolvenciaQuadro quadro(kOp, kTri, TSolvenciaEmpresa::Operadora);
    quadro.Carregar();
    TKVAlertList alertas;
    ASSERT_TRUE(quadro.GravarParticipacao(kControlada, TKVCurrency::FromInteger(10), true, alertas));
    ASSERT_EQ(quadro.Participacoes().size(), 1u);
    // Only the CNPJ was passed in; the name is found through the row in controlada.
    EXPECT_EQ(quadro.Participacoes()[0].nome, QStringLiteral("Filha S/A"));

    // The same CNPJ again, new: refused; the insurer may list it.
    TKVAlertList repetida;
    EXPECT_FALSE(quadro.GravarParticipacao(kControlada, TKVCurrency::FromInteger(20), true, repetida));
    EXPECT_EQ(textos(repetida),
              QStringList{QStringLiteral("Já existe uma Participação com este CNPJ(11.222.333/0001-81).")});
    // Duplicates are looked for within one kind of company, so the CNPJ just refused for the
    // Operadora is accepted here.
    TSolvenciaQuadro seguradora(kOp, kTri, TSolvenciaEmpresa::Seguradora);
    TKVAlertList daSeguradora;
    EXPECT_TRUE(seguradora.GravarParticipacao(kControlada, TKVCurrency::FromInteger(20), true, daSeguradora));
    // Editing the one listed runs no duplicate check.
    TKVAlertList edicao;
    EXPECT_TRUE(quadro.GravarParticipacao(kControlada, TKVCurrency::FromInteger(30), false, edicao));
    EXPECT_EQ(quadro.Participacoes()[0].valor->ToString(2), QStringLiteral("30,00"));

    // Outside the controlled companies, with no value: both alerts at once.
    const QString antes = db.Conteudo({QStringLiteral("solvencia_participacao")});
    TKVAlertList fora;
    // A default TKVCurrency holds no value. The first failed check doesn't end the checking, so
    // the user sees both problems in one go.
    EXPECT_FALSE(quadro.GravarParticipacao(kOutroCnpj, TKVCurrency(), true, fora));
    EXPECT_EQ(textos(fora),
              (QStringList{QStringLiteral("O CNPJ não consta no cadastro de Controladas / Coligadas."),
                           QStringLiteral("Não foi informado o Valor.")}));
    EXPECT_EQ(db.Conteudo({QStringLiteral("solvencia_participacao")}), antes);

    // The list becomes empty although the Seguradora accepted the same CNPJ above: this quadro
    // lists the participations of its own company.
    quadro.ExcluirParticipacao(kControlada);
    EXPECT_TRUE(quadro.Participacoes().empty());
}

TEST_F(SolvenciaQuadroTest, ParticipationOfAControlledCompanyWithoutNameHasAnEmptyName)
{
    // The insert leaves out the name column, and here kOutroCnpj does become a controlled company,
    // for this test alone.
    db.exec({QStringLiteral("insert into controlada (id_operadora, id_trimestre, cpf_cnpj) values ('%1', '%2', '%3')")
                 .arg(kOp, kTri, kOutroCnpj)});
    db.exec({QStringLiteral("insert into solvencia_participacao values ('%1', '%2', '%3', 'Operadora', 5)")
                 .arg(kOp, kTri, kOutroCnpj)});
    TSolvenciaQuadro quadro(kOp, kTri, TSolvenciaEmpresa::Operadora);
    quadro.Carregar();
    ASSERT_EQ(quadro.Participacoes().size(), 1u);
    // QString compares null and empty strings as equal, so this accepts either form.
    EXPECT_EQ(quadro.Participacoes()[0].nome, QString());
    // Quarters are written as year and quarter number: the insurer's quadro applies in the fourth
    // quarter of 2009 and no longer in the first of 2010.
    EXPECT_TRUE(TSolvenciaQuadro::TrimestreComSeguradora(QStringLiteral("200904")));
    EXPECT_FALSE(TSolvenciaQuadro::TrimestreComSeguradora(QStringLiteral("201001")));
}

} // namespace

} // namespace solvencia_quadro_test
