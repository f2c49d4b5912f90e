// A month whose chart has no accounts and whose chart file is not in the reference
// folder: its default trial balance is empty and the box saying so comes once per
// run of the program, however many months are created.
#include "monthly/balance/balancete_mensal_service.h"
#include "periods/creation/aviso_plano_ausente.h"
#include "tests/support/test_mensal.h"
#include "tests/support/test_reference_folder.h"

#include <gtest/gtest.h>

namespace balancete_mensal_sem_plano_test {

using namespace diops::test;
using namespace diops::test::mensal;
using namespace Qt::StringLiterals;

class MesSemPlano : public MensalTest {
protected:
    void SetUp() override
    {
        MensalTest::SetUp();
        db.exec({u"delete from PlanoContaEstrutura where PlanoContaID = 'RN472'"_s});
        AvisoPlanoAusente::Esquecer();
    }
    ReferenceFolder referencia;
};

TEST_F(MesSemPlano, TheBoxComesForTheFirstNewMonthOnly)
{
    InserirPeriodo(kReg, u"202402"_s);
    TBalanceteMensalService(kId).CriarBalancetePadrao();
    ASSERT_EQ(door.ui().History().size(), 1u);
    EXPECT_EQ(door.ui().History().front().caption, u"Atenção"_s);
    EXPECT_TRUE(door.ui().LastText().startsWith(u"O balancete padrão da competência 2024/02 foi criado sem contas."_s))
        << door.ui().LastText().toStdString();
    EXPECT_TRUE(Linhas(kId).isEmpty());

    InserirPeriodo(kReg, u"202403"_s);
    TBalanceteMensalService(kReg + u"202403"_s).CriarBalancetePadrao();
    EXPECT_EQ(door.ui().History().size(), 1u);
}

} // namespace balancete_mensal_sem_plano_test
