// The table models as framework entity models: field list, property list, data sets.
#include "entities/model/kv_entity_mananger.h"
#include "entities/registration/operadora_base_entity.h"
#include "entities/reference/tb_cargo_entity.h"
#include "framework/data/kv_data.h"

#include <gtest/gtest.h>

namespace entity_model_framework_test {

// Both checks go through a base-class reference, so it is the framework's view of the model that
// is tested. The two models stand for the two forms of description: the first leaves the required
// mark at its default, the second sets it.
TEST(EntityModelFramework, FieldListIsBuiltOnceFromTheDescription)
{
    TTB_CargoModel cargo;
    TKVEntityModel &base = cargo;
    TKVFieldList *list = base.GetFieldList();
    ASSERT_EQ(list->Count(), 2);
    // The same pointer and an unchanged count show that a second call hands back the first list
    // and does not append the two fields again.
    EXPECT_EQ(base.GetFieldList(), list);
    EXPECT_EQ(base.GetFieldList()->Count(), 2);
    const TKVField *id = list->GetField(0);
    EXPECT_EQ(id->FieldName, QStringLiteral("id_cargo"));
    EXPECT_EQ(id->FieldType, ftInteger);
    EXPECT_EQ(id->Mask, QStringLiteral("#,###,##0"));
    EXPECT_EQ(id->ColumnWidth, 10);
    EXPECT_EQ(id->Value, QVariant(0));
    const TKVField *desc = list->GetField(1);
    EXPECT_EQ(desc->Length, 50);
    EXPECT_TRUE(desc->RowLabel.isEmpty());
    EXPECT_FALSE(desc->IsRequired); // older form: constructor defaults

    TOperadoraModel op; // newer form: IsRequired from the description, mask kept
    const auto f = op.GetFieldList()->FindField(QStringLiteral("id_operadora"));
    EXPECT_TRUE(f->IsRequired);
    EXPECT_EQ(f->Mask, QStringLiteral("#####-#;0; "));
    EXPECT_FALSE(f->OnlyNumeric);
}

TEST(EntityModelFramework, PropertiesLiteralsCopiesAndDataSets)
{
    TTB_CargoModel m;
    m.SetValue(QStringLiteral("id_cargo"), 3);
    m.SetValue(QStringLiteral("descricao"), QStringLiteral("D'Ávila"));
    const auto props = KVEntityMananger::GetEntityProperties(m);
    ASSERT_EQ(props->Props.size(), 2u);
    EXPECT_EQ(props->GetPropertyKind(QStringLiteral("ID_CARGO")), QStringLiteral("integer"));
    // Text comes back as an SQL literal, quoted and with its apostrophe doubled, while the integer
    // 3 stays bare. The lookup by ID_CARGO also shows that property names match in any letter
    // case.
    EXPECT_EQ(props->GetPropertyValueAsString(QStringLiteral("descricao")), QStringLiteral("'D''Ávila'"));
    EXPECT_EQ(props->Props[0]->StringValue, QStringLiteral("3"));

    TTB_CargoModel copy(m);
    EXPECT_EQ(copy.AsString(QStringLiteral("descricao")), QStringLiteral("D'Ávila"));
    EXPECT_EQ(copy.GetFieldList()->Count(), 2);

    TKVMemTable table;
    // The field list gives the table its columns, so this comes before Open. Values are set
    // between Append and Post, and the posted row is then read into an empty model.
    KVData::CreateTempTable(table, *m.GetFieldList());
    table.Open();
    table.Append();
    TKVEntityModel &base = m;
    base.SetValuesToDataset(table);
    table.Post();
    TTB_CargoModel back;
    static_cast<TKVEntityModel &>(back).GetValuesFromDataset(table);
    EXPECT_EQ(back.AsInteger(QStringLiteral("id_cargo")), 3);
    EXPECT_EQ(back.AsString(QStringLiteral("descricao")), QStringLiteral("D'Ávila"));
}

} // namespace entity_model_framework_test
