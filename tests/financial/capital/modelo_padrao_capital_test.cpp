// The quarter's row of the standard capital model and its editing table.
#include "financial/capital/modelo_padrao_capital.h"
#include "framework/data/kv_data_amount.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data_connection.h"
#include "framework/data/kv_data_mem_table.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_financial.h"

#include <gtest/gtest.h>

namespace modelo_padrao_capital_test {

using namespace diops::test;

namespace {

const QString kOp = QStringLiteral("123456");

// Gives each test its own database with three quarters, around the first one that gets a model
// row, and a current quarter of 201904. The tests read results either straight from the table,
// through linhas, or as the editing table shows them, through tabela.
class ModeloPadraoCapitalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These are the operator's quarters only. The model's own rows are not created here, so
        // each test calls modelo.CriarTrimestre where it needs one.
        for (const char *t : {"201804", "201901", "201904"})
            db.CriarTrimestre(kOp, QString::fromLatin1(t));
        atual(QStringLiteral("201904"));
    }
    // The variables live in the application singleton and outlast the fixture, so without this
    // reset the operator and quarter would carry over into the next test.
    void TearDown() override { TKVApplication::GetInstance()->ResetVariablesForTests(); }
    // Changes which quarter modelo loads and saves; CriarTrimestre and Exists take theirs as
    // arguments instead.
    static void atual(const QString &trimestre)
    {
        TKVApplication::GetInstance()->SetVar(KVAppVars::IdOperadora, kOp);
        TKVApplication::GetInstance()->SetVar(KVAppVars::IdTrimestre, trimestre);
    }
    // Counts in the database without going through modelo, so a row that is missing or doubled
    // shows even if Exists says otherwise.
    int linhas(const QString &trimestre) const
    {
        return db.count(
            QStringLiteral("select count(*) from modelopadraocapital where id_operadora = '%1' and id_trimestre = '%2'")
                .arg(kOp, trimestre));
    }
    // Loads a new memory table on each call and gives one "identifier|value" text per item, such
    // as "4|7.00", in the order of loading.
    QStringList tabela()
    {
        TKVMemTable t;
        modelo.CarregarTBTemp(t);
        QStringList out;
        for (t.First(); !t.Eof(); t.Next())
            out << t.FieldByName(QStringLiteral("Identificador")).toString() + QLatin1Char('|') +
                       KVDataAmount::FromVariant(t.FieldByName(QStringLiteral("Valor"))).ToDecimalText(2);
        return out;
    }
    // Declared before modelo, so it is built first and destroyed last.
    FinancialTestDatabase db;
    TModeloPadraoCapital modelo;
};

// A quarter before 201901 is passed over without an error and without a row. From 201901 on a row
// is added, and asking again neither fails nor adds a second one.
TEST_F(ModeloPadraoCapitalTest, RowFrom201901OnlyAndOnce)
{
    modelo.CriarTrimestre(kOp, QStringLiteral("201804"));
    EXPECT_EQ(linhas(QStringLiteral("201804")), 0);
    EXPECT_FALSE(modelo.Exists(kOp, QStringLiteral("201901")));
    modelo.CriarTrimestre(kOp, QStringLiteral("201901"));
    modelo.CriarTrimestre(kOp, QStringLiteral("201901"));
    EXPECT_EQ(linhas(QStringLiteral("201901")), 1);
    EXPECT_TRUE(modelo.Exists(kOp, QStringLiteral("201901")));
    EXPECT_FALSE(modelo.Exists(kOp, QStringLiteral("201904")));
    // The row goes with its quarter.
    db.exec({QStringLiteral("delete from operadora where id_operadora = '%1' and id_trimestre = '201901'").arg(kOp)});
    EXPECT_EQ(linhas(QStringLiteral("201901")), 0);
}

TEST_F(ModeloPadraoCapitalTest, SixItemsWithTheirValuesNullReadingZero)
{
    // No model row exists yet, and the six items still load, each with 0.00.
    EXPECT_EQ(tabela(), (QStringList{"1|0.00", "2|0.00", "3|0.00", "4|0.00", "5|0.00", "6|0.00"}));
    modelo.CriarTrimestre(kOp, QStringLiteral("201904"));
    // Thirteen whole digits with cents must come back unchanged.
    modelo.SalvarPeloIdentificador(1, TKVCurrency::ParseDecimal(QStringLiteral("1234567890123.45")));
    modelo.SalvarPeloIdentificador(4, TKVCurrency::ParseDecimal(QStringLiteral("7")));
    modelo.SalvarPeloIdentificador(6, TKVCurrency::ParseDecimal(QStringLiteral("0.125")));
    // 0.125 lies halfway between 0.12 and 0.13 and comes back as 0.12, the even cent. Items that
    // were not saved keep reading 0.00.
    EXPECT_EQ(tabela(), (QStringList{"1|1234567890123.45", "2|0.00", "3|0.00", "4|7.00", "5|0.00", "6|0.12"}));
    TKVMemTable t;
    modelo.CarregarTBTemp(t);
    // The field is read without calling First, so CarregarTBTemp has to leave the table on its
    // first item.
    EXPECT_EQ(t.FieldByName(QStringLiteral("Descricao")).toString(),
              QStringLiteral(
                  "Soma das contraprestações dos últimos doze meses dos beneficiários da remissão, não remidos, em "
                  "contratos com remissão TEMPORÁRIA"));
    // Other quarters keep theirs.
    atual(QStringLiteral("201901"));
    // Item 1 was saved under 201904, so the new row of 201901 must still show 0.00.
    modelo.CriarTrimestre(kOp, QStringLiteral("201901"));
    EXPECT_EQ(tabela().at(0), QStringLiteral("1|0.00"));
}

TEST_F(ModeloPadraoCapitalTest, ItemsMapToTheirColumnsAndOthersAreRefused)
{
    // Identifiers 1 to 6 each have a column; 0 and 7, just outside the range, give an empty name.
    const struct {
        int id;
        const char *coluna;
    } casos[] = {{0, ""},
                 {1, "CONTRAPBENEFREMISSAOTEMP"},
                 {2, "CONTRAPBENEFREMISSAOVITAL"},
                 {3, "BENEFREMISSAOTEMP"},
                 {4, "BENEFREMISSAOVITAL"},
                 {5, "DESPBENEFREMISSAOTEMP"},
                 {6, "DESPBENEFREMISSAOVITAL"},
                 {7, ""}};
    for (const auto &c : casos)
        EXPECT_EQ(TModeloPadraoCapital::GetNomeCampoDoIdenticador(c.id), QString::fromLatin1(c.coluna)) << c.id;
    // The row exists before identifier 7 is tried, so the refusal comes from the identifier and
    // not from a missing row.
    modelo.CriarTrimestre(kOp, QStringLiteral("201904"));
    EXPECT_THROW(modelo.SalvarPeloIdentificador(7, TKVCurrency::FromInteger(1)), EKVError);
    // A quarter without its row: the value would be lost, so it is refused.
    atual(QStringLiteral("201804"));
    EXPECT_THROW(modelo.SalvarPeloIdentificador(1, TKVCurrency::FromInteger(1)), EKVError);
}

// CriarTrimestre must not commit on its own when the caller already has a transaction open,
// otherwise the caller could not take the row back.
TEST_F(ModeloPadraoCapitalTest, CreationJoinsTheCallersTransaction)
{
    {
        // Nothing commits this transaction, so leaving the block undoes the row created inside it.
        TKVTransaction outer;
        modelo.CriarTrimestre(kOp, QStringLiteral("201904"));
    }
    EXPECT_EQ(linhas(QStringLiteral("201904")), 0);
    // A quarter without its operator row breaks the foreign key.
    EXPECT_THROW(modelo.CriarTrimestre(kOp, QStringLiteral("202001")), EKVError);
}

} // namespace

} // namespace modelo_padrao_capital_test
