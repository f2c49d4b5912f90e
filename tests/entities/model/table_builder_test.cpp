// The one builder of table descriptions: what a row of a description becomes, and the
// phone tables built on the one phone definition.
#include "entities/model/kv_entity_attributes.h"
#include "entities/registration/dependencia_telefone_base_entity.h"
#include "entities/registration/operadora_telefone_base_entity.h"
#include "entities/registration/representante_telefone_base_entity.h"

#include <gtest/gtest.h>

namespace table_builder_test {

using namespace Qt::StringLiterals;
using K = TKVPropertyKind;
using F = TKVFieldKind;
using enum TKVColumnFlag;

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
        {K::Double,   F::ftBigInt,  0},
        {K::Boolean,  F::ftBoolean, 0},
        {K::Date,     F::ftDate,    0},
        {K::Currency, F::ftDecimal, 2},
    };
    // clang-format on
    for (const Case &c : cases) {
        const TKVTableDescription d = KVTable::Describe({.TableName = u"T"_s}, {{u"coluna"_s, c.kind, {}, 15, 9}});
        SCOPED_TRACE(static_cast<int>(c.kind));
        ASSERT_EQ(d.Properties.size(), 1u);
        ASSERT_EQ(d.Fields.size(), 1u);
        EXPECT_EQ(d.Properties[0].Kind, c.kind);
        EXPECT_EQ(d.Fields[0].FieldType, c.field);
        EXPECT_EQ(d.Fields[0].Length, 15);
        EXPECT_EQ(d.Fields[0].Decimals, c.decimals);
    }
    const TKVTableDescription listed = KVTable::Describe(
        {.TableName = u"T"_s}, {TKVColumn{u"numero"_s, K::String, {}, 0, 10}.ListedAs(F::ftInteger)});
    EXPECT_EQ(listed.Properties[0].Kind, K::String);
    EXPECT_EQ(listed.Fields[0].FieldType, F::ftInteger);
}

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
    const auto labels = [&](size_t i) {
        return std::tuple{d.Fields[i].ColumnLabel, d.Fields[i].RowLabel, d.Fields[i].ColumnWidth, d.Fields[i].Mask};
    };
    EXPECT_EQ(labels(0), std::tuple(u"a"_s, u"a"_s, 4, QString()));
    EXPECT_EQ(labels(1), std::tuple(u"Bê"_s, u"Bê"_s, 5, QString()));
    EXPECT_EQ(labels(2), std::tuple(QString(), QString(), 6, QString()));
    EXPECT_EQ(labels(3), std::tuple(u"Dê"_s, u"d"_s, 7, u"##;0; "_s));
}

TEST(TableBuilder, FlagsSetKeysChecksAndWhichListAColumnEnters)
{
    for (const bool newer : {false, true}) {
        SCOPED_TRACE(newer);
        // clang-format off
        const TKVTableDescription d = KVTable::Describe({.TableName = u"T"_s, .NewerFieldForm = newer}, {
            {u"k1"_s,      K::String,  Key | MustFill, 6, 12},
            {u"marcado"_s, K::Double,  MarkedRequired, 0, 10},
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
        EXPECT_EQ(properties, (QStringList{u"k1"_s, u"marcado"_s, u"k2"_s, u"modelo"_s, u"id"_s, u"c"_s}));
        EXPECT_EQ(fields, (QStringList{u"k1"_s, u"marcado"_s, u"k2"_s, u"modelo"_s, u"lista"_s, u"c"_s}));
        EXPECT_TRUE(d.Property(u"k1"_s)->Required);
        EXPECT_FALSE(d.Property(u"marcado"_s)->Required);
        EXPECT_TRUE(d.Property(u"k2"_s)->ZeroByDefault);
        EXPECT_FALSE(d.Property(u"modelo"_s)->IsColumn);
        EXPECT_FALSE(d.Property(u"modelo"_s)->Checked);
        EXPECT_TRUE(d.Property(u"id"_s)->IsColumn);
        EXPECT_EQ(d.Property(u"c"_s)->ColumnName(), u"coluna_c"_s);
        EXPECT_EQ(d.Property(u"c"_s)->CheckLabel, u"Cê"_s);
        // Only the newer field form marks fields required.
        EXPECT_EQ(d.Fields[0].IsRequired, newer);
        EXPECT_EQ(d.Fields[1].IsRequired, newer);
        EXPECT_FALSE(d.Fields[2].IsRequired);
    }
}

// The three phone tables carry the same eight text columns of the same sizes after
// their own id; only how each shows them differs.
TEST(TableBuilder, PhoneTablesShareTheirColumnsAndKeepTheirOwnPresentation)
{
    const TKVTableDescription *tables[] = {&TOperadora_TelefoneModel::Description(),
                                           &TRepresentante_TelefoneModel::Description(),
                                           &TDependencia_TelefoneModel::Description()};
    const QStringList names{
        u"id_operadora"_s, u"id_trimestre"_s, u"cpf_cnpj"_s, u"tipo"_s, u"ddi"_s, u"ddd"_s, u"numero"_s, u"ramal"_s};
    const int sizes[] = {6, 6, 14, 10, 2, 2, 8, 4};
    for (const TKVTableDescription *d : tables) {
        SCOPED_TRACE(d->TableName.toStdString());
        ASSERT_EQ(d->Properties.size(), 9u);
        EXPECT_EQ(d->Properties[0].Name, d->TableName + u"ID"_s);
        EXPECT_EQ(d->Properties[0].Kind, K::Integer);
        ASSERT_EQ(d->Fields.size(), 8u);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(d->Fields[i].FieldName.toLower(), names[i]);
            EXPECT_EQ(d->Fields[i].FieldType, F::ftString);
            EXPECT_EQ(d->Fields[i].Length, sizes[i]);
            EXPECT_EQ(d->Properties[i + 1].Kind, K::String);
        }
    }
    // What the windows and the generated messages show.
    const auto shown = [](const TKVTableDescription &d, int i) {
        return std::tuple{d.Fields[i].ColumnLabel, d.Fields[i].ColumnWidth, d.Fields[i].Mask};
    };
    EXPECT_EQ(shown(*tables[0], 6), std::tuple(u"Número"_s, 13, u"########;0; "_s));
    EXPECT_EQ(shown(*tables[1], 6), std::tuple(QString(), 8, QString()));
    EXPECT_EQ(shown(*tables[2], 6), std::tuple(u"Número"_s, 8, u"########;0; "_s));
    EXPECT_EQ(shown(*tables[2], 5), std::tuple(u"ddd"_s, 3, QString()));
    EXPECT_EQ(tables[0]->Fields[3].FieldName, u"Tipo"_s);
    EXPECT_EQ(tables[0]->KeyNames, QStringList{u"Operadora_TelefoneID"_s});
    EXPECT_TRUE(tables[1]->KeyNames.isEmpty());
}

} // namespace table_builder_test
