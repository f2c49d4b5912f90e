// A period whose chart in force has no accounts: the chart's file is read from the
// reference folder as soon as it is there; until then the import, its re-check and
// the default trial balance go on, saying once which file is missing and where.
#include "entities/accounting/plano_conta_estrutura_entity.h"
#include "periods/balance/cria_balancete_padrao.h"
#include "periods/creation/aviso_plano_ausente.h"
#include "periods/import/importa_balancete_execucao.h"
#include "tests/support/test_importa_balancete.h"
#include "tests/support/test_reference_folder.h"

#include <gtest/gtest.h>

namespace importa_balancete_sem_plano_test {

using namespace diops::test;
using namespace diops::test::balancete;
using namespace diops::test::importacao;
using namespace Qt::StringLiterals;

namespace {

class SemPlano : public BalanceteTest {
protected:
    void SetUp() override
    {
        BalanceteTest::SetUp();
        // Each test is a fresh start of the program: the box has not been shown yet.
        AvisoPlanoAusente::Esquecer();
        Trimestre(u"202504"_s, u"MEDGR"_s);
    }
    // The five passes from a file as the wizard runs them, pass 2's alerts let through.
    TResultadoImportacao importar(const QStringList &linhas, QString *aviso = nullptr)
    {
        TZQImportaBalancete motor(
            u"202504"_s,
            kOp,
            {.NomeArquivo = WriteFile(pasta.file(u"balancete.csv"_s), (linhas.join(u"\r\n"_s) + u"\r\n"_s).toLatin1()),
             .ValidarSinal = true});
        if (aviso)
            *aviso = motor.AvisoPlano();
        return ImportaBalanceteExecucao::Executar(motor, true, [](bool continuar) { return continuar; });
    }
    int contas(const QString &trimestre) const
    {
        return db.count(
            u"select count(*) from balancete where id_operadora = '%1' and id_trimestre = '%2'"_s.arg(kOp, trimestre));
    }
    static QString naoInstalado()
    {
        return TPlanoContaEstruturaDAL::MensagemPlanoNaoInstalado(u"PLANO_RN472"_s, u"RN-472"_s);
    }

    ReferenceFolder referencia;
    TempFolder pasta;
};

} // namespace

TEST_F(SemPlano, ACorrectTrialBalanceIsImportedWithOneWarningNamingTheChartFile)
{
    ASSERT_FALSE(TPlanoContaEstruturaDAL().TemContas(u"RN472"_s));
    QString aviso;
    // An account the chart would refuse passes too: nothing can be checked against it.
    const QStringList linhas = BalanceteCorreto();
    EXPECT_EQ(importar(linhas, &aviso), TResultadoImportacao::Concluida) << caixas().join(u'\n').toStdString();
    EXPECT_TRUE(aviso.endsWith(naoInstalado())) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(u"PLANO_RN472.txt"_s)) << aviso.toStdString();
    EXPECT_EQ(caixas(), QStringList{u"Atenção: "_s + aviso});
    EXPECT_EQ(contas(u"202504"_s), linhas.size());
}

TEST_F(SemPlano, TheChartPutInTheFolderIsReadAtTheNextImportAndEveryCheckApplies)
{
    referencia.put(u"PLANO_RN472.txt"_s, PlanoTeste());
    const QStringList linhas = trocar(BalanceteCorreto(), u"121111012"_s, u"121111019;FORA DO PLANO;0;0;0;0"_s);
    QString aviso;
    EXPECT_EQ(importar(linhas, &aviso), TResultadoImportacao::ParouEmAlertas);
    EXPECT_TRUE(aviso.isEmpty()) << aviso.toStdString();
    EXPECT_TRUE(TPlanoContaEstruturaDAL().TemContas(u"RN472"_s));
    EXPECT_EQ(TPlanoContaEstruturaDAL().InstalarSeVazio(u"RN472"_s), QString());
    EXPECT_EQ(contas(u"202504"_s), 0);
}

TEST_F(SemPlano, ADamagedChartFileIsNamedAndNothingOfItIsLoaded)
{
    referencia.put(u"PLANO_RN472.txt"_s, "1;ATIVO;+\r\nX;ERRADA;+\r\n");
    const QString aviso = TPlanoContaEstruturaDAL().InstalarSeVazio(u"RN472"_s);
    EXPECT_TRUE(aviso.contains(u"linha 2"_s)) << aviso.toStdString();
    EXPECT_FALSE(TPlanoContaEstruturaDAL().TemContas(u"RN472"_s));
}

TEST_F(SemPlano, TheDefaultTrialBalanceIsEmptyAndSaidOnceThenTakesTheChartFromTheFolder)
{
    TCriaBalancetePadrao semPlano;
    semPlano.OperadoraID = kOp;
    semPlano.Trimestre = u"202504"_s;
    ASSERT_TRUE(semPlano.Criar());
    EXPECT_EQ(contas(u"202504"_s), 0);
    EXPECT_EQ(
        caixas(),
        QStringList{u"Atenção: O balancete padrão do trimestre 2025/04 foi criado sem contas. "_s + naoInstalado()});

    ui->ClearHistory();
    referencia.put(u"PLANO_RN472.txt"_s, PlanoTeste());
    Trimestre(u"202603"_s, u"MEDGR"_s);
    TCriaBalancetePadrao comPlano;
    comPlano.OperadoraID = kOp;
    comPlano.Trimestre = u"202603"_s;
    ASSERT_TRUE(comPlano.Criar());
    EXPECT_EQ(contas(u"202603"_s), PlanoTeste().count("\r\n"));
    EXPECT_TRUE(caixas().isEmpty()) << caixas().join(u'\n').toStdString();
}

TEST_F(SemPlano, TheBoxComesOncePerRunOfTheProgramForOneMissingChart)
{
    TCriaBalancetePadrao trimestre;
    trimestre.OperadoraID = kOp;
    trimestre.Trimestre = u"202504"_s;
    ASSERT_TRUE(trimestre.Criar());
    ASSERT_EQ(caixas().size(), 1);

    // A second new quarter and two imports of the same run say nothing more:
    // the validation tells it among its findings.
    ui->ClearHistory();
    Trimestre(u"202601"_s, u"MEDGR"_s);
    TCriaBalancetePadrao outro;
    outro.OperadoraID = kOp;
    outro.Trimestre = u"202601"_s;
    ASSERT_TRUE(outro.Criar());
    QString aviso;
    EXPECT_EQ(importar(BalanceteCorreto(), &aviso), TResultadoImportacao::Concluida);
    EXPECT_TRUE(aviso.endsWith(naoInstalado())) << aviso.toStdString();
    EXPECT_EQ(importar(BalanceteCorreto()), TResultadoImportacao::Concluida);
    for (const QString &caixa : caixas())
        EXPECT_FALSE(caixa.contains(naoInstalado())) << caixa.toStdString();

    // A fresh start of the program shows it again.
    AvisoPlanoAusente::Esquecer();
    ui->ClearHistory();
    EXPECT_EQ(importar(BalanceteCorreto()), TResultadoImportacao::Concluida);
    EXPECT_EQ(caixas().size(), 1) << caixas().join(u'\n').toStdString();
}

} // namespace importa_balancete_sem_plano_test
