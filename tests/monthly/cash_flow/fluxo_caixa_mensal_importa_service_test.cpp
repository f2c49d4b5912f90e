/*
 * Exercises a month's cash flow: its totals, the sign rule for its amounts, and the import of
 * lines from CSV files and workbooks. The lines are created with the period, and an import fills
 * in their values by code and then recalculates the totals 100, 200, 300 and 400. An import that
 * fails, whether on a bad line or on a database error, must leave the previous values in place.
 */
#include "monthly/cash_flow/fluxo_caixa_mensal_dao.h"
#include "monthly/cash_flow/fluxo_caixa_mensal_importa_service.h"
#include "monthly/period/competencia_service.h"
#include "tests/support/test_mensal.h"

namespace fluxo_caixa_mensal_importa_service_test {

using namespace diops::test;
using namespace diops::test::mensal;

class FluxoCaixaMensal : public MensalTest {
protected:
    void SetUp() override
    {
        MensalTest::SetUp();
        InserirPeriodo(kReg, QStringLiteral("202402"));
        // The lines have to exist before any value can be set, because UpdateValor changes
        // existing lines and adds none.
        TCompetenciaService().CriarFluxoCaixa(kId);
    }
    // Writes the bytes to a temporary file and imports it as CSV. cabecalho tells the service to
    // treat the first line as a header.
    void importar(const QByteArray &conteudo, bool cabecalho = false)
    {
        const QString arquivo = pasta.file(QStringLiteral("fluxo.csv"));
        WriteFile(arquivo, conteudo);
        TFluxoCaixaMensalImportaService importa(arquivo);
        importa.SetFirstLineHeader(cabecalho);
        importa.ImportCsvFile();
    }
    TempFolder pasta;
};

TEST_F(FluxoCaixaMensal, TotalsAreTheSumsOfTheirGroups)
{
    TFluxoCaixaMensalDAO dao;
    dao.UpdateValor(kId, QStringLiteral("101"), V("10"));
    dao.UpdateValor(kId, QStringLiteral("105"), V("-3.25"));
    dao.UpdateValor(kId, QStringLiteral("201"), V("20"));
    dao.UpdateValor(kId, QStringLiteral("301"), V("30"));
    dao.UpdateValor(kId, QStringLiteral("308"), V("-1"));
    dao.UpdateValor(kId, QStringLiteral("999"), V("5")); // no such line
    dao.RecalcularTotais(kId);
    const auto f = Fluxo(kId);
    EXPECT_EQ(f.value(QStringLiteral("100")), V("6.75"));
    EXPECT_EQ(f.value(QStringLiteral("200")), V("20"));
    EXPECT_EQ(f.value(QStringLiteral("300")), V("29"));
    EXPECT_EQ(f.value(QStringLiteral("400")), V("55.75"));
    EXPECT_EQ(dao.GetTotal(kId), V("55.75"));
    // A period that does not exist has a total of zero and raises no error.
    EXPECT_EQ(dao.GetTotal(QStringLiteral("999999202401")), V("0"));
    dao.ZerarValores(kId);
    EXPECT_EQ(Fluxo(kId).value(QStringLiteral("400")), V("0"));
}

// The mark in the description decides the sign whatever sign the amount came with: (-) turns 10
// into -10 and leaves -10 alone, (+) turns -5 into 5. The result is rounded to two decimals. No
// fixture is needed, since the function is static and works on its arguments.
TEST(FluxoCaixaMensalSinal, SignFollowsTheDescription)
{
    struct Caso {
        const char *descricao;
        const char *valor;
        const char *esperado;
    };
    for (const Caso c : {Caso{"Pagamentos de Comissões (-)", "10", "-10"},
                         Caso{"Aplicações (-)", "-10", "-10"},
                         Caso{"Recebimentos (+)", "-5", "5"},
                         Caso{"Recebimentos (+)", "5", "5"},
                         Caso{"Pagamentos (-)", "0", "0"},
                         Caso{"Recebimentos (+)", "1.239", "1.24"}})
        EXPECT_EQ(TFluxoCaixaMensalDAO::TrocarSinalPelaDescricao(QString::fromUtf8(c.descricao), V(c.valor)),
                  V(c.esperado))
            << c.descricao << " " << c.valor;
}

TEST_F(FluxoCaixaMensal, ImportLines)
{
    struct Caso {
        const char *nome;
        QByteArray conteudo;
        bool cabecalho;
        const char *erro; // part of the message; null when the import goes through
        // Expected values by line code, checked after a successful import. It stays empty for the
        // failing cases.
        QMap<QString, const char *> valores;
    };
    // A header that was not declared and a row of bare separators are both skipped. A repeated
    // code keeps its last value, so 102 ends with 4 and not 5, and an empty value becomes 0. A
    // trailing separator counts as a fourth field and is refused. In the case of code 116 the
    // valid line before it is not saved either.
    const QList<Caso> casos = {
        // clang-format off
        {"so cabecalho", "Codigo;Descricao;Valor\r\n", true, nullptr, {{"101", "0"}, {"100", "0"}, {"400", "0"}}},
        {"linhas em branco", "\r\n\r\n", false, nullptr, {{"101", "0"}, {"400", "0"}}},
        {"cabecalho nao declarado e ;;",
         "Codigo;Descricao;Valor\r\n101;A;10\r\n;;\r\n105;B;-3\r\n",
         false,
         nullptr,
         {{"101", "10"}, {"105", "-3"}, {"100", "7"}, {"400", "7"}}},
        {"milhar e decimal",
         "101;A;1.234,56\r\n102;B;1234.56\r\n",
         false,
         nullptr,
         {{"101", "1234.56"}, {"102", "1234.56"}, {"100", "2469.12"}}},
        {"11 passa sem efeito e 1010 e ignorado",
         "11;A;5\r\n1010;B;7\r\n201;C;2\r\n",
         false,
         nullptr,
         {{"101", "0"}, {"200", "2"}, {"400", "2"}}},
        {"valor vazio e codigo repetido",
         "101;A;\r\n102;B;1\r\n102;B;4\r\n",
         false,
         nullptr,
         {{"101", "0"}, {"102", "4"}}},
        {"utf8 com bom",
         "\xEF\xBB\xBF"
         "101;Descrição;5\r\n",
         false,
         nullptr,
         {{"101", "5"}}},
        {"codigo 100", "100;A;5\r\n", false, "Código 100 é inválido", {}},
        {"codigo 116",
         "101;A;5\r\n116;A;5\r\n",
         false,
         "Linha: 2\r\nConteúdo: 116;A;5\r\nErro: Código 116 é inválido",
         {}},
        {"quatro campos",
         "101;A;10;\r\n",
         false,
         "Linha 1 com formato inválido, deveria conter 3 campos e contém 4\r\n101;A;10;",
         {}},
        {"12a",
         "101;A;12a\r\n",
         false,
         "Erro no formato de dados, verifique o formato correto conforme o Layout.\r\nLinha: 1\r\nConteúdo: 101;A;12a",
         {}},
        // clang-format on
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        TFluxoCaixaMensalDAO().UpdateValor(kId, QStringLiteral("101"), V("99"));
        // An empty message means that nothing was thrown.
        const QString erro = ErrorMessage([&] { importar(c.conteudo, c.cabecalho); });
        if (c.erro) {
            EXPECT_TRUE(erro.contains(QString::fromUtf8(c.erro))) << erro.toStdString();
            EXPECT_EQ(Fluxo(kId).value(QStringLiteral("101")), V("99")); // nothing changed
            continue;
        }
        EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        const auto f = Fluxo(kId);
        for (auto it = c.valores.begin(); it != c.valores.end(); ++it)
            EXPECT_EQ(f.value(it.key()), V(it.value())) << it.key().toStdString();
    }
}

TEST_F(FluxoCaixaMensal, ImportWorkbooks)
{
    for (const char *arquivo : {"fluxo_caixa_mensal_tres_colunas.xls", "fluxo_caixa_mensal_tres_colunas.xlsx"}) {
        SCOPED_TRACE(arquivo);
        // Zeroing first keeps the second workbook from passing on values left by the first one.
        TFluxoCaixaMensalDAO().ZerarValores(kId);
        TFluxoCaixaMensalImportaService importa(DataPath(QString::fromLatin1(arquivo)));
        importa.SetFirstLineHeader(true);
        importa.ImportExcelFile();
        const auto f = Fluxo(kId);
        EXPECT_EQ(f.value(QStringLiteral("101")), V("1234.56"));
        EXPECT_EQ(f.value(QStringLiteral("105")), V("-300.5"));
        EXPECT_EQ(f.value(QStringLiteral("201")), V("1000"));
        // 1234.56 - 300.5 + 1000 = 1934.06.
        EXPECT_EQ(f.value(QStringLiteral("400")), V("1934.06"));
        // The header row is not among the registers.
        EXPECT_EQ(importa.GetRegisters().size(), 3);
    }
}

TEST_F(FluxoCaixaMensal, AWorkbookWithAnUndeclaredHeaderIsReadToo)
{
    TFluxoCaixaMensalImportaService importa(DataPath(QStringLiteral("fluxo_caixa_mensal_tres_colunas.xlsx")));
    // SetFirstLineHeader is not called, so the import meets the header as an ordinary row and has
    // to pass over it.
    importa.ImportExcelFile();
    EXPECT_EQ(Fluxo(kId).value(QStringLiteral("101")), V("1234.56"));
}

TEST_F(FluxoCaixaMensal, FileNameChecks)
{
    // The constructor itself checks the name, before any import method is called, and a name of
    // blanks counts as missing.
    EXPECT_EQ(ErrorMessage([] { TFluxoCaixaMensalImportaService(QStringLiteral("  ")); }),
              QStringLiteral("Informe o nome do arquivo a ser importado."));
    const QString nome = pasta.file(QStringLiteral("nao_existe.csv"));
    // The braces matter: with parentheses the statement would declare a variable called nome
    // instead of passing the file name.
    EXPECT_EQ(ErrorMessage([&] { TFluxoCaixaMensalImportaService{nome}; }),
              QStringLiteral("O arquivo \"") + nome + QStringLiteral("\" não foi encontrado."));
}

TEST_F(FluxoCaixaMensal, AFailureWhileSavingChangesNothing)
{
    TFluxoCaixaMensalDAO().UpdateValor(kId, QStringLiteral("101"), V("99"));
    db.exec({QStringLiteral("CREATE EXCEPTION E_TESTE_RECUSA 'escrita recusada pelo teste'"),
             QStringLiteral("CREATE TRIGGER TESTE_RECUSA_LINHA FOR fluxo_caixa_mensal ACTIVE BEFORE UPDATE POSITION 0 "
                            "AS BEGIN IF (NEW.codigo = '400') THEN EXCEPTION E_TESTE_RECUSA; END")});
    EXPECT_THROW(importar("101;A;5\r\n"), EKVError);
    EXPECT_EQ(Fluxo(kId).value(QStringLiteral("101")), V("99"));
}

} // namespace fluxo_caixa_mensal_importa_service_test
