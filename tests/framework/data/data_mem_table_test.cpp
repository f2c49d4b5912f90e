#include "framework/data/kv_data_mem_table.h"
#include "framework/system/kv_exception.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace data_mem_table_test {

QStringList ler(TKVMemTable &t, const QString &campo)
{
    QStringList out;
    for (t.First(); !t.Eof(); t.Next())
        out << t.FieldByName(campo).toString();
    return out;
}

void incluir(TKVMemTable &t, const char *tipo, const char *quadro, int n)
{
    t.Append();
    t.SetFieldByName(QStringLiteral("tipo"), QString::fromLatin1(tipo));
    t.SetFieldByName(QStringLiteral("quadro"), QString::fromLatin1(quadro));
    t.SetFieldByName(QStringLiteral("n"), n);
    t.Post();
}

TEST(MemTableIndex, PostedRecordsKeepTheOrderOfTheIndexFields)
{
    TKVMemTable t;
    t.AddField(QStringLiteral("tipo"), TKVDataType::String, 5);
    t.AddField(QStringLiteral("quadro"), TKVDataType::String, 20);
    t.AddField(QStringLiteral("n"), TKVDataType::Integer);
    t.Open();
    t.SetIndexFieldNames(QStringLiteral("Tipo;Quadro"));
    incluir(t, "erro", "b", 1);
    incluir(t, "aviso", "z", 2);
    incluir(t, "Erro", "A", 3);
    incluir(t, "erro", "b", 4);
    incluir(t, "aviso", "c", 5);
    EXPECT_EQ(
        ler(t, QStringLiteral("n")),
        (QStringList{
            QStringLiteral("5"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("4")}));
    // An edited record moves to its new place; numbers compare by value.
    t.First();
    t.Edit();
    t.SetFieldByName(QStringLiteral("tipo"), QStringLiteral("zzz"));
    t.Post();
    t.SetIndexFieldNames(QStringLiteral("n"));
    EXPECT_EQ(
        ler(t, QStringLiteral("n")),
        (QStringList{
            QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")}));
    t.SetIndexFieldNames(QStringLiteral("tipo,n"));
    EXPECT_EQ(
        ler(t, QStringLiteral("n")),
        (QStringList{
            QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")}));
}

TEST(MemTableIndex, AnUnknownIndexFieldIsRefused)
{
    TKVMemTable t;
    t.AddField(QStringLiteral("a"), TKVDataType::String, 5);
    t.Open();
    EXPECT_THROW(t.SetIndexFieldNames(QStringLiteral("a,b")), EKVError);
    EXPECT_TRUE(t.IndexFieldNames().isEmpty());
}

} // namespace data_mem_table_test
