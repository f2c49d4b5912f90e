// The 2018 co-responsibility quadros: their templates, the sign of typed amounts, the
// read-only cells, the two total rows and the total the validator reads.
#include "financial/coresponsibility/contrap_corresp2018_dal.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_financial.h"
#include "tests/support/test_operadora.h"

#include <gtest/gtest.h>

namespace contrap_corresp2018_dal_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

namespace {

// Runs the 2018 tables' data layer against a test database: rows are created from the templates,
// amounts are written through Gravar, and the outcome is read back by plain SQL in contas2018 and
// celula2018, so stored values are checked apart from the layer under test. CriarTrimestre has to
// come before Gravar, because the cells being written live in the template rows. GetTotal receives
// neither operator nor quarter; it depends on the pair set through SetCurrent. The helpers repeat
// this operator and quarter as SQL literals, so the constants and the literals must change
// together.
const QString kOperadora2018 = u"123456"_s;
const QString kTrimestre2018 = u"201904"_s;

// Reads the dot-decimal form used in the cases, such as "2.346".
TKVCurrency V(const char *t) { return TKVCurrency::ParseDecimal(QString::fromLatin1(t)); }

// Joins four columns with ';' so a whole row compares as one string. The order is that of a text
// key: 1, 11, 12, 13, 2, so a header row is followed by its own lines.
QStringList contas2018(const QString &tabela)
{
    auto q = KVData::CreateQuery(u"select conta, plano, movimentacao, descricao from "_s + tabela +
                                 u" where id_operadora = '123456' and id_trimestre = '201904' order by conta"_s);
    q->Open(u"ler as linhas de 2018"_s);
    QStringList out;
    for (; !q->Eof(); q->Next())
        out << QStringList{q->FieldValue(0).toString(),
                           q->FieldValue(1).toString(),
                           q->FieldValue(2).toString(),
                           q->FieldValue(3).toString()}
                   .join(u';');
    return out;
}

// Reads one cell as text with two decimals. A missing row yields "sem linha", so a test can tell
// an absent row from a stored zero.
QString celula2018(const QString &tabela, const QString &conta, const QString &coluna)
{
    // Table and column names are joined into the statement because SQL parameters can stand for
    // values but not for identifiers; conta is a value and is bound.
    auto q = KVData::CreateQuery(u"select "_s + coluna + u" from "_s + tabela +
                                 u" where id_operadora = '123456' and id_trimestre = '201904' and conta = :c"_s);
    q->SetParam(u"c"_s, conta);
    q->Open(u"ler a célula de 2018"_s);
    return q->Eof() ? u"sem linha"_s : QuadroValor::FromField(q->FieldValue(0)).ToDecimalText(2);
}

// Googletest builds a new fixture object per test. Members are constructed in declaration order,
// so the database exists before the data layer and outlives it.
class Contrap2018Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The current pair is what TabelaEstaVazia and GetTotal work from, as they take no
        // operator or quarter of their own.
        SetCurrent(kOperadora2018, kTrimestre2018);
        AddQuarter(db, kOperadora2018, kTrimestre2018);
    }
    FinancialTestDatabase db;
    TContrapCorresp2018DAL dal;
    const TContrap2018Tabela &contrap = TContrap2018Tabela::Contraprestacoes();
    const TContrap2018Tabela &eventos = TContrap2018Tabela::Eventos();
};

} // namespace

TEST_F(Contrap2018Test, TemplatesHaveTheirRowsInContaOrder)
{
    EXPECT_TRUE(dal.TabelaEstaVazia());
    dal.CriarTrimestre(kOperadora2018, kTrimestre2018);
    EXPECT_FALSE(dal.TabelaEstaVazia());
    const QStringList c = contas2018(contrap.Nome);
    const QStringList e = contas2018(eventos.Nome);
    // 26 fits six groups of one header and three lines (24 rows) plus rows 7 and 8.
    ASSERT_EQ(c.size(), 26);
    // Here a group has a header and five lines: five groups fill indexes 0 to 29, header 6 sits at
    // index 30, and rows 7 and 8 bring the total to 38.
    ASSERT_EQ(e.size(), 38);
    EXPECT_EQ(c.mid(0, 5),
              (QStringList{u"1;IFAL; ;Planos Individuais/Familiares antes da Lei"_s,
                           u"11;IFAL;0;(-)Contraprestação Cedida"_s,
                           u"12;IFAL;1;  (+) Recuperação por Coparticipação"_s,
                           u"13;IFAL;2;  (+) Glosas"_s,
                           u"2;IFPL; ;Planos Individuais/Familiares pós - Lei"_s}));
    EXPECT_EQ(c.mid(24), (QStringList{u"7;PCEL; ;Total Líquido"_s, u"8;PCEL; ;Valor Contabilizado (31/12/2018)"_s}));
    EXPECT_EQ(e.mid(30, 5),
              (QStringList{u"6;PCEL; ;Planos Coletivos Empresariais depois da Lei"_s,
                           u"61;PCEL;3;  Despesa com Eventos/Sinistros"_s,
                           u"62;PCEL;2;  (-) Glosas"_s,
                           u"63;PCEL;1;  (-) Recuperação por Coparticipação"_s,
                           u"64;PCEL;4;  Despesas com Eventos/Sinistros - Judicial"_s}));
    EXPECT_EQ(celula2018(eventos.Nome, u"65"_s, u"VLPOSCRASS"_s), u"0.00"_s);

    // A second run replaces, never doubles, and only the pair's rows.
    AddQuarter(db, u"654321"_s, kTrimestre2018);
    db.exec(
        {u"insert into CONTRAPCORRESP2018 (id_operadora, id_trimestre, conta, VLPRECCPRE) values ('654321', '201904', '11', 9)"_s});
    dal.CriarTrimestre(kOperadora2018, kTrimestre2018);
    EXPECT_EQ(contas2018(contrap.Nome).size(), 26);
    // Losing one row of a table does not make the quadro count as empty.
    db.exec({u"delete from CONTRAPEVENTO2018 where conta = '8'"_s});
    EXPECT_FALSE(dal.TabelaEstaVazia());
    // With the events table cleared the quadro counts as empty, although the other table still
    // holds its 26 rows: one table without rows is enough.
    db.exec({u"delete from CONTRAPEVENTO2018"_s});
    EXPECT_TRUE(dal.TabelaEstaVazia());
}

TEST_F(Contrap2018Test, TypedAmountsTakeTheSignOfTheirLineToTheCent)
{
    dal.CriarTrimestre(kOperadora2018, kTrimestre2018);
    struct Caso {
        const TContrap2018Tabela *tabela;
        QString conta, coluna;
        const char *digitado, *armazenado;
    };
    const QList<Caso> casos = {
        {&contrap, u"11"_s, u"VLPRECCPRE"_s, "100", "-100.00"}, // (-)
        {&contrap, u"12"_s, u"VLPRECCPRE"_s, "-100", "100.00"}, // (+)
        {&contrap, u"22"_s, u"vlposccpos"_s, "2.346", "2.35"},
        {&eventos, u"61"_s, u"VLPRECRPRO"_s, "-7", "7.00"},
        {&eventos, u"65"_s, u"VLPOSCRASS"_s, "7", "-7.00"},
        {&contrap, u"11"_s, u"VLPRECCPOS"_s, "0", "0.00"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.conta.toStdString() + " " + c.coluna.toStdString());
        // Gravar returns the amount as stored, after sign and rounding, so the caller can show it
        // without reading the row again. The stored cell is then checked separately.
        EXPECT_EQ(dal.Gravar(*c.tabela, kOperadora2018, kTrimestre2018, c.conta, c.coluna, V(c.digitado)),
                  V(c.armazenado));
        EXPECT_EQ(celula2018(c.tabela->Nome, c.conta, c.coluna), QString::fromLatin1(c.armazenado));
    }
}

TEST_F(Contrap2018Test, HeaderTotalAndGlosaCellsAreRefused)
{
    dal.CriarTrimestre(kOperadora2018, kTrimestre2018);
    // A snapshot of both tables, compared after the refusals, shows that a rejected write leaves
    // no partial change, not even in the total rows.
    const QString antes = db.Conteudo({contrap.Nome, eventos.Nome});
    struct Caso {
        const TContrap2018Tabela *tabela;
        QString conta, coluna;
    };
    const QList<Caso> casos = {
        {&contrap, u"1"_s, u"VLPRECCPOS"_s},
        {&contrap, u"7"_s, u"VLPRECCPOS"_s},
        {&contrap, u"8"_s, u"VLPOSCCPOS"_s},
        {&eventos, u"3"_s, u"VLPRECRPRO"_s},
        {&contrap, u"13"_s, u"VLPRECCPRE"_s},
        {&contrap, u"63"_s, u"VLPOSCCPRE"_s},
        {&contrap, u"11"_s, u"VLPRECRPRO"_s},
        {&eventos, u"99"_s, u"VLPRECRPRO"_s},
    };
    for (const Caso &c : casos)
        EXPECT_THROW(dal.Gravar(*c.tabela, kOperadora2018, kTrimestre2018, c.conta, c.coluna, V("1")), EKVError)
            << c.conta.toStdString() << " " << c.coluna.toStdString();
    EXPECT_EQ(db.Conteudo({contrap.Nome, eventos.Nome}), antes);
    // The glosa lines of the considerations still take their post-established columns.
    EXPECT_TRUE(TContrapCorresp2018DAL::Editavel(contrap, u"13"_s, u"2"_s, u"VLPRECCPOS"_s));
    // The third argument is the line's movimentacao, which is '2' for the glosa lines in both
    // templates (13 and 62).
    EXPECT_TRUE(TContrapCorresp2018DAL::Editavel(eventos, u"62"_s, u"2"_s, u"VLPRECRPRO"_s));
}

TEST_F(Contrap2018Test, TotalRowsAndTheValidatorsTotal)
{
    dal.CriarTrimestre(kOperadora2018, kTrimestre2018);
    // Gravar also refreshes rows 7 and 8; no separate recalculation is called before they are
    // read.
    dal.Gravar(contrap, kOperadora2018, kTrimestre2018, u"12"_s, u"VLPRECCPOS"_s, V("50"));
    EXPECT_EQ(celula2018(contrap.Nome, u"7"_s, u"VLPRECCPOS"_s), u"50.00"_s);
    EXPECT_EQ(celula2018(contrap.Nome, u"8"_s, u"VLPRECCPOS"_s), u"50.00"_s);
    dal.Gravar(contrap, kOperadora2018, kTrimestre2018, u"21"_s, u"VLPRECCPRE"_s, V("20"));
    dal.Gravar(contrap, kOperadora2018, kTrimestre2018, u"53"_s, u"VLPOSCCPOS"_s, V("3"));
    dal.Gravar(contrap, kOperadora2018, kTrimestre2018, u"42"_s, u"VLPOSCCPRE"_s, V("1"));
    EXPECT_EQ(celula2018(contrap.Nome, u"7"_s, u"VLPRECCPRE"_s), u"-20.00"_s);
    // Row 8 joins a PRE and POS pair of columns, puts the sum in the POS column and leaves zero in
    // the PRE one: 50 - 20 gives 30.00, and 3 + 1 gives 4.00.
    EXPECT_EQ(celula2018(contrap.Nome, u"8"_s, u"VLPRECCPRE"_s), u"0.00"_s);
    EXPECT_EQ(celula2018(contrap.Nome, u"8"_s, u"VLPRECCPOS"_s), u"30.00"_s);
    EXPECT_EQ(celula2018(contrap.Nome, u"8"_s, u"VLPOSCCPOS"_s), u"4.00"_s);
    // The results equal row 8's joined amounts, 30 and 4. The kind is matched without regard to
    // case, but not to accents: "pré" and an empty kind give zero instead of an error.
    EXPECT_EQ(dal.GetTotal(u"pre"_s), V("30"));
    EXPECT_EQ(dal.GetTotal(u"Pos"_s), V("4"));
    EXPECT_EQ(dal.GetTotal(u"pré"_s), TKVCurrency());
    EXPECT_EQ(dal.GetTotal(QString()), TKVCurrency());

    dal.Gravar(eventos, kOperadora2018, kTrimestre2018, u"11"_s, u"VLPRECRPRO"_s, V("9"));
    dal.Gravar(eventos, kOperadora2018, kTrimestre2018, u"11"_s, u"VLPRECRASS"_s, V("1"));
    // The events table joins its columns in the same way, with the sum in the RASS column: 9 + 1
    // gives 10.00 and the RPRO cell stays at zero.
    EXPECT_EQ(celula2018(eventos.Nome, u"8"_s, u"VLPRECRPRO"_s), u"0.00"_s);
    EXPECT_EQ(celula2018(eventos.Nome, u"8"_s, u"VLPOSCRPRO"_s), u"0.00"_s);
    EXPECT_EQ(celula2018(eventos.Nome, u"8"_s, u"VLPRECRASS"_s), u"10.00"_s);

    // No rows were created for 201903, so the total falls to zero once the current quarter
    // changes, even though 201904 still has its amounts.
    SetCurrent(kOperadora2018, u"201903"_s);
    EXPECT_EQ(dal.GetTotal(u"PRE"_s), TKVCurrency());
}

} // namespace contrap_corresp2018_dal_test
