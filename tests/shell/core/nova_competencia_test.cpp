// An operator and quarter created, selected and deleted through the shell's core,
// with no window: what the new-quarter and selection dialogs and the main window's
// loading do between them.
#include "entities/registration/operadora_entity.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_windows_alert_list.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_exception.h"
#include "shell/core/diops_main_dados.h"
#include "shell/core/nova_competencia.h"
#include "shell/core/shell_services.h"
#include "shell/core/zq_sel_operadora_competencia.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

namespace nova_competencia_test {

namespace {

using namespace diops::test;
using TLinha = TZQSelOperadoraCompetencia::TLinha;

// These tests take an operator's quarter through validation, creation, selection, loading and
// deletion on a fresh database from the template. State passes between the steps in three places:
// the operadora table, row 1 of opcao and the application's variables for the current operator and
// quarter. Creation also calls the registered NovoTrimestre service, so a test that creates must
// register its own first. The last test filters a list in memory and needs no database.
class OperadoraTrimestreSemJanela : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString db = m_folder.file(QStringLiteral("dados.foltrad"));
        CreateDatabase(db, TDatabaseContent::Template);
        m_conn = OpenAsDefault(db);
        Exec(m_conn, {QStringLiteral("delete from opcao")});
        TKVApplication::GetInstance()->ResetVariablesForTests();
    }
    void TearDown() override
    {
        // The registry outlives the test, and some of the registered functions capture its local
        // variables by reference. Left registered, they could be called after those variables are
        // gone.
        KVServiceRegistry::Unregister(ShellServices::NovoTrimestre);
        CloseDefault();
        TKVApplication::GetInstance()->ResetVariablesForTests();
    }
    static QString Var(QLatin1StringView name) { return TKVApplication::GetInstance()->GetVar(name).toString(); }
    static void Atual(const QString &operadora, const QString &trimestre)
    {
        // Sets only the variables; neither operadora nor opcao is touched, so the pair need not
        // exist in the database.
        TKVApplication::GetInstance()->SetVar(KVAppVars::IdOperadora, operadora);
        TKVApplication::GetInstance()->SetVar(KVAppVars::IdTrimestre, trimestre);
    }
    // A new operator as the dialog's form gives it (quarter with its slash).
    static void Preencher(TOperadoraModel &m)
    {
        // The blanks are removed and the number is filled with a zero on the left to six digits: "
        // 54321 " becomes 054321.
        m.SetValue(QStringLiteral("id_operadora"), TNovaCompetencia::NormalizarRegistro(QStringLiteral(" 54321 ")));
        m.SetValue(QStringLiteral("id_trimestre"), QStringLiteral("2024/01"));
        m.SetValue(QStringLiteral("nome"), QStringLiteral("NOVA OPERADORA"));
        m.SetValue(QStringLiteral("nome_fantasia"), QStringLiteral("NOVA"));
        m.SetValue(QStringLiteral("cpf_cnpj"), QStringLiteral("11222333000181"));
        m.SetValue(QStringLiteral("id_natureza_juridica"), QStringLiteral("ASSOC"));
        m.SetValue(QStringLiteral("id_modalidade"), QStringLiteral("COOPM"));
        m.SetValue(QStringLiteral("id_segmentacao"), QStringLiteral("ST"));
        m.SetValue(QStringLiteral("usar_de_para"), QStringLiteral("Não"));
    }
    // This member hides the free function of the same name, so the call has to be qualified to
    // reach the one that takes a connection.
    QString Scalar(const QString &sql) const { return diops::test::Scalar(m_conn, sql); }

    TempFolder m_folder;
    TKVConnection *m_conn = nullptr;
};

TEST_F(OperadoraTrimestreSemJanela, CreateSelectAndDeleteAnOperatorAndQuarter)
{
    // Another pair is current beforehand, so the variables recorded by the service show that Criar
    // had already switched them when it called.
    Atual(QStringLiteral("111111"), QStringLiteral("202304"));
    QStringList chamadas;
    KVServiceRegistry::Register(ShellServices::NovoTrimestre,
                                [&](const QString &op, const QString &tri, const QString &modalidade, bool copiar) {
                                    // The creation reads the new operator and quarter from the variables.
                                    chamadas << op + QLatin1Char('/') + tri + QLatin1Char('/') + modalidade +
                                                    QLatin1Char('/') +
                                                    (copiar ? QStringLiteral("copia") : QStringLiteral("sem copia")) +
                                                    QLatin1Char('/') + Var(KVAppVars::IdOperadora) + QLatin1Char('/') +
                                                    Var(KVAppVars::IdTrimestre);
                                });

    // Create: the business rules pass, the row and the section rows are made.
    TOperadora operadora;
    Preencher(operadora.Model());
    ASSERT_TRUE(operadora.BLL().IsValid(operadora.Model(), true));
    // The quarter is passed without its slash, and the row is later found under 202401 although
    // the model was filled with 2024/01.
    TNovaCompetencia::Criar(operadora.Model(), QStringLiteral("202401"), false);
    // The parts are operator, quarter, modality and copy flag as the service received them, then
    // the two variables as they stood during the call. The single entry also shows that it was
    // called once.
    EXPECT_EQ(chamadas, QStringList{QStringLiteral("054321/202401/COOPM/sem copia/054321/202401")});
    // In SQL a null operand makes the whole concatenation null, so the columns that may be null go
    // through coalesce. The form left email and dtregistro unset, and they must be stored as null
    // rather than as empty text.
    EXPECT_EQ(Scalar(QStringLiteral("select nome || '|' || usar_de_para || '|' || coalesce(email, '<null>') || '|' || "
                                    "coalesce(cast(dtregistro as varchar(10)), '<null>') from operadora "
                                    "where id_operadora = '054321' and id_trimestre = '202401'")),
              QStringLiteral("NOVA OPERADORA|Não|<null>|<null>"));
    // After a successful creation the new pair stays current; the failure test below expects the
    // opposite.
    EXPECT_EQ(Var(KVAppVars::IdOperadora), QStringLiteral("054321"));
    EXPECT_EQ(Var(KVAppVars::IdTrimestre), QStringLiteral("202401"));
    // The quarter before the first one lies in the previous year: 202401 leads back to 2023/04.
    EXPECT_TRUE(TNovaCompetencia::AvisoTrimestreAnterior(QStringLiteral("054321"), QStringLiteral("202401"))
                    .startsWith(QStringLiteral("O trimestre anterior 2023/04 não está cadastrado.")));
    // The notice names the menu item as the main window shows it.
    EXPECT_TRUE(TNovaCompetencia::AvisoTrimestreAnterior(QStringLiteral("054321"), QStringLiteral("202401"))
                    .endsWith(QStringLiteral("utilize a opção Cadastral / Copiar Cadastral entre Trimestres.")));
    // The same operator and quarter again: refused by the rules.
    TOperadora repetida;
    Preencher(repetida.Model());
    // The same data passed the rules above, so the row created in between is what makes them
    // refuse it now.
    EXPECT_FALSE(repetida.BLL().IsValid(repetida.Model(), true));

    // Select: row 1 of Opcao and the variables, which the main window then loads.
    Atual(QString(), QString());
    TZQSelOperadoraCompetencia selecao;
    const std::vector<TLinha> lista = selecao.Carregar();
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista.front().Nome, QStringLiteral("NOVA OPERADORA"));
    selecao.Selecionar(lista.front());
    EXPECT_EQ(Scalar(QStringLiteral("select id_operadora || '/' || id_trimestre from opcao where opcaoid = 1")),
              QStringLiteral("054321/202401"));
    // Emptied once more, so that the loading can only recover the pair from what Selecionar stored
    // in opcao.
    Atual(QString(), QString());
    // An empty text means that the selection was loaded; otherwise the result is the message for
    // the user, as after the deletion below.
    EXPECT_EQ(DiopsMainDados::CarregarSelecaoAtual(), QString());
    EXPECT_EQ(Var(KVAppVars::IdOperadora), QStringLiteral("054321"));
    const DiopsMainDados::TCabecalho cabecalho = DiopsMainDados::LerCabecalho();
    // The last digit, the check digit, is set apart: 054321 is shown as 05432-1.
    EXPECT_EQ(cabecalho.RegistroANS, QStringLiteral("05432-1"));
    EXPECT_EQ(cabecalho.Competencia, QStringLiteral("2024/01"));
    EXPECT_EQ(Var(KVAppVars::NomeOperadora), QStringLiteral("NOVA OPERADORA"));

    // Delete the current quarter: it goes, and the main window would lead to the selection.
    EXPECT_TRUE(selecao.Excluir(lista.front()));
    EXPECT_TRUE(selecao.Carregar().empty());
    EXPECT_TRUE(DiopsMainDados::CarregarSelecaoAtual().startsWith(
        QStringLiteral("Não existe nenhuma Operadora/Trimestre cadastrados para este banco de dados.")));
}

TEST_F(OperadoraTrimestreSemJanela, TheCheckDigitOfTheRegistrationIsChecked)
{
    struct Caso {
        const char *registro;
        const char *primeiroAlerta; // empty: accepted
        int alertas;
    };
    // The cases come in pairs that differ only in the last digit: 419761 passes and 419762 fails,
    // 054321 passes and 054320 fails. Six zeros count as not given, just like an empty text.
    const Caso casos[] = {{"419761", "", 0},
                          {"419762", "O Registro ANS informado é inválido.", 1},
                          {"054320", "O Registro ANS informado é inválido.", 1},
                          {"054321", "", 0},
                          // Not given: said once, not also as a wrong digit.
                          {"000000", "O Registro ANS não foi informado.", 1},
                          {"", "O Registro ANS não foi informado.", 1}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.registro);
        TOperadora operadora;
        Preencher(operadora.Model());
        // Everything else keeps the valid values from Preencher, so each alert counted here comes
        // from the registration alone.
        operadora.Model().SetValue(QStringLiteral("id_operadora"), QString::fromLatin1(c.registro));
        TKVAlertList alertas;
        EXPECT_EQ(TNovaCompetencia::Validar(operadora.Model(), alertas), c.alertas == 0);
        // Checked with ASSERT, so that a wrong count ends the test before At(0) is read from a
        // list that may be empty.
        ASSERT_EQ(alertas.Count(), c.alertas) << alertas.ToStringMessage().toStdString();
        if (c.alertas > 0) {
            EXPECT_EQ(alertas.At(0).Text, QString::fromUtf8(c.primeiroAlerta));
        }
    }
    // The digit comes first, the other rules' alerts after it.
    TOperadora varios;
    Preencher(varios.Model());
    varios.Model().SetValue(QStringLiteral("id_operadora"), QStringLiteral("419762"));
    // A second, unrelated error beside the wrong digit shows that validation goes on after the
    // first alert and keeps a fixed order.
    varios.Model().SetValue(QStringLiteral("nome_fantasia"), QString());
    TKVAlertList alertas;
    EXPECT_FALSE(TNovaCompetencia::Validar(varios.Model(), alertas));
    ASSERT_EQ(alertas.Count(), 2);
    EXPECT_EQ(alertas.At(0).Text, QStringLiteral("O Registro ANS informado é inválido."));
    EXPECT_EQ(alertas.At(1).Text, QStringLiteral("O Nome fantasia não foi informado."));
}

TEST_F(OperadoraTrimestreSemJanela, FailedCreationLeavesNoRowAndPutsTheVariablesBack)
{
    Atual(QStringLiteral("111111"), QStringLiteral("202304"));
    TOperadora operadora;
    Preencher(operadora.Model());
    // Without the quarter creation in the program, and with one that fails half-way.
    EXPECT_THROW(TNovaCompetencia::Criar(operadora.Model(), QStringLiteral("202401"), true), EKVError);
    KVServiceRegistry::Register(
        ShellServices::NovoTrimestre, [&](const QString &, const QString &, const QString &, bool) {
            // The service writes a row before it fails. That row must disappear together with the
            // operator's, so the counts below cover the service's writes as well as those of
            // Criar.
            Exec(m_conn,
                 {QStringLiteral("insert into controlada (id_operadora, id_trimestre, cpf_cnpj, nome) values "
                                 "('054321', '202401', '11222333000181', 'parcial')")});
            throw EKVError(QStringLiteral("Falha ao criar o quadro."));
        });
    // Caught by hand because the text matters too: the service's own message must reach the caller
    // unchanged.
    try {
        TNovaCompetencia::Criar(operadora.Model(), QStringLiteral("202401"), true);
        ADD_FAILURE() << "the failure was not raised";
    } catch (const EKVError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Falha ao criar o quadro."));
    }
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from operadora")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from controlada")), QStringLiteral("0"));
    // The pair that was current before both failed attempts is back, not the 054321 and 202401
    // that were being created.
    EXPECT_EQ(Var(KVAppVars::IdOperadora), QStringLiteral("111111"));
    EXPECT_EQ(Var(KVAppVars::IdTrimestre), QStringLiteral("202304"));
}

// The dialog looks the last quarter up when focus leaves the half-typed registration: an entry that is
// not six digits finds nothing instead of raising the engine's truncation error at every focus change.
TEST_F(OperadoraTrimestreSemJanela, LastQuarterIsLookedUpOnlyForASixDigitRegistration)
{
    // The service does nothing, but Criar throws when none is registered.
    KVServiceRegistry::Register(ShellServices::NovoTrimestre,
                                [](const QString &, const QString &, const QString &, bool) {});
    TOperadora operadora;
    Preencher(operadora.Model());
    TNovaCompetencia::Criar(operadora.Model(), QStringLiteral("202401"), false);

    // Five digits are found because they are filled up to six before the lookup. Seven or ten
    // digits are not cut down to a match, although 0543210 begins with the existing 054321, and
    // 05432A has the right length but a letter.
    const struct {
        QString digitado;
        bool encontra;
    } casos[] = {{QStringLiteral("54321"), true},
                 {QStringLiteral("054321"), true},
                 {QStringLiteral("0543210"), false},
                 {QStringLiteral("1234567890"), false},
                 {QStringLiteral("05432A"), false},
                 {QString(), false}};
    for (const auto &c : casos) {
        TOperadoraModel ultimo;
        // Starts as false, so a lookup that throws is not taken for a hit in the comparison below.
        bool encontrou = false;
        EXPECT_NO_THROW(encontrou = TNovaCompetencia::CarregarUltimoTrimestre(
                            TNovaCompetencia::NormalizarRegistro(c.digitado), ultimo))
            << c.digitado.toStdString();
        EXPECT_EQ(encontrou, c.encontra) << c.digitado.toStdString();
    }
}

TEST_F(OperadoraTrimestreSemJanela, ALookupCodeLongerThanItsColumnIsSimplyNotFound)
{
    // Each table has one code that exists and one far too long for a code, such as COOPM repeated
    // 40 times, 200 characters. Blanks around a valid code do not prevent the match.
    const struct {
        const char *tabela;
        const char *chave;
        QString codigo;
        bool encontra;
    } casos[] = {
        {"tb_modalidade", "id_modalidade", QStringLiteral("COOPM"), true},
        {"tb_modalidade", "id_modalidade", QStringLiteral(" COOPM "), true},
        {"tb_modalidade", "id_modalidade", QStringLiteral("COOPM").repeated(40), false},
        {"tb_natureza_juridica", "id_natureza_juridica", QStringLiteral("ASSOC"), true},
        {"tb_natureza_juridica", "id_natureza_juridica", QString(QLatin1Char('A')).repeated(500), false},
        {"tb_segmentacao", "id_segmentacao", QStringLiteral("ST"), true},
        {"tb_segmentacao", "id_segmentacao", QStringLiteral("ST").repeated(100), false},
    };
    for (const auto &c : casos) {
        // The code is cut to 20 characters for the trace only; the lookup receives it whole.
        SCOPED_TRACE(std::string(c.tabela) + " " + c.codigo.left(20).toStdString());
        QString descricao;
        EXPECT_NO_THROW(descricao = TNovaCompetencia::Descricao(c.tabela, c.chave, c.codigo));
        // An empty description is the sign for not found, so a code that is too long must end
        // there and not in an exception.
        EXPECT_EQ(!descricao.isEmpty(), c.encontra) << descricao.toStdString();
    }
}

// Uses no fixture, since Filtrar is static and works only on the list it is given.
TEST(SelecaoOperadoraCompetencia, FilterAndRowLimit)
{
    const std::vector<TLinha> lista = {
        {QStringLiteral("111111"), QStringLiteral("A"), QStringLiteral("202402"), {}},
        {QStringLiteral("111111"), QStringLiteral("A"), QStringLiteral("202401"), {}},
        {QStringLiteral("111111"), QStringLiteral("A"), QStringLiteral("202304"), {}},
        {QStringLiteral("222222"), QStringLiteral("B"), QStringLiteral("202402"), {}},
        {QStringLiteral("222222"), QStringLiteral("B"), QStringLiteral("202401"), {}},
    };
    struct Caso {
        const char *operadora;
        const char *trimestre;
        int limite;
        // Positions in lista, not the rows themselves, in the order of the list.
        std::vector<int> esperado;
    } casos[] = {
        {"", "", 4, {0, 1, 2, 3}},
        {"", "", 0, {0, 1, 2, 3, 4}},
        {"222222", "", 4, {3, 4}},
        {"", "202402", 0, {0, 3}},
        {"111111", "202401", 8, {1}},
        {"333333", "", 4, {}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TZQSelOperadoraCompetencia::Filtrar(
                      lista, QString::fromLatin1(c.operadora), QString::fromLatin1(c.trimestre), c.limite),
                  c.esperado)
            << c.operadora << " " << c.trimestre << " " << c.limite;
}

} // namespace

} // namespace nova_competencia_test
