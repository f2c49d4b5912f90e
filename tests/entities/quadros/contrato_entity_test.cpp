/*
 * Checks the validation rules of a contract form, the lookup of a counterpart's total, and the
 * life of a contract row from insert to delete. The rule test works on models in memory. The
 * database tests open a template database, register quarters with AddQuarter and then choose the
 * operator and quarter with SetCurrent. That order matters: a contract of an unregistered quarter
 * is refused, and the total lookups are given no operator or quarter of their own, so they depend
 * on the current one.
 */
#include "entities/quadros/contrato_entity.h"
#include "entities/quadros/contrato_estipulado_entity.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_alerts.h"
#include "tests/support/test_operadora.h"

#include <gtest/gtest.h>

namespace contrato_entity_test {

using namespace diops::test;

using namespace Qt::StringLiterals;

namespace {

const QString kPropria = u"Não pode fazer apontamento para a própria operadora."_s;
const QString kSemCodigo = u"O código da operadora não foi informado."_s;
const QString kSemValor = u"O Valor do Saldo a receber não foi informado."_s;

// Parses the expected amount from text, so a value such as 1234567890123.45 is compared as a
// decimal and never passes through a double.
TKVCurrency dec(const char16_t *text) { return TKVCurrency::ParseDecimal(QString::fromUtf16(text)); }

// Operator 123456 and quarter 202201 are fixed here, so a test must register that pair with
// AddQuarter before inserting. A test that needs another quarter overwrites the field after this
// call.
void fillContrato(TContratoEntity &e, const QString &tipo, const QString &registro, double valor)
{
    e.SetValue(u"IdOperadora"_s, u"123456"_s);
    e.SetValue(u"IdTrimestre"_s, u"202201"_s);
    e.SetValue(u"REgistroAns"_s, registro);
    e.SetValue(u"TipoContrato"_s, tipo);
    e.SetValue(u"QuantidadeVida"_s, 12);
    e.SetValue(u"Valor"_s, valor);
}

} // namespace

TEST(Contrato_EstipuladoBLL, Rules)
{
    SetCurrent(u"123456"_s, u"201501"_s);
    // Only a total of exactly 0 counts as missing; -1 is accepted. The code is compared without
    // its outer spaces, so " 123456 " is still the own operator and a code of blanks is a missing
    // one. When both fields fail, the code alert comes before the value alert.
    struct {
        const char16_t *operadora;
        double total;
        QStringList expected;
    } cases[] = {
        {u"654321", 10.5, {}},
        {u"654321", -1, {}},
        {u" 123456 ", 10, {kPropria}},
        {u"  ", 0, {kSemCodigo, kSemValor}},
        {u"654321", 0, {kSemValor}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.operadora).toStdString());
        // Each case gets its own form, because the alert list survives from one IsValid call to
        // the next and would mix the cases.
        TContrato_Estipulado f;
        f.Model().SetValue(u"Id_operadora"_s, u"123456"_s);
        f.Model().SetValue(u"Id_trimestre"_s, u"201501"_s);
        f.Model().SetValue(u"id_operadora_ANS"_s, QString::fromUtf16(c.operadora));
        f.Model().SetValue(u"Total"_s, c.total);
        EXPECT_EQ(f.BLL().IsValid(f.Model(), false), c.expected.isEmpty());
        EXPECT_EQ(AlertTexts(f.BLL().GetAlertList()), c.expected);
    }

    // The list is kept between calls: a valid model after an invalid one still fails.
    TContrato_Estipulado f;
    f.Model().SetValue(u"id_operadora_ANS"_s, QString());
    f.Model().SetValue(u"Total"_s, 1.0);
    EXPECT_FALSE(f.BLL().IsValid(f.Model(), false));
    f.Model().SetValue(u"id_operadora_ANS"_s, u"654321"_s);
    EXPECT_FALSE(f.BLL().IsValid(f.Model(), false));
    EXPECT_EQ(AlertTexts(f.BLL().GetAlertList()), QStringList{kSemCodigo});

    // The defaults overwrite what the model already holds: the 7.0 becomes zero.
    f.Model().SetValue(u"Total"_s, 7.0);
    f.BLL().GetDefaultValues(f.Model());
    EXPECT_EQ(f.Model().AsCurrency(u"Total"_s), TKVCurrency());
}

TEST(Contrato_EstipuladoDAL, TotalOfCounterpart)
{
    TestDatabase db{TDatabaseContent::Template};
    AddQuarter(db, u"123456"_s, u"201501"_s);
    AddQuarter(db, u"123456"_s, u"201502"_s);
    // One row lies in the current quarter and one in the next, with different counterparts, so a
    // lookup that ignored the quarter would find 111111.
    db.exec({u"insert into Contrato_Estipulado (Contrato_EstipuladoID, Id_Operadora, Id_Trimestre, id_operadora_ans, "
             u"Total) "
             "values (1, '123456', '201501', '654321', 1234567890123.45)"_s,
             u"insert into Contrato_Estipulado (Contrato_EstipuladoID, Id_Operadora, Id_Trimestre, id_operadora_ans, "
             u"Total) "
             "values (2, '123456', '201502', '111111', 5)"_s});
    SetCurrent(u"123456"_s, u"201501"_s);
    TContrato_EstipuladoDAL dal;
    EXPECT_EQ(dal.GetTotalContratoEstipulado(u"654321"_s), dec(u"1234567890123.45"));
    EXPECT_TRUE(dal.GetTotalContratoEstipulado(u"111111"_s).IsZero()); // only in another quarter
    // The lookup takes the code as given: with spaces around it the stored 654321 is not found,
    // although the validation rules ignore such spaces.
    EXPECT_TRUE(dal.GetTotalContratoEstipulado(u" 654321 "_s).IsZero());
}

TEST(ContratoDAO, InsertReadUpdateDelete)
{
    TestDatabase db{TDatabaseContent::Template};
    AddQuarter(db, u"123456"_s, u"202201"_s);
    SetCurrent(u"123456"_s, u"202201"_s);
    TContratoDAO dao;

    TContratoEntity novo;
    fillContrato(novo, u"CES"_s, u"654321"_s, 1500.1);
    dao.Insert(novo);
    // Insert does not write the new key back to the entity, so the test asks the generator. A step
    // of 0 in gen_id returns the current value without advancing it.
    EXPECT_EQ(novo.AsInteger(u"ContratoId"_s), 0);
    const int id = db.count(u"select gen_id(GEN_CONTRATO, 0) from rdb$database"_s);
    EXPECT_EQ(db.count(u"select count(*) from Contrato where contrato_id = %1 and valor = 1500.10"_s.arg(id)), 1);

    std::unique_ptr<TContratoEntity> lido = dao.GetById(id);
    EXPECT_EQ(lido->AsInteger(u"ContratoId"_s), id);
    EXPECT_EQ(lido->AsString(u"REgistroAns"_s), u"654321"_s);
    EXPECT_EQ(lido->AsString(u"TipoContrato"_s), u"CES"_s);
    EXPECT_EQ(lido->AsInteger(u"QuantidadeVida"_s), 12);
    EXPECT_EQ(lido->AsCurrency(u"Valor"_s), TKVCurrency::ParseDecimal(QStringLiteral("1500.1")));

    // A second row with the same counterpart but another type keeps the two totals apart: 1500.10
    // for CES and 20 for CNE.
    TContratoEntity cne;
    fillContrato(cne, u"CNE"_s, u"654321"_s, 20);
    dao.Insert(cne);
    EXPECT_EQ(dao.GetTotalContrato(u"CES"_s, u"654321"_s), dec(u"1500.10"));
    EXPECT_EQ(dao.GetTotalContrato(u"CNE"_s, u"654321"_s), dec(u"20"));
    EXPECT_TRUE(dao.GetTotalContrato(u"CES"_s, u"999999"_s).IsZero());

    // The entity read back carries the key of the stored row. The CES total then becomes 0.07, not
    // 1500.17, which shows that the row was changed and no second one added.
    lido->SetValue(u"Valor"_s, 0.07);
    lido->SetValue(u"QuantidadeVida"_s, 3);
    dao.Update(*lido);
    EXPECT_EQ(dao.GetTotalContrato(u"CES"_s, u"654321"_s), dec(u"0.07"));
    EXPECT_EQ(dao.GetById(id)->AsInteger(u"QuantidadeVida"_s), 3);

    // An unknown id gives an entity with empty fields and not a null pointer, so a caller
    // recognises a missing row by ContratoId being 0.
    std::unique_ptr<TContratoEntity> nenhum = dao.GetById(987654);
    EXPECT_EQ(nenhum->AsInteger(u"ContratoId"_s), 0);
    EXPECT_EQ(nenhum->AsString(u"REgistroAns"_s), QString());
    EXPECT_EQ(nenhum->AsCurrency(u"Valor"_s), TKVCurrency());

    dao.Delete(987654); // nothing to delete
    dao.Delete(id);
    // Of the two inserted rows only the CNE one is left; deleting the unknown id neither threw nor
    // removed anything.
    EXPECT_EQ(db.count(u"select count(*) from Contrato"_s), 1);
}

TEST(ContratoDAO, RefusedInsertIsReported)
{
    TestDatabase db{TDatabaseContent::Template};
    AddQuarter(db, u"123456"_s, u"202201"_s);
    SetCurrent(u"123456"_s, u"202201"_s);
    TContratoDAO dao;
    TContratoEntity semTrimestre;
    fillContrato(semTrimestre, u"CES"_s, u"654321"_s, 10);
    semTrimestre.SetValue(u"IdTrimestre"_s, u"209901"_s); // no such quarter of the operator
    EXPECT_THROW(dao.Insert(semTrimestre), EKVError);
    // The type has one character more than the CES and CNE codes and is refused by the same
    // exception. The count of 0 afterwards proves that neither attempt left a row behind.
    TContratoEntity tipoLongo;
    fillContrato(tipoLongo, u"CESX"_s, u"654321"_s, 10);
    EXPECT_THROW(dao.Insert(tipoLongo), EKVError);
    EXPECT_EQ(db.count(u"select count(*) from Contrato"_s), 0);
}

} // namespace contrato_entity_test
