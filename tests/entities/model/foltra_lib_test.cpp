/*
 * Checks the TFOLTRALib helpers against a database made from the template content, a temporary
 * reference folder and the application's variable bag. SetCurrent puts the current operator and
 * quarter in that bag, and the helpers for query parameters, report suffixes and the default
 * municipality read them from there, so each test sets them before the call. The region
 * calculation instead takes its states and municipalities as arguments. Schema namespaces come
 * from files placed in the folder, and the report preview goes through a service that the test
 * registers and removes itself.
 */
#include "entities/model/foltra_lib.h"
#include "entities/registration/operadora_entity.h"
#include "framework/data/kv_data.h"
#include "framework/files/kv_reference_folder.h"
#include "framework/net/kv_net_settings.h"
#include "framework/net/url_method.h"
#include "framework/report/kv_report_model.h"
#include "framework/system/kv_exception.h"
#include "entities/model/entities_services.h"
#include "tests/support/test_database.h"
#include "tests/support/test_operadora.h"
#include "tests/support/test_reference_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>

namespace foltra_lib_test {

using namespace diops::test;

using namespace Qt::StringLiterals;

namespace {

// A marker, not a count: the loop below replaces it with the state's own total from the database.
// Being negative, it cannot be mistaken for a real number of municipalities.
constexpr int Todos = -1; // every municipality of the state

// One row of the region table. The same row is run twice, once with a list of all states and once
// with just the states named in atuacao, and both runs must give regiao.
struct CasoRegiao {
    const char *nome;
    // A state missing here counts as 0 in the full list and is left out of the partial one.
    QMap<QString, int> atuacao; // state -> municipalities of activity
    QStringList municipios;
    int regiao;
};

} // namespace

// The region must not depend on whether the caller passes states without activity. Totals are read
// from the database, so the cases speak of whole states or of half a state without fixing how many
// municipalities each one has.
TEST(FOLTRALib, RegionFromTheFullAndFromAPartialListOfStates)
{
    TestDatabase db{TDatabaseContent::Template};
    QMap<QString, int> municipiosPorUF;
    {
        // The left join keeps a state that has no municipality, and counting m.id_municipio gives
        // 0 for it where count(*) would give 1.
        auto q = KVData::CreateQuery(
            u"select u.id_uf, count(m.id_municipio) from tb_uf u left join tb_municipio m on m.id_uf = u.id_uf group by u.id_uf"_s,
            true,
            u"contar os municípios por UF"_s);
        for (; !q->Eof(); q->Next())
            municipiosPorUF.insert(q->FieldValue(0).toString(), q->FieldValue(1).toInt());
    }
    // The cases rest on these two facts: the full list has 27 entries, and DF has a single
    // municipality, so acting in all of DF is also acting in just one municipality.
    ASSERT_EQ(municipiosPorUF.size(), 27);
    ASSERT_EQ(municipiosPorUF.value(u"DF"_s), 1);

    QMap<QString, int> todosMenosDF;
    for (auto it = municipiosPorUF.begin(); it != municipiosPorUF.end(); ++it)
        if (it.key() != u"DF"_s)
            todosMenosDF.insert(it.key(), Todos);

    // Integer division rounds down, so this number is never more than half. With 645
    // municipalities it is 322, which does not cover the state, while 323 does; with 10 it is 5
    // against 6.
    const int metadeSP = municipiosPorUF.value(u"SP"_s) / 2;
    // Covered states are looked at first: a listed capital gives 4 when no state is covered, but
    // SC covered together with 355030 still gives 3. DF does not count as a covered state: alone
    // it gives 6, or 4 when 530010 is listed, and beside SP the result is the 2 of SP alone. Half
    // of SP gives 5 with an empty municipality list, so the number of municipalities is taken from
    // the state counts and not from that list.
    const std::vector<CasoRegiao> casos{
        {"todas menos DF", todosMenosDF, {}, 1},
        {"SP RJ MG", {{u"SP"_s, Todos}, {u"RJ"_s, Todos}, {u"MG"_s, Todos}}, {}, 1},
        {"RJ MG BA", {{u"RJ"_s, Todos}, {u"MG"_s, Todos}, {u"BA"_s, Todos}}, {}, 1},
        {"so SP", {{u"SP"_s, Todos}}, {}, 2},
        {"SC GO", {{u"SC"_s, Todos}, {u"GO"_s, Todos}}, {}, 2},
        {"so RJ", {{u"RJ"_s, Todos}}, {}, 3},
        {"so SC", {{u"SC"_s, Todos}}, {}, 3},
        {"RJ MG", {{u"RJ"_s, Todos}, {u"MG"_s, Todos}}, {}, 0},
        {"metade de SP nao cobre", {{u"SP"_s, metadeSP}}, {}, 5},
        {"mais da metade de SP cobre", {{u"SP"_s, metadeSP + 1}}, {}, 2},
        {"capital sem UF coberta", {{u"RJ"_s, 2}}, {u"100000"_s, u"330455"_s}, 4},
        {"varios municipios", {{u"RJ"_s, 1}, {u"SP"_s, 1}}, {u"330010"_s, u"350010"_s}, 5},
        {"um municipio", {{u"AC"_s, 1}}, {u"120001"_s}, 6},
        {"nenhum municipio", {}, {}, 0},
        {"so DF com Brasilia", {{u"DF"_s, Todos}}, {u"530010"_s}, 4},
        {"so DF sem lista", {{u"DF"_s, Todos}}, {}, 6},
        {"DF e SP", {{u"DF"_s, Todos}, {u"SP"_s, Todos}}, {}, 2},
        {"capital com UF coberta", {{u"SC"_s, Todos}}, {u"355030"_s}, 3},
    };

    for (const CasoRegiao &c : casos) {
        SCOPED_TRACE(c.nome);
        std::vector<TMunicipioRegiao> municipios;
        for (const QString &m : c.municipios)
            municipios.emplace_back(m);
        std::vector<TUFRegiao> completa, parcial;
        for (auto it = municipiosPorUF.begin(); it != municipiosPorUF.end(); ++it) {
            const int a = c.atuacao.value(it.key(), 0);
            const TUFRegiao uf(it.key(), a == Todos ? it.value() : a, it.value());
            completa.push_back(uf);
            if (c.atuacao.contains(it.key()))
                parcial.push_back(uf);
        }
        EXPECT_EQ(TFOLTRALib::CalcularRegiao(completa, municipios), c.regiao);
        EXPECT_EQ(TFOLTRALib::CalcularRegiao(parcial, municipios), c.regiao);
    }

    // A single state where the operator does not act is no longer taken for the whole country.
    EXPECT_EQ(TFOLTRALib::CalcularRegiao({TUFRegiao(u"AC"_s, 0, municipiosPorUF.value(u"AC"_s))}, {}), 0);
}

// QStringList equality compares position by position, so a change in the order fails as well as a
// change in the codes.
TEST(FOLTRALib, SixCapitalsInOrder)
{
    QStringList codigos;
    for (const TMunicipioRegiao &m : TFOLTRALib::GetMunicipiosParaCalculoRegiao())
        codigos << m.ID_Municipio;
    EXPECT_EQ(codigos, (QStringList{u"355030"_s, u"330455"_s, u"310620"_s, u"431490"_s, u"410690"_s, u"530010"_s}));
}

// The three rows overlap on purpose: 123456 has two quarters, and 202301 has two operators. A
// query bound on one value alone would find two rows, which the final Eof check would reveal.
TEST(FOLTRALib, QueryParametersOfTheCurrentOperatorAndQuarter)
{
    TestDatabase db{TDatabaseContent::Template};
    InsertOperadora(u"123456"_s, u"202301"_s, u"MEGRP"_s, u"ST"_s);
    InsertOperadora(u"123456"_s, u"202302"_s, u"COOPM"_s, u"ST"_s);
    InsertOperadora(u"654321"_s, u"202301"_s, u"SEGUR"_s, u"SEM"_s);
    const QString sql =
        u"select id_operadora, id_trimestre, id_modalidade from operadora where id_operadora = :pid_operadora and id_trimestre = :pID_Trimestre"_s;

    struct {
        const char16_t *operadora, *trimestre, *modalidade;
    } casos[] = {{u"123456", u"202301", u"MEGRP"}, {u"123456", u"202302", u"COOPM"}, {u"654321", u"202301", u"SEGUR"}};
    for (const auto &c : casos) {
        SetCurrent(QString::fromUtf16(c.operadora), QString::fromUtf16(c.trimestre));
        auto q = KVData::CreateQuery(sql);
        // The values are bound on a query that is still closed; Open then runs the statement with
        // them.
        TFOLTRALib::AtribuirOperadoraPeriodo(*q);
        q->Open(u"ler a operadora do trimestre"_s);
        ASSERT_FALSE(q->Eof());
        EXPECT_EQ(q->FieldValue(0).toString(), QString::fromUtf16(c.operadora));
        EXPECT_EQ(q->FieldValue(1).toString(), QString::fromUtf16(c.trimestre));
        EXPECT_EQ(q->FieldValue(2).toString(), QString::fromUtf16(c.modalidade));
        q->Next();
        EXPECT_TRUE(q->Eof());
    }

    // The given operator and quarter instead of the current ones.
    SetCurrent(u"123456"_s, u"202301"_s);
    auto q = KVData::CreateQuery(sql);
    // The bag holds 123456 at this point, so reading SEGUR and not MEGRP proves that the arguments
    // win over the current operator.
    TFOLTRALib::AtribuirOperadoraPeriodo(*q, u"654321"_s, u"202301"_s);
    q->Open(u"ler a operadora do trimestre"_s);
    EXPECT_EQ(q->FieldValue(2).toString(), u"SEGUR"_s);

    // A statement without the parameters, or no current quarter in the bag, is an error.
    auto semParametros = KVData::CreateQuery(u"select id_operadora from operadora"_s);
    EXPECT_THROW(TFOLTRALib::AtribuirOperadoraPeriodo(*semParametros), EKVError);
    // The bag still holds the operator and quarter from the SetCurrent above. Without this reset
    // the next call would find both and would not throw.
    TKVApplication::GetInstance()->ResetVariablesForTests();
    auto q2 = KVData::CreateQuery(sql);
    EXPECT_THROW(TFOLTRALib::AtribuirOperadoraPeriodo(*q2), EKVError);
}

// The quarter id is a year and a two-digit quarter: 202304 becomes 2023T4, with the leading zero
// dropped. A quarter part that is not a number, as in 2023xx, is an error and not a suffix.
TEST(FOLTRALib, ReportSuffixesAndLegend)
{
    TKVApplication *app = TKVApplication::GetInstance();
    SetCurrent(u"123456"_s, u"202301"_s);
    EXPECT_EQ(TFOLTRALib::GetSufixoRelatorio(), u"_123456_2023T1"_s);
    SetCurrent(u"123456"_s, u"202304"_s);
    EXPECT_EQ(TFOLTRALib::GetSufixoRelatorio(), u"_123456_2023T4"_s);
    SetCurrent(u"123456"_s, u"2023xx"_s);
    EXPECT_THROW(TFOLTRALib::GetSufixoRelatorio(), EKVError);
    // With both values given, they are joined as they stand: 2024/02 keeps its slash, and there is
    // no conversion to the T form.
    EXPECT_EQ(TFOLTRALib::GetSufixoRelatorio(u"654321"_s, u"2024/02"_s), u"_654321_2024/02"_s);
    // The monthly id is the operator followed by year and month in one string; the suffix splits
    // it after the sixth character, giving 123456 and 202401.
    app->SetVar(u"competencia_mensal_id"_s, u"123456202401"_s);
    EXPECT_EQ(TFOLTRALib::GetSufixoRelatorioMensal(), u"_123456_202401"_s);
    EXPECT_EQ(TFOLTRALib::GetLegendaAceitaLancamento(), u"Campos que recebem entrada de dados"_s);
}

TEST(FOLTRALib, DefaultMunicipalityAndTrialBalanceMarks)
{
    TestDatabase db{TDatabaseContent::Template};
    InsertOperadora(u"123456"_s, u"202301"_s);
    // The operator's row gets 330455 and the options row below gets 355030. The two differ so that
    // the result tells which row it came from.
    db.exec({u"update operadora set id_municipio = 330455 where id_operadora = '123456'"_s});
    SetCurrent(u"123456"_s, u"202301"_s);
    EXPECT_EQ(TFOLTRALib::RetornaMunicipioPadrao(), 0); // no options row

    db.exec({u"insert into opcao (opcaoid, opcaomunicipio, municipioid) values (1, 'O', 355030)"_s});
    // Option O takes the municipality from the operator's row for the current quarter. Moving to
    // 202302, which has no row, therefore gives 0.
    EXPECT_EQ(TFOLTRALib::RetornaMunicipioPadrao(), 330455);
    SetCurrent(u"123456"_s, u"202302"_s);
    EXPECT_EQ(TFOLTRALib::RetornaMunicipioPadrao(), 0);
    // The current quarter is still 202302, without an operator row, so S must read the options row
    // itself. The comparison is exact: a small s is treated like the unknown X and gives 0.
    for (const auto &[opcao, esperado] :
         std::vector<std::pair<QString, int>>{{u"S"_s, 355030}, {u"s"_s, 0}, {u"X"_s, 0}}) {
        db.exec({u"update opcao set opcaomunicipio = '"_s + opcao + u"'"_s});
        EXPECT_EQ(TFOLTRALib::RetornaMunicipioPadrao(), esperado) << opcao.toStdString();
    }

    TKVApplication *app = TKVApplication::GetInstance();
    SetCurrent(u"123456"_s, u"202301"_s);
    // The digit is put in the bag only, never in the table. Finding 5 in the row afterwards shows
    // that updating the origin also writes the digit taken from the bag.
    app->SetVar(u"digito_balancete"_s, u"5"_s);
    app->SetVar(u"origem_balancete"_s, u"Digitado"_s);
    TFOLTRALib::AtualizarOrigemBalancete(u"123456"_s, u"202301"_s, u"Importado"_s);
    EXPECT_EQ(
        db.count(u"select count(*) from operadora where origem_balancete = 'Importado' and digito_balancete = '5'"_s),
        1);
    // The origin has to change in the bag as well as in the row, or later readers of the variable
    // would still see Digitado.
    EXPECT_EQ(app->GetVar(u"origem_balancete"_s).toString(), u"Importado"_s);

    TFOLTRALib::AtualizarValidouBalancete(true, u"123456"_s, u"202301"_s);
    EXPECT_EQ(db.count(u"select count(*) from operadora where validoubalancete = 'S'"_s), 1);
    TFOLTRALib::AtualizarValidouBalancete(false, u"123456"_s, u"202301"_s);
    EXPECT_EQ(db.count(u"select count(*) from operadora where validoubalancete = 'N'"_s), 1);
}

TEST(FOLTRALib, TaxAccountCondition)
{
    TestDatabase db{TDatabaseContent::Template};
    // The first seven accounts must be found and the last seven must not. The rejected ones are
    // near misses: 21530001 and 2153000011 are 215300001 with a digit less and a digit more, and
    // 211119031 differs from the accepted 211119021 in one digit.
    const QStringList contas{u"215300001"_s,
                             u"216100001"_s,
                             u"235320001"_s,
                             u"236000001"_s,
                             u"211119021"_s,
                             u"231122021"_s,
                             u"211111021"_s,
                             u"216119012"_s,
                             u"216119022"_s,
                             u"21530001"_s,
                             u"2153000011"_s,
                             u"211119031"_s,
                             u"215400001"_s,
                             u"235330001"_s};
    QStringList inserts;
    for (int i = 0; i < contas.size(); ++i)
        inserts
            << u"insert into planocontaestrutura (planocontaestruturaid, planocontaid, id_conta) values (%1, 'RN472', '%2')"_s
                   .arg(i + 1)
                   .arg(contas[i]);
    db.exec(inserts);
    // The condition is pasted straight after "where", which is why the last check refuses a text
    // that begins with "and". The sort by account makes the order of the result fixed, whatever
    // the order of insertion.
    auto q = KVData::CreateQuery(u"select id_conta from planocontaestrutura where "_s + TFOLTRALib::GetSelectTributo() +
                                     u" order by id_conta"_s,
                                 true,
                                 u"ler as contas de tributos"_s);
    QStringList achadas;
    for (; !q->Eof(); q->Next())
        achadas << q->FieldValue(0).toString();
    EXPECT_EQ(achadas,
              (QStringList{u"211111021"_s,
                           u"211119021"_s,
                           u"215300001"_s,
                           u"216100001"_s,
                           u"231122021"_s,
                           u"235320001"_s,
                           u"236000001"_s}));
    EXPECT_FALSE(TFOLTRALib::GetSelectTributo().startsWith(u"and"_s, Qt::CaseInsensitive));
}

TEST(FOLTRALib, SchemaNamespaceWithoutItsSettingComesFromTheSchemaFile)
{
    diops::test::ReferenceFolder referencia;
    // The regulator's site is not configured here, so the namespaces have no setting.
    ASSERT_TRUE(KVNetSettings::Value(KVNetSettings::RegulatorSite).isEmpty());
    const QString semEsquema = KVReferenceFolder::MissingSchemaMessage(u"Diops2016.xsd"_s);
    EXPECT_EQ(semEsquema,
              u"O esquema Diops2016.xsd não foi encontrado na pasta "_s +
                  QDir::toNativeSeparators(referencia.path() + u"/xsd"_s) + u". "_s + KVReferenceFolder::FolderHint());
    // EXPECT_THROW would check just the type of the error. Catching it here allows the whole
    // message to be compared, and ADD_FAILURE covers the case where nothing is thrown.
    try {
        TFOLTRALib::GetURL(119);
        ADD_FAILURE() << "no error";
    } catch (const EKVError &e) {
        EXPECT_EQ(e.message(), semEsquema);
    }

    referencia.putFixture(u"xsd/Diops2016.xsd"_s, u"esquema_com_target_namespace.xsd"_s);
    // The stored name differs in letter case from the Diops2016.xsd form, in its first letter and
    // its extension, and key 125 must still give a namespace.
    referencia.putFixture(u"xsd/diops2018.XSD"_s, u"esquema_com_target_namespace.xsd"_s);
    EXPECT_EQ(TFOLTRALib::GetURL(119), u"http://exemplo.invalid/teste/esquema"_s);
    EXPECT_EQ(TFOLTRALib::GetURL(125), u"http://exemplo.invalid/teste/esquema"_s);
    EXPECT_EQ(TFOLTRALib::GetURL(118), QString()); // a schema location, not a namespace
    // A typed namespace wins over the file.
    EXPECT_EQ(KVReferenceFolder::ResolveNamespace(u" urn:exemplo:digitado "_s, u"Diops2016.xsd"_s),
              u"urn:exemplo:digitado"_s);

    // Three contents that give no namespace: a schema that declares none, a root element outside
    // the XML Schema namespace, and text that is not XML. Just the start of each message is
    // compared, so the third case leaves open how the parser's error is worded.
    const struct {
        int key;
        const char *file;
        QByteArray bytes;
        QString start;
    } ruins[] = {
        // clang-format off
        {132, "xsd/Diops2019.xsd", "<?xml version=\"1.0\"?><xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"/>",
         u"O esquema "_s + QDir::toNativeSeparators(referencia.path() + u"/xsd/Diops2019.xsd"_s) +
             u" não declara o targetNamespace."_s},
        {134, "xsd/Diops2021.xsd", "<schema targetNamespace=\"urn:x\"/>",
         u"O arquivo "_s + QDir::toNativeSeparators(referencia.path() + u"/xsd/Diops2021.xsd"_s) +
             u" não é um esquema XML (xs:schema)."_s},
        {136, "xsd/Diops2022.xsd", "não é xml", u"O esquema "_s},
        // clang-format on
    };
    for (const auto &r : ruins) {
        SCOPED_TRACE(r.file);
        // The file is written right before its key is asked for, so the lookup has a file to read
        // and fails on the content.
        referencia.put(QString::fromLatin1(r.file), r.bytes);
        try {
            TFOLTRALib::GetURL(r.key);
            ADD_FAILURE() << "no error";
        } catch (const EKVError &e) {
            EXPECT_TRUE(e.message().startsWith(r.start)) << e.message().toStdString();
        }
    }
}

TEST(FOLTRALib, LinksAndPreviewService)
{
    // Link keys give the same text as TURLMethod, and an unknown key such as -987 gives an empty
    // string and not an error.
    EXPECT_EQ(TFOLTRALib::GetURL(2), TURLMethod().GetURL(2));
    EXPECT_TRUE(TFOLTRALib::GetURL(-987).isEmpty());

    TKVReportDocument report;
    report.Name = u"Balancete"_s;
    const auto &servico = EntitiesServices::ReportPreview;
    // The registry outlives a single test. Removing the service first makes the missing-service
    // error independent of what ran before.
    KVServiceRegistry::Unregister(servico);
    EXPECT_THROW(TFOLTRALib::ReportPreview(report, u"Balancete_123456_2023T1"_s), EKVError);

    QString visto;
    // The lambda holds a reference to the local visto, so it must be unregistered before the test
    // returns; otherwise a later preview would write to a variable that is gone. The check right
    // after the call also requires that the service runs before ReportPreview returns.
    KVServiceRegistry::Register(
        servico, [&](const TKVReportDocument &r, const QString &arquivo) { visto = r.Name + u'|' + arquivo; });
    TFOLTRALib::ReportPreview(report, u"Balancete_123456_2023T1"_s);
    EXPECT_EQ(visto, u"Balancete|Balancete_123456_2023T1"_s);
    KVServiceRegistry::Unregister(servico);
}

} // namespace foltra_lib_test
