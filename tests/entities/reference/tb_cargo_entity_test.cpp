/*
 * Covers storing and finding a job title, and the message given for an invalid job or country
 * code. That message depends on the state of the list: an empty table means that the list has not
 * been installed, and only a filled one lets the code itself be called invalid.
 */
#include "entities/reference/tb_cargo_entity.h"
#include "entities/reference/tb_paises_entity.h"
#include "database/foltra_reference_lists.h"
#include "tests/support/test_database.h"
#include "tests/support/test_reference_folder.h"

#include <functional>
#include <gtest/gtest.h>

namespace tb_cargo_entity_test {

using namespace diops::test;

TEST(TB_Cargo, RoundTripAndExisteCargoID)
{
    TestDatabase db{TDatabaseContent::Template};
    TTB_Cargo c;
    c.Model().SetValue(QStringLiteral("id_cargo"), 3);
    // The apostrophe and semicolon must survive the round trip, which shows that they do not end
    // the SQL text or the statement.
    c.Model().SetValue(QStringLiteral("descricao"), QStringLiteral("D'Ávila; x"));
    c.DAL().Insert(c.Model());
    EXPECT_TRUE(c.DAL().ExisteCargoID(3));
    TTB_CargoModel m;
    ASSERT_TRUE(c.DAL().Find(m, 3));
    EXPECT_EQ(m.AsString(QStringLiteral("DESCRICAO")), QStringLiteral("D'Ávila; x"));
    // A count of one after a single insert also shows that the template starts with this table
    // empty.
    EXPECT_EQ(c.DAL().RecordCount(), 1);
    c.DAL().Delete(3);
    EXPECT_TRUE(c.DAL().IsEmpty());
}

TEST(ReferenceCodeChecks, AnEmptyListIsNotInstalledRatherThanTheCodeInvalid)
{
    TestDatabase db{TDatabaseContent::Template};
    diops::test::ReferenceFolder referencia;
    const struct {
        const char *table;
        // The message is wrapped in a function because it is asked for before and after the
        // insert, and has to reflect the table at each moment.
        std::function<QString()> message;
        QString insert;
        QString invalid;
    } cases[] = {
        // clang-format off
        {"TB_CARGO", [] { return TTB_CargoDAL().MensagemCargoInvalido(); },
         QStringLiteral("insert into tb_cargo (id_cargo, descricao) values (1, 'CARGO DE TESTE 1')"),
         QStringLiteral("O código do Cargo é inválido.")},
        {"TB_PAISES", [] { return TTB_PaisesDAL().MensagemPaisInvalido(); },
         QStringLiteral("insert into tb_paises (id_pais, descricao) values (1, 'PAÍS DE TESTE 1')"),
         QStringLiteral("O código do País é inválido.")},
        // clang-format on
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.table);
        const QString table = QString::fromLatin1(c.table);
        EXPECT_EQ(c.message(), FOLTRAReferenceLists::MensagemListaNaoInstalada(table));
        EXPECT_TRUE(c.message().contains(table + QStringLiteral(".csv")));
        db.exec({c.insert});
        EXPECT_EQ(c.message(), c.invalid);
    }
}

} // namespace tb_cargo_entity_test
