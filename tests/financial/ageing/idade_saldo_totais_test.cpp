// The totals of the ageing tables from 200901 on a new database.
#include "financial/ageing/idade_saldo_ativo_in24_entity.h"
#include "financial/ageing/idade_saldo_passivo_in24_entity.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_financial.h"

#include <gtest/gtest.h>

namespace idade_saldo_totais_test {

using namespace diops::test;

namespace {

const QString kOp = QStringLiteral("123456");
const QString kAtivo = QStringLiteral("idade_saldo_ativo_in24");
const QString kPassivo = QStringLiteral("idade_saldo_passivo_in24");

// One cell of an ageing table, addressed by table, dias and column within the operator and quarter
// of the test; used for input and expectation alike.
struct Celula {
    const char *tabela;
    int dias;
    const char *coluna;
    const char *valor; // "null" for a Null cell
};

struct TotaisCase {
    // Becomes part of the test's name, so it must be unique in the list and hold nothing but
    // letters, digits and underscores.
    const char *nome;
    const char *trimestre;
    // Computed rows may be preset as well, to show that old results are replaced.
    std::vector<Celula> antes;     // cells set before the totals run
    std::vector<Celula> esperadas; // cells read after both totals
};

QString texto(const char *s) { return QString::fromUtf8(s); }

void gravar(const FinancialTestDatabase &db, const QString &trimestre, const Celula &c)
{
    // valor goes into the statement unquoted, so it has to be a number with a decimal point or
    // null. The operator and quarter in the condition keep the second operator's rows of the same
    // quarter out.
    db.exec({QStringLiteral("update %1 set %2 = %3 where id_operadora = '%4' and id_trimestre = '%5' and dias = %6")
                 .arg(texto(c.tabela), texto(c.coluna), texto(c.valor), kOp, trimestre, QString::number(c.dias))});
}

class Totais : public ::testing::TestWithParam<TotaisCase> {
protected:
    FinancialTestDatabase db;
};

TEST_P(Totais, WriteTheComputedCellsFromTheStoredOnes)
{
    const TotaisCase &c = GetParam();
    const QString trimestre = texto(c.trimestre);
    db.CriarTrimestre(kOp, trimestre);
    // A second operator has the same quarter, so a total that filtered by quarter alone would
    // change its rows and show in the last comparison.
    db.CriarTrimestre(QStringLiteral("999999"), trimestre);
    for (const Celula &cel : c.antes)
        gravar(db, trimestre, cel);
    // Taken after the inputs are set and before the totals run; lines of the table text are kept
    // if they contain the second operator's code.
    const QString outraOperadora =
        db.Conteudo({kAtivo, kPassivo}).split(u'\n').filter(QStringLiteral("999999")).join(u'\n');

    // Payables first, as the filed-XML savers call them.
    TIdade_Saldo_Passivo_IN24DAL().Totalizar(kOp, trimestre);
    TIdade_Saldo_Ativo_IN24DAL().Totalizar(kOp, trimestre);
    for (const Celula &e : c.esperadas)
        EXPECT_EQ(db.Celula(texto(e.tabela), kOp, trimestre, e.dias, texto(e.coluna)), texto(e.valor))
            << e.tabela << " " << e.dias << " " << e.coluna;

    // A second run finds nothing to change, and the other operator was never touched.
    const QString depois = db.Conteudo({kAtivo, kPassivo});
    // An equal result on the second run shows that the sums leave out the rows they write: were
    // row 9999 counted in itself, the balance would grow with each run.
    TIdade_Saldo_Passivo_IN24DAL().Totalizar(kOp, trimestre);
    TIdade_Saldo_Ativo_IN24DAL().Totalizar(kOp, trimestre);
    EXPECT_EQ(db.Conteudo({kAtivo, kPassivo}), depois);
    EXPECT_EQ(depois.split(u'\n').filter(QStringLiteral("999999")).join(u'\n'), outraOperadora);
}

// Receivables: the subtotal is 100 + 50 + 0 + 25 = 175, and the balance takes in rows 801 and 830,
// 175 - 10 - 5 = 160. In the second case the preset 175 and 160 are stale and give way to 100 +
// 77.77 = 177.77 and 177.77 - 10 = 167.77. Payables: row 30 gives total_plano 10 + 2 + 1 = 13, row
// 120 gives total_nao_plano 3.33 + 1.11 = 4.44, and the 500 preset in the balance row is
// overwritten.
INSTANTIATE_TEST_SUITE_P(
    IdadeSaldo,
    Totais,
    ::testing::Values(TotaisCase{"SubtotalAndBalanceOfTheReceivables",
                                 "201204",
                                 {{"idade_saldo_ativo_in24", 0, "individual_pre", "100"},
                                  {"idade_saldo_ativo_in24", 30, "individual_pre", "50"},
                                  {"idade_saldo_ativo_in24", 60, "individual_pre", "0"},
                                  {"idade_saldo_ativo_in24", 366, "individual_pre", "25"},
                                  {"idade_saldo_ativo_in24", 801, "individual_pre", "-10"},
                                  {"idade_saldo_ativo_in24", 830, "individual_pre", "-5"}},
                                 {{"idade_saldo_ativo_in24", 800, "individual_pre", "175.00"},
                                  {"idade_saldo_ativo_in24", 9999, "individual_pre", "160.00"},
                                  // Null everywhere in a column sums to 0, not Null.
                                  {"idade_saldo_ativo_in24", 800, "coletivo_pos", "0.00"},
                                  {"idade_saldo_ativo_in24", 9999, "outros_creditos_nao_planos", "0.00"},
                                  // The row totals are the windows' business, not the totals'.
                                  {"idade_saldo_ativo_in24", 0, "total", "null"}}},
                      TotaisCase{"ChangeInOneBucketMovesSubtotalAndBalance",
                                 "201204",
                                 {{"idade_saldo_ativo_in24", 0, "individual_pre", "100"},
                                  {"idade_saldo_ativo_in24", 30, "individual_pre", "77.77"},
                                  {"idade_saldo_ativo_in24", 801, "individual_pre", "-10"},
                                  {"idade_saldo_ativo_in24", 800, "individual_pre", "175"},
                                  {"idade_saldo_ativo_in24", 9999, "individual_pre", "160"}},
                                 {{"idade_saldo_ativo_in24", 800, "individual_pre", "177.77"},
                                  {"idade_saldo_ativo_in24", 9999, "individual_pre", "167.77"}}},
                      TotaisCase{"AmountsAreSummedExactly",
                                 "201704",
                                 {{"idade_saldo_ativo_in24", 0, "taxa_adm", "1234567890123.45"},
                                  {"idade_saldo_ativo_in24", 30, "taxa_adm", "0.10"},
                                  {"idade_saldo_ativo_in24", 60, "taxa_adm", "0.20"},
                                  {"idade_saldo_ativo_in24", 830, "taxa_adm", "-0.01"}},
                                 {{"idade_saldo_ativo_in24", 800, "taxa_adm", "1234567890123.75"},
                                  {"idade_saldo_ativo_in24", 9999, "taxa_adm", "1234567890123.74"}}},
                      TotaisCase{"PayablesGroupTotalsAndBalanceNeverCountingItself",
                                 "201604",
                                 {{"idade_saldo_passivo_in24", 30, "evento_liquidar", "10"},
                                  {"idade_saldo_passivo_in24", 30, "eventossus", "2"},
                                  {"idade_saldo_passivo_in24", 30, "titulosencargos", "1"},
                                  {"idade_saldo_passivo_in24", 9999, "evento_liquidar", "500"},
                                  {"idade_saldo_passivo_in24", 9999, "total_plano", "500"},
                                  {"idade_saldo_passivo_in24", 120, "prestador_servico", "3.33"},
                                  {"idade_saldo_passivo_in24", 120, "debito_aquisicao_carteira", "1.11"}},
                                 {{"idade_saldo_passivo_in24", 30, "total_plano", "13.00"},
                                  {"idade_saldo_passivo_in24", 30, "total_nao_plano", "0.00"},
                                  {"idade_saldo_passivo_in24", 120, "total_nao_plano", "4.44"},
                                  {"idade_saldo_passivo_in24", 9999, "evento_liquidar", "10.00"},
                                  {"idade_saldo_passivo_in24", 9999, "total_plano", "13.00"},
                                  {"idade_saldo_passivo_in24", 9999, "total_nao_plano", "4.44"},
                                  {"idade_saldo_passivo_in24", 0, "total_plano", "0.00"}}}),
    [](const auto &info) { return std::string(info.param.nome); });

TEST(IdadeSaldoTotais, QuarterWithoutRowsOfTheGenerationIsLeftAlone)
{
    // 200804 belongs to the older tables, so the quarter has no rows in the newer pair. The totals
    // must then neither insert rows there nor touch the older tables, which is why the snapshot
    // covers all four.
    FinancialTestDatabase db;
    db.CriarTrimestre(kOp, QStringLiteral("200804"));
    // The amounts give the older tables something to sum, so a run on the wrong table would alter
    // the text.
    db.exec({QStringLiteral("update idade_saldo_ativo set plano_individual = 5 where dias = 0"),
             QStringLiteral("update idade_saldo_passivo set evento_liquidar = 7 where dias = 30")});
    const QStringList tabelas{
        QStringLiteral("idade_saldo_ativo"), QStringLiteral("idade_saldo_passivo"), kAtivo, kPassivo};
    const QString antes = db.Conteudo(tabelas);
    TIdade_Saldo_Passivo_IN24DAL().Totalizar(kOp, QStringLiteral("200804"));
    TIdade_Saldo_Ativo_IN24DAL().Totalizar(kOp, QStringLiteral("200804"));
    EXPECT_EQ(db.Conteudo(tabelas), antes);
}

TEST(IdadeSaldoTotais, FailureLeavesThePayablesAsTheyWere)
{
    FinancialTestDatabase db;
    db.CriarTrimestre(kOp, QStringLiteral("201604"));
    // Row 30 gets an amount so that the balance has to change to 10, which sets off the trigger.
    // "is distinct from" also sees a change from Null, and updates of row 9999 that leave
    // evento_liquidar alone still pass.
    db.exec({QStringLiteral("update idade_saldo_passivo_in24 set evento_liquidar = 10 where dias = 30"),
             // The balance row refuses every change: the per-row totals written before it must go too.
             QStringLiteral("create exception e_teste_saldo 'saldo bloqueado'"),
             QStringLiteral("create trigger t_teste_saldo for idade_saldo_passivo_in24 before update as begin "
                            "if (new.dias = 9999 and new.evento_liquidar is distinct from old.evento_liquidar) then "
                            "exception e_teste_saldo; end")});
    // Taken after the setup, so the 10 in row 30 is part of the expected state while the totals
    // derived from it are not.
    const QString antes = db.Conteudo({kPassivo});
    // Totalizar has to pass on the database error as well as undo its per-row totals; swallowing
    // it would fail this check.
    EXPECT_TRUE(ErrorMessage([] {
                    TIdade_Saldo_Passivo_IN24DAL().Totalizar(kOp, QStringLiteral("201604"));
                }).contains(QStringLiteral("saldo bloqueado")));
    EXPECT_EQ(db.Conteudo({kPassivo}), antes);
}

} // namespace

} // namespace idade_saldo_totais_test
