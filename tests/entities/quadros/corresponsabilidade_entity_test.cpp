/*
 * Checks the rules for a balance held against another operator and the queries that read such
 * balances and the segregated totals. The validation part compares alert texts for models filled
 * in memory. The balance lookup gets only a counterpart and a kind, so SetCurrent must have chosen
 * the operator and quarter before it. The segregation totals are given both as arguments and need
 * no current quarter.
 */
#include "entities/quadros/corresponsabilidade_entity.h"
#include "entities/quadros/segregacao_corresponsabilidade_entity.h"
#include "tests/support/test_alerts.h"
#include "tests/support/test_operadora.h"

#include <gtest/gtest.h>

namespace corresponsabilidade_entity_test {

using namespace diops::test;

using namespace Qt::StringLiterals;

namespace {

TKVCurrency dec(const char16_t *text) { return TKVCurrency::ParseDecimal(QString::fromUtf16(text)); }

} // namespace

TEST(CorresponsabilidadeBLL, Rules)
{
    SetCurrent(u"123456"_s, u"201801"_s);
    const QString propria = u"Não pode fazer apontamento para a própria operadora."_s;
    const QString semCodigo = u"O código da operadora não foi informado."_s;
    const QString semSaldo = u"O Valor do Saldo não foi informado."_s;
    // Only a balance of exactly 0 is missing, so -0.01 passes. Spaces around the code are ignored,
    // which makes " 123456  " the own operator and " " a missing code. With both errors present
    // the code alert comes first.
    struct {
        const char16_t *operadora;
        double saldo;
        QStringList expected;
    } cases[] = {
        {u"654321", 10, {}},
        {u"654321", -0.01, {}},
        {u"654321", 0, {semSaldo}},
        {u" 123456  ", 10, {propria}},
        {u" ", 10, {semCodigo}},
        {u"", 0, {semCodigo, semSaldo}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.operadora).toStdString());
        // A new form for each case keeps the alerts of one case out of the next.
        TCorresponsabilidade f;
        f.Model().SetValue(u"Id_operadora"_s, u"123456"_s);
        f.Model().SetValue(u"id_trimestre"_s, u"201801"_s);
        f.Model().SetValue(u"Tipo"_s, u"A"_s);
        f.Model().SetValue(u"id_operadora_ANS"_s, QString::fromUtf16(c.operadora));
        f.Model().SetValue(u"Saldo"_s, c.saldo);
        EXPECT_EQ(f.BLL().IsValid(f.Model(), false), c.expected.isEmpty());
        EXPECT_EQ(AlertTexts(f.BLL().GetAlertList()), c.expected);
    }

    // The generated checks, called directly, still hold the column lengths.
    TCorresponsabilidadeModel m;
    m.SetValue(u"Id_operadora"_s, u"123456"_s);
    m.SetValue(u"id_trimestre"_s, u"201801"_s);
    // Two characters exceed the limit of one for this field. Saldo is left unset, yet the length
    // alert is the only one, so the base checks alone do not ask for a balance.
    m.SetValue(u"Tipo"_s, u"AT"_s);
    m.SetValue(u"id_operadora_ANS"_s, u"654321"_s);
    TCorresponsabilidadeBaseBLL base;
    EXPECT_FALSE(base.IsValid(m, true));
    EXPECT_EQ(AlertTexts(base.GetAlertList()),
              QStringList{u"O tamanho máximo para o campo \"Tipo\" deve ser 1 caracteres."_s});

    // A balance already typed is reset to zero by the defaults, so they belong before the user's
    // values and not after them.
    m.SetValue(u"Saldo"_s, 3.0);
    TCorresponsabilidadeBLL bll;
    bll.GetDefaultValues(m);
    EXPECT_EQ(m.AsCurrency(u"Saldo"_s), TKVCurrency());
}

TEST(CorresponsabilidadeDAL, BalanceOfCounterpartAndKind)
{
    TestDatabase db{TDatabaseContent::Template};
    AddQuarter(db, u"123456"_s, u"201801"_s);
    AddQuarter(db, u"123456"_s, u"201802"_s);
    // The three rows differ in counterpart, kind and quarter, so each lookup below can fail on one
    // criterion at a time.
    db.exec({u"insert into Corresponsabilidade (id_operadora, id_trimestre, tipo, id_operadora_ans, saldo) "
             "values ('123456', '201801', 'A', '654321', 987654321.98)"_s,
             u"insert into Corresponsabilidade (id_operadora, id_trimestre, tipo, id_operadora_ans, saldo) "
             "values ('123456', '201801', 'T', '111111', 0)"_s,
             u"insert into Corresponsabilidade (id_operadora, id_trimestre, tipo, id_operadora_ans, saldo) "
             "values ('123456', '201802', 'A', '222222', 5)"_s});
    SetCurrent(u"123456"_s, u"201801"_s);
    TCorresponsabilidadeDAL dal;
    EXPECT_EQ(dal.GetSaldotCorresponsabilidade(u"654321"_s, u"A"_s), dec(u"987654321.98"));
    // The counterpart exists in this quarter, but only under kind A.
    EXPECT_TRUE(dal.GetSaldotCorresponsabilidade(u"654321"_s, u"T"_s).IsZero());
    // A stored zero and a row that does not exist give the same result, so the return value cannot
    // tell them apart.
    EXPECT_TRUE(dal.GetSaldotCorresponsabilidade(u"111111"_s, u"T"_s).IsZero()); // a balance of 0
    EXPECT_TRUE(dal.GetSaldotCorresponsabilidade(u"222222"_s, u"A"_s).IsZero()); // another quarter
    EXPECT_TRUE(dal.GetSaldotCorresponsabilidade(u" 654321 "_s, u"AA"_s).IsZero());
}

TEST(SegregacaoCorresponsabilidadeDAL, TotalsOfCodes82And83)
{
    TestDatabase db{TDatabaseContent::Template};
    AddQuarter(db, u"123456"_s, u"201801"_s);
    AddQuarter(db, u"123456"_s, u"201802"_s);
    AddQuarter(db, u"123456"_s, u"201803"_s);
    // Only codes 82 and 83 count: 100.10 + 0.20 gives 100.30 for the first amount and 0.01 + 2
    // gives 2.01 for the second. The rows with codes -1 and 84 hold large amounts that would show
    // at once if they were added.
    const char *rows[][4] = {
        {"201801", "82", "100.10", "0.01"},
        {"201801", "83", "0.20", "2"},
        {"201801", "-1", "999", "999"},
        {"201801", "84", "50", "50"},
        {"201802", "82", "0", "0"},
    };
    int id = 1;
    // The id is filled in first and takes %1. The call with four strings then replaces the lowest
    // markers left, %2 to %5, in the order of the row's columns.
    for (const auto &r : rows)
        db.exec({u"insert into SegregacaoCorresp (SegregacaoCorrespID, ID_Operadora, ID_Trimestre, Codigo, "
                 u"DespesaESAvisado, PEONA) "
                 "values (%1, '123456', '%2', %3, %4, %5)"_s.arg(id++)
                     .arg(QString::fromLatin1(r[0]),
                          QString::fromLatin1(r[1]),
                          QString::fromLatin1(r[2]),
                          QString::fromLatin1(r[3]))});
    TSegregacaoCorresponsabilidadeDAL dal;
    EXPECT_EQ(dal.GetTotalDespesaEventoAvisado(u"123456"_s, u"201801"_s), dec(u"100.30"));
    EXPECT_EQ(dal.GetTotalGlosaRecuperacaoVarPEONA(u"123456"_s, u"201801"_s), dec(u"2.01"));
    // Quarter 201802 has a row of zeros and 201803 has no row at all; both must come out as zero.
    EXPECT_TRUE(dal.GetTotalDespesaEventoAvisado(u"123456"_s, u"201802"_s).IsZero());
    EXPECT_TRUE(dal.GetTotalGlosaRecuperacaoVarPEONA(u"123456"_s, u"201803"_s).IsZero());
}

} // namespace corresponsabilidade_entity_test
