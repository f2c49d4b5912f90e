/*
 * Checks the editing rules of a monthly period through the fixture's erros(), which runs Validar
 * and hands back the alert texts, so wording, number and order of the messages are all compared.
 * Other tests cover the source of the opening balances, the removal of separators, saving through
 * TCompetenciaService and the period list with its filter. A test usually starts from a period
 * that Validar accepts and then spoils one field, so that a message can be traced to that field.
 * Tests that need stored periods write them to the fixture's database first.
 */
#include "monthly/period/competencia_mensal_edicao.h"
#include "monthly/period/competencia_service.h"
#include "monthly/period/opcao_mensal_dao.h"
#include "tests/support/test_mensal.h"

namespace competencia_mensal_edicao_test {

using namespace diops::test;
using namespace diops::test::mensal;
using namespace Qt::StringLiterals;

class EdicaoCompetencia : public MensalTest {
protected:
    // Starts with a fresh alert list on each call, so nothing carries over from an earlier
    // validation in the same test. An empty result means that the period was accepted. The flag
    // novo defaults to true, the stricter case, because registration and month are looked at only
    // for a new period.
    QStringList erros(const TCompetenciaMensalEntity &e, bool novo = true)
    {
        TKVAlertList alertas;
        ::CompetenciaMensalEdicao::Validar(e, novo, alertas);
        QStringList out;
        for (const auto &a : alertas.GetAlertList())
            out << a->Text;
        return out;
    }
    // The base that Validar accepts for a valid month. The registration must keep a check digit
    // that passes, and the CNPJ must stay valid, or every expectation of an empty list here would
    // fail.
    static TCompetenciaMensalEntity periodo(const QString &competencia)
    {
        TCompetenciaMensalEntity e = Entidade(u"123455"_s, competencia);
        e.Fcnpj = u"11222333000181"_s;
        return e;
    }
};

TEST_F(EdicaoCompetencia, MonthRulesGiveTheirMessages)
{
    const QString maior = u"A Competência para o DIOPS Mensal deve ser maior ou igual a 2024/01."_s;
    const QString ano = u"O ano da competência deve ser de 2024 a 2026."_s;
    const QString atualizar =
        u" Esta versão do programa traz os anos até 2026; para um ano posterior é necessário atualizar o programa."_s;
    // One month can break several rules. 202312 lies below 202401 and outside the years 2024 to
    // 2026, so it gives two messages in that order. 202413 is above 202401 and its year is
    // allowed, so only the month is refused. For 202701 the hint to update is part of the same
    // message, not a second one.
    const struct {
        const char *competencia;
        QStringList esperado;
    } casos[] = {
        {"202401", {}},
        {"202412", {}},
        {"202501", {}},
        {"202612", {}},
        {"202701", {ano + atualizar}},
        {"202312", {maior, ano}},
        {"202413", {u"O mês 13 da competência é inválido. Informe um mês entre 01 e 12."_s}},
        // Below 202401 as text too.
        {"202400", {maior, u"O mês 0 da competência é inválido. Informe um mês entre 01 e 12."_s}},
        // Month positions left blank in the masked field.
        {"2024", {maior, u"O mês  da competência é inválido. Informe um mês entre 01 e 12."_s}},
        {"2024 1", {maior, u"O mês  1 da competência é inválido. Informe um mês entre 01 e 12."_s}},
        {"", {u"A Competência não foi informada."_s}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(erros(periodo(QString::fromLatin1(c.competencia))), c.esperado) << c.competencia;
}

TEST_F(EdicaoCompetencia, RegistrationExistingPeriodAndOtherFields)
{
    // The duplicate is found by registration and month together, so the stored period has to use
    // the same 123455 as periodo().
    InserirPeriodo(u"123455"_s, u"202403"_s);
    TCompetenciaMensalEntity e = periodo(u"202403"_s);
    EXPECT_EQ(erros(e), QStringList{u"O Registro ANS 123455 e a Competência 202403 informados, já existem !"_s});
    // Editing does not look at registration or month.
    EXPECT_EQ(erros(e, false), QStringList());

    e = periodo(u"202404"_s);
    e.Fregistro_ans.clear();
    EXPECT_EQ(erros(e), QStringList{u"O Registro ANS não foi informado."_s});
    // Six zeros count as a registration that was not given, but with a text different from that of
    // an empty field.
    e.Fregistro_ans = u"000000"_s;
    EXPECT_EQ(erros(e), QStringList{u"O Registro ANS não foi informado é inválido."_s});

    e = periodo(u"202404"_s);
    // Blanks alone do not count as a modality.
    e.Fmodalidade_id = u"  "_s;
    e.Fcnpj = u"11222333000180"_s;
    // Validating as an existing period still checks the other fields. The spoiled CNPJ, ending in
    // 80 instead of 81, accounts for the first of the two messages.
    const QStringList lista = erros(e, false);
    // Must stop the test here on a wrong size, since back() on an empty list is undefined.
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista.back(), u"A Modalidade não foi informada."_s);
}

TEST_F(EdicaoCompetencia, TheCheckDigitOfTheRegistrationIsChecked)
{
    const QString invalido = u"O Registro ANS informado é inválido."_s;
    // The pairs differ only in the last digit, so acceptance hangs on the check digit alone.
    // 054321 also shows that a leading zero is kept as part of the number.
    const struct {
        const char *registro;
        QStringList esperado;
    } casos[] = {
        {"419761", {}},
        {"419762", {invalido}},
        {"054321", {}},
        {"054320", {invalido}},
        // Left short in the masked field, or with a letter.
        {"41976", {invalido}},
        {"4197a1", {invalido}},
        // Not given: said once, not also as a wrong digit.
        {"000000", {u"O Registro ANS não foi informado é inválido."_s}},
        {"", {u"O Registro ANS não foi informado."_s}},
    };
    for (const auto &c : casos) {
        TCompetenciaMensalEntity e = periodo(u"202404"_s);
        e.Fregistro_ans = QString::fromLatin1(c.registro);
        EXPECT_EQ(erros(e), c.esperado) << c.registro;
        // An existing period keeps its registration: editing it does not look at it.
        EXPECT_EQ(erros(e, false), QStringList()) << c.registro;
    }
}

TEST_F(EdicaoCompetencia, SourceOfTheOpeningBalances)
{
    // January 2024 is the first monthly period, so it opens from the fourth quarter of 2023. Later
    // months open from the month before, across the year end too: 202501 gives 2024/12. A month
    // before 202401 or an incomplete one gives the second argument back, here the question mark.
    const struct {
        const char *competencia;
        const char *esperado;
    } casos[] = {{"202401", "2023T4"}, {"202402", "2024/01"}, {"202501", "2024/12"}, {"202312", "?"}, {"2024", "?"}};
    for (const auto &c : casos)
        EXPECT_EQ(::CompetenciaMensalEdicao::CompetenciaAnterior(QString::fromLatin1(c.competencia), u"?"_s),
                  QString::fromLatin1(c.esperado))
            << c.competencia;
}

TEST_F(EdicaoCompetencia, SeparatorsAreRemoved)
{
    EXPECT_EQ(::CompetenciaMensalEdicao::SemSeparadores(u"12.345.678/0001-90"_s), u"12345678000190"_s);
    EXPECT_EQ(::CompetenciaMensalEdicao::SemSeparadores(u"2024/01"_s), u"202401"_s);
}

TEST_F(EdicaoCompetencia, ANewPeriodBecomesTheLastOne)
{
    TCompetenciaService servico;
    TCompetenciaMensalEntity e = periodo(u"202401"_s);
    // Cleared so that the id expected below, registration followed by month, can only come from
    // Salvar.
    e.Fid.clear();
    ::CompetenciaMensalEdicao::Salvar(servico, e, true, false);
    EXPECT_EQ(e.Fid, u"123455202401"_s);
    EXPECT_EQ(TOpcaoMensalDAO().GetUltimaCompetencia(), u"123455202401"_s);
    // The second save goes through the id that the first one filled in, and so changes the stored
    // row.
    e.Fnome = u"OUTRO NOME"_s;
    ::CompetenciaMensalEdicao::Salvar(servico, e, false, false);
    EXPECT_EQ(TCompetenciaMensalDAO().GetById(e.Fid).Fnome, u"OUTRO NOME"_s);
}

TEST_F(EdicaoCompetencia, AFailingCreationStoresNothing)
{
    // Refusing only the cash flow rows shows that the period, its trial balance and the note of
    // the last period stand or fall together. The error must also reach the caller.
    RecusarEscrita(db, u"fluxo_caixa_mensal"_s, u"INSERT"_s);
    TCompetenciaService servico;
    TCompetenciaMensalEntity e = periodo(u"202401"_s);
    EXPECT_THROW(::CompetenciaMensalEdicao::Salvar(servico, e, true, false), std::exception);
    EXPECT_EQ(db.rowCount(u"competencia_mensal"_s), 0);
    EXPECT_EQ(db.rowCount(u"balancete_mensal"_s), 0);
    EXPECT_EQ(TOpcaoMensalDAO().GetUltimaCompetencia(), QString());
}

TEST_F(EdicaoCompetencia, TheListFiltersByValue)
{
    for (const char *m : {"202401", "202402", "202403", "202404", "202405"})
        InserirPeriodo(u"123456"_s, QString::fromLatin1(m));
    for (const char *m : {"202401", "202402"})
        InserirPeriodo(u"654321"_s, QString::fromLatin1(m));
    const QList<TCompetenciaMensalLinha> todas = CompetenciaMensalLista::Ler();
    ASSERT_EQ(todas.size(), 7);
    // Within a registration the newest month comes first, and 123456 comes before 654321.
    EXPECT_EQ(todas.front().id, u"123456202405"_s);

    // Reduces rows to their ids, so one comparison covers which rows are left and their order.
    const auto ids = [](const QList<TCompetenciaMensalLinha> &l) {
        QStringList out;
        for (const auto &x : l)
            out << x.id;
        return out;
    };
    // The last argument limits the number of rows: five months match and the four newest stay.
    // With 0 there is no limit, as the unfiltered call below returns all seven.
    EXPECT_EQ(ids(CompetenciaMensalLista::Filtrar(todas, u"123456"_s, QString(), 4)),
              (QStringList{u"123456202405"_s, u"123456202404"_s, u"123456202403"_s, u"123456202402"_s}));
    EXPECT_EQ(ids(CompetenciaMensalLista::Filtrar(todas, QString(), u"202401"_s, 0)),
              (QStringList{u"123456202401"_s, u"654321202401"_s}));
    // A value with a quote is compared, never read as a filter.
    EXPECT_TRUE(CompetenciaMensalLista::Filtrar(todas, u"1' or '1'='1"_s, QString(), 0).isEmpty());
    EXPECT_EQ(CompetenciaMensalLista::Filtrar(todas, QString(), QString(), 0).size(), 7);
    EXPECT_EQ(CompetenciaMensalLista::DescricaoOperadora(todas.front()), u"<12345-6> OPERADORA MENSAL"_s);
}

} // namespace competencia_mensal_edicao_test
