/*
 * Checks the validator from three sides: how it writes and compares amounts, what its table of
 * steps contains, and what a complete run does. For the runs, a fixture builds a quarter full of
 * inconsistencies, and a lookup turns each finding back into the number of the step it came from,
 * so the steps that react can be compared quarter by quarter. The last tests cover the run as a
 * whole: it leaves the database as it was, keeps earlier findings when a query fails, and does not
 * start without a quarter.
 */
#include "validation/financial/valida_financeiro.h"

#include "tests/support/test_validacao.h"

#include <QSet>
#include <gtest/gtest.h>
#include <limits>

namespace valida_financeiro_test {

using namespace diops::test;
using namespace diops::test::validacao;

// Builds the amount from its decimal text, so the tests do not pass it through a double and pick
// up binary rounding.
TKVCurrency V(const char *decimal) { return TKVCurrency::ParseDecimal(QString::fromLatin1(decimal)); }

// Turns the out parameter into a return value and gives no mask, which selects the default form
// with grouped thousands and two decimals.
QString formatar(double valor)
{
    QString texto;
    TValidaFinanceiro::FormatarValor(QString(), texto, valor);
    return texto;
}

TEST(FormatarValor, TextsOfAmounts)
{
    struct Caso {
        double valor;
        const char *texto;
    };
    // 1234.561 and 1234.559 meet at the same cent from both sides. The pair 999999999999999 and
    // 1e15 marks the limit from which an amount reads as zero. For the halves, 0.125 stays at the
    // even 12 and 0.135 goes up to the even 14. NaN gives zero and not an error.
    const Caso casos[] = {
        {1234.561, "1.234,56"},
        {1234.559, "1.234,56"},
        {0.01, "0,01"},
        {-12.3, "-12,30"},
        {0.0, "0,00"},
        {1234567890.12, "1.234.567.890,12"},
        {999999999999999.0, "999.999.999.999.999,00"},
        // Exponent form reads 0.
        {1e15, "0,00"},
        {-2.5e16, "0,00"},
        {0.000009, "0,00"},
        // Residues never read "-0,00".
        {-0.000000001, "0,00"},
        {-0.004, "0,00"},
        {-0.0049999, "0,00"},
        // Halves go to the even cent.
        {0.125, "0,12"},
        {0.135, "0,14"},
        {std::numeric_limits<double>::quiet_NaN(), "0,00"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(formatar(c.valor), QString::fromLatin1(c.texto)) << c.valor;
}

// Equality works at the cent: 1234.561 and 1234.559 are equal because both read 1.234,56, and
// 10.0001 equals 10.0000, while 10.00 and 10.01 differ. A caller must not expect it to notice
// differences in the third or fourth decimal.
TEST(FormatarValor, ExactAmountsAndTheirEquality)
{
    EXPECT_EQ(TValidaFinanceiro::FormatarValor(V("1234.561")), QStringLiteral("1.234,56"));
    EXPECT_EQ(TValidaFinanceiro::FormatarValor(V("-0.0001")), QStringLiteral("0,00"));
    EXPECT_EQ(TValidaFinanceiro::FormatarValor(V("-999999999999.99")), QStringLiteral("-999.999.999.999,99"));
    EXPECT_TRUE(TValidaFinanceiro::ValoresIguais(V("1234.561"), V("1234.559")));
    EXPECT_TRUE(TValidaFinanceiro::ValoresIguais(V("10.0000"), V("10.0001")));
    EXPECT_FALSE(TValidaFinanceiro::ValoresIguais(V("10.00"), V("10.01")));
}

// The mask 0.000 gives three rounded decimals and no thousands mark, yet the decimal mark is still
// a comma. A mask of blanks falls back to the default form. The second call reuses texto, which
// shows that the result replaces the old content and is not appended.
TEST(FormatarValor, AnotherMaskGivesItsDecimalsAndMarks)
{
    QString texto;
    TValidaFinanceiro::FormatarValor(QStringLiteral("0.000"), texto, 1234.5678);
    EXPECT_EQ(texto, QStringLiteral("1234,568"));
    TValidaFinanceiro::FormatarValor(QStringLiteral("   "), texto, 1234.5);
    EXPECT_EQ(texto, QStringLiteral("1.234,50"));
}

TEST(PassosValidaFinanceiro, FortyTwoStepsInOrderAllBuilt)
{
    const auto &passos = TValidaFinanceiro::Passos();
    ASSERT_EQ(passos.size(), 42u);
    QSet<int> construidos;
    for (size_t i = 0; i < passos.size(); ++i) {
        // A step's number is its position plus one. Inserting a step in the middle therefore
        // renumbers those after it, and with them the numbers used in the tests below.
        EXPECT_EQ(passos[i].Numero, static_cast<int>(i) + 1);
        // Aplica has to be set for each step, while Executar is gathered separately so that a
        // failure shows which numbers lack it.
        EXPECT_NE(passos[i].Aplica, nullptr) << passos[i].Numero;
        if (passos[i].Executar != nullptr)
            construidos.insert(passos[i].Numero);
    }
    EXPECT_EQ(construidos,
              (QSet<int>{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                         22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42}));
    // The index is one less than the step number, so these are steps 7, 20 and 42. They catch a
    // swap that the numbering check would miss.
    EXPECT_STREQ(passos[6].Nome, "ValidarIdadeSaldo");
    EXPECT_STREQ(passos[19].Nome, "ExcluirTributoSaldoSemConta");
    EXPECT_STREQ(passos[41].Nome, "ValidarSaldoSegregacaoPESL");
}

// The quarter must be one in which step 28 applies, or the first check fails. The run table below
// has findings from step 28 up to 201204 and none from 201301 on. With the digit set to 4, the
// same quarter loses the step.
TEST(PassosValidaFinanceiro, AFourDigitTrialBalanceSkipsTheSubLevels)
{
    TContextoValidacao c;
    c.Trimestre = QStringLiteral("201204");
    const auto todos = TValidaFinanceiro::PassosAplicaveis(c);
    EXPECT_NE(std::find(todos.begin(), todos.end(), 28), todos.end());
    c.DigitoBalancete = QStringLiteral("4");
    const auto quatro = TValidaFinanceiro::PassosAplicaveis(c);
    EXPECT_EQ(std::find(quatro.begin(), quatro.end(), 28), quatro.end());
}

// The step a finding comes from, by its section and the start of its text.
int passoDoAchado(const Achado &a)
{
    // An empty quadro accepts any section and an empty inicio any text. Otherwise the section must
    // be equal and the text must begin with inicio, both case-sensitive.
    struct Marca {
        int passo;
        const char *quadro;
        const char *inicio;
    };
    // The first match wins, so narrow entries must stand before wide ones. Step 30's "O Saldo
    // Inicial da Conta Compensação" comes before step 22's "O Saldo Inicial da Conta ", which
    // would also match it, and the entries of steps 10 to 12 come before step 18's "Total das
    // contas ". Step 24 differs from step 22 only in its lower-case letters. Section names must
    // equal what the validator writes, down to spelling and trailing spaces.
    static const Marca marcas[] = {
        {5, "Fluxo Caixa", "Caixa Liquido"},
        {5, "Fluxo Caixa", "As contas 1211 e 1213"},
        {5, "Fluxo Caixa", "A conta 121 "},
        {6, "Fluxo Caixa", ""},
        {7, "Idade de Saldos", ""},
        {7, "Idade Saldo", ""},
        {7, "Idade de Saldo", ""},
        {8, "Lucros ou Prejuízos", ""},
        {8, "Lucro ou Prejuízo ", ""},
        {9, "Solvência", ""},
        {9, "Solvência Participação", ""},
        {10, "Intercâmbio Receber", "Total das contas 123411300"},
        {10, "Intercâmbio Pagar", "Total das contas 213519300"},
        {11, "Intercâmbio Receber", "Total das contas 124119210"},
        {11, "Intercâmbio Pagar", "Total das contas 214119210"},
        {12, "Intercâmbio Receber", "Total das contas 124119220"},
        {12, "Intercâmbio Pagar", "Total das contas 214119200"},
        {13, "Intercâmbio Eventual", ""},
        {1, "Balancete", "A conta \"3\" Receitas"},
        {2, "Ativo Imobiliários", ""},
        {3, "Ativo Invetimentos", ""},
        {4, "", "Existe Saldo de Garantia Financeira"},
        {4, "", "O saldo final da conta 1221 + 1311"},
        {18, "", "Total das contas "},
        {21, "IN 20", ""},
        {30, "Balancete", "O Saldo Inicial da Conta Compensação"},
        {30, "Balancete", "O Saldo Final da Conta Compensação"},
        {22, "Balancete", "O Saldo Inicial da Conta "},
        {22, "Balancete", "O Saldo Final da Conta "},
        {23, "Balancete", "O Saldo Anterior não será comparado"},
        {24, "Balancete", "O saldo Inicial da conta "},
        {24, "Balancete", "Não foi possível comparar Saldo Anterior"},
        {24, "Balancete", "Conta com Saldo Inicial"},
        {25, "Balancete", "A conta está com Saldo 0"},
        {26, "Balancete", "O saldo Final do Ativo deve ser igual"},
        {26, "Balancete", "A validação do Balancete"},
        {27, "Balancete", "As contas 3,4"},
        {28, "Balancete", "A Conta não possui"},
        {29, "", "O Resultado do período"},
        {31, "IN-09 x IN-24", ""},
        {32, "Grupo 46151900", ""},
        {38, "Composição PFCDA", ""},
        {14, "Segregação PESL", ""},
        {15, "Corresponsabilidade Cedida", ""},
        {16, "Contraprestações Pecuniárias", ""},
        {19, "Cobertura Assistencial", ""},
        {33, "Contraprestação Repassar", ""},
        {34, "Contraprestação Receber", ""},
        {35, "Movimentação PESL", ""},
        {35, "Mov Eventos Indenizáveis", ""},
        {36, "Segregação Corresponsabilidade", ""},
        {17, "Contrato Estipulado", ""},
        {37, "Agrupamento de Contratos", ""},
        {39, "Contraprestações e Eventos 2018", ""},
        {40, "Fundos Investimentos CRC", ""},
        {41, "Créditos e Débitos CRCC", ""},
        {42, "Saldo Segregação PESL", ""},
    };
    // The table holds accented text, so both fields are decoded as UTF-8; decoding them as Latin-1
    // would make those entries match nothing.
    for (const Marca &m : marcas)
        if ((QString::fromUtf8(m.quadro).isEmpty() || a.quadro == QString::fromUtf8(m.quadro)) &&
            a.erro.startsWith(QString::fromUtf8(m.inicio)))
            return m.passo;
    // Step numbers start at 1, so 0 can stand for a finding that no entry recognises.
    return 0;
}

class ValidaFinanceiroRun : public ValidacaoTest {
protected:
    // A quarter built so that every built step finds something when it runs.
    void MontarTrimestreQueDisparaTudo(const QString &tri)
    {
        Trimestre(tri);
        // Empties the tables for all quarters, because the caller builds one quarter after another
        // in the same database and the inserts below reuse the fixed id 1.
        db.exec({QStringLiteral("delete from balancete"),
                 QStringLiteral("delete from ComposicaoPFCDA"),
                 QStringLiteral("delete from Intercambio"),
                 QStringLiteral("delete from Intercambio_Eventual")});
        Plano({QStringLiteral("1;+"), QStringLiteral("2;-"), QStringLiteral("12;+")});
        // The previous quarter closes account 1 at 90 and this one opens it at 100, which leaves a
        // gap of 10 for the comparison with the previous balance.
        Conta(QStringLiteral("1"), "90", "90", TCompetenciaTrimestral::GetAnterior(tri));
        Conta(QStringLiteral("1"), "100", "100");
        // Account 2 closes at 50 against 100 in account 1, so the two sides of the balancete do
        // not agree.
        Conta(QStringLiteral("2"), "50", "50");
        // Both balances are zero, which is what step 25 reports.
        Conta(QStringLiteral("4"), "0", "0");
        Conta(QStringLiteral("12"), "-5", "-5");
        Conta(QStringLiteral("1221"), "10", "10");
        // A balance on 1319 with no tributo rows beside it gives IN 20 something to report from
        // 201301 on.
        Conta(QStringLiteral("1319"), "1", "1");
        Conta(QStringLiteral("19"), "1", "1");
        Conta(QStringLiteral("29"), "2", "2");
        Conta(QStringLiteral("311111111"), "0", "1");
        Conta(QStringLiteral("123411110"), "0", "7");
        Conta(QStringLiteral("123411100"), "0", "7");
        Conta(QStringLiteral("461519001"), "0", "1");
        Conta(QStringLiteral("2135"), "0", "1");
        db.exec(
            {QStringLiteral("insert into Intercambio (IntercambioID, id_operadora, id_trimestre, tipo, saldo) values "
                            "(1, '%1', '%2', 'R', 1)")
                 .arg(kOp, tri),
             QStringLiteral("insert into Intercambio_Eventual (id_operadora, id_trimestre, tipo, registroOperadora, "
                            "dataVencimento, saldoIntercambio, tipoCobertura) values ('%1', '%2', 'R', '654321', "
                            "'2016-01-10', 1, 'H')")
                 .arg(kOp, tri)});
        // Leaves out the credit and debit columns, so step 38 sees an entry without amounts.
        db.exec({QStringLiteral(
                     "insert into ComposicaoPFCDA (ComposicaoPFCDAID, id_operadora, id_trimestre, Identificador, "
                     "PartFundo, ProgramaFundo) values (1, '%1', '%2', '123456', 'FCA', 'FUNDO A')")
                     .arg(kOp, tri)});
    }
};

TEST_F(ValidaFinanceiroRun, TheStepsThatFindSomethingByQuarter)
{
    struct Caso {
        const char *trimestre;
        QSet<int> passos;
    };
    // A step missing from a set either does not apply to that quarter or found nothing in this
    // data; the table does not tell which. The sets show limits in time: step 31 appears only in
    // 200901, step 32 only in 201001, step 23 in the first quarters from 2009 to 2013, and steps
    // 40 and 41 only in 202401.
    const Caso casos[] = {
        {"200804", {1, 2, 3, 4, 5, 6, 7, 8, 9, 22, 24, 25, 26, 27, 28, 29, 30, 38}},
        {"200901", {1, 2, 3, 4, 5, 6, 7, 8, 9, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 38}},
        {"200903", {1, 2, 3, 4, 5, 6, 7, 8, 9, 22, 24, 25, 26, 27, 28, 29, 30, 38}},
        {"201001", {1, 3, 4, 5, 6, 7, 8, 9, 10, 22, 23, 24, 25, 26, 27, 28, 29, 30, 32, 38}},
        {"201004", {1, 3, 4, 5, 6, 7, 8, 9, 10, 22, 24, 25, 26, 27, 28, 29, 30, 38}},
        {"201101", {1, 3, 4, 5, 6, 7, 8, 9, 11, 18, 22, 23, 24, 25, 26, 27, 28, 29, 30, 38}},
        {"201201", {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 18, 22, 23, 24, 25, 26, 27, 28, 29, 30, 38}},
        {"201204", {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 18, 22, 24, 25, 26, 27, 28, 29, 30, 38}},
        {"201301", {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 21, 22, 23, 24, 25, 26, 27, 29, 30, 38}},
        {"201504", {1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 21, 22, 24, 25, 26, 27, 29, 30, 38}},
        {"201601", {1, 2, 3, 4, 5, 6, 7, 8, 13, 21, 22, 24, 25, 26, 27, 29, 30, 34, 35, 38}},
        {"201801", {1, 2, 5, 6, 7, 8, 21, 22, 24, 25, 26, 27, 29, 30, 35, 38}},
        {"201901", {1, 2, 5, 6, 7, 8, 15, 21, 22, 24, 25, 26, 27, 29, 30, 35, 38}},
        {"202401", {1, 2, 5, 6, 7, 8, 15, 21, 22, 24, 25, 26, 27, 29, 30, 35, 38, 40, 41}},
    };
    for (const Caso &c : casos) {
        MontarTrimestreQueDisparaTudo(QString::fromLatin1(c.trimestre));
        QSet<int> passos;
        for (const Achado &a : Validar()) {
            const int passo = passoDoAchado(a);
            // A new message without an entry in marcas gives 0 and fails here with its text. The 0
            // also enters the set, so the comparison below fails as well.
            EXPECT_NE(passo, 0) << c.trimestre << ": " << testing::PrintToString(a);
            passos.insert(passo);
        }
        // The sets must be equal, so a step that starts reporting fails the test just as one that
        // falls silent does.
        EXPECT_EQ(passos, c.passos) << c.trimestre;
    }
}

TEST_F(ValidaFinanceiroRun, ARunWritesNothing)
{
    MontarTrimestreQueDisparaTudo(QStringLiteral("201302"));
    // Account 999 has tributo rows but no balancete row. Step 20 is named for excluding tributo
    // balances without an account, so these rows must still be there after the run.
    db.exec(
        {QStringLiteral("insert into Tributo_Conta (id_operadora, id_trimestre, id_conta, valorInicialTrim, "
                        "valorSaldoFinalTrim) values ('%1', '201302', '999', 5, 5)")
             .arg(kOp),
         QStringLiteral("insert into Tributo_Saldo (id_operadora, id_trimestre, id_conta, sequencia, valorSaldoTrim, "
                        "valorSaldoFinalTrim) values ('%1', '201302', '999', 1, 1, 1)")
             .arg(kOp)});
    // Taken after the last insert, so that any difference found later comes from the run itself.
    const QMap<QString, QStringList> antes = DumpTables(db.path());
    Validar();
    // Shows that the run did its work; without this, a run that stopped at once would pass the
    // comparison too.
    EXPECT_GT(validador->ZQTBValidaErro().GetQtdErros(), 0);
    EXPECT_EQ(DumpTables(db.path()), antes);
}

// The table dropped belongs to the investment section, step 3, so steps 1 and 2 have already
// reported when the query fails. The error leaves Validar as an exception, and the findings stay
// readable in the object.
TEST_F(ValidaFinanceiroRun, AFailingQueryEndsTheRunAndKeepsEarlierFindings)
{
    Trimestre(QStringLiteral("201504"));
    db.exec({QStringLiteral("drop table ativo_investimento")});
    // A local validator, so that its findings can still be read after the exception.
    TValidaFinanceiro v;
    const QString erro = ErrorMessage([&] { v.Validar(); });
    EXPECT_FALSE(erro.isEmpty());
    const auto achados = Achados(v.ZQTBValidaErro());
    // The four missing groups and the empty real-estate section came before.
    EXPECT_EQ(v.ZQTBValidaErro().GetQtdErros(), 4);
    EXPECT_EQ(v.ZQTBValidaErro().GetQtdAvisos(), 1);
    // The 4 errors and 1 warning make up the whole list, so the failure itself is not recorded as
    // a finding.
    EXPECT_EQ(achados.size(), 5u);
}

// The operator stays selected and only the quarter is empty, which is enough for the refusal. It
// arrives as an exception, and no finding is recorded.
TEST_F(ValidaFinanceiroRun, WithoutACurrentQuarterTheRunRefusesToStart)
{
    SetCurrent(kOp, QString());
    TValidaFinanceiro v;
    EXPECT_EQ(ErrorMessage([&] { v.Validar(); }),
              QStringLiteral("Selecione a operadora e o trimestre antes de validar."));
    EXPECT_FALSE(v.ZQTBValidaErro().HasError());
}

} // namespace valida_financeiro_test
