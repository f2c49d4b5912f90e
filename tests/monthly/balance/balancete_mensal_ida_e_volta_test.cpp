// The program reads back its own monthly trial-balance exports: descriptions with
// ';', quotes, texts a spreadsheet would take for formulas, texts that begin with
// an apostrophe of their own and texts longer than the import keeps, exported as ';'-separated text and as a workbook
// and imported again through every pass with the same accounts, amounts and descriptions (as the line format keeps
// them), the shortened ones said once.
#include "monthly/balance/balancete_mensal_exporta.h"
#include "periods/import/importa_balancete_execucao.h"
#include "tests/support/test_files.h"
#include "tests/support/test_ida_e_volta.h"
#include "tests/support/test_mensal.h"

#include <QFile>
#include <gtest/gtest.h>

namespace balancete_mensal_ida_e_volta_test {

using namespace diops::test;
using namespace diops::test::mensal;
using namespace diops::test::idaevolta;
using namespace Qt::StringLiterals;

namespace {

QList<Descricao> descricoes()
{
    const QString longa = u"CAIXA "_s + QString(u'X').repeated(244);
    return {
        {u"1"_s, u"ATIVO; TOTAL"_s, u"ATIVO TOTAL"_s},
        {u"11"_s, u"DITO \"ENTRE ASPAS\""_s, u"DITO ENTRE ASPAS"_s},
        {u"111"_s, u"=HIPERLINK(\"x\";\"y\")"_s, u"=HIPERLINK(xy)"_s},
        {u"111111111"_s, longa, longa.left(100)},
        {u"2"_s, u"-PASSIVO"_s, u"-PASSIVO"_s},
        {u"21"_s, u"+CIRCULANTE"_s, u"+CIRCULANTE"_s},
        {u"211111111"_s, u"@FORNECEDORES"_s, u"@FORNECEDORES"_s},
        {u"12"_s, u"=1+1"_s, u"=1+1"_s},
        {u"121"_s, u"'=1+1"_s, u"'=1+1"_s},
        {u"121111111"_s, u"''x"_s, u"''x"_s},
        {u"19"_s, u"'abc"_s, u"'abc"_s},
        {u"191"_s, u"-5"_s, u"-5"_s},
        {u"191111111"_s, u"@x"_s, u"@x"_s},
    };
}

class IdaEVoltaMensal : public MensalTest {
protected:
    void SetUp() override
    {
        MensalTest::SetUp();
        // A cooperative: the accounts of the synthetic chart have a 7th digit other than 0.
        InserirPeriodo(kReg, kId.right(6), u"COOPM"_s);
    }
    // The correct trial balance of the fixtures with the descriptions above.
    void gravar() const
    {
        db.exec({u"delete from balancete_mensal"_s});
        QFile f(DataPath(u"balancete_mensal_123456_202402.csv"_s));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        for (const QString &linha : QString::fromUtf8(f.readAll()).split(u"\r\n"_s, Qt::SkipEmptyParts)) {
            const QStringList c = linha.split(u';');
            const auto v = [&](int i) { return QString(c.at(i)).replace(u","_s, u"."_s).toLatin1(); };
            Gravar(kId, c.at(0), v(2).constData(), v(3).constData(), v(4).constData(), v(5).constData());
        }
        for (const Descricao &d : descricoes())
            db.exec({u"update balancete_mensal set descricao = '%1' where conta = '%2'"_s.arg(
                QString(d.gravada).replace(u"'"_s, u"''"_s), d.conta)});
    }
    TempFolder pasta;
};

} // namespace

TEST_F(IdaEVoltaMensal, BothExportsOfTheMonthImportBackWithTheSameAccountsAmountsAndDescriptions)
{
    for (const Formato &c : Formatos(u"m"_s)) {
        SCOPED_TRACE(c.nome.toStdString());
        gravar();
        const QList<Linha> antes = Linhas(kId);
        ASSERT_GT(antes.size(), 20);
        const QString arquivo = pasta.file(c.nome);
        TBalanceteMensalExporta(kId).Exportar(c.exportacao, arquivo);
        db.exec({u"delete from balancete_mensal"_s});
        Gravar(kId, u"9"_s, "1", "0", "0", "1"); // replaced by the import
        door.ui().ClearHistory();
        TZQImportaBalancete motor(kId.right(6),
                                  kReg,
                                  {.NomeArquivo = arquivo,
                                   .TipoArquivoBalancete = c.importacao,
                                   .PrimeiraLinhaCabecalho = true,
                                   .ZQAppKey = TEdicaoBalancete::Mensal});
        EXPECT_EQ(ImportaBalanceteExecucao::Executar(motor, true, [](bool) { return false; }),
                  TResultadoImportacao::Concluida);
        EXPECT_EQ(Linhas(kId), Esperadas(antes, descricoes()));
        EXPECT_EQ(motor.AvisosDaImportacao(),
                  QStringList{u"1 descrição tinha mais de 100 caracteres e foi gravada com os 100 primeiros."_s});
    }
}

} // namespace balancete_mensal_ida_e_volta_test
