// Zeroing of the ageing quadro by side and table generation.
#include "financial/ageing/zera_idade_saldo.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_financial.h"
#include "tests/support/test_operadora.h"

#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

namespace zera_idade_saldo_test {

using namespace diops::test;

namespace {

// The operator whose rows the tests zero; estado looks for it as ":123456|", directly after the
// table name in a dump line.
const QString kOp = QStringLiteral("123456");

// Every money cell of the quarter's rows gets a value that is not 0.
void preencher(const FinancialTestDatabase &db)
{
    // The updates have no where clause, so they reach the rows of every operator and quarter
    // present at the time of the call. Call it after the last CriarTrimestre, or the later
    // quarters miss these values.
    db.exec(
        {QStringLiteral(
             "update idade_saldo_ativo set plano_individual = 1, plano_coletivo_pre = 2, plano_coletivo_pos = 3, "
             "taxa_adm = 4, creditos_de_operadoras = 5, outros_creditos = 6"),
         QStringLiteral("update idade_saldo_passivo set evento_liquidar = 1, debito_com_operadora = 2, "
                        "comercializacao_s_operacoes = 3, outros_debitos = 4"),
         QStringLiteral(
             "update idade_saldo_ativo_in24 set individual_pre = 1, individual_pos = 2, coletivo_pre = 3, "
             "coletivo_pos = 4, convenio_receber = 5, taxa_adm = 6, participacao_beneficiario = 7, "
             "credito_operadoras = 8, credito_operadoras_pre = 9, credito_operadoras_pos = 10, outros_creditos = 11, "
             "total = 12, outros_creditos_nao_planos = 13"),
         QStringLiteral("update idade_saldo_passivo_in24 set evento_liquidar = 1, comercializacao_s_operacoes = 2, "
                        "debito_com_operadora = 3, outros_debitos = 4, total_plano = 5, prestador_servico = 6, "
                        "outros_debitos_pagar = 7, total_nao_plano = 8, deposito_beneficiario = 9, "
                        "debito_aquisicao_carteira = 10, eventossus = 11, titulosencargos = 12")});
}

// The rows of one table of one operator and quarter; "zeros" when every money cell is 0.
QString
estado(const FinancialTestDatabase &db, const QString &tabela, const QString &operadora, const QString &trimestre)
{
    // Keeps the dump lines of the table that carry ":operator|quarter|". Matching the colon and
    // both bars ties the digits to the key columns, so an equal number among the amounts does not
    // select a row.
    QStringList linhas;
    for (const QString &l : db.Conteudo({tabela}).split(u'\n'))
        if (l.contains(QLatin1Char(':') + operadora + QLatin1Char('|') + trimestre + QLatin1Char('|')))
            linhas << l;
    // Rows that are missing get their own answer, so a check for "zeros" cannot pass on a table
    // whose rows were deleted instead of cleared.
    if (linhas.isEmpty())
        return QStringLiteral("sem linhas");
    // as_const lets the loop read the shared list without detaching a copy.
    for (const QString &l : std::as_const(linhas)) {
        // operator, quarter, dias, description, then the amounts.
        const QStringList campos = l.section(QLatin1Char(':'), 1).split(QLatin1Char('|')).mid(4);
        // For "t:123456|200804|30|x|0|5", cutting the table name and four fields leaves "0" and
        // "5", and the 5 gives "valores". One differing amount in any row is enough. The
        // comparison is on text, so a null cell would count as a value too.
        if (std::any_of(campos.begin(), campos.end(), [](const QString &v) { return v != QLatin1String("0"); }))
            return QStringLiteral("valores");
    }
    return QStringLiteral("zeros");
}

// One run of Zerar: the quarter also decides which pair of tables is expected to change, and the
// two states are compared with what estado returns.
struct ZeraCase {
    const char *trimestre;
    TTipoIdadeSaldo tipo;
    const char *pagar;   // state of the quarter's payables after zeroing
    const char *receber; // and of its receivables
};

class Zerar : public ::testing::TestWithParam<ZeraCase> {};

// Builds one quarter for each table generation plus a second operator, fills them all, zeroes the
// current operator and quarter, and then checks the chosen sides, the neighbours and the texts of
// the rows.
TEST_P(Zerar, ClearsTheChosenSidesOfTheQuarterOnly)
{
    const ZeraCase &c = GetParam();
    FinancialTestDatabase db;
    const QString trimestre = QString::fromLatin1(c.trimestre);
    // One of these two quarters is the case's own and the other serves as the control, whichever
    // way round the case has it.
    for (const char *t : {"200804", "201604"})
        db.CriarTrimestre(kOp, QString::fromLatin1(t));
    db.CriarTrimestre(QStringLiteral("999999"), trimestre);
    preencher(db);
    // Quarter codes have the same length, so comparing them as text follows their order: "200804"
    // selects the older tables and "201604" the in24 ones.
    const bool in09 = trimestre <= QStringLiteral("200804");
    const QString pagar = in09 ? QStringLiteral("idade_saldo_passivo") : QStringLiteral("idade_saldo_passivo_in24");
    const QString receber = in09 ? QStringLiteral("idade_saldo_ativo") : QStringLiteral("idade_saldo_ativo_in24");
    const QString outro = in09 ? QStringLiteral("201604") : QStringLiteral("200804");
    const QStringList todas{QStringLiteral("idade_saldo_passivo"),
                            QStringLiteral("idade_saldo_ativo"),
                            QStringLiteral("idade_saldo_passivo_in24"),
                            QStringLiteral("idade_saldo_ativo_in24")};
    // Strips every bar followed by a number or null, so that ":123456|200804|30|x|1|2" becomes
    // ":123456|x". What remains is one line per row with its description, which can be compared
    // after the amounts have changed. It has to be taken before Zerar runs.
    const QString descricoes = db.Conteudo(todas).replace(QRegularExpression(QStringLiteral("\\|[-0-9.]+|\\|null")),
                                                          QString());

    // Zerar without arguments works on the current operator and quarter, so they are set before it
    // is called.
    SetCurrent(kOp, trimestre);
    TZeraIdadeSaldo zera;
    zera.SetTipoIdadeSaldo(c.tipo);
    EXPECT_TRUE(zera.Zerar());

    EXPECT_EQ(estado(db, pagar, kOp, trimestre), QString::fromLatin1(c.pagar));
    EXPECT_EQ(estado(db, receber, kOp, trimestre), QString::fromLatin1(c.receber));
    // Another quarter of the operator and another operator of the quarter keep their values.
    for (const QString &t : todas) {
        // The check is for "not zeros" rather than "valores", because all four tables are visited
        // and one without rows for the quarter answers "sem linhas".
        EXPECT_NE(estado(db, t, kOp, outro), QStringLiteral("zeros")) << t.toStdString();
        EXPECT_NE(estado(db, t, QStringLiteral("999999"), trimestre), QStringLiteral("zeros")) << t.toStdString();
    }
    // Rows and descriptions stay.
    EXPECT_EQ(db.Conteudo(todas).replace(QRegularExpression(QStringLiteral("\\|[-0-9.]+|\\|null")), QString()),
              descricoes);
}

// Each single side runs on one generation and both sides together run on both. In the single-side
// cases the other side has to stay at "valores", which shows that the type limits the change.
INSTANTIATE_TEST_SUITE_P(IdadeSaldo,
                         Zerar,
                         ::testing::Values(ZeraCase{"200804", TTipoIdadeSaldo::tisTodos, "zeros", "zeros"},
                                           ZeraCase{"200804", TTipoIdadeSaldo::tisPagar, "zeros", "valores"},
                                           ZeraCase{"201604", TTipoIdadeSaldo::tisReceber, "valores", "zeros"},
                                           ZeraCase{"201604", TTipoIdadeSaldo::tisTodos, "zeros", "zeros"}));

// No type is set here: a new object starts at tisTodos, and zeroing with that default has to clear
// payables and receivables alike.
TEST(ZeraIdadeSaldo, StartsWithBothSidesOfTheCurrentQuarter)
{
    FinancialTestDatabase db;
    db.CriarTrimestre(kOp, QStringLiteral("201604"));
    preencher(db);
    SetCurrent(kOp, QStringLiteral("201604"));
    TZeraIdadeSaldo zera;
    EXPECT_EQ(zera.TipoIdadeSaldo(), TTipoIdadeSaldo::tisTodos);
    zera.Zerar();
    EXPECT_EQ(estado(db, QStringLiteral("idade_saldo_passivo_in24"), kOp, QStringLiteral("201604")),
              QStringLiteral("zeros"));
    EXPECT_EQ(estado(db, QStringLiteral("idade_saldo_ativo_in24"), kOp, QStringLiteral("201604")),
              QStringLiteral("zeros"));
}

// The two sides are cleared in one unit of work: when the second one fails, the zeros already
// written to the first must be undone.
TEST(ZeraIdadeSaldo, FailureHalfWayLeavesBothSidesAsTheyWere)
{
    FinancialTestDatabase db;
    db.CriarTrimestre(kOp, QStringLiteral("201604"));
    // Must run before the trigger below exists, since its own update of idade_saldo_ativo_in24
    // would fire it and fail.
    preencher(db);
    // The receivables, cleared after the payables, refuse the change.
    db.exec({QStringLiteral("create exception e_teste_zerar 'recebiveis bloqueados'"),
             QStringLiteral("create trigger t_teste_zerar for idade_saldo_ativo_in24 before update as begin exception "
                            "e_teste_zerar; end")});
    // Holds the filled amounts of both sides, so the comparison at the end would notice payables
    // left at 0.
    const QString antes = db.Conteudo(
        {QStringLiteral("idade_saldo_passivo_in24"), QStringLiteral("idade_saldo_ativo_in24")});
    SetCurrent(kOp, QStringLiteral("201604"));
    // Looking for the trigger's own text proves that the call reached the receivables and failed
    // there, not earlier for some other reason.
    EXPECT_TRUE(ErrorMessage([] { TZeraIdadeSaldo().Zerar(); }).contains(QStringLiteral("recebiveis bloqueados")));
    EXPECT_EQ(db.Conteudo({QStringLiteral("idade_saldo_passivo_in24"), QStringLiteral("idade_saldo_ativo_in24")}),
              antes);
}

// "200812" sorts after "200804" and before "200901", the two quarters created here. Such a code
// belongs to neither pair of tables, and the call still returns true.
TEST(ZeraIdadeSaldo, CodeBetweenTheGenerationsClearsNothing)
{
    FinancialTestDatabase db;
    db.CriarTrimestre(kOp, QStringLiteral("200804"));
    db.CriarTrimestre(kOp, QStringLiteral("200901"));
    preencher(db);
    const QStringList todas{QStringLiteral("idade_saldo_passivo"),
                            QStringLiteral("idade_saldo_ativo"),
                            QStringLiteral("idade_saldo_passivo_in24"),
                            QStringLiteral("idade_saldo_ativo_in24")};
    const QString antes = db.Conteudo(todas);
    // The current quarter is a filled one on purpose: if Zerar ignored its arguments and used the
    // current quarter, the amounts of 200804 would become 0 and the last comparison would fail.
    SetCurrent(kOp, QStringLiteral("200804"));
    EXPECT_TRUE(TZeraIdadeSaldo().Zerar(kOp, QStringLiteral("200812")));
    EXPECT_EQ(db.Conteudo(todas), antes);
}

} // namespace

} // namespace zera_idade_saldo_test
