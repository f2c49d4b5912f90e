/*
 * Follows a record between a model object, its field list and a data set: field descriptions give
 * a memory table its columns, a model's properties are written to and read from the current record
 * by name, and property values become SQL literals. Operadora is the model most tests use; two of
 * its properties have no field description, which shows what happens to a name only one side
 * knows. Refusals are mostly compared by their full Portuguese text, caught by messageOf. Where a
 * query is used, the test database has to be made first, since CreateQuery is given no connection.
 */
#include "framework/data/kv_data.h"
#include "framework/data/kv_entity.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_objects.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>

namespace data_fields_entity_test {

namespace {

// The MEMBER properties read and write the members directly, so a test can set a member and see it
// through the meta-object. Q_OBJECT in a .cpp file needs the .moc include at the end of the file.
class Operadora : public TKVEntityModel {
    Q_OBJECT
    Q_PROPERTY(int id_operadora MEMBER id_operadora)
    Q_PROPERTY(QString nome MEMBER nome)
    Q_PROPERTY(double valor MEMBER valor)
    Q_PROPERTY(QDate data MEMBER data)
    Q_PROPERTY(bool ativo MEMBER ativo)
    Q_PROPERTY(QString somente_leitura MEMBER somente_leitura)
    Q_PROPERTY(QString sem_campo MEMBER sem_campo)
public:
    int id_operadora = 0;
    QString nome;
    double valor = 0;
    QDate data;
    bool ativo = false;
    // Has a property but no field description; it meets a read-only column of the same name, where
    // writing must skip it.
    QString somente_leitura;
    // Neither the field list nor a table here has this name, so writing the model must pass over
    // it without an error.
    QString sem_campo;
    // Not a property, so the count of BuildFieldList calls stays out of data sets and literals.
    int builds = 0;

protected:
    // Only appends to m_fieldList, so a second run on the same list would double the fields. The
    // order of the calls is the column order of the table made from the list: nome is read back at
    // position 1 and valor at position 2.
    void BuildFieldList() override
    {
        ++builds;
        m_fieldList->AddField(new TKVField(QStringLiteral("id_operadora"), ftInteger, 6, 0));
        m_fieldList->AddField(new TKVField(QStringLiteral("nome"), ftString, 60, 0));
        m_fieldList->AddField(new TKVField(QStringLiteral("valor"), ftDecimal, 15, 2));
        m_fieldList->AddField(new TKVField(QStringLiteral("data"), ftDate, 0, 0));
        m_fieldList->AddField(new TKVField(QStringLiteral("ativo"), ftBoolean, 1, 0));
    }
};

// Turns a refusal into a text that can be compared. If f throws nothing, the marker text makes the
// comparison fail and says why; an exception that is no EKVError passes through to the test
// framework.
QString messageOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EKVError &e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

} // namespace

TEST(Field, DefaultsFollowTheType)
{
    TKVField valor(QStringLiteral("valor"), ftDecimal, 15, 2);
    // The mask follows type and decimals: two decimals give two fixed digits after the point, the
    // integer below has none, and a string field has no mask.
    EXPECT_EQ(valor.Mask, QStringLiteral("###,###,###0.00"));
    EXPECT_EQ(valor.ColumnLabel, QStringLiteral("valor"));
    EXPECT_EQ(valor.RowLabel, QStringLiteral("valor"));
    // 5 matches the five letters of the name, not the length 15; the nameless field below gets 0.
    EXPECT_EQ(valor.ColumnWidth, 5);
    EXPECT_TRUE(valor.Visible);
    EXPECT_TRUE(valor.ColumnVisible);
    EXPECT_TRUE(valor.Value.isNull());
    EXPECT_EQ(TKVField(QStringLiteral("id"), ftInteger, 6, 0).Mask, QStringLiteral("#,###,##0"));
    EXPECT_EQ(TKVField(QStringLiteral("s"), ftString, 6, 0).Mask, QString());
    TKVField empty;
    EXPECT_EQ(empty.FieldType, ftString);
    EXPECT_EQ(empty.ColumnWidth, 0);
    // A field made with no arguments is a string field, yet its control is ctCalcEdit.
    EXPECT_EQ(empty.KVControlType, ctCalcEdit);
    // A decimal field becomes a Float column; a blob has no column type of its own and gives
    // Unknown.
    EXPECT_EQ(valor.GetTFieldType(), TKVDataType::Float);
    EXPECT_EQ(TKVField(QStringLiteral("m"), ftMemo, 0, 0).GetTFieldType(), TKVDataType::WideMemo);
    EXPECT_EQ(TKVField(QStringLiteral("b"), ftBlob, 0, 0).GetTFieldType(), TKVDataType::Unknown);
}

TEST(Field, AssignAndCopyObjectSkipTypeAndValue)
{
    TKVField source(QStringLiteral("descricao"), ftString, 60, 0, QStringLiteral("x"));
    source.ColumnLabel = QStringLiteral("Descrição");
    source.IsRequired = true;
    // Differs from the ctCalcEdit the target starts with, so a copied control type would show.
    source.KVControlType = ctMemoEdit;
    TKVField target(QStringLiteral("outro"), ftInteger, 6, 0);
    target.Assign(source);
    EXPECT_EQ(target.ColumnLabel, QStringLiteral("Descrição"));
    EXPECT_TRUE(target.IsRequired);
    // The length goes from 6 to 60 although the target stays an integer field: Assign does not fit
    // what it copies to the type it leaves alone.
    EXPECT_EQ(target.Length, 60);
    EXPECT_EQ(target.FieldType, ftInteger);
    EXPECT_EQ(target.KVControlType, ctCalcEdit);
    EXPECT_TRUE(target.Value.isNull());
}

TEST(FieldList, IndexAndLookupRules)
{
    TKVFieldList list;
    // A blank name gives null and an unknown one throws, so a caller whose name may be blank must
    // test the pointer.
    EXPECT_EQ(list.FindField(QStringLiteral("  ")), nullptr);
    EXPECT_EQ(messageOf([&] { list.FindField(QStringLiteral("x")); }),
              QStringLiteral("Método FindField(). Nome de Campo informado não foi encontrado: x"));
    TKVField *d = list.AddField(new TKVField(QStringLiteral("descricao"), ftString, 60, 0, 5));
    list.AddField(new TKVField(QStringLiteral("valor"), ftDecimal, 15, 2));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(messageOf([&] { list.GetField(-1); }),
              QStringLiteral("Chamada com Indice -1 está fora do intervalo (classe TKVField)"));
    // The valid range ends at Count() - 1: with two fields, 2 is already refused.
    EXPECT_EQ(messageOf([&] { list.GetField(2); }),
              QStringLiteral("Chamada com Indice 2 está fora do intervalo (classe TKVField)"));
    // The name is trimmed and its case ignored. The result is a separate field without the value,
    // so relabelling it below leaves the list's own field as it was.
    auto copy = list.FindField(QStringLiteral(" DESCRICAO "));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), d);
    EXPECT_EQ(copy->Length, 60);
    EXPECT_TRUE(copy->Value.isNull());
    copy->ColumnLabel = QStringLiteral("mudado");
    EXPECT_EQ(d->ColumnLabel, QStringLiteral("descricao"));
    EXPECT_EQ(list.FindField(QStringLiteral("valor"))->FieldType, ftDecimal);
    // The message shows the trimmed name, not the text as passed.
    EXPECT_EQ(messageOf([&] { list.FindField(QStringLiteral(" nao_ha ")); }),
              QStringLiteral("Método FindField(). Nome de Campo informado não foi encontrado: nao_ha"));
}

TEST(EntityModel, FieldListBuiltOnce)
{
    Operadora m;
    EXPECT_EQ(m.GetFieldList()->Count(), 5);
    // Building again into the same list would give 10 here.
    EXPECT_EQ(m.GetFieldList()->Count(), 5);
    EXPECT_EQ(m.builds, 1);
}

TEST(EntityModel, ModelToMemoryTableAndBack)
{
    Operadora m;
    TKVMemTable table;
    KVData::CreateTempTable(table, *m.GetFieldList());
    ASSERT_EQ(table.FieldCount(), 5);
    EXPECT_EQ(table.FieldDefs()[2].type, TKVDataType::Float);
    // The 15 digits of valor are not carried over as a size; the string column keeps its 60.
    EXPECT_EQ(table.FieldDefs()[2].size, 0);
    EXPECT_EQ(table.FieldDefs()[1].size, 60);
    table.Open();

    m.id_operadora = 7;
    m.nome = QStringLiteral("O'Brien");
    m.valor = -12.5;
    m.ativo = true;
    EXPECT_THROW(m.SetValuesToDataset(table), EKVError); // not in insert/edit state
    table.Append();
    m.SetValuesToDataset(table);
    table.Post();
    // A boolean is stored as the letter S, the same letter the SQL literal uses.
    EXPECT_EQ(table.FieldByName(QStringLiteral("ativo")).toString(), QStringLiteral("S"));
    EXPECT_TRUE(table.IsNull(QStringLiteral("data")));

    Operadora back;
    // A valid date set beforehand proves that reading a null column clears the member instead of
    // skipping it.
    back.data = QDate(2020, 1, 1);
    back.GetValuesFromDataset(table);
    EXPECT_EQ(back.id_operadora, 7);
    EXPECT_EQ(back.nome, QStringLiteral("O'Brien"));
    EXPECT_DOUBLE_EQ(back.valor, -12.5);
    EXPECT_TRUE(back.ativo);
    EXPECT_FALSE(back.data.isValid());

    // Holds just two columns, so the model's other properties find no counterpart, and one of the
    // two may not be written.
    TKVMemTable extra;
    extra.AddField(QStringLiteral("nome"), TKVDataType::String, 60);
    extra.AddField(QStringLiteral("somente_leitura"), TKVDataType::String, 10);
    extra.SetFieldReadOnly(QStringLiteral("somente_leitura"), true);
    extra.Open();
    extra.Append();
    m.somente_leitura = QStringLiteral("novo");
    m.sem_campo = QStringLiteral("x");
    m.SetValuesToDataset(extra);
    extra.Post();
    EXPECT_EQ(extra.FieldByName(QStringLiteral("nome")).toString(), QStringLiteral("O'Brien"));
    EXPECT_TRUE(extra.IsNull(QStringLiteral("somente_leitura")));

    TKVMemTable none;
    TKVFieldList empty;
    // An empty field list is no error: the table has no columns and still opens, with no records.
    KVData::CreateTempTable(none, empty);
    none.Open();
    EXPECT_EQ(none.FieldCount(), 0);
    EXPECT_EQ(none.RecordCount(), 0);
    EXPECT_TRUE(none.IsEmpty());
}

TEST(EntityModel, ReadsQueryRecordsAndSkipsReadOnlyFields)
{
    diops::test::TestDatabase db;
    // The flag is stored as 'sim' in lower case, not the S the model writes, and must still read
    // as true.
    db.exec({QStringLiteral("create table operadora (id_operadora integer, nome varchar(60), valor numeric(15,2), "
                            "data date, ativo varchar(3))"),
             QStringLiteral("insert into operadora values (3, 'A \"b\"', 1234.56, null, 'sim')")});
    auto q = KVData::CreateQuery(QStringLiteral("select * from operadora"), true, QStringLiteral("ler a operadora"));
    Operadora m;
    m.data = QDate(2020, 1, 1);
    m.GetValuesFromDataset(*q);
    EXPECT_EQ(m.id_operadora, 3);
    EXPECT_EQ(m.nome, QStringLiteral("A \"b\""));
    EXPECT_DOUBLE_EQ(m.valor, 1234.56);
    EXPECT_TRUE(m.ativo);
    EXPECT_FALSE(m.data.isValid());
    // A query's result is read-only: writing back skips every field.
    EXPECT_NO_THROW(m.SetValuesToDataset(*q));
}

TEST(EntityProperties, LiteralsOfEachKind)
{
    struct Case {
        const char *kind;
        QVariant value;
        const char *literal;
    };
    // The case of the kind does not matter. Strings double the apostrophe and leave the double
    // quote alone. Dates are written month first, so 5 March 2024 is 03/05/2024, and an invalid
    // date, a null value and the number 0 each become null.
    const Case cases[] = {
        {"boolean", true, "'S'"},
        {"Boolean", false, "'N'"},
        {"string", QStringLiteral("O'Brien"), "'O''Brien'"},
        {"string", QStringLiteral("a\"b"), "'a\"b'"},
        {"integer", -42, "-42"},
        {"integer", qlonglong(5000000000), "5000000000"},
        {"double", 1234.5, "1234.5"},
        {"double", -0.25, "-0.25"},
        {"double", 1.5e20, "1.5E20"},
        // An exact amount keeps every digit a double would lose.
        {"currency", QStringLiteral("123456789012345.6789"), "123456789012345.6789"},
        {"currency", QStringLiteral("-0.05"), "-0.05"},
        {"currency", QStringLiteral("0"), "0"},
        {"tdate", QDate(2024, 3, 5), "'03/05/2024'"},
        {"tdate", QDate(), "null"},
        {"tdate", QVariant(), "null"},
        {"tdate", 0.0, "null"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TEntityProperties::VariantToString(QString::fromLatin1(c.kind), c.value),
                  QString::fromUtf8(c.literal))
            << c.kind << " " << c.value.toString().toStdString();
    // A kind without a literal form is refused, and the message gives its name in lower case.
    EXPECT_EQ(messageOf([] { TEntityProperties::VariantToString(QStringLiteral("TDateTime"), QDateTime()); }),
              QStringLiteral("Classe DAL não pode converter tipo de Propriedade: tdatetime"));
    // Text that is no number throws instead of turning into 0.
    EXPECT_THROW(TEntityProperties::VariantToString(QStringLiteral("integer"), QStringLiteral("abc")), EKVError);
    // An exact amount is read with a decimal point only; the comma form is refused.
    EXPECT_EQ(messageOf([] { TEntityProperties::VariantToString(QStringLiteral("currency"), QStringLiteral("12,5")); }),
              QStringLiteral("Não foi possível converter o valor \"12,5\" para número."));
}

TEST(EntityProperties, LookupByTrimmedNameIgnoringCase)
{
    Operadora m;
    m.id_operadora = 12;
    m.nome = QStringLiteral("x");
    TEntityProperties props;
    props.Fill(&m);
    // Kinds are named after the property's type: int gives integer and QDate gives tdate.
    EXPECT_EQ(props.GetPropertyKind(QStringLiteral(" ID_OPERADORA ")), QStringLiteral("integer"));
    EXPECT_EQ(props.GetPropertyValueAsString(QStringLiteral(" ID_OPERADORA ")), QStringLiteral("12"));
    EXPECT_EQ(props.GetPropertyKind(QStringLiteral("data")), QStringLiteral("tdate"));
    EXPECT_EQ(props.GetPropertyValueAsString(QStringLiteral("data")), QStringLiteral("null"));
    // Unlike FindField, an unknown property name is no error and gives an empty text.
    EXPECT_EQ(props.GetPropertyValueAsString(QStringLiteral("nada")), QString());
    EXPECT_EQ(props.GetPropertyValue(QStringLiteral("nada")), QVariant(QString()));
}

TEST(EntityProperties, LiteralWithDoubleQuoteSurvivesTheQuoteRule)
{
    diops::test::TestDatabase db;
    db.exec({QStringLiteral("create table t (id integer, s varchar(20))"),
             QStringLiteral("insert into t values (1, 'x')")});
    // Gives 'a"b''c'. It is joined into the statement's text, so its quoting alone keeps the
    // statement whole, and the database must hand back a"b'c.
    const QString literal = TEntityProperties::VariantToString(QStringLiteral("string"), QStringLiteral("a\"b'c"));
    auto upd = KVData::CreateQuery(QStringLiteral("update t set s = ") + literal + QStringLiteral(" where id = 1"));
    upd->ExecSQL(QStringLiteral("gravar o texto"));
    auto q = KVData::CreateQuery(QStringLiteral("select s from t"), true, QStringLiteral("ler o texto"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("s")).toString(), QStringLiteral("a\"b'c"));
}

TEST(ObjectCopy, ConvertsByTargetTypeAndReportsBadValues)
{
    Operadora a;
    a.id_operadora = 5;
    a.nome = QStringLiteral("n");
    a.data = QDate(2024, 1, 2);
    Operadora b;
    b.data = QDate(2000, 1, 1);
    KVObject::CopyObject(&a, &b);
    EXPECT_EQ(b.id_operadora, 5);
    EXPECT_EQ(b.nome, QStringLiteral("n"));
    EXPECT_EQ(b.data, QDate(2024, 1, 2));
    // Clearing the source date does not clear the target, unlike reading a null column from a data
    // set.
    a.data = QDate();
    KVObject::CopyObject(&a, &b);
    EXPECT_EQ(b.data, QDate(2024, 1, 2)); // empty source date leaves the target

    TKVField f(QStringLiteral("id_operadora"), ftString, 1, 0);
    f.ColumnLabel = QStringLiteral("abc");
    QObject holder;
    KVObject::CopyObject(&f, &b); // Length, ColumnLabel... have no counterpart; FieldName neither
    EXPECT_EQ(b.id_operadora, 5);
}

} // namespace data_fields_entity_test

#include "data_fields_entity_test.moc"
