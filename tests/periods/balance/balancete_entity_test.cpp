// The trial-balance table: its description against the catalogue, the generated
// checks, and the queries of TBalanceteDAL on a template database.
#include "framework/data/kv_data_mem_table.h"
#include "framework/system/kv_exception.h"
#include "periods/balance/balancete_entity.h"
#include "tests/support/test_balancete.h"
#include "tests/support/test_catalogue.h"

#include <QMap>

namespace balancete_entity_test {

using namespace diops::test;

using namespace diops::test::balancete;
using namespace Qt::StringLiterals;

namespace {

// Fixture with one operator registered for kTri. Tests that need another quarter or operator
// insert it themselves.
class Balancete : public BalanceteTest {
protected:
    void SetUp() override
    {
        BalanceteTest::SetUp();
        InsertOperadora(kOp, kTri);
    }
    TBalanceteDAL dal;
};

} // namespace

TEST_F(Balancete, DescriptionMatchesTheCatalogueOfANewDatabase)
{
    const TKVTableDescription &d = TBalanceteModel::Description();
    // The map keeps its keys in sorted order, which the comparison of column lists further down
    // relies on.
    const QMap<QString, diops::test::CatalogueColumn> catalogo = diops::test::CatalogueColumns(d.TableName);
    QStringList propriedades;
    for (const TKVPropertyDescription &p : d.Properties) {
        SCOPED_TRACE(p.Name.toStdString());
        const QString coluna = p.ColumnName().toUpper();
        propriedades << coluna;
        // Has to stop the test here: looking up a missing key in the constant map would return an
        // empty column, and the checks below would compare against that.
        ASSERT_TRUE(catalogo.contains(coluna));
        const TKVFieldDescription *campo = nullptr;
        for (const TKVFieldDescription &f : d.Fields)
            if (f.FieldName.compare(p.Name, Qt::CaseInsensitive) == 0)
                campo = &f;
        // Also stops the test, because the field is dereferenced just below.
        ASSERT_NE(campo, nullptr);
        if (p.Kind == TKVPropertyKind::String) {
            EXPECT_EQ(catalogo[coluna].type, diops::test::kCatalogueVarchar);
            // The description column holds 255 characters; the rule allows 100.
            EXPECT_GE(catalogo[coluna].length, campo->Length);
        } else {
            EXPECT_EQ(campo->FieldType, TKVFieldKind::ftDecimal);
            // The catalogue holds the scale as a negative number, so a scale of -2 corresponds to
            // 2 decimals.
            EXPECT_EQ(-catalogo[coluna].scale, campo->Decimals);
        }
    }
    // The loop proves that each described property has a column; this proves the reverse, that no
    // column lacks a property. The comma expression sorts the list in place and then yields it.
    EXPECT_EQ(QStringList(catalogo.keys()), (propriedades.sort(), propriedades));
    QStringList chave;
    for (const QString &k : d.KeyNames)
        chave << k.toUpper();
    // The names are compared unsorted, so the order of the key columns has to match as well.
    EXPECT_EQ(diops::test::CataloguePrimaryKey(d.TableName), chave);
}

TEST_F(Balancete, GenericOperationsRoundTripTheLargestAmounts)
{
    TBalanceteModel m;
    m.SetValue(u"id_operadora"_s, kOp);
    m.SetValue(u"id_trimestre"_s, kTri);
    m.SetValue(u"id_conta"_s, u"121111111"_s);
    m.SetValue(u"descricao"_s, u"CONTA DE TESTE"_s);
    // Fifteen significant digits, which a double still carries without changing the cents.
    m.SetValue(u"saldo_anterior"_s, 9999999999999.99);
    m.SetValue(u"saldo_final"_s, -0.01);
    ASSERT_TRUE(dal.Insert(m));
    // Only the three key values are copied, so Find has to locate the row by them.
    TBalanceteModel lido;
    for (const QString &k : TBalanceteModel::Description().KeyNames)
        lido.SetValue(k, m.Value(k));
    ASSERT_TRUE(dal.Find(lido));
    EXPECT_EQ(linhas(kOp, kTri).value(0).saldoAnterior, V("9999999999999.99"));
    EXPECT_EQ(linhas(kOp, kTri).value(0).saldoFinal, V("-0.01"));
    // The update starts from the record that was read, with one amount changed. The double 0.1 has
    // to arrive as exactly 0.10.
    lido.SetValue(u"debito"_s, 0.1);
    dal.Update(lido);
    EXPECT_EQ(linhas(kOp, kTri).value(0).debito, V("0.10"));
    // A single value cannot address the three-column key.
    EXPECT_THROW(dal.Delete(kOp), EKVError);
}

TEST_F(Balancete, IsValidReportsTheEightRulesInOrder)
{
    // Each of the four fields has two rules, required and maximum length, and the alerts come out
    // field by field. The account and description messages use a label instead of the column name.
    const QString a = u"O campo \"id_operadora\" deve ser preenchido."_s;
    const QString b = u"O tamanho máximo para o campo \"id_operadora\" deve ser 6 caracteres."_s;
    const QString c = u"O campo \"id_trimestre\" deve ser preenchido."_s;
    const QString e = u"O tamanho máximo para o campo \"id_trimestre\" deve ser 6 caracteres."_s;
    const QString f = u"O campo \"Conta\" deve ser preenchido."_s;
    const QString g = u"O tamanho máximo para o campo \"Conta\" deve ser 20 caracteres."_s;
    const QString h = u"O campo \"Descrição\" deve ser preenchido."_s;
    const QString i = u"O tamanho máximo para o campo \"Descrição\" deve ser 100 caracteres."_s;
    struct Caso {
        const char *nome;
        QString operadora, trimestre, conta, descricao;
        QStringList alertas;
    };
    // Lengths one past the limit fail (7, 7, 21 and 101 characters) and 20 and 100 pass. A single
    // space counts as blank. The third case mixes both kinds of rule and shows that a failure in
    // one field does not hide the next.
    const QList<Caso> casos = {
        {"everything blank", u" "_s, QString(), QString(), QString(), {a, c, f, h}},
        {"everything too long", u"1234567"_s, u"2024011"_s, QString(21, u'1'), QString(101, u'x'), {b, e, g, i}},
        {"long account and no description", kOp, kTri, QString(21, u'1'), QString(), {g, h}},
        {"at the limits", kOp, kTri, QString(20, u'1'), QString(100, u'x'), {}},
    };
    // One object serves all the cases, so IsValid has to clear its earlier alerts: the last case
    // expects an empty list right after one that left two.
    TBalanceteBLL bll;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        TBalanceteModel m;
        m.SetValue(u"id_operadora"_s, caso.operadora);
        m.SetValue(u"id_trimestre"_s, caso.trimestre);
        m.SetValue(u"id_conta"_s, caso.conta);
        m.SetValue(u"descricao"_s, caso.descricao);
        EXPECT_EQ(bll.IsValid(m, true), caso.alertas.isEmpty());
        QStringList textos;
        for (const auto &alerta : bll.GetAlertList().GetAlertList()) {
            EXPECT_EQ(alerta->AlertType, TAlertType::atError);
            textos << alerta->Text;
        }
        EXPECT_EQ(textos, caso.alertas);
    }
    TBalanceteModel m;
    m.SetValue(u"debito"_s, 5.0);
    // The defaults replace a value that is already set: the debit of 5 becomes zero.
    bll.GetDefaultValues(m);
    EXPECT_EQ(m.AsCurrency(u"debito"_s), TKVCurrency());
    EXPECT_EQ(TBalanceteModel().GetFieldList()->Count(), 10);
}

TEST_F(Balancete, EmptyAmountsBecomeZeroAndCentsStay)
{
    InsertOperadora(kOp, u"202401"_s);
    // The amounts are opening balance, debit, credit and final balance. Between them the two rows
    // leave each of the four columns empty once, and the cents beside the empty ones have to stay
    // unchanged.
    inserir(kOp, kTri, u"1"_s, nullptr, "0.01", "-0.01", nullptr);
    inserir(kOp, kTri, u"2"_s, "-0.01", nullptr, nullptr, "0.01");
    inserir(kOp, u"202401"_s, u"1"_s, nullptr, nullptr, nullptr, nullptr);
    dal.CorrigirNullNC(kOp, kTri);
    EXPECT_EQ(linhas(kOp, kTri),
              (QList<Linha>{{u"1"_s, u"CONTA DE TESTE"_s, V("0"), V("0.01"), V("-0.01"), V("0")},
                            {u"2"_s, u"CONTA DE TESTE"_s, V("-0.01"), V("0"), V("0"), V("0.01")}}));
    // Another quarter keeps its empty amounts.
    EXPECT_EQ(db.count(u"select count(*) from balancete where id_trimestre = '202401' and saldo_final is null"_s), 1);
}

TEST_F(Balancete, MoreThanFiftyAccountsWithoutMovement)
{
    struct Caso {
        int zeradas;
        bool esperado;
    };
    // The limit itself does not count: 50 gives false and 51 gives true.
    for (const Caso caso : {Caso{50, false}, Caso{51, true}}) {
        SCOPED_TRACE(caso.zeradas);
        // Removes the rows of the previous pass, which would otherwise clash with the same account
        // numbers and raise the count.
        db.exec({u"delete from balancete"_s});
        for (int i = 0; i < caso.zeradas; ++i)
            inserir(kOp, kTri, u"1%1"_s.arg(i, 3, 10, QLatin1Char('0')), "0", "0", "0", "0");
        // Accounts with any amount do not count, nor another operator's.
        inserir(kOp, kTri, u"2"_s, "0", "0", "0", "0.01");
        // The amounts differ from zero in different columns, and one is negative. With 50 zeroed
        // accounts the table holds 52 rows, so counting these two would already turn the answer to
        // true.
        inserir(kOp, kTri, u"3"_s, "0", "-5", "0", "0");
        EXPECT_EQ(dal.VerificarContasSemMovimento(), caso.esperado);
    }
}

TEST_F(Balancete, LandscapeReportOnlyForTheCurrentQuartersOption)
{
    struct Caso {
        const char *nome;
        QString trimestre, tipo;
        bool esperado;
    };
    // The value P gives landscape and R does not. P saved for another quarter has no effect, and
    // neither does a missing options row.
    const QList<Caso> casos = {{"no options", QString(), QString(), false},
                               {"another quarter", u"202401"_s, u"P"_s, false},
                               {"portrait", kTri, u"R"_s, false},
                               {"landscape", kTri, u"P"_s, true}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each pass starts without options, so the row of an earlier case cannot answer for this
        // one. The first case inserts nothing.
        db.exec({u"delete from opcao"_s});
        if (!caso.trimestre.isEmpty())
            db.exec(
                {u"insert into opcao (opcaoid, id_operadora, id_trimestre, tiporelbalancete) values (1, '%1', '%2', '%3')"_s
                     .arg(kOp, caso.trimestre, caso.tipo)});
        EXPECT_EQ(dal.RelatorioLandScape(), caso.esperado);
    }
}

TEST_F(Balancete, MovingAccountsAreKeptInMemoryAndWrittenBackFromTheCurrentRecord)
{
    // Each moving account has its amount in a different column: opening balance in 1, debit in 12,
    // credit in 13 and final balance in 14. Account 11 is all zeros and has to be left out, so 4
    // of the 5 rows are returned.
    inserir(kOp, kTri, u"1"_s, "9999999999999.99", "0", "0", "0", u"CONTA DE TESTE 1"_s);
    inserir(kOp, kTri, u"11"_s, "0", "0", "0", "0");
    inserir(kOp, kTri, u"12"_s, "0", "0.01", "0", "0", u"CONTA DE TESTE 12"_s);
    inserir(kOp, kTri, u"13"_s, "0", "0", "-7.5", "0", u"CONTA DE TESTE 13"_s);
    inserir(kOp, kTri, u"14"_s, "0", "0", "0", "123.45", u"CONTA DE TESTE 14"_s);
    // Taken before the table is emptied. Index 4 is account 14, used as the expected row at the
    // end.
    const QList<Linha> antes = linhas(kOp, kTri);
    std::unique_ptr<TKVMemTable> comMovimento = dal.GetDatasetComMovimento(kOp, kTri);
    ASSERT_EQ(comMovimento->RecordCount(), 4);
    // Emptying the table proves that the dataset holds its own copy of the rows.
    db.exec({u"delete from balancete"_s});
    inserir(kOp, kTri, u"13"_s, "1", "1", "1", "1", u"JÁ EXISTIA"_s);

    // Moves to the third record, account 13. The write-back does not rewind, so a caller that
    // wants the whole dataset written has to call First beforehand.
    comMovimento->First();
    comMovimento->Next();
    comMovimento->Next();
    dal.AtualizarTabelaFromDataSet(*comMovimento);
    // Only the third record on: 13 keeps its description and takes the amounts, 14 is created.
    EXPECT_EQ(linhas(kOp, kTri),
              (QList<Linha>{{u"13"_s, u"JÁ EXISTIA"_s, V("0"), V("0"), V("-7.5"), V("0")}, antes[4]}));
}

TEST_F(Balancete, SourceQuartersOfTheCopyForDentalOperators)
{
    const QString atual = u"202304"_s;
    struct Caso {
        const char *nome;
        QString modalidade;
        bool temAnterior;
        QString alvo;
        QStringList itens;
        int selecionado;
    };
    // A dental operator is offered the quarter before the target and the last quarter of the year
    // before; the others get only the former. The second item is selected when the operator has no
    // row for the previous quarter. For 202401 both items are 2023/04, which is registered, so
    // index 0 is selected. The target may be written with or without the slash.
    const QList<Caso> casos = {
        // clang-format off
        {"dental without the previous quarter", u"COOPO"_s, false, u"2024/03"_s, {u"2024/02"_s, u"2023/04"_s}, 1},
        {"dental with the previous quarter", u"ODGRP"_s, true, u"2024/03"_s, {u"2024/02"_s, u"2023/04"_s}, 0},
        {"not dental", u"MEDGR"_s, false, u"202403"_s, {u"2024/02"_s}, 0},
        {"dental, quarter 01 lists the same quarter twice",
         u"COOPO"_s,
         false,
         u"202401"_s,
         {u"2023/04"_s, u"2023/04"_s},
         0},
        // clang-format on
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Rows of the previous case have to go, because the selection depends on which quarters
        // the operator has registered.
        db.exec({u"delete from operadora"_s});
        InsertOperadora(kOp, atual, caso.modalidade);
        if (caso.temAnterior)
            InsertOperadora(kOp, u"202402"_s, caso.modalidade);
        SetCurrent(kOp, atual);
        const TComboCopiarSaldoAnterior combo = TBalanceteDAL::CarregarComboCopiarSaldoAnterior(caso.alvo);
        EXPECT_EQ(combo.Itens, caso.itens);
        EXPECT_EQ(combo.Selecionado, caso.selecionado);
    }
    TKVApplication::GetInstance()->ResetVariablesForTests();
    // The call receives only the target quarter and takes the operator from the application's
    // current state, so once that is reset it throws.
    EXPECT_THROW(TBalanceteDAL::CarregarComboCopiarSaldoAnterior(u"202403"_s), EKVError);
}

TEST_F(Balancete, FinalBalancesOfAccountsAndSeventhDigitVariants)
{
    InsertOperadora(u"999999"_s, kTri);
    // Variants 0, 2 and 9 of 411111x01 exist; the others count 0.
    inserir(kOp, kTri, u"411111001"_s, "0", "0", "0", "100.10");
    inserir(kOp, kTri, u"411111201"_s, "0", "0", "0", "-0.05");
    inserir(kOp, kTri, u"411111901"_s, "0", "0", "0", "0.01");
    // Differs from the variants in the eighth digit, not the seventh, so its 1000 must stay out of
    // their sum.
    inserir(kOp, kTri, u"411111011"_s, "0", "0", "0", "1000");
    inserir(u"999999"_s, kTri, u"411111301"_s, "0", "0", "0", "5000");
    // With true, the seventh digit is ignored: 100.10 - 0.05 + 0.01 = 100.06. The account asked
    // for does not exist itself, and the 5000 of the other operator is not added.
    EXPECT_EQ(dal.GetSFConta(u"411111501"_s, true), V("100.06"));
    EXPECT_EQ(dal.GetSFConta(u"411111201"_s, false), V("-0.05"));
    // This account exists only for operator 999999, so it gives zero here.
    EXPECT_EQ(dal.GetSFConta(u"411111301"_s, false), V("0"));
    EXPECT_TRUE(dal.ContaExists(u"411111001"_s));
    EXPECT_FALSE(dal.ContaExists(u"411111301"_s));
    // An empty quarter means the current one. The missing account 9 adds nothing: 100.10 + 1000 =
    // 1100.10.
    EXPECT_EQ(dal.GetSFConta({u"411111001"_s, u"411111011"_s, u"9"_s}, QString()), V("1100.10"));
    EXPECT_EQ(dal.GetSFConta(QStringList(), QString()), V("0"));
    // A value that looks like SQL is only an account that does not exist.
    EXPECT_EQ(dal.GetSFConta(u"1' or '1' = '1"_s, false), V("0"));
}

TEST_F(Balancete, ListsOfMoreThanOneBatchAreSummedExactly)
{
    InsertOperadora(kOp, u"202401"_s);
    QStringList contas;
    // Groups the 301 insertions into one transaction, committed before the sums are read.
    TKVTransaction tx;
    for (int i = 1; i <= 301; ++i) {
        const QString conta = u"1%1"_s.arg(i, 8, 10, QLatin1Char('0'));
        contas << conta;
        inserir(kOp, u"202401"_s, conta, "0.01", "0", "0", "12345678901.23");
    }
    tx.Commit();
    // An account without a row, which must change neither total.
    contas << u"199999999"_s;
    // 301 x 12345678901.23 and 301 x 12345678901.22, no cent lost in binary fractions.
    EXPECT_EQ(dal.GetSFConta(contas, u"2024/01"_s), V("3716049349270.23"));
    // Final balance minus opening balance: 301 x 0.01 = 3.01 less than the total above. The
    // quarter is passed explicitly because 202401 is not yet the current one.
    EXPECT_EQ(dal.GetSFMenosSI(contas, u"202401"_s, false), V("3716049349267.22"));
    // From here on the calls without a quarter, and the one with an empty quarter, read 202401.
    SetCurrent(kOp, u"202401"_s);
    EXPECT_EQ(dal.GetSFMenosSI(contas, QString(), true), V("3716049349267.22"));
    EXPECT_EQ(dal.GetSFMenosSI(u"100000301"_s), V("12345678901.22"));
    EXPECT_EQ(dal.GetSFMenosSI(u"199999999"_s), V("0"));
    EXPECT_EQ(dal.GetSFMenosSI(QStringList(), QString(), false), V("0"));
}

} // namespace balancete_entity_test
