/*
 * Checks how the assistance coverage DAL totals, negates and zeroes the value columns of a record,
 * and how it reads and repairs the stored rows of a quarter. The calculations work on an in-memory
 * record, changed in place, and need no database. The two tests on stored rows open a template
 * database and add the operator's quarters first. Which columns join a total depends on the
 * current quarter, so quarter() has to run before the calculation.
 */
#include "entities/quadros/cobert_assist_entity.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_data_amount.h"
#include "framework/data/kv_data_mem_table.h"
#include "framework/system/kv_exception.h"
#include "entities/model/entities_services.h"
#include "tests/support/test_database.h"
#include "tests/support/test_operadora.h"

#include <gtest/gtest.h>

namespace cobert_assist_entity_test {

using namespace diops::test;

using namespace Qt::StringLiterals;

namespace {

// Column name prefixes; joined with the suffixes in CoverageRecord they give the full field names,
// 6 x 9 = 54 columns.
const QStringList kMedical = {u"valorConsulta"_s,
                              u"valorExame"_s,
                              u"valorTerapia"_s,
                              u"valorIntern"_s,
                              u"valorAtendimento"_s,
                              u"valorDespesas"_s};

// A record laid out like the coverage view's query: every value column of the
// table as an amount, the text columns and the computed TotalGeral.
struct CoverageRecord {
    TKVMemTable t;
    CoverageRecord()
    {
        // All fields are defined before Open, and the row the tests work on is appended after it.
        t.AddField(u"id_conta"_s, TKVDataType::String, 20);
        t.AddField(u"descricao"_s, TKVDataType::String, 60);
        for (const QString &g : kMedical)
            for (const char *m : {"RP", "RC", "RE", "IE", "TT", "OU", "AC", "CC", "EI"})
                t.AddField(g + QString::fromLatin1(m), TKVDataType::Currency);
        // The dental group has five columns, without the other four suffixes of the medical
        // groups.
        for (const char *m : {"RP", "RC", "RE", "IE", "TT"})
            t.AddField(u"ValorOdontologico"_s + QString::fromLatin1(m), TKVDataType::Currency);
        for (const char *m : {"RP", "RC", "RE", "IE", "TT", "OU", "AC", "CC", "EI"})
            t.AddField(u"Total"_s + QString::fromLatin1(m), TKVDataType::Currency);
        t.AddField(u"TotalGeral"_s, TKVDataType::Currency);
        t.Open();
        t.Append();
        // Fills the new row so that no field is left null: amounts start at 0 and texts empty. A
        // test then sets just the values it is about.
        for (int i = 0; i < t.FieldCount(); ++i)
            t.SetFieldValue(
                i, t.FieldDefs().at(size_t(i)).type == TKVDataType::Currency ? QVariant(u"0"_s) : QVariant(u""_s));
    }
    // Values go in as text, so 0.1 does not pass through a binary double on its way to the amount.
    void set(const char *name, const char *v) { t.SetFieldByName(QString::fromLatin1(name), QString::fromLatin1(v)); }
    TKVCurrency get(const char *name) const
    {
        return KVDataAmount::FromVariant(t.FieldByName(QString::fromLatin1(name)));
    }
};

TKVCurrency amount(const char *v) { return TKVCurrency::ParseDecimal(QString::fromLatin1(v)); }

// The operator is the same in all tests; rows inserted for the database tests have to use 000001
// as well.
void quarter(const char *tri) { SetCurrent(u"000001"_s, QString::fromLatin1(tri)); }

} // namespace

TEST(CobertAssist, TotalsFollowTheRulesOfTheQuarter)
{
    struct Case {
        const char *quarter;
        const char *consultaTT, *totalTT, *totalOU;
    } cases[] = {
        {"201604", "150", "150", "30"}, // OU joins a care type's total from 201701
        {"201701", "180", "180", "30"},
        {"201801", "185", "185", "30"}, // and AC from 201801
    };
    for (const Case &c : cases) {
        quarter(c.quarter);
        // A new record per quarter, so no total is left over from the case before.
        CoverageRecord r;
        r.set("valorConsultaRP", "100");
        r.set("valorConsultaRC", "50");
        r.set("valorConsultaOU", "30");
        r.set("valorConsultaAC", "5");
        TCobert_AssistDAL().CalcularTotaisCoberturaAssistencial(r.t);
        // 100 + 50 gives 150 in 201604, the 30 makes it 180 in 201701, and the 5 makes it 185 in
        // 201801.
        EXPECT_EQ(r.get("valorConsultaTT"), amount(c.consultaTT)) << c.quarter;
        EXPECT_EQ(r.get("TotalRP"), amount("100")) << c.quarter;
        EXPECT_EQ(r.get("TotalRC"), amount("50")) << c.quarter;
        EXPECT_EQ(r.get("TotalTT"), amount(c.totalTT)) << c.quarter;
        // This column total is 30 in all three quarters, even in 201604 where the 30 is left out
        // of TotalTT.
        EXPECT_EQ(r.get("TotalOU"), amount(c.totalOU)) << c.quarter;
        // QByteArray makes this a comparison of the characters, not of two pointers. Quarters have
        // a fixed width with the year first, so text order is time order.
        EXPECT_EQ(r.get("TotalAC"), amount(QByteArray(c.quarter) >= "201801" ? "5" : "0")) << c.quarter;
    }
}

TEST(CobertAssist, CededCoResponsibilityIsTotalledFrom2019AndPassedOnNegative)
{
    quarter("201901");
    CoverageRecord r;
    r.set("valorExameRP", "0.1");
    r.set("valorExameRC", "0.2");
    r.set("valorExameCC", "40");
    r.set("valorExameEI", "1");
    TCobert_AssistDAL dal;
    dal.CalcularTotaisCoberturaAssistencial(r.t);
    EXPECT_EQ(r.get("TotalCC"), amount("40"));
    EXPECT_EQ(r.get("TotalEI"), amount("1"));
    // 0.1 + 0.2 + 1 = 1.3; the 40 has its own total in TotalCC.
    EXPECT_EQ(r.get("valorExameTT"), amount("1.3")); // exact sum, CC left out
    dal.RepassarCCComNegativo(r.t);
    EXPECT_EQ(r.get("valorExameCC"), amount("-40"));
    EXPECT_EQ(r.get("TotalCC"), amount("-40"));
    EXPECT_EQ(r.get("valorExameRC"), amount("0.2"));
    dal.RepassarCCComNegativo(r.t); // already negative: unchanged
    // The total is built again from the stored -40, so recalculating after the sign change keeps
    // it negative.
    dal.CalcularTotaisCoberturaAssistencial(r.t);
    EXPECT_EQ(r.get("TotalCC"), amount("-40"));
}

TEST(CobertAssist, DentalValuesCountBefore2017)
{
    quarter("201504");
    CoverageRecord r;
    r.set("ValorOdontologicoRP", "1");
    r.set("ValorOdontologicoRC", "2");
    r.set("ValorOdontologicoRE", "3");
    r.set("ValorOdontologicoIE", "4");
    r.set("valorDespesasRP", "10");
    TCobert_AssistDAL().CalcularTotaisCoberturaAssistencial(r.t);
    // 1 + 2 + 3 + 4 = 10. The column totals take in the dental values, so TotalRP is 10 + 1 = 11
    // and TotalTT is 10 + 10 = 20.
    EXPECT_EQ(r.get("ValorOdontologicoTT"), amount("10"));
    EXPECT_EQ(r.get("TotalRP"), amount("11"));
    EXPECT_EQ(r.get("TotalIE"), amount("4"));
    EXPECT_EQ(r.get("TotalTT"), amount("20"));

    quarter("201701");
    // Same record, later quarter: the dental 1 is still stored but no longer counted. TotalRP
    // falls from 11 to 10, so totals are computed anew and not added to what was there.
    TCobert_AssistDAL().CalcularTotaisCoberturaAssistencial(r.t);
    EXPECT_EQ(r.get("TotalRP"), amount("10"));
}

TEST(CobertAssist, ZeroingLeavesTextAndTotalGeral)
{
    CoverageRecord r;
    r.t.SetFieldByName(u"id_conta"_s, u"41110"_s);
    r.t.SetFieldByName(u"descricao"_s, u"IFAL"_s);
    r.set("valorInternRE", "7");
    r.set("TotalTT", "7");
    r.set("TotalGeral", "9");
    // The column totals are cleared along with the values; TotalGeral is the one amount that keeps
    // its value.
    TCobert_AssistDAL().ZerarValores(r.t);
    EXPECT_EQ(r.t.FieldByName(u"id_conta"_s).toString(), u"41110"_s);
    EXPECT_EQ(r.t.FieldByName(u"descricao"_s).toString(), u"IFAL"_s);
    EXPECT_EQ(r.get("TotalGeral"), amount("9"));
    EXPECT_EQ(r.get("valorInternRE"), amount("0"));
    EXPECT_EQ(r.get("TotalTT"), amount("0"));
}

TEST(CobertAssist, ARecordWithoutAColumnRaises)
{
    quarter("201901");
    TKVMemTable t;
    t.AddField(u"valorConsultaRP"_s, TKVDataType::Currency);
    t.Open();
    t.Append();
    // A missing column is an error and is not taken as 0, so a query has to deliver the columns
    // the totals need.
    EXPECT_THROW(TCobert_AssistDAL().CalcularTotaisCoberturaAssistencial(t), EKVError);
}

TEST(CobertAssist, MedicalOrDentalByTheFifthCharacter)
{
    // A 2 in fifth place gives O and whatever follows it is ignored, as in 411120. Codes too short
    // to have a fifth character, and the empty one, give H.
    const struct {
        const char *conta, *tipo;
    } cases[] = {{"41112", "O"}, {"411120", "O"}, {"41111", "H"}, {"41113", "H"}, {"2222", "H"}, {"", "H"}};
    TCobert_AssistDAL dal;
    for (const auto &c : cases)
        EXPECT_EQ(dal.GetTipoCoberturaAssistencial(QString::fromLatin1(c.conta)), QString::fromLatin1(c.tipo))
            << c.conta;
}

TEST(CobertAssist, SumOfAColumnOverTheQuarter)
{
    TestDatabase db{TDatabaseContent::Template};
    InsertOperadora(u"000001"_s, u"201901"_s);
    InsertOperadora(u"000001"_s, u"201904"_s);
    quarter("201901");
    TCobert_AssistDAL dal;
    // With no rows in the quarter the sum is zero, not an error.
    EXPECT_EQ(dal.GetTotalCampo(u"TOTALOU"_s), TKVCurrency());
    db.exec(
        {u"insert into cobert_assist (id_operadora, id_trimestre, id_conta, totalou, totalrc) values ('000001', '201901', '41111', 0.10, 100)"_s,
         u"insert into cobert_assist (id_operadora, id_trimestre, id_conta, totalou, totalrc) values ('000001', '201901', '41112', 0.20, 300)"_s,
         u"insert into cobert_assist (id_operadora, id_trimestre, id_conta, totalou, totalrc) values ('000001', '201904', '41111', 5, 5)"_s});
    // 0.10 + 0.20 over the two rows of 201901; the 5 belongs to 201904 and stays out.
    EXPECT_EQ(dal.GetTotalCampo(u"TOTALOU"_s), amount("0.3"));
    // Blanks around the name and its letter case do not matter: 100 + 300 = 400.
    EXPECT_EQ(dal.GetTotalCampo(u" totalrc "_s), amount("400"));
    // Only a column of the table reaches the statement.
    for (const QString &bad : {u"naoexiste"_s, u"totalou) from operadora --"_s, u""_s, u"totalou, totalrc"_s})
        EXPECT_THROW(dal.GetTotalCampo(bad), EKVError) << bad.toStdString();
}

TEST(CobertAssist, MissingRowsAreCreatedThroughQuarterCreation)
{
    TestDatabase db{TDatabaseContent::Template};
    InsertOperadora(u"000001"_s, u"201901"_s);
    quarter("201901");
    const auto &service = EntitiesServices::CriarCoberturaAssistencial;
    // The registry is shared by the whole process, so the service is removed first in case it is
    // already registered.
    KVServiceRegistry::Unregister(service);
    TCobert_AssistDAL dal;
    // Until quarter creation is part of the program the repair says so and changes nothing.
    EXPECT_THROW(dal.CorrigirErro(), EKVError);
    EXPECT_EQ(db.count(u"select count(*) from cobert_assist"_s), 0);

    QStringList calls;
    // Stands in for quarter creation: it notes the call and inserts one row, which is what the
    // second repair will find.
    KVServiceRegistry::Register(service, [&](const QString &op, const QString &tri) {
        calls << op + u"/"_s + tri;
        auto q = KVData::CreateQuery(
            u"insert into cobert_assist (id_operadora, id_trimestre, id_conta) values (:pid_operadora, :pid_trimestre, '41111')"_s);
        q->SetParam(u"pid_operadora"_s, op);
        q->SetParam(u"pid_trimestre"_s, tri);
        q->ExecSQL(u"gravar a linha da cobertura assistencial"_s);
    });
    dal.CorrigirErro();
    // The row exists by now, so this call does not reach the service again; calls holds a single
    // entry.
    dal.CorrigirErro();
    // The registered function refers to the local calls, so it has to be removed before this test
    // ends.
    KVServiceRegistry::Unregister(service);
    EXPECT_EQ(calls, QStringList{u"000001/201901"_s});
    EXPECT_EQ(db.count(u"select count(*) from cobert_assist"_s), 1);
}

TEST(CobertAssist, FacadeRuleAcceptsWhatItIsGiven)
{
    TCobert_Assist f;
    f.Model().SetValue(u"TotalTT"_s, -5.0);
    // The rule adds no alert of its own, even for a negative total. Its answer comes from the
    // list, so the error added by hand below turns it to false.
    EXPECT_TRUE(f.BLL().IsValid(f.Model(), false)); // the generated checks are replaced
    f.BLL().GetAlertList().AddError(u"erro anterior"_s);
    EXPECT_FALSE(f.BLL().IsValid(f.Model(), false)); // and the list is kept
}

} // namespace cobert_assist_entity_test
