/*
 * Runs the administrator rules and lookups against a database with two quarters and a small list
 * of posts. Most rule cases start from a model that passes, change a few fields and compare the
 * ordered alert texts, where warnings carry the prefix "aviso: ". IsValid returns false for
 * warnings as well as errors, so HasError is what separates the two. Separate tests cover dates
 * typed wrongly, which must be handed to the rules before validation, and a list of posts that is
 * not there. The duplicate lookups search the currently selected quarter and leave out the row
 * being edited.
 */
#include "entities/registration/administrador_entity.h"
#include "database/foltra_reference_lists.h"
#include "tests/support/test_alerts.h"
#include "tests/support/test_database.h"
#include "tests/support/test_operadora.h"
#include "tests/support/test_reference_folder.h"

#include <QDate>
#include <gtest/gtest.h>

namespace administrador_entity_test {

using namespace diops::test;

using namespace Qt::StringLiterals;

namespace {

// Posts 1 and 2; in 202301 a current technical responsible of type CRM (row 7) and a
// former one of type CRO (row 8, mandate ended); in 202302 another administrator.
void prepare(TestDatabase &db)
{
    InsertOperadora(u"123456"_s, u"202301"_s);
    InsertOperadora(u"123456"_s, u"202302"_s);
    // Row 7 leaves data_final_mandato null while row 8 fills it, and that is what separates them
    // for the rule on technical responsibles. Row 9 has type CRM like row 7 but lies in 202302, so
    // it must stay out of sight while 202301 is current. The fixed ids let the tests name a row as
    // the one being edited.
    db.exec(
        {u"insert into tb_cargo (id_cargo, descricao) values (1, 'Diretor')"_s,
         u"insert into tb_cargo (id_cargo, descricao) values (2, 'Presidente')"_s,
         u"insert into administrador (administradorid, id_operadora, id_trimestre, cpf_cnpj, nome, id_cargo,"
         u" data_inicio_mandato, responsavel_tecnico, tipo, registro)"
         u" values (7, '123456', '202301', '11144477735', 'Ana Maria Souza', 1, '2020-01-01', 'Sim', 'CRM', '123')"_s,
         u"insert into administrador (administradorid, id_operadora, id_trimestre, cpf_cnpj, nome, id_cargo,"
         u" data_inicio_mandato, data_final_mandato, responsavel_tecnico, tipo, registro)"
         u" values (8, '123456', '202301', '52998224725', 'Carlos Lima', 2, '2019-01-01', '2020-01-01', 'Sim',"
         u" 'CRO', '456')"_s,
         u"insert into administrador (administradorid, id_operadora, id_trimestre, cpf_cnpj, nome, id_cargo,"
         u" responsavel_tecnico, tipo) values (9, '123456', '202302', '98765432100', 'Outro Trimestre', 1, 'Sim',"
         u" 'CRM')"_s});
    SetCurrent(u"123456"_s, u"202301"_s);
}

// A baseline without alerts: the CPF is not stored, post 1 exists, the mandate has both dates in
// order and "Não" keeps the type and registration rules out. AdministradorID is not set, so the
// model counts as a new row.
void preencher(TAdministradorModel &m)
{
    m.SetValue(u"id_operadora"_s, u"123456"_s);
    m.SetValue(u"id_trimestre"_s, u"202301"_s);
    m.SetValue(u"cpf_cnpj"_s, u"39053344705"_s);
    m.SetValue(u"Nome"_s, u"Pedro Alves Lima"_s);
    m.SetValue(u"nome_mae"_s, u"Rosa Alves Lima"_s);
    m.SetValue(u"id_cargo"_s, 1);
    m.SetValue(u"data_inicio_mandato"_s, QDate(2020, 1, 1));
    m.SetValue(u"data_final_mandato"_s, QDate(2025, 12, 31));
    m.SetValue(u"responsavel_tecnico"_s, u"Não"_s);
    m.SetValue(u"Estrangeiro"_s, u"N"_s);
}

// "Sim" switches on the type and registration rules, so the three fields are set together. The CPF
// and post stay as they were, and with them the outcome of the duplicate rule.
void responsavel(TAdministradorModel &m, const QString &tipo, const QString &registro)
{
    m.SetValue(u"responsavel_tecnico"_s, u"Sim"_s);
    m.SetValue(u"Tipo"_s, tipo);
    m.SetValue(u"Registro"_s, registro);
}

} // namespace

TEST(AdministradorBLL, RulesAndAlertTexts)
{
    TestDatabase db{TDatabaseContent::Template};
    prepare(db);
    const QString cpfInvalido = ValidatorError([] { return KVValid::ValidCPF(u"39053344700"_s, true); });
    const QString nomeUmaPalavra = ValidatorError([] { return KVValid::ValidNameStNome60(u"Pedro"_s, u"Nome"_s); });
    const QString maeUmaPalavra = ValidatorError(
        [] { return KVValid::ValidNameStNome60(u"Rosa"_s, u"Nome da mãe"_s); });
    // The prefix marks a warning in the text that AlertTexts returns. A case that expects just
    // this text still expects IsValid to be false.
    const QString semFim = u"aviso: Data Final do Mandato não foi informada."_s;

    // There is no choice of base here: preencher runs before each change, so a case states just
    // what differs from the valid administrator.
    struct Case {
        const char *name;
        std::function<void(TAdministradorModel &)> change;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        // clang-format off
        {"valid", [](TAdministradorModel &) {}, {}},
        {"new row with the cpf and post of a stored one",
         [](TAdministradorModel &m) { m.SetValue(u"cpf_cnpj"_s, u"11144477735"_s); },
         {u"Já existe um administrador com este CPF e Cargo. Nome: Ana Maria Souza Cargo: 1"_s}},
        {"the stored row edited does not find itself",
         [](TAdministradorModel &m) {
             // Id 7 is the stored row with this CPF and post. Without it the model would be the
             // duplicate of the case before, so the lookup has to skip the row that carries the
             // model's own id.
             m.SetValue(u"AdministradorID"_s, 7);
             m.SetValue(u"cpf_cnpj"_s, u"11144477735"_s);
         },
         {}},
        {"same cpf, other post",
         [](TAdministradorModel &m) {
             m.SetValue(u"cpf_cnpj"_s, u"11144477735"_s);
             // Post 2 is in tb_cargo, so no unknown-post alert gets in the way, and the pair of
             // this CPF and post 2 is not stored.
             m.SetValue(u"id_cargo"_s, 2);
         },
         {}},
        {"technical responsible of a type another current one holds",
         [](TAdministradorModel &m) { responsavel(m, u"CRM"_s, u"CRM-12345/SP"_s); },
         {u"Já existe um Administrador com este Tipo:CRM Nome: Ana Maria Souza"_s}},
        {"technical responsible of a type whose holder's mandate ended",
         [](TAdministradorModel &m) { responsavel(m, u"CRO"_s, u"CRO_77"_s); },
         {}},
        {"the same person as technical responsible again",
         [](TAdministradorModel &m) {
             // This is the CPF of row 7, the current CRM holder. Post 2 keeps the CPF and post
             // rule quiet, and AdministradorID stays unset, so it is the equal CPF and not the row
             // id that lets the type rule pass.
             m.SetValue(u"cpf_cnpj"_s, u"11144477735"_s);
             m.SetValue(u"id_cargo"_s, 2);
             responsavel(m, u"CRM"_s, u"123"_s);
         },
         {}},
        {"not a technical responsible: the type is not checked",
         [](TAdministradorModel &m) { m.SetValue(u"Tipo"_s, u"CRM"_s); },
         {}},
        {"one-word name", [](TAdministradorModel &m) { m.SetValue(u"Nome"_s, u"Pedro"_s); }, {nomeUmaPalavra}},
        {"empty name",
         [](TAdministradorModel &m) { m.SetValue(u"Nome"_s, QString()); },
         {u"O preenchimento do campo Nome é obrigatório"_s}},
        {"blank name",
         [](TAdministradorModel &m) { m.SetValue(u"Nome"_s, u"  "_s); },
         {u"O preenchimento do campo Nome é obrigatório"_s}},
        {"bad cpf", [](TAdministradorModel &m) { m.SetValue(u"cpf_cnpj"_s, u"39053344700"_s); }, {cpfInvalido}},
        {"foreigner with a bad cpf",
         [](TAdministradorModel &m) {
             // The same number is refused in the case before; "S" in Estrangeiro is what lifts the
             // CPF check.
             m.SetValue(u"cpf_cnpj"_s, u"39053344700"_s);
             m.SetValue(u"Estrangeiro"_s, u"S"_s);
         },
         {}},
        {"unknown post",
         [](TAdministradorModel &m) { m.SetValue(u"id_cargo"_s, 99); },
         {u"O código do Cargo é inválido."_s}},
        {"no start date: only that it is missing",
         [](TAdministradorModel &m) { m.SetValue(u"data_inicio_mandato"_s, QDate()); },
         {u"Data Início de Mandato não foi informada."_s}},
        {"no end date: a warning, no order checks",
         [](TAdministradorModel &m) {
             m.SetValue(u"data_final_mandato"_s, QDate());
             // With an end date present this start would raise the alert on dates before 1900, as
             // a later case shows. Here it raises nothing, because the date comparisons need both
             // dates.
             m.SetValue(u"data_inicio_mandato"_s, QDate(1899, 12, 31));
         },
         {semFim}},
        {"end before start",
         [](TAdministradorModel &m) { m.SetValue(u"data_final_mandato"_s, QDate(2019, 12, 31)); },
         {u"Data Início (01/01/2020) Mandato maior que Data Final (31/12/2019) Mandato"_s}},
        {"start before 1900",
         [](TAdministradorModel &m) { m.SetValue(u"data_inicio_mandato"_s, QDate(1899, 12, 31)); },
         {u"Data Início de Mandato (31/12/1899) anterior a 01/01/1900."_s}},
        {"technical responsible without registration",
         [](TAdministradorModel &m) { responsavel(m, u"CRO"_s, u"   "_s); },
         {u"Não foi informado o CRM/CRO."_s}},
        {"registration with a blank inside",
         [](TAdministradorModel &m) { responsavel(m, u"CRO"_s, u"CRO 12345"_s); },
         {u"CRM/CRO inválido."_s}},
        {"registration with an accented letter",
         [](TAdministradorModel &m) { responsavel(m, u"CRO"_s, u"CRÔ12345"_s); },
         {u"CRM/CRO inválido."_s}},
        {"not a responsible: the registration is not checked",
         [](TAdministradorModel &m) { m.SetValue(u"Registro"_s, u"CRO 12345"_s); },
         {}},
        {"no answer on technical responsible",
         [](TAdministradorModel &m) { m.SetValue(u"responsavel_tecnico"_s, QString()); },
         {u"Não foi informado o responsável técnico"_s}},
        {"a blank answer counts as given",
         [](TAdministradorModel &m) { m.SetValue(u"responsavel_tecnico"_s, u" "_s); },
         {}},
        {"one-word mother's name: a warning",
         [](TAdministradorModel &m) { m.SetValue(u"nome_mae"_s, u"Rosa"_s); },
         {u"aviso: "_s + maeUmaPalavra}},
        {"errors and warnings in order",
         [](TAdministradorModel &m) {
             // Breaks five rules at once to fix their order: duplicate, name, end date, technical
             // responsible, mother's name. Warnings are not gathered at the end: the one on the
             // end date comes before the error on the technical responsible.
             m.SetValue(u"cpf_cnpj"_s, u"11144477735"_s);
             m.SetValue(u"id_cargo"_s, 1);
             m.SetValue(u"Nome"_s, u"Pedro"_s);
             m.SetValue(u"data_final_mandato"_s, QDate());
             // Blanks count as no mother's name, so the alert says it is missing and not that it
             // is a single word.
             m.SetValue(u"nome_mae"_s, u"  "_s);
             m.SetValue(u"responsavel_tecnico"_s, QString());
         },
         {u"Já existe um administrador com este CPF e Cargo. Nome: Ana Maria Souza Cargo: 1"_s, nomeUmaPalavra, semFim,
          u"Não foi informado o responsável técnico"_s, u"aviso: Não foi informado o Nome da Mãe."_s}},
        // clang-format on
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TAdministrador a;
        preencher(a.Model());
        c.change(a.Model());
        // An expected list that holds just warnings also makes this false.
        EXPECT_EQ(a.BLL().IsValid(a.Model(), true), c.expected.isEmpty());
        EXPECT_EQ(AlertTexts(a.BLL().GetAlertList()), c.expected);
    }
}

// A mandate date typed as no date (the dialog reads it as none) is named with what was
// typed, and the rules that need that date say nothing more.
TEST(AdministradorBLL, AnImpossibleTypedDateIsSaidAsSuch)
{
    TestDatabase db{TDatabaseContent::Template};
    prepare(db);
    // An empty inicio or fim means that the field was not mistyped, and the model keeps the valid
    // date from preencher. The start "12/05/20" must count as unfinished, not as a year with two
    // digits.
    const struct {
        const char *name;
        QString inicio, fim;
        QStringList expected;
    } cases[] = {
        {"impossible start",
         u"31/02/2026"_s,
         QString(),
         {u"A Data Início de Mandato \"31/02/2026\" não é uma data válida."_s}},
        {"start typed halfway",
         u"12/05/20"_s,
         QString(),
         {u"A Data Início de Mandato \"12/05/20\" não é uma data válida."_s}},
        {"impossible end",
         QString(),
         u"30/13/2027"_s,
         {u"A Data Final do Mandato \"30/13/2027\" não é uma data válida."_s}},
        {"both impossible",
         u"31/02/2026"_s,
         u"00/00/2027"_s,
         {u"A Data Início de Mandato \"31/02/2026\" não é uma data válida."_s,
          u"A Data Final do Mandato \"00/00/2027\" não é uma data válida."_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TAdministrador a;
        preencher(a.Model());
        // As the dialog reads them: an impossible date is no date.
        if (!c.inicio.isEmpty())
            a.Model().SetValue(u"data_inicio_mandato"_s, QDate());
        if (!c.fim.isEmpty())
            a.Model().SetValue(u"data_final_mandato"_s, QDate());
        // Has to come before IsValid. The model now holds no date at all, and just the typed text
        // lets the rules say that a date is impossible where they would otherwise report it as
        // missing.
        a.BLL().InformarDatasDigitadas(c.inicio, c.fim);
        EXPECT_FALSE(a.BLL().IsValid(a.Model(), true));
        EXPECT_EQ(AlertTexts(a.BLL().GetAlertList()), c.expected);
    }
}

// While the list of posts is missing a whole-number post is kept with one warning that
// names the missing file; a post left empty is still refused.
TEST(AdministradorBLL, PostWithoutTheListIsKeptWithOneWarning)
{
    TestDatabase db{TDatabaseContent::Template};
    diops::test::ReferenceFolder referencia;
    // prepare is not used here because it inserts posts 1 and 2, and the list would no longer be
    // missing.
    InsertOperadora(u"123456"_s, u"202301"_s);
    SetCurrent(u"123456"_s, u"202301"_s);
    const QString semLista = FOLTRAReferenceLists::MensagemListaNaoInstalada(u"TB_CARGO"_s);
    // 1 and 4711 fare alike because there is no list to compare them with. 0 is how a post left
    // empty looks as a number, and it gives the missing-list text as an error, without the "aviso:
    // " prefix.
    const struct {
        int cargo;
        bool erro;
        QString texto;
    } casos[] = {
        {1, false, u"aviso: "_s + semLista + u" O código de Cargo 1 foi aceito sem descrição."_s},
        {4711, false, u"aviso: "_s + semLista + u" O código de Cargo 4711 foi aceito sem descrição."_s},
        {0, true, semLista},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cargo);
        TAdministrador a;
        preencher(a.Model());
        a.Model().SetValue(u"id_cargo"_s, c.cargo);
        // The result is not checked because it would be false for the warnings and for the error
        // alike; HasError below tells them apart.
        a.BLL().IsValid(a.Model(), true);
        EXPECT_EQ(AlertTexts(a.BLL().GetAlertList()), QStringList{c.texto});
        EXPECT_EQ(a.BLL().GetAlertList().HasError(), c.erro);
    }
}

TEST(AdministradorBLL, WarningsOnlyGiveFalseWithoutErrors)
{
    TestDatabase db{TDatabaseContent::Template};
    prepare(db);
    TAdministrador a;
    preencher(a.Model());
    a.Model().SetValue(u"data_final_mandato"_s, QDate());
    a.Model().SetValue(u"nome_mae"_s, QString());
    // False does not mean that the data is refused: both alerts are warnings, so a caller must ask
    // HasError before treating the result as a failure.
    EXPECT_FALSE(a.BLL().IsValid(a.Model(), false));
    EXPECT_EQ(a.BLL().GetAlertList().Count(), 2);
    EXPECT_EQ(a.BLL().GetAlertList().GetErrorsCount(), 0);
    EXPECT_FALSE(a.BLL().GetAlertList().HasError());
}

TEST(AdministradorBLL, RegistrationCharactersDatesAndDefaults)
{
    // No database is set up, so the methods called here have to work without one.
    TAdministradorBLL bll;
    struct Case {
        const char16_t *registro;
        bool valid;
    };
    // Unaccented letters in both cases, digits, hyphen, slash and underscore pass; a blank, a dot,
    // an accented letter and a backslash do not. Empty text passes because a missing registration
    // is reported by a rule of its own.
    for (const Case &c : {Case{u"", true},
                          Case{u"CRM-12345/SP", true},
                          Case{u"cro_9", true},
                          Case{u"wWxXyYzZ", true},
                          Case{u"CRM 123", false},
                          Case{u"CRM.123", false},
                          Case{u"CRÔ1", false},
                          Case{u"12\\3", false}}) {
        SCOPED_TRACE(QString::fromUtf16(c.registro).toStdString());
        EXPECT_EQ(bll.ValidarCRMCRO(QString::fromUtf16(c.registro)), c.valid);
    }
    EXPECT_EQ(bll.RetornaDataValida(QDate()), QString());
    // This date is treated like no date and gives empty text. Other dates come out as day, month
    // and year, so 5 March 2024 becomes 05/03/2024.
    EXPECT_EQ(bll.RetornaDataValida(QDate(1899, 12, 30)), QString());
    EXPECT_EQ(bll.RetornaDataValida(QDate(2024, 3, 5)), u"05/03/2024"_s);

    TAdministradorModel m;
    // Values other than zero are set first, so the zeros below prove that GetDefaultValues resets
    // both fields and does not just leave a new model alone.
    m.SetValue(u"id_cargo"_s, 5);
    m.SetValue(u"AdministradorID"_s, 9);
    bll.GetDefaultValues(m);
    EXPECT_EQ(m.AsInteger(u"id_cargo"_s), 0);
    EXPECT_EQ(m.AsInteger(u"AdministradorID"_s), 0);
}

TEST(AdministradorDAL, LookupsOfTheCurrentQuarter)
{
    TestDatabase db{TDatabaseContent::Template};
    prepare(db);
    TAdministradorDAL dal;
    TAdministradorModel m;
    preencher(m);
    m.SetValue(u"cpf_cnpj"_s, u"98765432100"_s);
    EXPECT_EQ(dal.GetNomePorCPFCNPJ_IDCargo(m), QString()); // stored in 202302 only
    // The type lookup ignores the CPF and post match and looks for another holder of CRM. It finds
    // row 7, whose CPF differs from the model's.
    responsavel(m, u"CRM"_s, u"1"_s);
    EXPECT_EQ(dal.GetNomePorCPFCPNJ_Tipo(m), u"Ana Maria Souza"_s);
    // The comparison is exact: "SIM" does not count as "Sim", so the same model now finds no one.
    m.SetValue(u"responsavel_tecnico"_s, u"SIM"_s);
    EXPECT_EQ(dal.GetNomePorCPFCPNJ_Tipo(m), QString());
    // The model is unchanged in CPF and post 1, and row 9 matches now that its quarter is current.
    SetCurrent(u"123456"_s, u"202302"_s);
    EXPECT_EQ(dal.GetNomePorCPFCNPJ_IDCargo(m), u"Outro Trimestre"_s);
    // With its own id in the model, row 9 no longer counts as a duplicate.
    m.SetValue(u"AdministradorID"_s, 9);
    EXPECT_EQ(dal.GetNomePorCPFCNPJ_IDCargo(m), QString());
    // A document longer than the column matches nothing.
    m.SetValue(u"AdministradorID"_s, 0);
    // The id is back at 0 first, so the empty result can come just from the document and not from
    // the row being skipped.
    m.SetValue(u"cpf_cnpj"_s, u"98765432100 0000000000"_s);
    EXPECT_EQ(dal.GetNomePorCPFCNPJ_IDCargo(m), QString());
}

} // namespace administrador_entity_test
