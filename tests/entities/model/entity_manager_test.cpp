// The generic entity manager against a new database made from the template.
#include "entities/registration/acionista_base_entity.h"
#include "entities/registration/administrador_base_entity.h"
#include "entities/model/kv_data_sequence.h"
#include "entities/model/kv_entity_base.h"
#include "entities/quadros/lucro_prejuizo_base_entity.h"
#include "entities/registration/operadora_base_entity.h"
#include "entities/reference/tb_cargo_entity.h"
#include "entities/reference/tb_paises_entity.h"
#include "framework/data/kv_data.h"
#include "framework/system/kv_exception.h"
#include "tests/support/test_catalogue.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

#include <cmath>
#include <limits>

namespace entity_manager_test {

using namespace diops::test;

namespace {

// The same operator and quarter as the first operadora row that SetUp inserts; change them
// together, or rows that refer to that operator lose their parent.
const QString kOp = QStringLiteral("123455");
const QString kTri = QStringLiteral("202401");

// Tables whose model leaves out a NOT NULL column the table requires: the generic
// insert must fail with the manager's message and write nothing.
const QSet<QString> kInsertRefused = {QStringLiteral("De_Para"),
                                      QStringLiteral("Segregacao_Beneficiario"),
                                      QStringLiteral("Contrato_Estipulado"),
                                      QStringLiteral("TB_Lucro_Prejuizo"),
                                      QStringLiteral("TB_FluxoCaixa"),
                                      // Its key IntercambioID is not in the model: the writers number the rows.
                                      QStringLiteral("Intercambio")};

// Values that must match rows of other tables (foreign keys) or stay apart from template rows.
QVariant overrideFor(const QString &table, const QString &prop)
{
    // Keys are "table.property" in lower case, because the lookup lowers both names. The values
    // 4242, 11222333000181 and 8 match rows inserted by SetUp, while quarter 202499 for operadora
    // and 202402 for cpreceber avoid the quarters SetUp already used there.
    static const QMap<QString, QVariant> values = {
        {QStringLiteral("ativo_imobiliario.id_tipo_bem_imobiliario"), 3001},
        {QStringLiteral("ativo_investimento.id_tipo_bem_investimento"), 4242},
        {QStringLiteral("solvencia_participacao.cpf_cnpj"), QStringLiteral("11222333000181")},
        {QStringLiteral("cpreceberlancamento.cpreceberid"), 8.0},
        {QStringLiteral("planocontaperiodo.planocontaid"), QStringLiteral("RN472")},
        {QStringLiteral("planocontaestrutura.planocontaid"), QStringLiteral("RN472")},
        {QStringLiteral("operadora.id_trimestre"), QStringLiteral("202499")},
        {QStringLiteral("cpreceber.trimestreid"), QStringLiteral("202402")},
    };
    // A pair with no entry gives an invalid QVariant, which callers read as "nothing forced". For
    // example, table "Operadora" with property "id_trimestre" looks up "operadora.id_trimestre"
    // and gets 202499.
    return values.value((table + QLatin1Char('.') + prop).toLower());
}

// Finds the declared length of a text field, ignoring case in the name.
int fieldLength(const TKVTableDescription &d, const QString &prop)
{
    for (const auto &f : d.Fields)
        if (f.FieldName.compare(prop, Qt::CaseInsensitive) == 0 && f.FieldType == TKVFieldKind::ftString)
            return f.Length;
    // With no matching text field the caller cuts its value to one character, the shortest text
    // that is not empty.
    return 1;
}

// Tells fill whether a number may carry a fraction. A property with no matching field counts as
// whole.
bool isDecimal(const TKVTableDescription &d, const QString &prop)
{
    for (const auto &f : d.Fields)
        if (f.FieldName.compare(prop, Qt::CaseInsensitive) == 0)
            return f.FieldType == TKVFieldKind::ftDecimal;
    return false;
}

// A row built from the description: operator and quarter where the table keeps them,
// short texts that fit the field, distinct numbers, a date.
void fill(TKVTableModel &m, int seed)
{
    const TKVTableDescription &d = m.TableDescription();
    for (int i = 0; i < m.PropertyCount(); ++i) {
        // The model's property index and the position in Properties must be the same order; fill
        // and expectSameColumns both depend on it.
        const auto &p = d.Properties[static_cast<size_t>(i)];
        const QString col = p.ColumnName().toLower();
        const QVariant forced = overrideFor(d.TableName, p.Name);
        // Forced values win over the rules by kind below, and they ignore the seed, so a foreign
        // key stays valid when the row is filled again for the update.
        if (forced.isValid()) {
            m.SetValueAt(i, forced);
            continue;
        }
        switch (p.Kind) {
        // Operator and quarter are recognised by column name, under either spelling. Other texts
        // are "v" plus index and seed, cut to the field: index 3 with seed 0 gives "v3", with seed
        // 1 "v4", and a field of length 1 keeps just "v".
        case TKVPropertyKind::String:
            if (col == u"id_operadora" || col == u"operadoraid")
                m.SetValueAt(i, kOp);
            else if (col == u"id_trimestre" || col == u"trimestreid")
                m.SetValueAt(i, kTri);
            else
                m.SetValueAt(i, QStringLiteral("v%1").arg(i + seed).left(fieldLength(d, p.Name)));
            break;
        case TKVPropertyKind::Integer:
            // Index and seed make the numbers differ within a row and between two fills: index 4
            // gives 900004 with seed 0 and 900005 with seed 1.
            m.SetValueAt(i, 900000 + i + seed);
            break;
        // A decimal column at index 3 with seed 0 gets 15.25. A quarter is exact both in binary
        // and in two decimals, so the value read back can be compared for equality without a
        // tolerance.
        case TKVPropertyKind::BigInt:
        case TKVPropertyKind::Currency:
            // Whole numbers where the column is a big integer.
            m.SetValueAt(i, 12 + i + seed + (isDecimal(d, p.Name) ? 0.25 : 0.0));
            break;
        case TKVPropertyKind::Boolean:
            // The same for each seed, so the update pass writes an unchanged value into boolean
            // columns.
            m.SetValueAt(i, true);
            break;
        case TKVPropertyKind::Date:
            // Index 2 with seed 1 adds three days and gives 3 April 2024, so date columns differ
            // from each other and change between the two fills.
            m.SetValueAt(i, QDate(2024, 3, 31).addDays(i + seed));
            break;
        }
    }
}

// Column properties only: model-only properties never reach the table.
void expectSameColumns(const TKVTableModel &a, const TKVTableModel &b)
{
    // Both models must be built from the same description, since values are paired by index. A
    // mismatch is reported with its table and property name, and the loop goes on to the remaining
    // columns.
    const TKVTableDescription &d = a.TableDescription();
    for (int i = 0; i < a.PropertyCount(); ++i) {
        if (!d.Properties[static_cast<size_t>(i)].IsColumn)
            continue;
        EXPECT_EQ(a.ValueAt(i), b.ValueAt(i))
            << d.TableName.toStdString() << "." << d.Properties[static_cast<size_t>(i)].Name.toStdString();
    }
}

// What the registered descriptions say against the catalogue of a new database: a
// description whose table the database lacks or that another description also names,
// and column properties that are no column of their table. None when they agree.
QStringList descriptionsAgainstTheCatalogue()
{
    // Table name to column names as the catalogue spells them. Firebird pads these names with
    // blanks, hence the TRIM, and keeps unquoted names in upper case, hence the toUpper on the
    // description's side. System tables and views are left out, so a description that names a view
    // is reported as no table.
    QMap<QString, QSet<QString>> columns;
    auto q = KVData::CreateQuery(QStringLiteral("SELECT TRIM(rf.RDB$RELATION_NAME), TRIM(rf.RDB$FIELD_NAME) "
                                                "FROM RDB$RELATION_FIELDS rf JOIN RDB$RELATIONS r "
                                                "ON r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME "
                                                "WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0 AND r.RDB$VIEW_BLR IS NULL"),
                                 true,
                                 QStringLiteral("ler as colunas do catálogo"));
    for (; !q->Eof(); q->Next())
        columns[q->FieldValue(0).toString()].insert(q->FieldValue(1).toString());
    QStringList wrong;
    QSet<QString> described;
    for (const TKVTableDescription *d : KVEntityRegistry::All()) {
        const QString table = d->TableName.toUpper();
        if (!columns.contains(table)) {
            wrong << d->TableName + QStringLiteral(": não é tabela do banco");
            // Without a table there are no columns to compare; going on would add a line for each
            // column property and hide the real cause.
            continue;
        }
        // Compared in upper case, so two descriptions that differ only in letter case count as the
        // same table.
        if (described.contains(table))
            wrong << d->TableName + QStringLiteral(": descrita duas vezes");
        described.insert(table);
        for (const auto &p : d->Properties)
            if (p.IsColumn && !columns.value(table).contains(p.ColumnName().toUpper()))
                wrong << d->TableName + QLatin1Char('.') + p.ColumnName() + QStringLiteral(": não é coluna da tabela");
    }
    return wrong;
}

int tableCount(const QString &table)
{
    // The table name comes from the registry, never from input.
    auto q = KVData::CreateQuery(
        QStringLiteral("select count(*) from ") + table, true, QStringLiteral("contar as linhas da tabela"));
    // A count without grouping gives exactly one row, even for an empty table, so no Eof check is
    // needed.
    return q->FieldValue(0).toInt();
}

// GoogleTest builds a new fixture object for each test, so each one gets its own db member and its
// own run of SetUp. Rows written by one test are not there for the next, and tests can reuse keys
// freely.
class EntityManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The operadora rows go first because the controlada and cpreceber rows carry their
        // operator and quarter. The other three rows are the targets of the values forced by
        // overrideFor, so a key changed here must be changed there too.
        db.exec({QStringLiteral("insert into operadora (id_operadora, id_trimestre) values ('123455', '202401')"),
                 QStringLiteral("insert into operadora (id_operadora, id_trimestre) values ('123455', '202402')"),
                 QStringLiteral(
                     "insert into tb_tipo_bem_investimento (id_tipo_bem_investimento, descricao) values (4242, 'x')"),
                 QStringLiteral("insert into controlada (id_operadora, id_trimestre, cpf_cnpj) values ('123455', "
                                "'202401', '11222333000181')"),
                 QStringLiteral(
                     "insert into cpreceber (cpreceberid, operadoraid, trimestreid) values (8, '123455', '202401')")});
    }
    TestDatabase db{TDatabaseContent::Template};
};

TEST_F(EntityManager, EveryRegisteredTableInsertsReadsUpdatesAndDeletes)
{
    // An empty registry would let the loop below pass without testing anything.
    ASSERT_FALSE(KVEntityRegistry::All().empty());
    // Checked before any insert, so that a wrong description shows up by name and not as a failed
    // SQL statement. Comparing the joined text prints the full list of mismatches.
    ASSERT_EQ(descriptionsAgainstTheCatalogue().join(QStringLiteral("; ")), QString());
    for (const TKVTableDescription *d : KVEntityRegistry::All()) {
        SCOPED_TRACE(d->TableName.toStdString());
        // The generic model needs nothing but the description, which is what lets one loop cover
        // tables of quite different shapes.
        TKVTableModel row(*d);
        fill(row, 0);
        const int before = tableCount(d->TableName);
        if (kInsertRefused.contains(d->TableName)) {
            // Three things are checked: an EKVError is thrown, its text has the fixed start and
            // the INSERT for this table, and the row count has not moved. An insert that begins to
            // work fails the test, so the table must then leave kInsertRefused.
            try {
                KVEntityMananger::Insert(row);
                ADD_FAILURE() << "insert should fail";
            } catch (const EKVError &e) {
                EXPECT_TRUE(e.message().startsWith(QStringLiteral("Falha ao executar método.\r\n")));
                EXPECT_TRUE(e.message().contains(QStringLiteral("INSERT INTO ") + d->TableName + QStringLiteral("(")));
            }
            EXPECT_EQ(tableCount(d->TableName), before);
            continue;
        }
        ASSERT_NO_THROW(KVEntityMananger::Insert(row));
        EXPECT_EQ(tableCount(d->TableName), before + 1);
        // With no key names Update cannot tell which row to address and must throw. The row cannot
        // be looked up by key either, so the checks for this table end here.
        if (d->KeyNames.isEmpty()) {
            EXPECT_THROW(KVEntityMananger::Update(row), EKVError);
            continue;
        }
        // Read back by the row's own key values.
        TKVTableModel back(*d);
        // Only key values are copied, so whatever else the comparison finds in back must have come
        // from the database.
        for (const QString &k : d->RowKey())
            back.SetValue(k, row.Value(k));
        // For these tables the test covers the insert and the row count and then stops; nothing is
        // read back, updated or deleted.
        if (d->Generator == TIDGenerator::IdentityOrSequence)
            continue;
        ASSERT_TRUE(KVEntityMananger::Find(back));
        expectSameColumns(row, back);
        // Update every non-key column.
        TKVTableModel changed(*d);
        // Seed 1 moves most values by one from the inserted row, so an Update that wrote nothing
        // would show in the comparison further down.
        fill(changed, 1);
        // The second fill changed the keys as well. They are put back from the inserted row, both
        // the row key and the declared key names, or Update would look for a row that does not
        // exist.
        for (const QString &k : d->RowKey())
            changed.SetValue(k, row.Value(k));
        for (const QString &k : d->KeyNames)
            changed.SetValue(k, row.Value(k));
        for (const auto &p : d->Properties) {
            const QVariant forced = overrideFor(d->TableName, p.Name);
            if (forced.isValid())
                changed.SetValue(p.Name, forced);
        }
        ASSERT_NO_THROW(KVEntityMananger::Update(changed));
        TKVTableModel again(*d);
        for (const QString &k : d->RowKey())
            again.SetValue(k, row.Value(k));
        // Read into a third, fresh model, so the comparison sees the stored values and not those
        // left in changed.
        ASSERT_TRUE(KVEntityMananger::Find(again));
        expectSameColumns(changed, again);
        // Still one more than at the start: Update must change the row in place and not add a
        // second one.
        EXPECT_EQ(tableCount(d->TableName), before + 1);
        // Exists and Delete take a single value, which can address a row only when its key has one
        // column. The checks before and after Delete show that this very row went away. For
        // composite keys both calls must throw, and the inserted row stays in the table while the
        // loop goes on.
        if (d->RowKey().size() == 1) {
            EXPECT_TRUE(KVEntityMananger::Exists(row, row.Value(d->RowKey().first())));
            KVEntityMananger::Delete(row, row.Value(d->RowKey().first()));
            EXPECT_FALSE(KVEntityMananger::Exists(row, row.Value(d->RowKey().first())));
        } else {
            EXPECT_THROW(KVEntityMananger::Delete(row, row.Value(d->KeyName())), EKVError);
            EXPECT_THROW(KVEntityMananger::Exists(row, row.Value(d->KeyName())), EKVError);
        }
    }
}

// A NUMERIC column is an exact amount of the model and an exact amount is a NUMERIC
// column of the scale it is bound at; a binary number is no NUMERIC column.
TEST_F(EntityManager, EveryNumericColumnIsAnExactAmount)
{
    // Mismatches are gathered and compared once at the end, so a single run lists all the wrong
    // columns.
    QStringList wrong;
    for (const TKVTableDescription *d : KVEntityRegistry::All()) {
        const QMap<QString, CatalogueColumn> columns = CatalogueColumns(d->TableName);
        for (const TKVPropertyDescription &p : d->Properties) {
            if (!p.IsColumn)
                continue;
            const CatalogueColumn c = columns.value(p.ColumnName().toUpper());
            const QString name = d->TableName + QLatin1Char('.') + p.ColumnName();
            // Firebird stores the scale as a negative number: a NUMERIC(15,2) column has -2.
            // Below, the sign is turned around to compare it with the number of decimals.
            const bool scaled = c.scale < 0;
            // The two checks look from both sides: a scaled column must be a Currency property,
            // and a Currency property must have a column of the agreed scale.
            if (scaled && p.Kind != TKVPropertyKind::Currency)
                wrong << name + QStringLiteral(": NUMERIC sem valor exato");
            if (p.Kind == TKVPropertyKind::Currency && -c.scale != KVAmountColumnDecimals)
                wrong << name + QStringLiteral(": escala %1").arg(-c.scale);
        }
    }
    EXPECT_EQ(wrong.join(QStringLiteral("; ")), QString());
}

// A big integer of the model is a BIGINT column, and the column's whole range reaches
// it and comes back exactly (a double would lose the units past 2^53).
TEST_F(EntityManager, BigIntegersAreBigintColumnsKeptExactly)
{
    QStringList wrong;
    for (const TKVTableDescription *d : KVEntityRegistry::All()) {
        const QMap<QString, CatalogueColumn> columns = CatalogueColumns(d->TableName);
        // This goes one way only: a BigInt property needs a BIGINT column, but a BIGINT column
        // held by another kind of property is not reported.
        for (const TKVPropertyDescription &p : d->Properties)
            if (p.IsColumn && p.Kind == TKVPropertyKind::BigInt &&
                columns.value(p.ColumnName().toUpper()).type != kCatalogueBigint)
                wrong << d->TableName + QLatin1Char('.') + p.ColumnName();
    }
    EXPECT_EQ(wrong.join(QStringLiteral("; ")), QString());

    // The first value is 2^53 + 1. A double cannot hold it and would give 9007199254740992, so one
    // wrong conversion on the way in or out changes the last digit. Its negative, the largest
    // 64-bit number and zero cover the sign and the upper end.
    const qint64 cases[] = {9007199254740993LL, std::numeric_limits<qint64>::max(), -9007199254740993LL, 0};
    int n = 0;
    for (const qint64 quantidade : cases) {
        SCOPED_TRACE(quantidade);
        // Ten zeros and the counter make an 11-digit key, 00000000001 for the first case, so the
        // rows can stand side by side in the table.
        const QString cpf = QStringLiteral("0000000000%1").arg(++n);
        TAcionistaModel m;
        m.SetValue(QStringLiteral("id_operadora"), kOp);
        m.SetValue(QStringLiteral("id_trimestre"), kTri);
        m.SetValue(QStringLiteral("cpf_cnpj"), cpf);
        m.SetValue(QStringLiteral("quantidade"), quantidade);
        ASSERT_NO_THROW(KVEntityMananger::Insert(m));
        // The database turns the number into text itself, so this tests the write alone. The Find
        // further down then tests the read, and a failure shows which of the two lost digits.
        EXPECT_EQ(db.scalar(QStringLiteral("select cast(quantidade as varchar(30)) from acionista "
                                           "where cpf_cnpj = '%1'")
                                .arg(cpf)),
                  QString::number(quantidade));
        TAcionistaModel back;
        back.SetValue(QStringLiteral("id_operadora"), kOp);
        back.SetValue(QStringLiteral("id_trimestre"), kTri);
        back.SetValue(QStringLiteral("cpf_cnpj"), cpf);
        ASSERT_TRUE(KVEntityMananger::Find(back));
        EXPECT_EQ(back.Value(QStringLiteral("quantidade")).toLongLong(), quantidade);
    }
}

// What a big integer property makes of the values callers give it: whole numbers and
// their text as they are, a fraction rounded half away from zero as the column would
// round it, and a number past the column's range refused.
TEST(EntityBigInteger, WholeNumbersStayFractionsRoundAndTooLargeIsRefused)
{
    struct Case {
        QVariant given;
        qint64 held;
    };
    // The same property is given a 64-bit number, text, a double, an int and an empty value. The
    // text "1234.50" becomes 1235, and 12.5 and -12.5 become 13 and -13, away from zero on both
    // sides.
    const Case cases[] = {
        {QVariant(qint64(9007199254740993LL)), 9007199254740993LL},
        {QVariant(QStringLiteral("9223372036854775807")), std::numeric_limits<qint64>::max()},
        {QVariant(QStringLiteral("1234.50")), 1235},
        {QVariant(12.5), 13},
        {QVariant(-12.5), -13},
        {QVariant(12.4), 12},
        {QVariant(7), 7},
        {QVariant(), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.given.toString().toStdString());
        TAcionistaModel m;
        m.SetValue(QStringLiteral("quantidade"), c.given);
        // The held type must be LongLong whatever was given; even an empty QVariant ends as a
        // LongLong 0 and not as an empty value.
        EXPECT_EQ(m.Value(QStringLiteral("quantidade")).typeId(), QMetaType::LongLong);
        EXPECT_EQ(m.Value(QStringLiteral("quantidade")).toLongLong(), c.held);
    }
    TAcionistaModel m;
    // 1e19 lies beyond the largest 64-bit number, about 9.22e18, and NaN stands for no number at
    // all. Both must throw when set, before any statement is built.
    EXPECT_THROW(m.SetValue(QStringLiteral("quantidade"), 1e19), EKVError);
    EXPECT_THROW(m.SetValue(QStringLiteral("quantidade"), std::nan("")), EKVError);
}

// Amounts reach their columns as exact decimal text rounded to the cent (halves to
// even, on both sides of zero) and are read back as stored.
TEST_F(EntityManager, AmountsAreStoredAndReadExactly)
{
    struct Case {
        const char *written, *stored;
    };
    // Halves go to the even cent: 0.125 gives 0.12 and 0.135 gives 0.14. The cases 1.015 and 2.675
    // catch a detour through double, where both lie just below the half and would round to 1.01
    // and 2.67. 0.0049 is under half a cent and becomes 0.00.
    const Case cases[] = {
        {"1234.5", "1234.50"},
        {"9999999999999.99", "9999999999999.99"},
        {"-9999999999999.99", "-9999999999999.99"},
        {"0.125", "0.12"},
        {"0.135", "0.14"},
        {"-0.125", "-0.12"},
        {"1.015", "1.02"},
        {"2.675", "2.68"},
        {"-2.675", "-2.68"},
        {"0.0049", "0.00"},
        {"0", "0.00"},
    };
    // Amounts are parsed from text because a double literal would already have lost the exact
    // decimal value.
    const auto amount = [](const char *text) { return TKVCurrency::ParseDecimal(QString::fromLatin1(text)); };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.written);
        // Each case has its own line key, L1 to L11, so its row can be selected alone.
        const QString linha = QStringLiteral("L%1").arg(++n);
        TLucro_PrejuizoModel m;
        m.SetValue(QStringLiteral("id_operadora"), kOp);
        m.SetValue(QStringLiteral("id_trimestre"), kTri);
        m.SetValue(QStringLiteral("id_identificador"), linha);
        m.SetValue(QStringLiteral("valor"), amount(c.written));
        ASSERT_NO_THROW(KVEntityMananger::Insert(m));
        EXPECT_EQ(db.scalar(QStringLiteral("select cast(valor as varchar(30)) from lucro_prejuizo "
                                           "where id_identificador = '%1'")
                                .arg(linha)),
                  QString::fromLatin1(c.stored));
        TLucro_PrejuizoModel back;
        back.SetValue(QStringLiteral("id_operadora"), kOp);
        back.SetValue(QStringLiteral("id_trimestre"), kTri);
        back.SetValue(QStringLiteral("id_identificador"), linha);
        ASSERT_TRUE(KVEntityMananger::Find(back));
        // Compared with the stored text, not the written one: 0.125 must come back as 0.12.
        EXPECT_EQ(back.AsCurrency(QStringLiteral("valor")), amount(c.stored));
        // Written again as read: the stored amount does not move.
        ASSERT_NO_THROW(KVEntityMananger::Update(back));
        EXPECT_EQ(db.scalar(QStringLiteral("select cast(valor as varchar(30)) from lucro_prejuizo "
                                           "where id_identificador = '%1'")
                                .arg(linha)),
                  QString::fromLatin1(c.stored));
    }
}

TEST_F(EntityManager, CompositeKeyUpdateTouchesOneRowOnly)
{
    TAcionistaBaseDAL dal;
    // Two rows that differ only in the quarter. An Update that left the quarter out of its
    // condition would rename both.
    for (const QString &tri : {QStringLiteral("202401"), QStringLiteral("202402")}) {
        TAcionistaModel m;
        m.SetValue(QStringLiteral("id_operadora"), kOp);
        m.SetValue(QStringLiteral("id_trimestre"), tri);
        m.SetValue(QStringLiteral("cpf_cnpj"), QStringLiteral("12345678909"));
        m.SetValue(QStringLiteral("nome"), QStringLiteral("Antes"));
        dal.Insert(m);
    }
    TAcionistaModel m;
    m.SetValue(QStringLiteral("id_operadora"), kOp);
    m.SetValue(QStringLiteral("id_trimestre"), QStringLiteral("202402"));
    m.SetValue(QStringLiteral("cpf_cnpj"), QStringLiteral("12345678909"));
    m.SetValue(QStringLiteral("nome"), QStringLiteral("Depois"));
    dal.Update(m);
    EXPECT_EQ(db.count(QStringLiteral("select count(*) from acionista where nome = 'Depois'")), 1);
    EXPECT_EQ(
        db.count(QStringLiteral("select count(*) from acionista where nome = 'Antes' and id_trimestre = '202401'")), 1);
    // InsertOrUpdate on an existing composite key updates that row alone.
    m.SetValue(QStringLiteral("nome"), QStringLiteral("Terceiro"));
    dal.InsertOrUpdate(m);
    // InsertOrUpdate must have found the row, since a third one would make this 3. The exact count
    // also relies on the template having no acionista rows.
    EXPECT_EQ(db.count(QStringLiteral("select count(*) from acionista")), 2);
    EXPECT_EQ(db.count(QStringLiteral("select count(*) from acionista where nome = 'Antes'")), 1);
    // A single key value cannot address a composite key.
    EXPECT_THROW(dal.Delete(kOp), EKVError);
    // The refused Delete must remove nothing; matching on the operator alone would have taken both
    // rows.
    EXPECT_EQ(db.count(QStringLiteral("select count(*) from acionista")), 2);
}

TEST_F(EntityManager, AdministratorUpdateAddressesItsOwnRow)
{
    TAdministradorBaseDAL dal;
    // Both administrators share operator and quarter, so AdministradorID is the one key value that
    // tells them apart.
    for (int id : {1, 2}) {
        TAdministradorModel m;
        m.SetValue(QStringLiteral("AdministradorID"), id);
        m.SetValue(QStringLiteral("id_operadora"), kOp);
        m.SetValue(QStringLiteral("id_trimestre"), kTri);
        m.SetValue(QStringLiteral("Nome"), QStringLiteral("Nome %1").arg(id));
        dal.Insert(m);
    }
    TAdministradorModel m;
    // Find loads the whole row for ID 2 before one field is changed, so Update writes the other
    // columns back as they were.
    ASSERT_TRUE(dal.Find(m, 2));
    m.SetValue(QStringLiteral("Nome"), QStringLiteral("Trocado"));
    dal.Update(m);
    EXPECT_EQ(db.count(QStringLiteral("select count(*) from administrador where nome = 'Trocado'")), 1);
}

TEST_F(EntityManager, QuotesSemicolonsAndAccentsRoundTrip)
{
    // Texts that would break a statement, or end it early, if they were pasted into the SQL
    // without care. The last is two apostrophes and must come back as two, neither halved nor
    // doubled.
    const QStringList texts = {QStringLiteral("O'Brien"),
                               QStringLiteral("a;b'; drop table tb_cargo; --"),
                               QStringLiteral("Conceição Ávila \"Ü\""),
                               QStringLiteral("''")};
    TTB_CargoDAL dal;
    int id = 500;
    for (const QString &t : texts) {
        TTB_CargoModel m;
        // The counter is raised before use, so the rows get keys 501 to 504, and id still holds
        // the same key for the Find below.
        m.SetValue(QStringLiteral("id_cargo"), ++id);
        m.SetValue(QStringLiteral("descricao"), t);
        dal.InsertOrUpdate(m);
        TTB_CargoModel back;
        ASSERT_TRUE(dal.Find(back, id));
        EXPECT_EQ(back.AsString(QStringLiteral("descricao")), t);
    }
    // RecordCount must agree with a plain count of the table, template rows included. The query
    // also shows that tb_cargo is still there after the text with the drop statement was stored.
    EXPECT_EQ(dal.RecordCount(), tableCount(QStringLiteral("tb_cargo")));
}

TEST_F(EntityManager, FindWithEmptyTextKeyRunsNoQueryAndZeroIntegerKeyIsLookedUp)
{
    TKVTableModel plano(*KVEntityRegistry::Find(QStringLiteral("PlanoConta")));
    // An empty text key is answered with false instead of an error.
    EXPECT_FALSE(KVEntityMananger::Find(plano, QString("")));
    TTB_CargoDAL dal;
    TTB_CargoModel m;
    // Zero must not be taken for a missing key. Before the insert both lookups say no; once a row
    // with id_cargo 0 exists, ExisteCargoID(0) has to say yes, which it could not do if it skipped
    // the query.
    EXPECT_FALSE(dal.Find(m, 0));
    EXPECT_FALSE(dal.ExisteCargoID(0));
    m.SetValue(QStringLiteral("id_cargo"), 0);
    m.SetValue(QStringLiteral("descricao"), QStringLiteral("Zero"));
    dal.Insert(m);
    EXPECT_TRUE(dal.ExisteCargoID(0));
}

TEST_F(EntityManager, MissingKeyMessagesAndFailedStatementText)
{
    // The description of this table declares no key, so each call below must stop with its own
    // message.
    TKVTableModel tb(*KVEntityRegistry::Find(QStringLiteral("TB_Operadora")));
    // Runs the call and hands back the text of the EKVError. When nothing is thrown the result is
    // an empty string, so a missing error fails the comparisons below.
    const auto message = [&](auto call) {
        try {
            call();
        } catch (const EKVError &e) {
            return e.message();
        }
        return QString();
    };
    EXPECT_EQ(message([&] { KVEntityMananger::Update(tb); }),
              QStringLiteral("Erro no método Update. Não foi definido o nome do campo de Chave Primária."));
    EXPECT_EQ(message([&] { KVEntityMananger::Delete(tb, 1); }),
              QStringLiteral("Erro no método Delete. Não foi definido o nome do campo de Chave Primária."));
    EXPECT_EQ(message([&] { KVEntityMananger::Exists(tb, 1); }),
              QStringLiteral("Erro no método Exists(). Não foi definido o nome do campo de Chave Primária."));
    EXPECT_EQ(message([&] { KVEntityMananger::Find(tb, 1); }),
              QStringLiteral("Erro no método Find(). Não foi definido o nome do campo de Chave Primária."));
    // The message names Exists() because InsertOrUpdate first asks whether the row is there, and
    // that step is the one that fails.
    EXPECT_EQ(message([&] { KVEntityMananger::InsertOrUpdate(tb); }),
              QStringLiteral("Erro no método Exists(). Não foi definido o nome do campo de Chave Primária."));
    // A duplicate key: the message shows the statement with its values as literals.
    TTB_CargoModel c;
    // The first Insert must succeed, so the template may not hold a cargo with key 3; the second
    // one then hits the duplicate key.
    c.SetValue(QStringLiteral("id_cargo"), 3);
    c.SetValue(QStringLiteral("descricao"), QStringLiteral("D'Ávila"));
    KVEntityMananger::Insert(c);
    const QString text = message([&] { KVEntityMananger::Insert(c); });
    EXPECT_TRUE(text.startsWith(QStringLiteral("Falha ao executar método.\r\n")));
    // The quote in D'Ávila is doubled, as an SQL literal needs, and lines end in CR LF. Only the
    // start and end of the message are compared; the text between them is left open.
    EXPECT_TRUE(text.endsWith(QStringLiteral(
        "\r\nINSERT INTO TB_Cargo(\r\nid_cargo\r\n, descricao\r\n)\r\nVALUES(\r\n3\r\n, 'D''Ávila'\r\n)\r\n")))
        << text.toStdString();
}

TEST_F(EntityManager, ModelOnlyPropertiesStayOutOfTheStatements)
{
    TOperadoraModel m;
    m.SetValue(QStringLiteral("id_operadora"), kOp);
    m.SetValue(QStringLiteral("id_trimestre"), QStringLiteral("202403"));
    // This property has no column in the table. If Insert named it the statement would fail, and
    // if Find asked for it the read would; instead the value is dropped and back keeps an empty
    // text.
    m.SetValue(QStringLiteral("chave"), QStringLiteral("segredo"));
    // Text with a letter in it, to show that numero is kept as text and not turned into a number.
    m.SetValue(QStringLiteral("numero"), QStringLiteral("12A"));
    TOperadoraBaseDAL dal;
    dal.Insert(m);
    TOperadoraModel back;
    back.SetValue(QStringLiteral("id_operadora"), kOp);
    back.SetValue(QStringLiteral("id_trimestre"), QStringLiteral("202403"));
    ASSERT_TRUE(dal.Find(back));
    EXPECT_EQ(back.AsString(QStringLiteral("numero")), QStringLiteral("12A"));
    EXPECT_EQ(back.AsString(QStringLiteral("chave")), QString());
}

TEST_F(EntityManager, NextKeyOnEmptyAndFilledTables)
{
    TKVGenerator gen;
    // An empty table starts at 1.
    EXPECT_EQ(gen.SYSSequence(QStringLiteral("BalanceteTMP")), 1);
    // The gap between 2 and 41 shows that the next key is the highest one plus one, 42, and not
    // the row count plus one, which would be 4.
    db.exec({QStringLiteral("insert into balancetetmp (balancetetmpid) values (1)"),
             QStringLiteral("insert into balancetetmp (balancetetmpid) values (2)"),
             QStringLiteral("insert into balancetetmp (balancetetmpid) values (41)")});
    EXPECT_EQ(gen.SYSSequence(QStringLiteral("BalanceteTMP")), 42);
    // Still 42 after the earlier call: asking for a key reserves nothing. The number moves on only
    // when a row with it is stored, so two calls without an insert in between give the same key.
    EXPECT_EQ(gen.SYSSequence(QStringLiteral("BalanceteTMP"), QStringLiteral("BalanceteTMPID")), 42);
    EXPECT_EQ(gen.Increment(QStringLiteral("BalanceteTMP"), QStringLiteral("BalanceteTMPID")), 42);
    // A table name that carries more SQL must be refused with an error before it can become part
    // of a statement.
    EXPECT_THROW(gen.SYSSequence(QStringLiteral("BalanceteTMP; drop table opcao"), QStringLiteral("x")), EKVError);
    const QString guid = TKVGenerator::Guid();
    // 32 hexadecimal digits, four hyphens and two braces make 38 characters.
    EXPECT_EQ(guid.size(), 38);
    EXPECT_TRUE(guid.startsWith(QLatin1Char('{')) && guid.endsWith(QLatin1Char('}')));
    EXPECT_EQ(guid, guid.toUpper());
}

TEST_F(EntityManager, RecordCountAndIsEmpty)
{
    TTB_PaisesBaseDAL paises;
    // Clears any countries the template brought along, so the counts below start from zero.
    db.exec({QStringLiteral("delete from tb_paises")});
    EXPECT_EQ(paises.RecordCount(), 0);
    EXPECT_TRUE(paises.IsEmpty());
    TTB_PaisesModel m;
    // The key alone is enough for this insert; the remaining columns are left unset.
    m.SetValue(QStringLiteral("id_pais"), 5);
    paises.Insert(m);
    EXPECT_FALSE(paises.IsEmpty());
    // DeleteAll reports success with true, and IsEmpty then confirms that the row is really gone.
    EXPECT_TRUE(paises.DeleteAll());
    EXPECT_TRUE(paises.IsEmpty());
}

} // namespace

} // namespace entity_manager_test
