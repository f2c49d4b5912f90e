// The program reads back its own trial-balance exports: a quarter whose descriptions
// hold ';', quotes, blanks around them, texts a spreadsheet would take for formulas,
// texts that begin with an apostrophe of their own and texts longer than the import
// keeps, exported as ';'-separated text and as a workbook, imported again through every pass with the same accounts,
// amounts and descriptions (as the line format keeps them), the shortened ones said once.
#include "periods/import/importa_balancete_execucao.h"
#include "periods/quarterly/exportar_balancete.h"
#include "tests/support/test_ida_e_volta.h"
#include "tests/support/test_importa_balancete.h"

#include <gtest/gtest.h>

namespace importa_balancete_ida_e_volta_test {

using namespace diops::test;
using namespace diops::test::balancete;
using namespace diops::test::importacao;
using namespace diops::test::idaevolta;
using namespace Qt::StringLiterals;

namespace {

const QString kTrimestre = u"201603"_s;

QList<Descricao> descricoes()
{
    const QString longa1 = u"CONTA LONGA "_s + QString(u'X').repeated(238);
    const QString longa2 = QString(u'Y').repeated(99) + u" Z"_s + QString(u'W').repeated(149);
    return {
        {u"1"_s, u"ATIVO; CIRCULANTE"_s, u"ATIVO CIRCULANTE"_s},
        {u"12"_s, u"DITO \"ENTRE ASPAS\""_s, u"DITO ENTRE ASPAS"_s},
        {u"121"_s, u"=SOMA(1;2)"_s, u"=SOMA(12)"_s},
        {u"1211"_s, u"+55 APLICACOES"_s, u"+55 APLICACOES"_s},
        {u"12111"_s, u"-X"_s, u"-X"_s},
        {u"121111"_s, u"@Y"_s, u"@Y"_s},
        {u"12111101"_s, longa1, longa1.left(100)},
        {u"121111011"_s, u"  APARADO  "_s, u"APARADO"_s},
        {u"2"_s, longa2, QString(u'Y').repeated(99)}, // cut after 100, the blank trimmed
        // A stored apostrophe is the text's own: it comes back from either file.
        {u"21"_s, u"'=JA COM APOSTROFO"_s, u"'=JA COM APOSTROFO"_s},
        {u"19"_s, u"=1+1"_s, u"=1+1"_s},
        {u"191"_s, u"'=1+1"_s, u"'=1+1"_s},
        {u"1911"_s, u"''x"_s, u"''x"_s},
        {u"19111"_s, u"'abc"_s, u"'abc"_s},
        {u"191111"_s, u"-5"_s, u"-5"_s},
        {u"19111101"_s, u"@x"_s, u"@x"_s},
        {u"211"_s, u"CONTA; ; COM; VARIOS;"_s, u"CONTA  COM VARIOS"_s},
    };
}

class IdaEVolta : public BalanceteTest {
protected:
    void SetUp() override
    {
        BalanceteTest::SetUp();
        CarregarPlanoTeste();
        Trimestre(kTrimestre, u"MEDGR"_s);
        gravar();
    }
    // The stored quarter: the balanced trial balance with the descriptions above.
    void gravar() const
    {
        db.exec({u"delete from balancete where id_trimestre = '201603'"_s});
        const QHash<QString, QString> gravadas = Gravadas(descricoes());
        for (const QString &linha : BalanceteCorreto()) {
            const QStringList c = linha.split(u';');
            const auto v = [&](int i) { return QString(c.at(i)).replace(u","_s, u"."_s).toLatin1(); };
            inserir(kOp,
                    kTrimestre,
                    c.at(0),
                    v(2).constData(),
                    v(3).constData(),
                    v(4).constData(),
                    v(5).constData(),
                    gravadas.value(c.at(0), c.at(1)));
        }
    }
    TempFolder pasta;
};

} // namespace

TEST_F(IdaEVolta, BothExportsOfTheQuarterImportBackWithTheSameAccountsAmountsAndDescriptions)
{
    const QList<Linha> antes = linhas(kOp, kTrimestre);
    ASSERT_EQ(antes.size(), BalanceteCorreto().size());
    for (const Formato &c : Formatos(u"b"_s)) {
        SCOPED_TRACE(c.nome.toStdString());
        const QString arquivo = pasta.file(c.nome);
        gravar();
        ExportarBalancete::Exportar(c.exportacao, arquivo);
        db.exec({u"delete from balancete where id_trimestre = '201603'"_s});
        inserir(kOp, kTrimestre, u"999"_s, "1", "0", "0", "1"); // replaced by the import
        ui->ClearHistory();
        TZQImportaBalancete motor(kTrimestre,
                                  kOp,
                                  {.NomeArquivo = arquivo,
                                   .TipoArquivoBalancete = c.importacao,
                                   .PrimeiraLinhaCabecalho = true,
                                   .ValidarSinal = true});
        EXPECT_EQ(ImportaBalanceteExecucao::Executar(motor, true, [](bool) { return false; }),
                  TResultadoImportacao::Concluida)
            << caixas().join(u'\n').toStdString();
        EXPECT_EQ(linhas(kOp, kTrimestre), Esperadas(antes, descricoes()));
        EXPECT_EQ(motor.DescricoesCortadas(), 2);
        EXPECT_EQ(motor.AvisosDaImportacao(),
                  QStringList{u"2 descrições tinham mais de 100 caracteres e foram gravadas com os 100 primeiros."_s});
    }
}

TEST_F(IdaEVolta, ASemicolonInsideAWorkbookCellKeepsTheRow)
{
    // A workbook written by another program: the ';' is part of the cell's text.
    const QString arquivo = pasta.file(u"celulas.xlsx"_s);
    ExportarBalancete::Exportar(TTipoExportacao::Excel, arquivo);
    TZQImportaBalancete motor(
        kTrimestre,
        kOp,
        {.NomeArquivo = arquivo, .TipoArquivoBalancete = TTipoArquivo::tpArqExcel, .PrimeiraLinhaCabecalho = true});
    ASSERT_TRUE(motor.Passo1());
    EXPECT_EQ(motor.AlertList().Count(), 0);
    EXPECT_EQ(
        db.count(u"select count(*) from BalanceteTMP where trim(Conta) = '211' and Descricao = 'CONTA  COM VARIOS'"_s),
        1);
}

} // namespace importa_balancete_ida_e_volta_test
