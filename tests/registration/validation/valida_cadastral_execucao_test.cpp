#include "registration/validation/valida_cadastral_execucao.h"
#include "tests/support/test_cadastro_completo.h"
#include "tests/support/test_database.h"
#include "tests/support/test_operadora.h"
#include "tests/support/test_user_interface.h"

#include <gtest/gtest.h>

namespace valida_cadastral_execucao_test {

using namespace diops::test;
using namespace Qt::StringLiterals;

// A run that failed gives no findings, so that the send window cannot take it for a
// clean one; a completed run gives its counts.
TEST(RegistrationValidationRun, CompletedOrFailed)
{
    TestDatabase db{TDatabaseContent::Template};
    ScriptedScope scripted;
    SetCurrent(u"123456"_s, u"202301"_s);
    InsertOperadora(u"123456"_s, u"202301"_s, u"MEGRP"_s, u"ST"_s);
    SemearCadastroCompleto(db);
    db.exec({u"delete from dependencia"_s, u"delete from responsavel where tipo starting 'U'"_s});

    std::optional<TAchadosValidacao> achados = TValidaCadastralExecucao::Executar({});
    ASSERT_TRUE(achados.has_value());
    EXPECT_EQ(achados->Erros, 1);
    EXPECT_EQ(achados->Avisos, 1);
    EXPECT_TRUE(scripted.ui().History().empty());

    // A quarter code longer than its column makes the engine refuse the first query.
    SetCurrent(u"123456"_s, u"2023011"_s);
    achados = TValidaCadastralExecucao::Executar({});
    EXPECT_FALSE(achados.has_value());
    ASSERT_FALSE(scripted.ui().History().empty());
    EXPECT_TRUE(scripted.ui().LastText().startsWith(u"Erro ao validar Cadastral"_s));
    EXPECT_EQ(scripted.ui().History().back().caption, u"Erro"_s);
}

} // namespace valida_cadastral_execucao_test
