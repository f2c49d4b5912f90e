// The PESL tables on the entity pattern against the catalogue of a new database, the
// generated length checks, and the validation settings of TMovPESLValidacaoDAL and
// TMovPESLParametrizacaoModel.
#include "periods/pesl/mov_pesl_lancamento_base_entity.h"
#include "periods/pesl/mov_pesl_parametrizacao_model.h"
#include "periods/pesl/mov_pesl_validacao_entity.h"
#include "tests/support/test_alerts.h"
#include "tests/support/test_catalogue.h"
#include "tests/support/test_pesl.h"

namespace mov_pesl_validacao_entity_test {

using namespace diops::test;

using namespace diops::test::balancete;
using namespace diops::test::pesl;
using namespace Qt::StringLiterals;

namespace {

using PeslValidacao = BalanceteTest;

// Finds a field by name regardless of case and returns a pointer into d.Fields, valid only while
// the description lives. A name that is not found gives null, which the caller has to check.
const TKVFieldDescription *campoDe(const TKVTableDescription &d, const QString &nome)
{
    for (const TKVFieldDescription &f : d.Fields)
        if (f.FieldName.compare(nome, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

} // namespace

// Each property removes its column from the catalogue map as it is checked. Whatever remains at
// the end is a column without a property, and that remainder must equal the declared exceptions,
// so the comparison works in both directions.
TEST_F(PeslValidacao, DescriptionsMatchTheCatalogueOfANewDatabase)
{
    struct Caso {
        // Holding a pointer is enough, as Description() returns an object that outlives the loop,
        // and it avoids copying the whole description into each case.
        const TKVTableDescription *descricao;
        // Columns that only statements read and write.
        QStringList soPorSql;
    };
    const QList<Caso> casos = {{&TMovPESLLancamentoModel::Description(), {}},
                               {&TMovPESLValidacaoModel::Description(), {u"MODALIDADE"_s, u"OUTRASRECCOP"_s}}};
    for (const Caso &caso : casos) {
        const TKVTableDescription &d = *caso.descricao;
        SCOPED_TRACE(d.TableName.toStdString());
        QMap<QString, diops::test::CatalogueColumn> catalogo = diops::test::CatalogueColumns(d.TableName);
        ASSERT_FALSE(catalogo.isEmpty());
        for (const TKVPropertyDescription &p : d.Properties) {
            SCOPED_TRACE(p.Name.toStdString());
            // take() both reads and removes the entry. The map is keyed by upper-case names, hence
            // the conversion.
            const diops::test::CatalogueColumn coluna = catalogo.take(p.ColumnName().toUpper());
            const TKVFieldDescription *campo = campoDe(d, p.Name);
            // Stops the test here because the switch dereferences campo straight away.
            ASSERT_NE(campo, nullptr);
            switch (campo->FieldType) {
            case TKVFieldKind::ftString:
                EXPECT_EQ(p.Kind, TKVPropertyKind::String);
                EXPECT_EQ(coluna.type, diops::test::kCatalogueVarchar);
                EXPECT_EQ(coluna.length, campo->Length);
                break;
            case TKVFieldKind::ftDecimal:
                EXPECT_EQ(p.Kind, TKVPropertyKind::Currency);
                // Firebird stores the scale as a negative exponent, so a column with two decimals
                // has scale -2 and must be negated before it is compared with Decimals.
                EXPECT_EQ(-coluna.scale, campo->Decimals);
                break;
            case TKVFieldKind::ftBigInt:
                EXPECT_EQ(coluna.type, diops::test::kCatalogueBigint);
                break;
            case TKVFieldKind::ftInteger:
                EXPECT_EQ(coluna.type, diops::test::kCatalogueInteger);
                break;
            default:
                ADD_FAILURE() << "unexpected field type";
            }
        }
        // The map yields its keys in ascending order, so the names in soPorSql have to be listed
        // alphabetically and in upper case.
        EXPECT_EQ(QStringList(catalogo.keys()), caso.soPorSql);
        EXPECT_EQ(diops::test::CataloguePrimaryKey(d.TableName), QStringList{d.KeyName().toUpper()});
    }
}

TEST_F(PeslValidacao, GeneratedRulesCheckOnlyTheLengths)
{
    // The three messages are declared in the order the alerts are expected, as the comparison
    // below is between ordered lists.
    const QString a = u"O tamanho máximo para o campo \"AnoMes\" deve ser 6 caracteres."_s;
    const QString b = u"O tamanho máximo para o campo \"Identificador\" deve ser 50 caracteres."_s;
    const QString c = u"O tamanho máximo para o campo \"ID_Operadora\" deve ser 6 caracteres."_s;
    struct Caso {
        const char *nome;
        QString anoMes, identificador, operadora;
        QStringList alertas;
    };
    // Blank fields raise no alert, so these rules do not make anything mandatory. Exactly 6, 50
    // and 6 characters pass, while 7, 51 and 7 give one alert for each field.
    const QList<Caso> casos = {
        {"everything blank", QString(), QString(), QString(), {}},
        {"at the limits", u"201612"_s, QString(50, u'X'), kOp, {}},
        {"one character too many", u"2016123"_s, QString(51, u'X'), u"1234567"_s, {a, b, c}},
    };
    TMovPESLLancamentoBaseBLL bll;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        TMovPESLLancamentoModel m;
        m.SetValue(u"AnoMes"_s, caso.anoMes);
        m.SetValue(u"Identificador"_s, caso.identificador);
        m.SetValue(u"ID_Operadora"_s, caso.operadora);
        EXPECT_EQ(bll.IsValid(m, true), caso.alertas.isEmpty());
        EXPECT_EQ(AlertTexts(bll.GetAlertList()), caso.alertas);
    }
    TMovPESLLancamentoModel m;
    // The value is set before the defaults are requested: 12.5 must survive, which shows that
    // GetDefaultValues does not clear a field already filled in.
    m.SetValue(u"Valor"_s, 12.5);
    bll.GetDefaultValues(m);
    EXPECT_EQ(m.AsCurrency(u"Valor"_s), TKVCurrency::ParseDecimal(QStringLiteral("12.5")));
}

TEST_F(PeslValidacao, PlanComesFromTheSusAndOtherPaymentSwitches)
{
    struct Caso {
        const char *sus;
        const char *outras;
        int plano;
    };
    // Only three combinations name a plan: neither switch gives 1, SUS alone 2, other payments
    // alone 3. Both together, a null or an unknown letter give 0. Lower-case letters count like
    // capitals, as n/n still gives 1.
    const QList<Caso> casos = {
        {"N", "N", 1}, {"S", "N", 2}, {"N", "S", 3}, {"S", "S", 0}, {"n", "n", 1}, {nullptr, "N", 0}, {"X", "N", 0}};
    for (const Caso &caso : casos) {
        // The null case needs its own label, because building a std::string from a null pointer is
        // undefined behaviour.
        SCOPED_TRACE(std::string(caso.sus ? caso.sus : "null") + "/" + caso.outras);
        // Clearing the table leaves each case with a single row for kOp, so a plan cannot be read
        // from the settings of the previous case.
        db.exec({u"delete from MovPESLValidacao"_s});
        parametrizar(kOp, "pre", "AM", caso.sus, caso.outras, "N");
        // Another operator's row never counts.
        parametrizar(u"999999"_s, "POS", "OD", "S", "S", "S");
        TMovPESLValidacaoDAL dal;
        EXPECT_EQ(dal.GetPlano(), caso.plano);
        TMovPESLParametrizacaoModel model;
        model.CarregarDados();
        EXPECT_EQ(model.Plano, caso.plano);
        EXPECT_EQ(model.Cobertura, u"AM"_s);
        // The model shows the modality as it is stored, "pre", while the DAL's getter returns it
        // in upper case. Code that compares the two must allow for this.
        EXPECT_EQ(model.Modalidade, u"pre"_s);
        EXPECT_EQ(dal.GetModalidade(), u"PRE"_s);
        EXPECT_FALSE(model.OutrasRecCop);
        EXPECT_FALSE(dal.GetOutrasRecCop());
        // The null test comes first and short-circuits, so a null switch is expected to load as
        // false.
        EXPECT_EQ(model.ResarcimentoSUS, caso.sus && QString::fromLatin1(caso.sus).toUpper() == u"S"_s);
        EXPECT_EQ(model.OutrasFormaPagamento, QString::fromLatin1(caso.outras) == u"S"_s);
    }
}

TEST_F(PeslValidacao, AnOperatorWithoutSettings)
{
    parametrizar(u"999999"_s, "POS", "OD", "S", "N", "N");
    TMovPESLValidacaoDAL dal;
    EXPECT_FALSE(dal.OperadoraIDExists(kOp));
    EXPECT_EQ(dal.GetPlano(), 0);
    EXPECT_EQ(dal.GetCobertura(), QString());
    EXPECT_EQ(dal.GetModalidade(), QString());
    // With no row the DAL answers true here, whereas the model below ends up with false. The two
    // defaults differ, so one cannot stand in for the other.
    EXPECT_TRUE(dal.GetOutrasRecCop());
    EXPECT_FALSE(dal.TabelaPreenchida());
    TMovPESLParametrizacaoModel model;
    // The model starts with leftover settings so that the checks after CarregarDados prove it
    // clears them when the operator has no row, rather than leaving them as they were.
    model.Cobertura = u"MH"_s;
    model.OutrasRecCop = true;
    model.Plano = 2;
    model.CarregarDados();
    EXPECT_EQ(model.Cobertura, QString());
    EXPECT_EQ(model.Modalidade, QString());
    EXPECT_FALSE(model.OutrasRecCop || model.ResarcimentoSUS || model.OutrasFormaPagamento);
    EXPECT_EQ(model.Plano, 0);
}

TEST_F(PeslValidacao, NewRowIsIncompleteUntilTheDefaultsAreRestored)
{
    parametrizar(u"999999"_s, "POS", "OD", "S", "N", "N");
    TMovPESLValidacaoDAL dal;
    // This creates the row with its operator only, so the operator exists while TabelaPreenchida
    // still answers false. SetDefault then fills in the settings.
    dal.SalvarOperadora(kOp);
    EXPECT_TRUE(dal.OperadoraIDExists(kOp));
    // The other operator's row went in first, and the new one is expected to receive key 2.
    EXPECT_EQ(db.count(u"select max(MovPESLValidacaoID) from MovPESLValidacao where OperadoraID = '123455'"_s), 2);
    EXPECT_FALSE(dal.TabelaPreenchida());
    dal.SetDefault(kOp);
    EXPECT_TRUE(dal.TabelaPreenchida());
    EXPECT_EQ(dal.GetCobertura(), u"AM"_s);
    EXPECT_EQ(dal.GetModalidade(), u"PRE"_s);
    EXPECT_TRUE(dal.GetOutrasRecCop());
    // Plan 3 is the result of SUS off and other payments on, so this also checks the two switches
    // that SetDefault wrote.
    EXPECT_EQ(dal.GetPlano(), 3);
    // The other operator keeps its own settings.
    EXPECT_EQ(db.count(u"select count(*) from MovPESLValidacao where OperadoraID = '999999' and Cobertura = 'OD'"
                       " and OutrasRecCop = 'N'"_s),
              1);
    // A blank column is as good as none.
    db.exec({u"update MovPESLValidacao set Cobertura = ' ' where OperadoraID = '123455'"_s});
    EXPECT_FALSE(dal.TabelaPreenchida());
}

TEST_F(PeslValidacao, EveryOperatorWithAQuarterFrom2016GetsARow)
{
    // 100001 has only a 2015 quarter and is left out. 100003 has two quarters from 2016 on and
    // still gets a single row, so operators are counted once and not per quarter.
    InsertOperadora(u"100001"_s, u"201504"_s);
    InsertOperadora(u"100002"_s, u"201601"_s);
    InsertOperadora(u"100003"_s, u"201601"_s);
    InsertOperadora(u"100003"_s, u"202402"_s);
    InsertOperadora(u"100004"_s, u"202402"_s);
    parametrizar(u"100004"_s, "PRE", "AM", "N", "S", "S");
    // Moving the only existing key to 7 shows that new keys continue from the highest one in the
    // table: the rows created are 8, 9 and 10.
    db.exec({u"update MovPESLValidacao set MovPESLValidacaoID = 7"_s});
    TMovPESLValidacaoDAL().CriarTodos();
    auto q = KVData::CreateQuery(
        u"select MovPESLValidacaoID, OperadoraID, Cobertura from MovPESLValidacao order by MovPESLValidacaoID"_s,
        true,
        u"ler os parâmetros de validação da PESL"_s);
    // Each row becomes one string of key, operator and coverage. The rows just created have no
    // coverage, so their text ends in the space after the operator.
    QStringList linhas;
    for (; !q->Eof(); q->Next())
        linhas << u"%1 %2 %3"_s.arg(
            q->FieldValue(0).toString(), q->FieldValue(1).toString(), q->FieldValue(2).toString());
    // An operator that has a row already gets another one.
    EXPECT_EQ(linhas, (QStringList{u"7 100004 AM"_s, u"8 100002 "_s, u"9 100003 "_s, u"10 100004 "_s}));
}

} // namespace mov_pesl_validacao_entity_test
