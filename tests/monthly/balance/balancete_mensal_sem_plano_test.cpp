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
    QStringList caixas()
    {
        QStringList out;
        for (const auto &s : door.ui().History())
            out << s.caption + u": "_s + s.text;
        return out;
    }
    ReferenceFolder referencia;
};

TEST_F(MesSemPlano, TheBoxComesForTheFirstNewMonthOnly)
{
    InserirPeriodo(kReg, u"202402"_s);
    TBalanceteMensalService(kId).CriarBalancetePadrao();
    const QStringList primeira = caixas();
    ASSERT_EQ(primeira.size(), 1);
    EXPECT_TRUE(
        primeira.first().startsWith(u"Atenção: O balancete padrão da competência 2024/02 foi criado sem contas."_s))
        << primeira.first().toStdString();
    EXPECT_TRUE(Linhas(kId).isEmpty());

    InserirPeriodo(kReg, u"202403"_s);
    TBalanceteMensalService(kReg + u"202403"_s).CriarBalancetePadrao();
    EXPECT_EQ(caixas(), primeira);
}

} // namespace balancete_mensal_sem_plano_test
