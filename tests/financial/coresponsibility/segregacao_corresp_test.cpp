// The co-responsibility segregation: the three rows of a quarter, their descriptions and
// the total row kept by each stored amount.
#include "financial/coresponsibility/segregacao_corresp.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_financial.h"
#include "tests/support/test_operadora.h"

#include <gtest/gtest.h>

namespace segregacao_corresp_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

const QString kOperadoraSeg = u"123456"_s;
const QString kTrimestreSeg = u"201804"_s;

QString linhasSeg(const FinancialTestDatabase &db) { return db.Conteudo({u"SegregacaoCorresp"_s}); }

// Takes a point as the decimal mark, as in -2.5, unlike the comma form used in the import files.
TKVCurrency V(const char *t) { return TKVCurrency::ParseDecimal(QString::fromLatin1(t)); }

} // namespace

TEST(SegregacaoCorresp, TheTemplateReplacesTheQuartersRowsByThreeZeroRows)
{
    FinancialTestDatabase db;
    AddQuarter(db, kOperadoraSeg, kTrimestreSeg);
    AddQuarter(db, kOperadoraSeg, u"201803"_s);
    db.exec({u"insert into SegregacaoCorresp values (7, '123456', '201804', 5, 5, 82)"_s,
             u"insert into SegregacaoCorresp values (8, '123456', '201803', 1, 2, 82)"_s});
    TSegregacaoCorresp().CreateTemplate(kOperadoraSeg, kTrimestreSeg);
    // Row 7 of the quarter is gone and row 8 of the other quarter is untouched. The new rows take
    // ids 9 to 11, following the highest id left, and hold zeros, not nulls. The code -1 marks the
    // total row.
    EXPECT_EQ(linhasSeg(db),
              u"SegregacaoCorresp:8|123456|201803|1|2|82\n"
              u"SegregacaoCorresp:9|123456|201804|0|0|82\n"
              u"SegregacaoCorresp:10|123456|201804|0|0|83\n"
              u"SegregacaoCorresp:11|123456|201804|0|0|-1"_s);
}

TEST(SegregacaoCorresp, OpeningAQuarterWithoutRowsCreatesThemWithTheTotalLast)
{
    FinancialTestDatabase db;
    AddQuarter(db, kOperadoraSeg, kTrimestreSeg);
    // Carregar is not a pure read: it creates the three rows when the quarter has none.
    const QList<TSegregacaoCorresp::TLinha> linhas = TSegregacaoCorresp().Carregar(kOperadoraSeg, kTrimestreSeg);
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[0].Codigo, 82);
    EXPECT_TRUE(linhas[0].Descricao.startsWith(
        u"Eventos Indenizáveis Líquidos/Sinistros Retidos referentes aos atendimentos"_s));
    EXPECT_TRUE(linhas[1].Descricao.endsWith(u"corresponsabilidade assumida"_s));
    EXPECT_EQ(linhas[2].Codigo, -1);
    EXPECT_EQ(linhas[2].Descricao, u"Total de Eventos Indenizáveis Líquidos/Sinistros retidos"_s);
    // A second load finds the rows and returns them; if it created them again there would be six.
    EXPECT_EQ(TSegregacaoCorresp().Carregar(kOperadoraSeg, kTrimestreSeg).size(), 3);
}

TEST(SegregacaoCorresp, EachStoredAmountKeepsTheTotalRow)
{
    FinancialTestDatabase db;
    AddQuarter(db, kOperadoraSeg, kTrimestreSeg);
    TSegregacaoCorresp seg;
    seg.CreateTemplate(kOperadoraSeg, kTrimestreSeg);
    // The column name is accepted in any letter case, as this call and the next one show.
    seg.Gravar(kOperadoraSeg, kTrimestreSeg, 82, u"despesaesavisado"_s, V("100"));
    seg.Gravar(kOperadoraSeg, kTrimestreSeg, 83, u"DespesaESAvisado"_s, V("50"));
    seg.Gravar(kOperadoraSeg, kTrimestreSeg, 83, u"PEONA"_s, V("-2.5"));
    const QList<TSegregacaoCorresp::TLinha> linhas = seg.Carregar(kOperadoraSeg, kTrimestreSeg);
    // The total is the sum of rows 82 and 83 for the same column: 100 + 50 = 150. For PEONA, row
    // 82 still holds its 0, so the total is -2.5.
    EXPECT_EQ(linhas[2].DespesaESAvisado, V("150"));
    EXPECT_EQ(linhas[2].PEONA, V("-2.5"));

    const QString antes = linhasSeg(db);
    struct Recusa {
        int codigo;
        QString coluna;
    };
    // The total row can't be written directly, since it is derived from the others. The column
    // must be one of the amounts and must match as a whole: codigo is a real column but no amount,
    // and a text that merely begins with PEONA is refused as well.
    for (const Recusa &r : {Recusa{-1, u"PEONA"_s}, Recusa{82, u"codigo"_s}, Recusa{82, u"PEONA = 0, codigo"_s}})
        EXPECT_THROW(seg.Gravar(kOperadoraSeg, kTrimestreSeg, r.codigo, r.coluna, V("1")), EKVError)
            << r.coluna.toStdString();
    // A quarter without its rows is refused, not silently left without a total.
    AddQuarter(db, kOperadoraSeg, u"201801"_s);
    EXPECT_THROW(seg.Gravar(kOperadoraSeg, u"201801"_s, 82, u"PEONA"_s, V("1")), EKVError);
    // Compares the whole table, so the refused calls stored nothing, and Gravar did not create
    // rows for 201801 the way Carregar would.
    EXPECT_EQ(linhasSeg(db), antes);
}

} // namespace segregacao_corresp_test
