/*
 * Checks that the country lookup's error text depends on tb_paises having rows: empty names the
 * missing list, filled calls the code invalid.
 */
#include "entities/reference/tb_paises_entity.h"
#include "shell/database/foltra_reference_lists.h"
#include "tests/entities/entity_test_database.h"
#include "tests/support/reference_folder.h"

#include <gtest/gtest.h>

TEST(TB_Paises, AnEmptyListIsNotInstalledRatherThanTheCodeInvalid)
{
    EntityTestDatabase db;
    diops::test::ReferenceFolder referencia;
    TTB_PaisesDAL dal;
    EXPECT_EQ(dal.MensagemPaisInvalido(), FOLTRAReferenceLists::MensagemListaNaoInstalada(QStringLiteral("TB_PAISES")));
    EXPECT_TRUE(dal.MensagemPaisInvalido().contains(QStringLiteral("TB_PAISES.csv")));
    // The same dal answers differently after this insert, so the text follows the table's present
    // content.
    db.exec({QStringLiteral("insert into tb_paises (id_pais, descricao) values (1, 'PAÍS DE TESTE 1')")});
    EXPECT_EQ(dal.MensagemPaisInvalido(), QStringLiteral("O código do País é inválido."));
}
