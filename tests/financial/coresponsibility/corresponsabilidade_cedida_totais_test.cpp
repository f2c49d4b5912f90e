// The ceded co-responsibility group totals, the start-date checks and the page groups
// of its report.
#include "financial/coresponsibility/corresponsabilidade_cedida_totais.h"
#include "framework/data/kv_data_amount.h"
#include "framework/data/kv_data_mem_table.h"

#include <gtest/gtest.h>

namespace corresponsabilidade_cedida_totais_test {

using namespace Qt::StringLiterals;
namespace T = CorrespCedidaTotais;

namespace {

// Exercises the calculations behind the grid and its report without a database. Group totals are
// worked out twice, once on a plain list of lines and once on a memory table whose month columns
// share a name prefix. The date and month functions depend on nothing but their arguments, so
// their tests are tables of inputs and expected results.
TKVCurrency cedV(int v) { return TKVCurrency::FromInteger(v); }

} // namespace

TEST(CorrespCedidaTotais, EachGroupTotalSumsTheLinesBelowItDownToTheNextBreak)
{
    QList<T::TLinha> linhas = {
        {-1, u"TOTALGRUPO1"_s, {cedV(99), cedV(99)}},
        {29, u"A"_s, {cedV(1), cedV(10)}},
        {30, u"B"_s, {cedV(2), cedV(20)}},
        {61, u"C"_s, {cedV(4), cedV(40)}},
        {99, u"LINEBREAK"_s, {}},
        {-1, u"TOTALGRUPO2"_s, {cedV(5), cedV(5)}},
        {65, u"D"_s, {cedV(-3), cedV(7)}},
        {66, u"E"_s, {cedV(8), {}}},
    };
    T::Calcular(linhas);
    EXPECT_EQ(linhas[0].Valores, (QList<TKVCurrency>{cedV(3), cedV(30)}));
    EXPECT_EQ(linhas[5].Valores, (QList<TKVCurrency>{cedV(5), cedV(7)}));
    // Ordinary lines keep their amounts; the group lines alone are rewritten.
    EXPECT_EQ(linhas[1].Valores, (QList<TKVCurrency>{cedV(1), cedV(10)}));
}

TEST(CorrespCedidaTotais, TheGridTableGetsItsGroupTotals)
{
    TKVMemTable t;
    // The calculation is given these three fields: the code to tell line kinds apart, the
    // identifier and one amount per month.
    t.AddField(u"Codigo"_s, TKVDataType::Integer);
    t.AddField(u"Identificador"_s, TKVDataType::String, 50);
    t.AddField(u"valor1"_s, TKVDataType::Currency);
    t.Open();
    for (const auto &[codigo, id, valor] : {std::tuple{-1, u"TOTALGRUPO1"_s, u"0"_s},
                                            std::tuple{29, u"X"_s, u"100.25"_s},
                                            std::tuple{30, u"Y"_s, u"50"_s}}) {
        t.Append();
        t.SetFieldByName(u"Codigo"_s, codigo);
        t.SetFieldByName(u"Identificador"_s, id);
        t.SetFieldByName(u"valor1"_s, valor);
        t.Post();
    }
    // Month columns are found by prefix and number, from 1 up to the given count, here just
    // valor1. There is no separator, so the group runs to the end of the table: 100.25 + 50 =
    // 150.25.
    T::Calcular(t, u"valor"_s, 1);
    // The total is on the first row, so the cursor goes back there before the value is read.
    t.First();
    EXPECT_EQ(KVDataAmount::FromVariant(t.FieldByName(u"valor1"_s)), TKVCurrency::ParseDecimal(u"150.25"_s));
    // Whether a line can be edited is decided from its identifier alone; group lines and
    // separators are closed.
    EXPECT_FALSE(T::EhEditavel(u"TOTALGRUPO1"_s));
    EXPECT_FALSE(T::EhEditavel(u"LINEBREAK"_s));
    EXPECT_TRUE(T::EhEditavel(u"X"_s));
}

TEST(CorrespCedidaTotais, TheStartDateIsCheckedInOrder)
{
    const QString depois =
        u"A data de início de preenchimento não pode ser maior que o último dia da competência atual"_s;
    // A missing date is reported first, then one before 01/01/2018, then one after the quarter.
    // Both limits are inclusive: for 201901, 31 March 2019 passes and 1 April is refused.
    const struct {
        QDate data;
        const char16_t *trimestre;
        QString erro;
    } casos[] = {
        {QDate(), u"201901", u"Deve ser informado uma data"_s},
        {QDate(2017, 12, 31), u"201901", u"A data deve ser igual ou maior que 01/01/2018"_s},
        {QDate(2018, 1, 1), u"201904", QString()},
        {QDate(2019, 3, 31), u"201901", QString()},
        {QDate(2019, 4, 1), u"201901", depois},
        {QDate(2020, 1, 1), u"201904", depois},
    };
    for (const auto &c : casos)
        EXPECT_EQ(T::ValidarDataInicio(c.data, QString::fromUtf16(c.trimestre)), c.erro)
            << c.data.toString().toStdString();
}

TEST(CorrespCedidaTotais, MonthsArePrintedThreeToAPageGroup)
{
    // Builds n months from 201912 backwards, newest first. Counting from the first day of the
    // month avoids the shortening that addMonths applies to days 29 to 31.
    auto meses = [](int n) {
        QStringList l;
        for (int i = 0; i < n; ++i)
            l << QDate(2019, 12, 1).addMonths(-i).toString(u"yyyyMM"_s);
        return l;
    };
    // The number of groups is n / 3 rounded up and the last group takes the rest: 4 months give 3
    // + 1, 5 give 3 + 2, and 24 fill eight groups.
    const struct {
        int meses, grupos, ultimo;
    } casos[] = {{3, 1, 3}, {4, 2, 1}, {5, 2, 2}, {6, 2, 3}, {24, 8, 3}};
    for (const auto &c : casos) {
        const QList<QStringList> g = T::GruposDeMeses(meses(c.meses));
        ASSERT_EQ(g.size(), c.grupos) << c.meses;
        EXPECT_EQ(g.constLast().size(), c.ultimo) << c.meses;
    }
    EXPECT_EQ(T::GruposDeMeses(meses(4)).at(1), QStringList{u"201909"_s});
    // Expands a group's newest month to three months even where the list had just one left, and
    // crosses the year: 201902 leads back to 201812.
    EXPECT_EQ(T::MesesDoGrupo(u"201909"_s), (QStringList{u"201909"_s, u"201908"_s, u"201907"_s}));
    EXPECT_EQ(T::MesesDoGrupo(u"201902"_s), (QStringList{u"201902"_s, u"201901"_s, u"201812"_s}));
}

} // namespace corresponsabilidade_cedida_totais_test
