// The discrimination rows of the IN 20 tax accounts: table description, rules, sequences.
#include "financial/in20/tributo_saldo_entity.h"

#include "tests/support/test_alerts.h"
#include "tests/support/test_catalogue.h"
#include "tests/support/test_in20.h"

#include <functional>

namespace tributo_saldo_entity_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

// Holds the discrimination rows to account at three levels. The table description is compared with
// the catalogue of a real database, the validation messages are compared for a valid row changed
// in one place at a time, and the DAL is run against stored rows to see how it numbers and deletes
// them. The tests share only what In20Test gives them, and each stores the rows it needs itself.
// Expected messages and rows are compared as whole lists, so order counts as much as content.
class TributoSaldo : public In20Test {};

TEST_F(TributoSaldo, DescriptionMatchesTheCatalogueOfANewDatabase)
{
    const TKVTableDescription &d = TTributo_SaldoModel::Description();
    QMap<QString, CatalogueColumn> catalogo = CatalogueColumns(d.TableName);
    // The loop below walks the description only, so this size check is what catches a column that
    // exists in the database but was never described.
    ASSERT_EQ(catalogo.size(), static_cast<int>(d.Properties.size()));
    for (size_t i = 0; i < d.Properties.size(); ++i) {
        // Properties and Fields are parallel: index i must mean the same column in both. The
        // assertion on FieldName proves that before anything else is compared.
        const TKVPropertyDescription &p = d.Properties[i];
        const TKVFieldDescription &f = d.Fields[i];
        SCOPED_TRACE(p.Name.toStdString());
        ASSERT_EQ(f.FieldName, p.Name);
        // Catalogue names are in upper case. The key is asserted first because value() on an
        // absent key returns a default column, and the type checks would then fail with a
        // misleading reason.
        ASSERT_TRUE(catalogo.contains(p.Name.toUpper()));
        const CatalogueColumn c = catalogo.value(p.Name.toUpper());
        switch (f.FieldType) {
        case TKVFieldKind::ftString:
            EXPECT_EQ(c.type, kCatalogueVarchar);
            EXPECT_EQ(c.length, f.Length);
            break;
        case TKVFieldKind::ftInteger:
            EXPECT_EQ(c.type, kCatalogueInteger);
            break;
        case TKVFieldKind::ftDecimal:
            // The catalogue gives the scale as a negative number: a column with 2 decimals reads
            // -2, so the sign is turned before it is compared.
            EXPECT_EQ(-c.scale, f.Decimals);
            break;
        case TKVFieldKind::ftDate:
            // For a date the two halves of the description are checked against each other, field
            // type against property kind.
            EXPECT_EQ(p.Kind, TKVPropertyKind::Date);
            break;
        default:
            ADD_FAILURE() << "unexpected field type";
        }
    }
    QStringList chave;
    for (const QString &k : d.KeyNames)
        chave << k.toUpper();
    // Both sides are ordered lists, so the key columns must be described in the order of the
    // primary key, not merely be the same set.
    EXPECT_EQ(CataloguePrimaryKey(d.TableName), chave);
}

TEST_F(TributoSaldo, RulesInTheirOrder)
{
    const QString kTipo = u"Informe o tipo de imposto."_s;
    auto tipoInvalido = [](const char *t) -> QString {
        return u"Tipo de imposto informado "_s + QLatin1String(t) + u".Valores válidos são: DIF, DIE, DIM, DOT"_s;
    };
    const QString kNome = u"Informe a denominação (nome) do imposto."_s;
    const QString kPeriodo = u"Informe o período de competência."_s;
    // The limit in the text is the last day of the current quarter, which is why the cases below
    // turn on 31/03/2023 and 01/04/2023.
    const QString kDepois = u"O Período de Competência não pode ser maior que a final do Trimestre (31/03/2023)"_s;
    const QString kDevidas = u"A quantidade de parcelas Devidas não pode ser maior que o número total de parcelas."_s;
    const QString kPago = u"O valor Pago não pode ser maior que o valor Total Financiado."_s;
    const QString kPagas = u"A quantidade de parcelas Pagas não pode ser maior que o número total de parcelas."_s;

    using Change = std::function<void(TTributo_SaldoModel &)>;
    // The returned function keeps its own copies of name and value, so it can run long after this
    // call. The name must be a null-terminated literal, since fromUtf16 is given no length.
    auto set = [](const char16_t *name, QVariant v) -> Change {
        const QString n = QString::fromUtf16(name);
        return [n, v](TTributo_SaldoModel &m) { m.SetValue(n, v); };
    };
    struct Case {
        const char *name;
        Change change;
        QStringList expected;
    };
    // Limits are tested in pairs around the base row: 10 of 10 instalments pass and 11 fail,
    // 1000.10 paid passes and 1000.11 fails. The types IF and F are both pieces of the text "DIF",
    // so a rule that merely searched the list of valid types would accept them. The date
    // 30/12/1899 counts as not filled in and must give the message for a missing period.
    const std::vector<Case> cases = {
        // clang-format off
        {"valid", [](TTributo_SaldoModel &) {}, {}},
        {"lower-case type", set(u"tipoImposto", u"dif"_s), {}},
        {"type IF", set(u"tipoImposto", u"IF"_s), {tipoInvalido("IF")}},
        {"type F", set(u"tipoImposto", u"F"_s), {tipoInvalido("F")}},
        {"type XYZ", set(u"tipoImposto", u"XYZ"_s), {tipoInvalido("XYZ")}},
        {"blank type", set(u"tipoImposto", u"   "_s), {kTipo}},
        {"owed equal to the total", set(u"qtdeParcelasDevidas", 10), {}},
        {"owed one past the total", set(u"qtdeParcelasDevidas", 11), {kDevidas}},
        {"paid instalments equal to the total", set(u"qtdeParcelasPagas", 10), {}},
        {"paid instalments one past the total", set(u"qtdeParcelasPagas", 11), {kPagas}},
        {"paid equal to the refinanced", set(u"valorTotalPago", 1000.10), {}},
        {"paid one cent more", set(u"valorTotalPago", 1000.11), {kPago}},
        {"last day of the quarter", set(u"dataCompetencia", QDate(2023, 3, 31)), {}},
        {"the day after", set(u"dataCompetencia", QDate(2023, 4, 1)), {kDepois}},
        {"the empty date value", set(u"dataCompetencia", QDate(1899, 12, 30)), {kPeriodo}},
        {"every rule broken",
         [](TTributo_SaldoModel &m) {
             // The messages must come in the order of the expected list, and validation must not
             // stop at the first. A missing value gives one message only: an empty type is not
             // also reported as invalid, nor an empty date as being past the quarter.
             m.SetValue(u"tipoImposto"_s, QString());
             m.SetValue(u"nomeImposto"_s, u" "_s);
             m.SetValue(u"dataCompetencia"_s, QDate());
             m.SetValue(u"qtdeParcelas"_s, 1);
             m.SetValue(u"qtdeParcelasDevidas"_s, 2);
             m.SetValue(u"qtdeParcelasPagas"_s, 2);
             m.SetValue(u"valorTotalPago"_s, 2000.0);
             m.SetValue(u"Id_operadora"_s, u"1234567"_s); // generated checks never reach the user
         },
         {kTipo, kNome, kPeriodo, kDevidas, kPago, kPagas}},
        // clang-format on
    };
    TTributo_Saldo f;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TTributo_SaldoModel &m = f.Model();
        // The base row below sets just five properties. Without Clear, an owed count of 11 from
        // one case would still be there in the next.
        m.Clear();
        m.SetValue(u"tipoImposto"_s, u"DIE"_s);
        m.SetValue(u"nomeImposto"_s, u"ICMS"_s);
        m.SetValue(u"dataCompetencia"_s, QDate(2023, 2, 1));
        m.SetValue(u"qtdeParcelas"_s, 10);
        m.SetValue(u"valorTotalFinanciado"_s, 1000.10);
        c.change(m);
        EXPECT_EQ(f.BLL().IsValid(m, true), c.expected.isEmpty());
        // One entity serves all the cases, so this comparison also depends on each IsValid call
        // starting with an empty alert list.
        EXPECT_EQ(AlertTexts(f.BLL().GetAlertList()), c.expected);
    }
}

TEST_F(TributoSaldo, SequencesInsertsAndDeletes)
{
    Conta(kTributoA);
    Conta(kTributoB);
    // The same account in a second quarter lets the deletions at the end show that they stay
    // within the current one.
    AddQuarter(db, kOp, u"202302"_s);
    Conta(kTributoA, u"202302"_s);
    TTributo_SaldoDAL dal;
    EXPECT_EQ(dal.GetSequencia(kTributoA), 1);
    for (int s : {1, 2, 5})
        Saldo(kTributoA, s, u"S%1"_s.arg(s));
    // The next number is the highest plus one: after 1, 2 and 5 comes 6, and the gap at 3 and 4 is
    // not filled. Each account counts separately, so the other one still starts at 1.
    EXPECT_EQ(dal.GetSequencia(kTributoA), 6);
    EXPECT_EQ(dal.GetSequencia(kTributoB), 1);

    TTributo_SaldoModel m;
    m.SetValue(u"Id_operadora"_s, kOp);
    m.SetValue(u"Id_trimestre"_s, kTri);
    m.SetValue(u"Id_Conta"_s, kTributoB);
    m.SetValue(u"tipoImposto"_s, u"dim"_s);
    m.SetValue(u"nomeImposto"_s, u"ISS"_s);
    m.SetValue(u"Sequencia"_s, 40); // ignored
    // Inserir assigns the number itself. The model asks for 40 and then for 1, yet the rows are
    // stored as 1 and 2.
    dal.Inserir(m);
    m.SetValue(u"Sequencia"_s, 1);
    dal.Inserir(m);
    EXPECT_EQ(Saldos(),
              (QStringList{u"215310011/1 S1"_s,
                           u"215310011/2 S2"_s,
                           u"215310011/5 S5"_s,
                           u"216320011/1 ISS"_s,
                           u"216320011/2 ISS"_s}));
    // The type is stored as typed: validation accepts lower case, and nothing turns it into upper
    // case on the way to the table.
    EXPECT_EQ(db.texts(u"select distinct tipoimposto from tributo_saldo where id_conta = '216320011'"_s),
              QStringList{u"dim"_s});
    EXPECT_EQ(db.count(u"select count(*) from tributo_saldo where dataadesaorefis is null"_s), 5);

    // This row belongs to the other quarter. Both deletions below must pass it by, which the last
    // check confirms.
    Saldo(kTributoA, 1, u"OUTRO"_s, u"202302"_s);
    dal.ExcluirContaTributo(kTributoA);
    EXPECT_EQ(Saldos(), (QStringList{u"216320011/1 ISS"_s, u"216320011/2 ISS"_s}));
    dal.LimparTabela();
    EXPECT_EQ(Saldos(), QStringList{});
    EXPECT_EQ(Saldos(u"202302"_s), QStringList{u"215310011/1 OUTRO"_s});
}

} // namespace tributo_saldo_entity_test
