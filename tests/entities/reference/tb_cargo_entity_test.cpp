#include "entities/reference/tb_cargo_entity.h"
#include "shell/database/foltra_reference_lists.h"
#include "tests/entities/entity_test_database.h"
#include "tests/support/reference_folder.h"

#include <gtest/gtest.h>

TEST(TB_Cargo, RoundTripAndExisteCargoID)
{
    EntityTestDatabase db;
    TTB_Cargo c;
    c.Model().SetValue(QStringLiteral("id_cargo"), 3);
    c.Model().SetValue(QStringLiteral("descricao"), QStringLiteral("D'Ávila; x"));
    c.DAL().Insert(c.Model());
    EXPECT_TRUE(c.DAL().ExisteCargoID(3));
    TTB_CargoModel m;
    ASSERT_TRUE(c.DAL().Find(m, 3));
    EXPECT_EQ(m.AsString(QStringLiteral("DESCRICAO")), QStringLiteral("D'Ávila; x"));
    EXPECT_EQ(c.DAL().RecordCount(), 1);
    c.DAL().Delete(3);
    EXPECT_TRUE(c.DAL().IsEmpty());
}

TEST(TB_Cargo, AnEmptyListIsNotInstalledRatherThanTheCodeInvalid)
{
    EntityTestDatabase db;
    diops::test::ReferenceFolder referencia;
    TTB_CargoDAL dal;
    EXPECT_EQ(dal.MensagemCargoInvalido(), FOLTRAReferenceLists::MensagemListaNaoInstalada(QStringLiteral("TB_CARGO")));
    EXPECT_TRUE(dal.MensagemCargoInvalido().contains(QStringLiteral("TB_CARGO.csv")));
    db.exec({QStringLiteral("insert into tb_cargo (id_cargo, descricao) values (1, 'CARGO DE TESTE 1')")});
    EXPECT_EQ(dal.MensagemCargoInvalido(), QStringLiteral("O código do Cargo é inválido."));
}
