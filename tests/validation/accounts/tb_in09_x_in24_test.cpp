/*
 * Checks the lookup that turns an old account code into the one that continues it. The tests feed
 * it rows of the form "old;new", which it loads into an in-memory table, and then ask by code or
 * read the table directly. Built without rows, it reports itself unavailable.
 */
#include "validation/accounts/tb_in09_x_in24.h"

#include <QString>
#include <gtest/gtest.h>

namespace tb_in09_x_in24_test {

// The rows that show how the correspondence maps codes.
const QStringList kLinhasReveladoras{QStringLiteral("1;1"),
                                     QStringLiteral("123111700;1231117"),
                                     QStringLiteral("127219000;127219"),
                                     QStringLiteral("13;131"),
                                     QStringLiteral("132;1311"),
                                     QStringLiteral("132119130;131119113"),
                                     QStringLiteral("15;132"),
                                     QStringLiteral("151;1321"),
                                     QStringLiteral("218179000;218139300"),
                                     QStringLiteral("23;231"),
                                     QStringLiteral("24;232"),
                                     QStringLiteral("254169000;252389000"),
                                     QStringLiteral("291119000;29111")};

TEST(TBIN09xIN24, FindsTheContinuingAccountByExactCode)
{
    TTBIN09xIN24 t(kLinhasReveladoras);
    EXPECT_TRUE(t.Disponivel());
    EXPECT_EQ(t.Dataset().RecordCount(), 13);
    struct Caso {
        const char *antiga;
        const char *nova;
    };
    // Code 13 must give 131 although 132 and 132119130 also begin with 13, so a match on the
    // beginning would not do.
    const Caso casos[] = {
        {"13", "131"}, {"291119000", "29111"}, {"1", "1"}, {"132", "1311"}, {"254169000", "252389000"}};
    for (const Caso &c : casos) {
        QString nova;
        ASSERT_TRUE(t.Localizar(QString::fromLatin1(c.antiga), nova)) << c.antiga;
        EXPECT_EQ(nova, QString::fromLatin1(c.nova)) << c.antiga;
    }
}

TEST(TBIN09xIN24, ACodeWithoutRowIsNotFound)
{
    TTBIN09xIN24 t(kLinhasReveladoras);
    // Near misses: 131 stands only in the new column, "13 " has a trailing space, and 2 merely
    // begins other codes.
    for (const char *codigo : {"311", "131", "13 ", "2"}) {
        // The preset text shows that a failed lookup leaves the caller's variable untouched.
        QString nova = QStringLiteral("inalterada");
        EXPECT_FALSE(t.Localizar(QString::fromLatin1(codigo), nova)) << codigo;
        EXPECT_EQ(nova, QStringLiteral("inalterada"));
    }
}

TEST(TBIN09xIN24, TheColumnsAreReadInAnyCase)
{
    TTBIN09xIN24 t(kLinhasReveladoras);
    TKVMemTable &d = t.Dataset();
    d.First();
    // Both spellings differ in case from the lower-case names the table reports.
    EXPECT_EQ(d.FieldByName(QStringLiteral("Id_ContaIN09")).toString(), QStringLiteral("1"));
    EXPECT_EQ(d.FieldByName(QStringLiteral("id_contaIN24")).toString(), QStringLiteral("1"));
}

TEST(TBIN09xIN24, TheBuiltInCorrespondenceIsNotShippedYet)
{
    TTBIN09xIN24 t;
    EXPECT_FALSE(t.Disponivel());
    // The columns are defined even though no correspondence is available, so code that reads the
    // fields by name still finds them.
    EXPECT_EQ(t.Dataset().FieldNames(), (QStringList{QStringLiteral("id_contain09"), QStringLiteral("id_contain24")}));
}

} // namespace tb_in09_x_in24_test
