// The one builder of table descriptions: what a row of a description becomes, and the
// phone tables built on the one phone definition.
#include "entities/model/kv_entity_attributes.h"
#include "entities/registration/dependencia_telefone_base_entity.h"
#include "entities/registration/operadora_telefone_base_entity.h"
#include "entities/registration/representante_telefone_base_entity.h"

#include <gtest/gtest.h>

#include <tuple>

namespace table_builder_test {

using namespace Qt::StringLiterals;
using K = TKVPropertyKind;
using F = TKVFieldKind;
using enum TKVColumnFlag;

// One row of a description yields both a property for the model and a field for the list. The kind
// decides the field type, and Currency is the one kind here that gets decimals, namely 2.
TEST(TableBuilder, EachKindGivesItsFieldTypeAndOnlyAmountsCarryDecimals)
{
    struct Case {
        K kind;
        F field;
        int decimals;
    };
    // clang-format off
    const Case cases[] = {
        {K::String,   F::ftString,  0},
        {K::Integer,  F::ftInteger, 0},
        {K::BigInt,   F::ftBigInt,  0},
        {K::Boolean,  F::ftBoolean, 0},
        {K::Date,     F::ftDate,    0},
        {K::Currency, F::ftDecimal, 2},
    };
    // clang-format on
    for (const Case &c : cases) {
        // The flags are left empty, and the two numbers are the length and the column width. They
        // differ, 15 and 9, so that taking one for the other would fail the length check below.
        const TKVTableDescription d = KVTable::Describe({.TableName = u"T"_s}, {{u"coluna"_s, c.kind, {}, 15, 9}});
        SCOPED_TRACE(static_cast<int>(c.kind));
        ASSERT_EQ(d.Properties.size(), 1u);
        ASSERT_EQ(d.Fields.size(), 1u);
        EXPECT_EQ(d.Properties[0].Kind, c.kind);
        EXPECT_EQ(d.Fields[0].FieldType, c.field);
        EXPECT_EQ(d.Fields[0].Length, 15);
        EXPECT_EQ(d.Fields[0].Decimals, c.decimals);
    }
    // ListedAs changes the field in the list and leaves the property as it was: the model goes on
    // treating the number as text while the list shows it as an integer.
    const TKVTableDescription listed = KVTable::Describe(
        {.TableName = u"T"_s}, {TKVColumn{u"numero"_s, K::String, {}, 0, 10}.ListedAs(F::ftInteger)});
    EXPECT_EQ(listed.Properties[0].Kind, K::String);
    EXPECT_EQ(listed.Fields[0].FieldType, F::ftInteger);
}

// A caption left out and a caption given as empty text are different things. The first falls back
// to the column name, the second stays empty, and the row label follows the caption unless it is
// given itself.
TEST(TableBuilder, CaptionDefaultsToTheNameAndRowLabelToTheCaption)
{
    // clang-format off
    const TKVTableDescription d = KVTable::Describe({.TableName = u"T"_s}, {
        {u"a"_s, K::String, {}, 1, 4},
        {u"b"_s, K::String, {}, 1, 5, u"Bê"_s},
        {u"c"_s, K::String, {}, 1, 6, u""_s},
        {u"d"_s, K::String, {}, 1, 7, u"Dê"_s, u"d"_s, u"##;0; "_s},
    });
    // clang-format on
    ASSERT_EQ(d.Fields.size(), 4u);
    // The four values are compared as one tuple. Each row has its own width, 4 to 7, so a
    // description that changed the order of the columns would fail too.
    const auto labels = [&](size_t i) {
        return std::tuple{d.Fields[i].ColumnLabel, d.Fields[i].RowLabel, d.Fields[i].ColumnWidth, d.Fields[i].Mask};
    };
    EXPECT_EQ(labels(0), std::tuple(u"a"_s, u"a"_s, 4, QString()));
    EXPECT_EQ(labels(1), std::tuple(u"Bê"_s, u"Bê"_s, 5, QString()));
    // The empty caption must not fall back to the name "c", and the row label stays empty with it.
    EXPECT_EQ(labels(2), std::tuple(QString(), QString(), 6, QString()));
    EXPECT_EQ(labels(3), std::tuple(u"Dê"_s, u"d"_s, 7, u"##;0; "_s));
}

TEST(TableBuilder, FlagsSetKeysChecksAndWhichListAColumnEnters)
{
    // The whole set of checks runs for both field forms, since the form may change just the
    // required mark of the fields; keys, lists and property flags must come out the same.
    for (const bool newer : {false, true}) {
        SCOPED_TRACE(newer);
        // clang-format off
        const TKVTableDescription d = KVTable::Describe({.TableName = u"T"_s, .NewerFieldForm = newer}, {
            {u"k1"_s,      K::String,  Key | MustFill, 6, 12},
            {u"marcado"_s, K::BigInt,  MarkedRequired, 0, 10},
            {u"k2"_s,      K::Integer, Key | ZeroDefault, 0, 10},
            {u"modelo"_s,  K::String,  ModelOnly | NoLengthCheck, 5, 5},
            {u"id"_s,      K::Integer, Unlisted},
            {u"lista"_s,   K::String,  ListOnly, 3, 3},
            TKVColumn{u"c"_s, K::String, {}, 2, 2}.InColumn(u"coluna_c"_s).Labelled(u"Cê"_s),
        });
        // clang-format on
        EXPECT_EQ(d.KeyNames, (QStringList{u"k1"_s, u"k2"_s}));
        QStringList properties, fields;
        for (const TKVPropertyDescription &p : d.Properties)
            properties << p.Name;
        for (const TKVFieldDescription &f : d.Fields)
            fields << f.FieldName;
        // The two lists differ in two columns: "lista" is ListOnly and has no property, while "id"
        // is Unlisted and has no field. ModelOnly does not keep "modelo" out of the field list; it
        // shows in IsColumn, checked below.
        EXPECT_EQ(properties, (QStringList{u"k1"_s, u"marcado"_s, u"k2"_s, u"modelo"_s, u"id"_s, u"c"_s}));
        EXPECT_EQ(fields, (QStringList{u"k1"_s, u"marcado"_s, u"k2"_s, u"modelo"_s, u"lista"_s, u"c"_s}));
        // MustFill makes the property itself required. MarkedRequired does not: it reaches the
        // field in the list and leaves the property optional, as "marcado" shows.
        EXPECT_TRUE(d.Property(u"k1"_s)->Required);
        EXPECT_FALSE(d.Property(u"marcado"_s)->Required);
        EXPECT_TRUE(d.Property(u"k2"_s)->ZeroByDefault);
        EXPECT_FALSE(d.Property(u"modelo"_s)->IsColumn);
        EXPECT_FALSE(d.Property(u"modelo"_s)->Checked);
        EXPECT_TRUE(d.Property(u"id"_s)->IsColumn);
        // InColumn changes the name of the database column, not the name of the property, so the
        // lookup still uses "c". The label given by Labelled is also the one used for the checks.
        EXPECT_EQ(d.Property(u"c"_s)->ColumnName(), u"coluna_c"_s);
        EXPECT_EQ(d.Property(u"c"_s)->CheckLabel, u"Cê"_s);
        // Only the newer field form marks fields required.
        EXPECT_EQ(d.Fields[0].IsRequired, newer);
        EXPECT_EQ(d.Fields[1].IsRequired, newer);
        // Being a key does not mark a field as required: k2 has Key without MustFill or
        // MarkedRequired and stays unmarked in both forms.
        EXPECT_FALSE(d.Fields[2].IsRequired);
    }
}

// The three phone tables carry the same eight text columns of the same sizes after
// their own id, and show them alike: the owner's columns without a caption, the
// phone's own with one caption and a mask of as many digits as the column holds.
TEST(TableBuilder, PhoneTablesShareTheirColumnsAndTheirPresentation)
{
    // The order matters to the last checks of this test, which address the tables by index: 0
    // operator, 1 representative, 2 dependency.
    const TKVTableDescription *tables[] = {&TOperadora_TelefoneModel::Description(),
                                           &TRepresentante_TelefoneModel::Description(),
                                           &TDependencia_TelefoneModel::Description()};
    // What the list must show for one column. The size is what the column holds and the width is
    // what the list displays, so they may differ: ddd holds 2 characters and is shown 5 wide.
    struct Shown {
        const char16_t *name;
        int size;
        const char16_t *caption, *rowLabel;
        int width;
        const char16_t *mask;
    };
    // clang-format off
    const Shown shown[] = {
        {u"id_operadora",  6, u"",       u"id_operadora",  6, u""},
        {u"id_trimestre",  6, u"",       u"id_trimestre",  6, u""},
        {u"cpf_cnpj",     14, u"",       u"cpf_cnpj",     14, u""},
        {u"tipo",         10, u"Tipo",   u"Tipo",         10, u""},
        {u"ddi",           2, u"DDI",    u"DDI",           5, u"##;0; "},
        {u"ddd",           2, u"DDD",    u"DDD",           5, u"##;0; "},
        {u"numero",        8, u"Número", u"Número",       13, u"########;0; "},
        {u"ramal",         4, u"Ramal",  u"Ramal",         6, u"####;0; "},
    };
    // clang-format on
    for (const TKVTableDescription *d : tables) {
        SCOPED_TRACE(d->TableName.toStdString());
        ASSERT_EQ(d->Properties.size(), 9u);
        // The table's own id comes first among the properties and has no field, hence nine
        // properties against eight fields. That is why field i is compared with property i + 1 in
        // the loop.
        EXPECT_EQ(d->Properties[0].Name, d->TableName + u"ID"_s);
        EXPECT_EQ(d->Properties[0].Kind, K::Integer);
        ASSERT_EQ(d->Fields.size(), 8u);
        for (int i = 0; i < 8; ++i) {
            const TKVFieldDescription &f = d->Fields[i];
            const Shown &e = shown[i];
            SCOPED_TRACE(QString::fromUtf16(e.name).toStdString());
            // Lower case is needed because one of the tables spells a name "Tipo"; the exact
            // spellings are checked after the loop.
            EXPECT_EQ(f.FieldName.toLower(), QString::fromUtf16(e.name));
            EXPECT_EQ(f.FieldType, F::ftString);
            EXPECT_EQ(d->Properties[i + 1].Kind, K::String);
            EXPECT_EQ(std::tuple(f.Length, f.ColumnLabel, f.RowLabel, f.ColumnWidth, f.Mask),
                      std::tuple(e.size,
                                 QString::fromUtf16(e.caption),
                                 QString::fromUtf16(e.rowLabel),
                                 e.width,
                                 QString::fromUtf16(e.mask)));
            if (!f.Mask.isEmpty()) {
                // The part before the first semicolon is the pattern for the digits. For
                // "########;0; " it has eight # signs, equal to the length 8 of numero, so the
                // mask neither cuts a full number nor leaves room for more.
                EXPECT_EQ(f.Mask.section(u';', 0, 0).count(u'#'), f.Length);
            }
        }
    }
    // What differs: the operator's model spells its kind "Tipo", and the representatives'
    // phones carry no key.
    EXPECT_EQ(tables[0]->Fields[3].FieldName, u"Tipo"_s);
    EXPECT_EQ(tables[2]->Fields[3].FieldName, u"tipo"_s);
    EXPECT_EQ(tables[0]->KeyNames, QStringList{u"Operadora_TelefoneID"_s});
    EXPECT_TRUE(tables[1]->KeyNames.isEmpty());
    EXPECT_EQ(tables[2]->KeyNames, QStringList{u"Dependencia_TelefoneID"_s});
}

} // namespace table_builder_test
