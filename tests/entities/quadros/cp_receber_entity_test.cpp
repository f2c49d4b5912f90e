/*
 * Exercises a receivables table made of one header per operator and quarter with 84 lines below
 * it. Creating the structure yields the header id, which ties the lines to their owner; amounts
 * are then changed by SQL and read back through the line queries. Those reads and the pro rata
 * flag follow the operator and quarter set by SetCurrent, while creating, clearing and existence
 * checks name theirs. The last test rebuilds stored quarters and checks which values survive.
 */
#include "entities/quadros/cp_receber_entity.h"
#include "entities/quadros/cp_receber_lancamento_entity.h"
#include "framework/data/kv_data.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_operadora.h"

#include <gtest/gtest.h>

namespace cp_receber_entity_test {

using namespace diops::test;

using namespace Qt::StringLiterals;

TEST(CPReceber, CriarEstruturaBuildsTheQuarter)
{
    TestDatabase db{TDatabaseContent::Template};
    AddQuarter(db, u"123456"_s, u"201602"_s);
    TCPReceberDAL dal;
    // The returned number is the id of the new header, the same one GetCPReceberID finds below. It
    // is 1 here because the table starts empty.
    EXPECT_EQ(dal.CriarEstrutura(u"123456"_s, u"201602"_s), 1);
    EXPECT_EQ(db.count(u"select count(*) from CPReceberLancamento"_s), 84);
    EXPECT_EQ(db.count(u"select max(CPReceberLancamentoID) from CPReceberLancamento"_s), 84);
    // Quarter 201602 covers April to June of 2016. Ids are given from the latest month back, 28
    // identifiers to a month: June takes 1 to 28, May 29 to 56 and April 57 to 84.
    const struct {
        const char *mes;
        int first, last;
    } months[] = {{"201606", 1, 28}, {"201605", 29, 56}, {"201604", 57, 84}};
    for (const auto &m : months) {
        const QString where = u" from CPReceberLancamento where AnoMes = '%1'"_s.arg(QString::fromLatin1(m.mes));
        EXPECT_EQ(db.count(u"select min(CPReceberLancamentoID)"_s + where), m.first) << m.mes;
        EXPECT_EQ(db.count(u"select max(CPReceberLancamentoID)"_s + where), m.last) << m.mes;
        EXPECT_EQ(db.count(u"select count(distinct Identificador)"_s + where), 28) << m.mes;
    }
    EXPECT_EQ(db.count(u"select count(*) from CPReceberLancamento where Identificador = 'A_VENCER'"_s), 0);
    EXPECT_EQ(db.count(u"select count(*) from CPReceberLancamento where ContraprestacaoIndividual = 0 and "
                       "ContraprestacaoColetivo = 0 and ProvisionadoIndividual = 0 and ProvisionadoColetivo = 0"_s),
              84);
    EXPECT_TRUE(dal.JaEstaCadastrada(u"123456"_s, u"201602"_s));
    EXPECT_EQ(dal.GetCPReceberID(u"123456"_s, u"201602"_s), 1);
    // A quarter without a header is reported as -1, which cannot be confused with a real id.
    EXPECT_EQ(dal.GetCPReceberID(u"123456"_s, u"201603"_s), -1);
    SetCurrent(u"123456"_s, u"201602"_s);
    // A new header has no pro rata answer yet, so the text is empty and neither "S" nor "N".
    EXPECT_EQ(dal.GetReceitaProRata(), QString());

    // A second header for the quarter is refused and adds no line.
    EXPECT_THROW(dal.CriarEstrutura(u"123456"_s, u"201602"_s), EKVError);
    EXPECT_EQ(db.count(u"select count(*) from CPReceberLancamento"_s), 84);
    EXPECT_EQ(db.count(u"select count(*) from CPReceber"_s), 1);

    // The identifiers once each, in catalogue order.
    TCPReceberLancamentoDAL lines;
    // The template holds each identifier once, 28 rows, although the quarter stores 84 lines.
    TKVQueryPtr t = lines.GetDataSetTemplate(u"123456"_s, u"201602"_s);
    QStringList ids;
    // Starting below zero lets a first code of 0 pass. Because each code must be strictly greater
    // than the one before, the loop proves both the order and the absence of duplicates.
    int lastCode = -1;
    for (; !t->Eof(); t->Next()) {
        ids << t->FieldByName(u"identificador"_s).toString();
        EXPECT_GT(t->FieldByName(u"Codigo"_s).toInt(), lastCode);
        lastCode = t->FieldByName(u"Codigo"_s).toInt();
    }
    EXPECT_EQ(ids.size(), 28);
    EXPECT_EQ(ids.first(), u"SI_MES"_s);
    EXPECT_EQ(ids.last(), u"SF_PERIODO"_s);
}

TEST(CPReceber, ProRataAndAmounts)
{
    TestDatabase db{TDatabaseContent::Template};
    AddQuarter(db, u"111111"_s, u"201601"_s);
    AddQuarter(db, u"222222"_s, u"201601"_s);
    TCPReceberDAL dal;
    // Two operators share the quarter, so a query that forgot to filter by operator would pick up
    // the other one's amounts.
    const int own = dal.CriarEstrutura(u"111111"_s, u"201601"_s);
    const int other = dal.CriarEstrutura(u"222222"_s, u"201601"_s);
    SetCurrent(u"111111"_s, u"201601"_s);
    // With operator and quarter left empty the answer is stored for the current ones, as the read
    // on the next line confirms.
    dal.SalvarReceitaProRata(u"S"_s, QString(), QString());
    EXPECT_EQ(dal.GetReceitaProRata(), u"S"_s);
    dal.SalvarReceitaProRata(u"N"_s, u"999999"_s, u"201601"_s); // no header: nothing changes
    EXPECT_EQ(dal.GetReceitaProRata(), u"S"_s);

    // The current operator gets 1234.56 in March only. The other one gets 9 in February and 7 in
    // the individual column of all its 84 lines, which serve as markers for the checks that
    // follow.
    db.exec(
        {u"update CPReceberLancamento set ProvisionadoColetivo = 1234.56 where CPReceberID = %1 and AnoMes = '201603' "
         "and Identificador = 'SI_MES'"_s.arg(own),
         u"update CPReceberLancamento set ProvisionadoColetivo = 9 where CPReceberID = %1 and AnoMes = '201602' "
         "and Identificador = 'SI_MES'"_s.arg(other),
         u"update CPReceberLancamento set ContraprestacaoIndividual = 7 where CPReceberID = %1"_s.arg(other)});
    TCPReceberLancamentoDAL lines;
    // The column name is accepted in any case: lower case here, mixed case below.
    EXPECT_EQ(lines.GetValorCampo(u"201603"_s, u"SI_MES"_s, u"provisionadocoletivo"_s),
              TKVCurrency::ParseDecimal(u"1234.56"_s));
    // February holds 9 for the other operator and 0 for the current one, so zero is the right
    // result.
    EXPECT_TRUE(lines.GetValorCampo(u"201602"_s, u"SI_MES"_s, u"ProvisionadoColetivo"_s).IsZero());
    EXPECT_TRUE(lines.GetValorCampo(u"201512"_s, u"SI_MES"_s, u"ProvisionadoColetivo"_s).IsZero());
    // A column that holds no amount, or text that goes on after a column name, ends in EKVError
    // and not in a value of zero.
    for (const char *bad : {"Identificador", "ProvisionadoColetivo from CPReceber --", ""})
        EXPECT_THROW(lines.GetValorCampo(u"201603"_s, u"SI_MES"_s, QString::fromLatin1(bad)), EKVError) << bad;

    // The months are appended after what the list already holds, latest first, and come from the
    // current quarter. A caller that wants only the months must pass an empty list.
    QStringList months{u"x"_s};
    TCPReceberLancamentoBLL().GetSLAnoMes(months);
    EXPECT_EQ(months, (QStringList{u"x"_s, u"201603"_s, u"201602"_s, u"201601"_s}));

    lines.ZerarQuadro(u"111111"_s, u"201601"_s);
    EXPECT_TRUE(lines.GetValorCampo(u"201603"_s, u"SI_MES"_s, u"ProvisionadoColetivo"_s).IsZero());
    // The 84 markers of the other operator remain, so clearing touches only the lines of the
    // header named.
    EXPECT_EQ(db.count(u"select count(*) from CPReceberLancamento where ContraprestacaoIndividual = 7"_s), 84);
    lines.ZerarQuadro(u"333333"_s, u"201601"_s); // no header: no update
    EXPECT_EQ(db.count(u"select count(*) from CPReceberLancamento where ContraprestacaoIndividual = 7"_s), 84);
}

// The rebuild of the 2016 quarters keeps what was typed; later quarters stay as they are.
TEST(CPReceber, RecriarEstruturaKeepsStoredValues)
{
    TestDatabase db{TDatabaseContent::Template};
    AddQuarter(db, u"111111"_s, u"201604"_s);
    AddQuarter(db, u"111111"_s, u"201701"_s);
    AddQuarter(db, u"111111"_s, u"201504"_s);
    TCPReceberDAL dal;
    dal.CriarEstrutura(u"111111"_s, u"201604"_s);
    // This quarter gets a header without lines. The total of 84 lines after the rebuild therefore
    // belongs to 201604 alone and shows that 201701 was given none.
    dal.Salvar(u"111111"_s, u"201701"_s, u"N"_s);
    dal.SalvarReceitaProRata(u"S"_s, u"111111"_s, u"201604"_s);
    db.exec(
        {u"update CPReceberLancamento set ContraprestacaoColetivo = 10.25, ProvisionadoIndividual = 3 "
         "where AnoMes = '201611' and Identificador = 'TT_RECEBIDO_MES'"_s,
         // a line the quarter no longer has
         u"update CPReceberLancamento set Identificador = 'OBSOLETO' where AnoMes = '201610' and Identificador = 'SI_MES'"_s});
    // The rebuild goes back to the 28 identifiers for each month and carries amounts over by month
    // and identifier. The renamed line disappears, and October's SI_MES returns with zero.
    dal.RecriarEstruturaTodosTrimestres();
    EXPECT_EQ(db.count(u"select count(*) from CPReceberLancamento"_s), 84);
    EXPECT_EQ(db.count(u"select count(*) from CPReceberLancamento where Identificador = 'OBSOLETO'"_s), 0);
    SetCurrent(u"111111"_s, u"201604"_s);
    EXPECT_EQ(dal.GetReceitaProRata(), u"S"_s);
    TCPReceberLancamentoDAL lines;
    EXPECT_EQ(lines.GetValorCampo(u"201611"_s, u"TT_RECEBIDO_MES"_s, u"ContraprestacaoColetivo"_s),
              TKVCurrency::ParseDecimal(u"10.25"_s));
    EXPECT_EQ(lines.GetValorCampo(u"201611"_s, u"TT_RECEBIDO_MES"_s, u"ProvisionadoIndividual"_s),
              TKVCurrency::FromInteger(3));
    EXPECT_TRUE(lines.GetValorCampo(u"201610"_s, u"SI_MES"_s, u"ContraprestacaoColetivo"_s).IsZero());
    EXPECT_TRUE(dal.JaEstaCadastrada(u"111111"_s, u"201701"_s));
    // Quarter 201504 is registered but never had a header, and the rebuild must not create one.
    EXPECT_FALSE(dal.JaEstaCadastrada(u"111111"_s, u"201504"_s));
}

} // namespace cp_receber_entity_test
