/*
 * Checks the import message list through its public counters and through the dataset that stores
 * its rows. Errors and alerts go in by the add calls, and a helper copies the dataset into plain
 * structs, so that a whole list can be compared with the expected rows in order. The tests cover
 * the empty list, the overloads with and without a line number or content, and the cut of long
 * content.
 */
#include "framework/files/zq_importa_erro.h"

#include <gtest/gtest.h>

namespace files_importa_erro_test {

namespace {

struct Entry {
    int linha;
    QString conteudo;
    int tipo;
    QString mensagem;
};

// Walks the dataset from its first row to the end and so moves the list's own cursor, which is
// left past the last row. The columns are fetched by name, so renaming one breaks this helper too.
std::vector<Entry> Entries(TZQImportaErro &list)
{
    std::vector<Entry> out;
    TKVMemTable &t = list.GetDataset();
    for (t.First(); !t.Eof(); t.Next())
        out.push_back({t.FieldByName(QStringLiteral("LinhaNumero")).toInt(),
                       t.FieldByName(QStringLiteral("LinhaConteudo")).toString(),
                       t.FieldByName(QStringLiteral("TipoAlerta")).toInt(),
                       t.FieldByName(QStringLiteral("Mensagem")).toString()});
    return out;
}

} // namespace

TEST(ImportaErro, StartsEmptyWithTheColumnsInOrder)
{
    TZQImportaErro list;
    EXPECT_TRUE(list.GetDataset().Active());
    EXPECT_EQ(list.GetDataset().FieldNames(), QStringList({"LinhaNumero", "LinhaConteudo", "TipoAlerta", "Mensagem"}));
    EXPECT_EQ(list.GetErrorsCount(), 0);
    EXPECT_EQ(list.GetAlertsCount(), 0);
    EXPECT_FALSE(list.HasError());
    EXPECT_FALSE(list.HasAlert());
    EXPECT_EQ(list.GetDataset().RecordCount(), 0);
    EXPECT_EQ(TZQImportaErro::DisplayLabel(QStringLiteral("LinhaNumero")), QStringLiteral("Linha #"));
    EXPECT_EQ(TZQImportaErro::DisplayLabel(QStringLiteral("LinhaConteudo")), QStringLiteral("Conteudo"));
    EXPECT_EQ(TZQImportaErro::DisplayLabel(QStringLiteral("Mensagem")), QStringLiteral("Erro ou Aviso"));
}

TEST(ImportaErro, CountsAndKeepsTheOrderOfEveryAddForm)
{
    TZQImportaErro list;
    list.AddError(7, QStringLiteral("1;ATIVO;x"), QStringLiteral("Valor inválido"));
    list.AddAlert(3, QStringLiteral("2;PASSIVO"), QStringLiteral("Conta sem saldo"));
    list.AddError(QStringLiteral("linha solta"), QStringLiteral("Conta inexistente"));
    list.AddAlert(QStringLiteral("texto"), QStringLiteral("Aviso sem linha"));
    list.AddError(QStringLiteral("Arquivo vazio\r\nsegunda linha"));
    list.AddAlert(QStringLiteral("Só aviso"));

    EXPECT_EQ(list.GetErrorsCount(), 3);
    EXPECT_EQ(list.GetAlertsCount(), 3);
    EXPECT_TRUE(list.HasError());
    EXPECT_TRUE(list.HasAlert());

    const std::vector<Entry> expected = {
        {7, "1;ATIVO;x", 0, "Valor inválido"},
        {3, "2;PASSIVO", 1, "Conta sem saldo"},
        {0, "linha solta", 0, "Conta inexistente"},
        {0, "texto", 1, "Aviso sem linha"},
        {0, "", 0, "Arquivo vazio\r\nsegunda linha"},
        {0, "", 1, "Só aviso"},
    };
    const std::vector<Entry> got = Entries(list);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].linha, expected[i].linha);
        EXPECT_EQ(got[i].conteudo, expected[i].conteudo);
        EXPECT_EQ(got[i].tipo, expected[i].tipo);
        EXPECT_EQ(got[i].mensagem, expected[i].mensagem);
    }
}

TEST(ImportaErro, WarningsOnlyIsNoErrorAndLongLinesAreCut)
{
    TZQImportaErro list;
    // 300 characters go in and the 255 letters a come back, so the cut drops the 45 letters b from
    // the end.
    const QString longLine = QString(255, QLatin1Char('a')) + QString(45, QLatin1Char('b'));
    list.AddAlert(12, longLine, QStringLiteral("Linha longa"));
    EXPECT_FALSE(list.HasError());
    EXPECT_TRUE(list.HasAlert());
    const std::vector<Entry> got = Entries(list);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].conteudo, QString(255, QLatin1Char('a')));
}

} // namespace files_importa_erro_test
