/*
 * Checks the in-memory table that collects the findings of a validation. AdicionarErro stores a
 * finding with its kind, icon, section, text and optional key, counts it as an error or a warning,
 * and tells whether it was added. Readers go through Dataset(), whose index decides the order of
 * the rows. Each test fills its own table and reads it back, mostly through linhas.
 */
#include "validation/result/zq_tb_valida_erro.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

namespace zq_tb_valida_erro_test {

// A plain copy of one row, so a test can look at rows by position after the cursor has moved on.
// The key column is left out and read by its own test.
struct Linha {
    QString tipo;
    int imagem;
    QString quadro;
    QString erro;
    QByteArray img;
};

// Walks with the table's own cursor, so it leaves the table at its end, and returns the rows in
// the order of the active index. The column names are written in mixed case on purpose or not at
// all alike; the lookup accepts them, as Tipo is found under tipo.
std::vector<Linha> linhas(TZQTBValidaErro &t)
{
    std::vector<Linha> out;
    TKVMemTable &d = t.Dataset();
    for (d.First(); !d.Eof(); d.Next())
        out.push_back({d.FieldByName(QStringLiteral("tipo")).toString(),
                       d.FieldByName(QStringLiteral("IMAGEM")).toInt(),
                       d.FieldByName(QStringLiteral("Quadro")).toString(),
                       d.FieldByName(QStringLiteral("erro")).toString(),
                       d.FieldByName(QStringLiteral("Img")).toByteArray()});
    return out;
}

TEST(ZQTBValidaErro, AnEmptyTableHasNoErrorAndTheColumnsInOrder)
{
    TZQTBValidaErro t;
    EXPECT_FALSE(t.HasError());
    EXPECT_EQ(t.GetQtdErros(), 0);
    EXPECT_EQ(t.GetQtdAvisos(), 0);
    // Repeated texts are kept unless a caller asks otherwise.
    EXPECT_FALSE(t.RemoveDuplicate());
    EXPECT_EQ(t.Dataset().FieldNames(),
              (QStringList{QStringLiteral("Tipo"),
                           QStringLiteral("Imagem"),
                           QStringLiteral("Img"),
                           QStringLiteral("Quadro"),
                           QStringLiteral("Erro"),
                           QStringLiteral("Chave")}));
    EXPECT_TRUE(t.Dataset().IsEmpty());
}

TEST(ZQTBValidaErro, AFindingKeepsTheKeyOfItsRowOrNone)
{
    TZQTBValidaErro t;
    t.AdicionarErro(
        QStringLiteral("Erro"), QStringLiteral("Balancete"), QStringLiteral("com conta"), QStringLiteral("121"));
    // Without the last argument the key reads back as empty text, which callers can take as no row
    // to go to.
    t.AdicionarErro(QStringLiteral("Erro"), QStringLiteral("Balancete"), QStringLiteral("sem conta"));
    QStringList chaves;
    for (t.Dataset().First(); !t.Dataset().Eof(); t.Dataset().Next())
        chaves << t.Dataset().FieldByName(QStringLiteral("Erro")).toString() + QLatin1Char('=') +
                      t.Dataset().FieldByName(QStringLiteral("Chave")).toString();
    EXPECT_EQ(chaves, (QStringList{QStringLiteral("com conta=121"), QStringLiteral("sem conta=")}));
}

TEST(ZQTBValidaErro, TheIconsArePngPicturesOfTheProgram)
{
    TZQTBValidaErro t;
    // The first four bytes of the PNG signature. The hex escape ends at the P, which is not a hex
    // digit, and the length is given so that exactly these bytes are compared.
    const QByteArray png("\x89PNG", 4);
    EXPECT_TRUE(t.PngError().startsWith(png));
    EXPECT_TRUE(t.PngWarning().startsWith(png));
    // Other tests tell errors from warnings by these bytes, which works only while the two
    // pictures differ.
    EXPECT_NE(t.PngError(), t.PngWarning());
}

TEST(ZQTBValidaErro, AWarningAloneCountsAsHavingErrors)
{
    TZQTBValidaErro t;
    EXPECT_TRUE(t.AdicionarErro(QStringLiteral("Aviso"), QStringLiteral("Balancete"), QStringLiteral("m")));
    // HasError means that there is a finding of either kind; a caller who cares about errors alone
    // has to ask GetQtdErros.
    EXPECT_TRUE(t.HasError());
    EXPECT_EQ(t.GetQtdErros(), 0);
    EXPECT_EQ(t.GetQtdAvisos(), 1);
    const auto rows = linhas(t);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].tipo, QStringLiteral("aviso"));
    EXPECT_EQ(rows[0].imagem, 1);
    EXPECT_EQ(rows[0].img, t.PngWarning());
}

TEST(ZQTBValidaErro, TheKindInAnyCaseIsStoredLowered)
{
    struct Caso {
        const char *tipo;
        const char *guardado;
        int imagem;
        bool erro;
    };
    // Only erro, in any case, gets image 0 and the error count. Any other kind tried here, Info
    // included, is drawn and counted as a warning but keeps its own lowered name.
    const Caso casos[] = {
        {"ERRO", "erro", 0, true}, {"Erro", "erro", 0, true}, {"AVISO", "aviso", 1, false}, {"Info", "info", 1, false}};
    for (const Caso &c : casos) {
        TZQTBValidaErro t;
        t.AdicionarErro(QString::fromLatin1(c.tipo), QStringLiteral("Q"), QStringLiteral("m"));
        const auto rows = linhas(t);
        ASSERT_EQ(rows.size(), 1u) << c.tipo;
        EXPECT_EQ(rows[0].tipo, QString::fromLatin1(c.guardado)) << c.tipo;
        EXPECT_EQ(rows[0].imagem, c.imagem) << c.tipo;
        EXPECT_EQ(rows[0].img, c.erro ? t.PngError() : t.PngWarning()) << c.tipo;
        EXPECT_EQ(t.GetQtdErros(), c.erro ? 1 : 0) << c.tipo;
        EXPECT_EQ(t.GetQtdAvisos(), c.erro ? 0 : 1) << c.tipo;
    }
}

TEST(ZQTBValidaErro, RemoveDuplicateDropsARepeatedTextWhateverItsKindOrSection)
{
    TZQTBValidaErro t;
    // Has to be set before the findings are added, because the repeat is refused by AdicionarErro
    // at that moment.
    t.SetRemoveDuplicate(true);
    EXPECT_TRUE(t.AdicionarErro(QStringLiteral("Erro"), QStringLiteral("Balancete"), QStringLiteral("mesmo texto")));
    // Kind and section differ, yet the equal text is enough to refuse it. It is not counted
    // either: the warnings stay at 0 below.
    EXPECT_FALSE(
        t.AdicionarErro(QStringLiteral("Aviso"), QStringLiteral("Fluxo Caixa"), QStringLiteral("mesmo texto")));
    // The comparison minds the case, so a capital M makes this a new text.
    EXPECT_TRUE(t.AdicionarErro(QStringLiteral("Erro"), QStringLiteral("Balancete"), QStringLiteral("Mesmo texto")));
    EXPECT_EQ(linhas(t).size(), 2u);
    EXPECT_EQ(t.GetQtdErros(), 2);
    EXPECT_EQ(t.GetQtdAvisos(), 0);
}

TEST(ZQTBValidaErro, WithoutRemoveDuplicateARepeatedTextIsAddedAndCountedTwice)
{
    TZQTBValidaErro t;
    EXPECT_TRUE(t.AdicionarErro(QStringLiteral("Erro"), QStringLiteral("Balancete"), QStringLiteral("m")));
    EXPECT_TRUE(t.AdicionarErro(QStringLiteral("Erro"), QStringLiteral("Balancete"), QStringLiteral("m")));
    EXPECT_EQ(linhas(t).size(), 2u);
    EXPECT_EQ(t.GetQtdErros(), 2);
}

TEST(ZQTBValidaErro, RowsReadByKindThenSectionAndInPostingOrderWithin)
{
    TZQTBValidaErro t;
    // Posted as e1, a1, e2, e3, a2. Aviso sorts before erro and Ativos Vinculados before
    // Balancete, which gives a1, a2, e2, e1, e3; within the same kind and section the earlier
    // posting stays first, as with e1 and e3.
    t.AdicionarErro(QStringLiteral("Erro"), QStringLiteral("Balancete"), QStringLiteral("e1"));
    t.AdicionarErro(QStringLiteral("Aviso"), QStringLiteral("Ativos Vinculados"), QStringLiteral("a1"));
    t.AdicionarErro(QStringLiteral("Erro"), QStringLiteral("Ativos Vinculados"), QStringLiteral("e2"));
    t.AdicionarErro(QStringLiteral("Erro"), QStringLiteral("Balancete"), QStringLiteral("e3"));
    t.AdicionarErro(QStringLiteral("Aviso"), QStringLiteral("Ativos Vinculados"), QStringLiteral("a2"));
    QStringList ordem;
    for (const Linha &l : linhas(t))
        ordem << l.erro;
    EXPECT_EQ(ordem,
              (QStringList{QStringLiteral("a1"),
                           QStringLiteral("a2"),
                           QStringLiteral("e2"),
                           QStringLiteral("e1"),
                           QStringLiteral("e3")}));
}

TEST(ZQTBValidaErro, AReaderMaySetAnotherIndex)
{
    TZQTBValidaErro t;
    t.AdicionarErro(QStringLiteral("Erro"), QStringLiteral("Q"), QStringLiteral("b"));
    t.AdicionarErro(QStringLiteral("Aviso"), QStringLiteral("Q"), QStringLiteral("c"));
    t.AdicionarErro(QStringLiteral("Erro"), QStringLiteral("Q"), QStringLiteral("a"));
    // Replaces the default order, which would give c, b, a here: the warning first, then the two
    // errors as posted.
    t.Dataset().SetIndexFieldNames(QStringLiteral("erro"));
    QStringList ordem;
    for (const Linha &l : linhas(t))
        ordem << l.erro;
    EXPECT_EQ(ordem, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
}

} // namespace zq_tb_valida_erro_test
