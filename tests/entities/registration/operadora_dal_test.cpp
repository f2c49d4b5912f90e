/*
 * Exercises the data access object of operators against a test database: classification
 * predicates, quarter lookups, writers and registration dates. Some methods take operator and
 * quarter as arguments, others read them from the current application variables, so `SetCurrent`
 * must run before the latter. The two groups also compare codes differently: the first ignores
 * case and surrounding blanks, the second ignores case alone. The classification table is inserted
 * in full before it is queried, and its expectations are computed from the same rows.
 */
#include "entities/registration/enquadramento_entity.h"
#include "entities/registration/operadora_entity.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_database.h"
#include "tests/support/test_operadora.h"

#include <gtest/gtest.h>

namespace operadora_dal_test {

using namespace diops::test;

using namespace Qt::StringLiterals;

namespace {

// One stored operator: modality, segmentation and the flag for using the mapping table, kept
// exactly as written, blanks and case included.
struct Caso {
    QString modalidade, segmentacao, usarDePara;
};

// Trimmed, case ignored.
bool eq(const QString &v, const QString &code) { return v.trimmed().toUpper() == code; }
// Upper-cased as stored, blanks kept.
bool up(const QString &v, const QString &code) { return v.toUpper() == code; }

// The row order matters to the caller, which derives the operator number from the index.
std::vector<Caso> casos()
{
    std::vector<Caso> c;
    // Every pair the classification rules allow, alternately with and without the mapping.
    const QStringList pares = TEnquadramentoBLL().ListaEnquadramento();
    // An entry holds modality and segmentation as its first two parts, split by a semicolon. Even
    // indexes get "Não" and odd ones "Sim", so allowed pairs are tried with both flag values
    // overall.
    for (int i = 0; i < pares.size(); ++i)
        c.push_back({pares[i].section(u';', 0, 0), pares[i].section(u';', 1, 1), i % 2 ? u"Sim"_s : u"Não"_s});
    // Pairs the rules refuse, and codes stored with other case or blanks.
    const std::vector<Caso> outros{
        {u"AUTOG"_s, u"NPATR"_s, u"Sim"_s},
        {u"AUTOG"_s, u"ADMBF"_s, u"Sim"_s},
        {u"ADMIN"_s, u"AUTMN"_s, u""_s},
        {u"COOPM"_s, u"SOT"_s, u""_s},
        {u"SEGUR"_s, u"ST"_s, u""_s},
        {u"ODGRP"_s, u"SEM"_s, u""_s},
        {u""_s, u""_s, u""_s},
        {u"admin "_s, u"admbf"_s, u""_s},
        {u"COOPM "_s, u"ST"_s, u""_s},
        {u"coopo"_s, u"SOM"_s, u""_s},
        {u"ADMIN"_s, u" ADMBF"_s, u""_s},
        {u"autog"_s, u"autmn "_s, u"sim"_s},
        {u"autog"_s, u"autrh"_s, u"Sim"_s},
        {u"AUTOG "_s, u"AUTRH"_s, u"Sim"_s},
        {u"sgsau"_s, u"sem"_s, u""_s},
        {u"SEGUR "_s, u"SEM"_s, u""_s},
        {u"odgrp"_s, u"SOP"_s, u""_s},
        {u"AUTOG"_s, u"AUTSM "_s, u""_s},
    };
    // The irregular rows go after the allowed pairs, so the number of pairs shifts their operator
    // numbers but not those of the pairs.
    c.insert(c.end(), outros.begin(), outros.end());
    return c;
}

} // namespace

// Expected values come from `eq` and `up`, which restate the two comparison rules independently of
// the data access object.
TEST(OperadoraDAL, ModalityPredicatesOverATableOfOperators)
{
    TestDatabase db{TDatabaseContent::Template};
    const std::vector<Caso> tabela = casos();
    // Index 0 becomes operator 100000 and index 3 becomes 100003. The numbers must differ, as all
    // rows share the quarter 202301.
    for (size_t i = 0; i < tabela.size(); ++i)
        InsertOperadora(QString::number(100000 + i),
                        u"202301"_s,
                        tabela[i].modalidade,
                        tabela[i].segmentacao,
                        tabela[i].usarDePara);

    TOperadoraDAL dal;
    // A second pass, so that each lookup has to pick its own operator out of a full table.
    for (size_t i = 0; i < tabela.size(); ++i) {
        const Caso &c = tabela[i];
        const QString op = QString::number(100000 + i);
        const QString &m = c.modalidade;
        const QString &s = c.segmentacao;
        // Brackets make leading and trailing blanks in the codes visible in a failure message.
        SCOPED_TRACE(QString(u"["_s + m + u"]/["_s + s + u"]/"_s + c.usarDePara).toStdString());
        // The stored text comes back untouched: "admin " keeps its blank and its lower case.
        EXPECT_EQ(dal.ObterModalidade(op, u"202301"_s), m);
        EXPECT_EQ(dal.ObterSegmentacao(op, u"202301"_s), s);
        // From here to `ECooperativa` the key is passed in and the codes are trimmed, so "admin "
        // counts as ADMIN.
        EXPECT_EQ(dal.EAdministradora(op, u"202301"_s), eq(m, u"ADMIN"_s));
        // Both codes must match. The pair "admin " and "admbf" passes, whereas ADMIN with AUTMN is
        // an administrator but not one of benefits.
        EXPECT_EQ(dal.EAdministradoraBeneficio(op, u"202301"_s), eq(m, u"ADMIN"_s) && eq(s, u"ADMBF"_s));
        EXPECT_EQ(dal.EAutogestao(op, u"202301"_s), eq(m, u"AUTOG"_s));
        EXPECT_EQ(dal.EAutogestaoComMantenedor(op, u"202301"_s), eq(m, u"AUTOG"_s) && eq(s, u"AUTMN"_s));
        EXPECT_EQ(dal.EAutogestaoSemMantenedor(op, u"202301"_s), eq(m, u"AUTOG"_s) && eq(s, u"AUTSM"_s));
        EXPECT_EQ(dal.ECooperativa(op, u"202301"_s), eq(m, u"COOPM"_s) || eq(m, u"COOPO"_s));

        // The predicates below take no arguments and answer for the operator and quarter set here.
        SetCurrent(op, u"202301"_s);
        // Blanks now count. For the row "COOPM " this is false, although `ECooperativa` is true
        // for the same operator.
        EXPECT_EQ(dal.ECooperativaMedicaOdontologica(), up(m, u"COOPM"_s) || up(m, u"COOPO"_s));
        EXPECT_EQ(dal.EExclusivamenteOdontologica(), up(m, u"COOPO"_s) || up(m, u"ODGRP"_s));
        EXPECT_EQ(dal.ESeguradora(), up(m, u"SEGUR"_s) || up(m, u"SGSAU"_s));
        // "autog" with "autrh" passes because case is ignored; "AUTOG " with "AUTRH" fails on the
        // trailing blank.
        EXPECT_EQ(dal.EAutoGestaoPorRH(), up(m, u"AUTOG"_s) && up(s, u"AUTRH"_s));
        // The flag is compared literally, so "sim" in lower case does not permit the mapping. The
        // segmentation plays no part: AUTOG with NPATR and "Sim" is allowed.
        EXPECT_EQ(dal.PodeUsarTabelaDePara(), up(m, u"AUTOG"_s) && c.usarDePara == u"Sim"_s);
    }

    // The same operator in a quarter it does not have: every predicate is false.
    SetCurrent(u"100003"_s, u"202302"_s);
    // Operator 100003 exists for 202301, so a true result here would mean that the quarter is
    // ignored.
    EXPECT_FALSE(dal.EAutogestao(u"100003"_s, u"202302"_s));
    EXPECT_FALSE(dal.EAutogestaoComMantenedor(u"100003"_s, u"202302"_s));
    EXPECT_FALSE(dal.EAdministradora(u"100000"_s, u"202302"_s));
    EXPECT_FALSE(dal.ECooperativaMedicaOdontologica());
    EXPECT_FALSE(dal.EExclusivamenteOdontologica());
    EXPECT_FALSE(dal.ESeguradora());
    EXPECT_FALSE(dal.EAutoGestaoPorRH());
    EXPECT_FALSE(dal.PodeUsarTabelaDePara());
    // A missing row gives empty text rather than an exception.
    EXPECT_TRUE(dal.ObterModalidade(u"100003"_s, u"202302"_s).isEmpty());
    EXPECT_TRUE(dal.ObterSegmentacao(u"100003"_s, u"202302"_s).isEmpty());
}

// Repeats a few cases with literal expectations, so they do not depend on the helper comparisons
// used by the table test.
TEST(OperadoraDAL, PredicatesNamedCasesAndMissingVariables)
{
    TestDatabase db{TDatabaseContent::Template};
    InsertOperadora(u"111111"_s, u"202301"_s, u"admin "_s, u"ADMBF"_s);
    InsertOperadora(u"222222"_s, u"202301"_s, u"COOPM "_s, u"ST"_s);
    InsertOperadora(u"333333"_s, u"202301"_s, u"AUTOG"_s, u"AUTMN"_s);
    TOperadoraDAL dal;
    EXPECT_TRUE(dal.EAdministradora(u"111111"_s, u"202301"_s));
    EXPECT_TRUE(dal.EAdministradoraBeneficio(u"111111"_s, u"202301"_s));
    EXPECT_TRUE(dal.ECooperativa(u"222222"_s, u"202301"_s));
    EXPECT_TRUE(dal.EAutogestaoComMantenedor(u"333333"_s, u"202301"_s));
    EXPECT_FALSE(dal.EAutogestaoSemMantenedor(u"333333"_s, u"202301"_s));
    SetCurrent(u"222222"_s, u"202301"_s);
    // The same "COOPM " was accepted three assertions earlier by the method that trims.
    EXPECT_FALSE(dal.ECooperativaMedicaOdontologica());

    // Having no current operator differs from having one without a row: the first raises an error,
    // the second answers false.
    TKVApplication::GetInstance()->ResetVariablesForTests();
    EXPECT_THROW(dal.ESeguradora(), EKVError);
    EXPECT_THROW(dal.PodeUsarTabelaDePara(), EKVError);
}

// Pins a rule over three values: the quarter, the modality and the segmentation.
TEST(OperadoraDAL, ControlarSPC)
{
    // 200904 passes and 201001 does not, which places the cut between those two quarters. The
    // modality ignores case but not blanks, so "autog" passes and "AUTOG " fails. NPATR in either
    // case, blanks and an empty segmentation are refused even with AUTOG in an accepted quarter.
    struct {
        const char16_t *trimestre, *modalidade, *segmentacao;
        bool esperado;
    } casos[] = {
        {u"200904", u"autog", u"AUTMN", true},
        {u"200801", u"AUTOG", u"PATRM", true},
        {u"201001", u"AUTOG", u"AUTMN", false},
        {u"200904", u"AUTOG", u"NPATR", false},
        {u"200904", u"AUTOG", u"npatr", false},
        {u"200904", u"AUTOG", u"  ", false},
        {u"200904", u"AUTOG", u"", false},
        {u"200904", u"ADMIN", u"ADMBF", false},
        {u"200904", u"AUTOG ", u"AUTMN", false},
    };
    // No test database is created here; the answer is drawn from the model's values.
    TOperadoraDAL dal;
    for (const auto &c : casos) {
        // A new model per row keeps values of the previous row out of the decision.
        TOperadoraModel m;
        m.SetValue(u"id_trimestre"_s, QString::fromUtf16(c.trimestre));
        m.SetValue(u"id_modalidade"_s, QString::fromUtf16(c.modalidade));
        m.SetValue(u"id_segmentacao"_s, QString::fromUtf16(c.segmentacao));
        EXPECT_EQ(dal.Controlar_SPC(m), c.esperado)
            << QString::fromUtf16(c.trimestre).toStdString() << " " << QString::fromUtf16(c.segmentacao).toStdString();
    }
}

TEST(OperadoraDAL, QuartersLookupsAndWriters)
{
    TestDatabase db{TDatabaseContent::Template};
    // Operator 123456 gets three quarters in a row with different segmentations, and 654321 gets a
    // single one. The expected counts and lists below depend on exactly these four rows.
    InsertOperadora(u"123456"_s, u"202204"_s, u"MEGRP"_s, u"ST"_s);
    InsertOperadora(u"123456"_s, u"202301"_s, u"MEGRP"_s, u"SSS"_s);
    InsertOperadora(u"123456"_s, u"202302"_s, u"MEGRP"_s, u"SSP"_s);
    InsertOperadora(u"654321"_s, u"202303"_s, u"SEGUR"_s, u"SEM"_s);
    // Gives 202301 values to tell it apart from its neighbours. The blocking flag is written as a
    // lower-case "s" to show that its case is ignored when it is read.
    db.exec(
        {u"update operadora set cpf_cnpj = '11222333000181', id_municipio = 355030, digito_balancete = '7', "
         u"origem_balancete = 'Importado' where id_operadora = '123456' and id_trimestre = '202301'"_s,
         u"update operadora set bloquear_envio_financeiro = 's' where id_operadora = '123456' and id_trimestre = '202302'"_s});
    TOperadoraDAL dal;

    // The quarter is accepted with or without the slash.
    EXPECT_TRUE(dal.ExisteOperadoraCompetencia(u"123456"_s, u"2023/01"_s));
    EXPECT_TRUE(dal.ExisteOperadoraCompetencia(u"123456"_s, u"202301"_s));
    // 202303 exists, but for the other operator, so both parts of the key must be compared.
    EXPECT_FALSE(dal.ExisteOperadoraCompetencia(u"123456"_s, u"202303"_s));

    TOperadoraModel m;
    // The given quarter is left out of the search and the latest remaining one is loaded: without
    // 202302, that is 202301.
    ASSERT_TRUE(dal.FindLast(m, u"123456"_s, u"202302"_s));
    EXPECT_EQ(m.AsString(u"id_trimestre"_s), u"202301"_s);
    EXPECT_EQ(m.AsString(u"cpf_cnpj"_s), u"11222333000181"_s);
    EXPECT_EQ(m.AsInteger(u"id_municipio"_s), 355030);
    // The result need not be earlier than the given quarter: leaving out 202301 yields 202302.
    ASSERT_TRUE(dal.FindLast(m, u"123456"_s, u"202301"_s));
    EXPECT_EQ(m.AsString(u"id_trimestre"_s), u"202302"_s);
    // A marker to reveal whether a failed search touches the model.
    m.SetValue(u"nome"_s, u"INTACTO"_s);
    // The only quarter of 654321 is the one excluded, so nothing is found and the model must keep
    // its content.
    EXPECT_FALSE(dal.FindLast(m, u"654321"_s, u"202303"_s));
    EXPECT_EQ(m.AsString(u"nome"_s), u"INTACTO"_s);

    SetCurrent(u"123456"_s, u"202302"_s);
    // Starts with an entry because the method appends to the caller's list; the quarters follow in
    // ascending order and with a slash.
    QStringList l{u"existente"_s};
    dal.ObterListaCompetencia(l);
    EXPECT_EQ(l, (QStringList{u"existente"_s, u"2022/04"_s, u"2023/01"_s, u"2023/02"_s}));

    // The given quarter is included in the count: 202204, 202301 and 202302 make 3.
    EXPECT_EQ(dal.GetQtdTrimestreAnteriores(u"123456"_s, u"202302"_s), 3);
    EXPECT_EQ(dal.GetQtdTrimestreAnteriores(u"123456"_s, u"202301"_s), 2);
    EXPECT_EQ(dal.GetMunicipioID(u"123456"_s, u"202301"_s), 355030);
    // Zero stands for a missing row.
    EXPECT_EQ(dal.GetMunicipioID(u"123456"_s, u"202401"_s), 0);
    EXPECT_TRUE(dal.GetXMLFinanceiroBloqueado(u"123456"_s, u"202302"_s));
    EXPECT_FALSE(dal.GetXMLFinanceiroBloqueado(u"123456"_s, u"202301"_s));
    // A quarter without a row counts as not blocked.
    EXPECT_FALSE(dal.GetXMLFinanceiroBloqueado(u"123456"_s, u"209901"_s));

    // Loads part of the record: the modality stays empty here although MEGRP is stored.
    auto header = dal.GetByRegistroANSTrimestre(u"123456"_s, u"202301"_s);
    EXPECT_EQ(header->AsString(u"cpf_cnpj"_s), u"11222333000181"_s);
    EXPECT_EQ(header->AsString(u"digito_balancete"_s), u"7"_s);
    EXPECT_EQ(header->AsString(u"origem_balancete"_s), u"Importado"_s);
    EXPECT_TRUE(header->AsString(u"id_modalidade"_s).isEmpty());
    // For an unknown quarter the result is still an object that can be read, with empty fields.
    EXPECT_TRUE(dal.GetByRegistroANSTrimestre(u"123456"_s, u"209901"_s)->AsString(u"id_operadora"_s).isEmpty());

    SetCurrent(u"123456"_s, u"202301"_s);
    EXPECT_EQ(dal.GetCNPJ(), u"11222333000181"_s);
    EXPECT_EQ(dal.GetRazaoSocial(), u"OPERADORA DE TESTE"_s);

    // Origin and digit: the bag follows only for the current quarter.
    TKVApplication *app = TKVApplication::GetInstance();
    // Starting values that differ from those written next, so that a change in the variables can
    // be noticed.
    app->SetVar(u"digito_balancete"_s, u"1"_s);
    app->SetVar(u"origem_balancete"_s, u"Digitado"_s);
    // 202302 is not the current quarter, so its row changes while the variables keep "1".
    dal.SalvarOrigemEDigitoBalancete(u"123456"_s, u"202302"_s, u"Importado"_s, u"3"_s);
    EXPECT_EQ(app->GetVar(u"digito_balancete"_s).toString(), u"1"_s);
    EXPECT_EQ(
        db.count(
            u"select count(*) from operadora where id_trimestre = '202302' and digito_balancete = '3' and origem_balancete = 'Importado'"_s),
        1);
    // 202301 is current, so both the row and the variables must move together.
    dal.SalvarOrigemEDigitoBalancete(u"123456"_s, u"202301"_s, u"Digitado"_s, u"9"_s);
    EXPECT_EQ(app->GetVar(u"digito_balancete"_s).toString(), u"9"_s);
    EXPECT_EQ(app->GetVar(u"origem_balancete"_s).toString(), u"Digitado"_s);

    dal.SetBalanceteValidado(true, u"123456"_s, u"202301"_s);
    // A count of exactly 1 shows that the other three rows were not marked.
    EXPECT_EQ(db.count(u"select count(*) from operadora where validoubalancete = 'S'"_s), 1);
    dal.SetBalanceteValidado(false, u"123456"_s, u"202301"_s);
    EXPECT_EQ(db.count(u"select count(*) from operadora where validoubalancete = 'N'"_s), 1);

    EXPECT_TRUE(dal.Excluir(u"123456"_s, u"202204"_s));
    // Deleting a row that is already gone still reports success.
    EXPECT_TRUE(dal.Excluir(u"123456"_s, u"202204"_s));
    // Four rows were inserted and one was really removed.
    EXPECT_EQ(db.count(u"select count(*) from operadora"_s), 3);
}

// Reading a date here can write to the database, since a missing date is filled in and kept.
TEST(OperadoraDAL, RegistrationDatesTakeAndStoreTheirDefaults)
{
    TestDatabase db{TDatabaseContent::Template};
    InsertOperadora(u"123456"_s, u"202303"_s);
    SetCurrent(u"123456"_s, u"202303"_s);
    TOperadoraDAL dal;
    // No date is stored yet, so the first day of the quarter is used: the third quarter of 2023
    // starts on 1 July.
    EXPECT_EQ(dal.GetDataRegistro(), QDate(2023, 7, 1));
    // The getter above has already saved the default it returned.
    EXPECT_EQ(db.count(u"select count(*) from operadora where dtregistro = '2023-07-01'"_s), 1);
    dal.SalvarDataRegistro(QDate(2023, 8, 15));
    EXPECT_EQ(dal.GetDataRegistro(), QDate(2023, 8, 15));

    // This default is the first day of the year, not of the quarter: 1 January for 202303.
    EXPECT_EQ(dal.GetDataRegistroCorrespCedida(), QDate(2023, 1, 1));
    EXPECT_EQ(db.count(u"select count(*) from operadora where dtregistrocorrespcedida = '2023-01-01'"_s), 1);
    dal.SalvarDataRegistroCorrespCedida(QDate(2023, 2, 10));
    EXPECT_EQ(dal.GetDataRegistroCorrespCedida(), QDate(2023, 2, 10));

    // The empty date of the old program counts as no date.
    db.exec({u"update operadora set dtregistro = '1899-12-30'"_s});
    // Back to the start of the quarter instead of the 15 August saved earlier.
    EXPECT_EQ(dal.GetDataRegistro(), QDate(2023, 7, 1));
}

} // namespace operadora_dal_test
