/*
 * Drives a run of the financial validation from the stored trial balance to its findings and
 * checks what the user sees on the way. A case sets the mark, stores a trial balance, queues the
 * answer to the coming message box and then calls Executar, so the answer has to be waiting before
 * the run starts. An optional without a value means the run did not complete; otherwise it carries
 * the findings. The fixture's counters tell how far the run got, and the stored mark and rows tell
 * what it left behind.
 */
#include "validation/financial/valida_financeiro_execucao.h"

#include "entities/accounting/plano_conta_estrutura_entity.h"
#include "entities/accounting/plano_conta_periodo_entity.h"
#include "tests/support/test_reference_folder.h"
#include "tests/support/test_valida_execucao.h"

#include <gtest/gtest.h>

namespace valida_financeiro_execucao_test {

using namespace diops::test;
using namespace diops::test::validacao;

// Compared in full with the box text, so the \r\n breaks are part of the match.
const QString kPergunta = QStringLiteral(
    "O balancete ainda não foi validado.\r\nSerá necessário realizar a validação agora."
    "\r\n\r\nConfirma?");
// Matched with "Atenção: " in front, the caption and text form in which Caixas() lists a box. The
// blank before the first \r\n belongs to the text.
const QString kExcluir = QStringLiteral(
    "É aconselhável remover as contas sem movimento, para que \r\no processo de validação "
    "não se torne demasiadamente demorado.\r\n\r\nDeseja excluir as contas sem movimento "
    "agora ?");

// GoogleTest builds a new fixture for each TEST_F, but Executar does not reset the counters. A
// test that runs several cases in a loop has to clear the ones it checks.
class ExecucaoValidaFinanceiro : public ExecucaoValidacaoTest {
protected:
    // A run whose windows count how often they were opened; the import's error window
    // answers continuarErros.
    std::optional<TAchadosValidacao> Executar()
    {
        TValidaFinanceiroExecucao::TJanelas janelas;
        // The null observer means no progress is reported anywhere; the count is the only trace
        // that the window was asked for.
        janelas.ProgressoBalancete = [this]() -> std::unique_ptr<IObserver> {
            ++passadas;
            return nullptr;
        };
        janelas.ProgressoValidacao = [this]() -> std::unique_ptr<IObserver> {
            ++validacoes;
            return nullptr;
        };
        // Records what the window offered before answering, so a test can check the offer apart
        // from the reply.
        janelas.MostrarErrosImportacao = [this](bool continuar) {
            errosMostrados.push_back(continuar);
            return continuarErros;
        };
        return TValidaFinanceiroExecucao(kOp, tri_, janelas).ExecutarValidacao();
    }

    int passadas = 0;
    int validacoes = 0;
    std::vector<bool> errosMostrados;
    bool continuarErros = false;
};

// The mark counts in either case of the letter S; N, an empty mark and NULL all read as not
// validated. The windows are left unset because reading the mark opens none.
TEST_F(ExecucaoValidaFinanceiro, TheMarkOfTheTrialBalanceDecidesWhetherItCountsAsValidated)
{
    struct Caso {
        const char *marca;
        bool validado;
    };
    const Caso casos[] = {{"S", true}, {"s", true}, {"N", false}, {"", false}, {nullptr, false}};
    TValidaFinanceiroExecucao::TJanelas nenhuma;
    for (const Caso &c : casos) {
        Marca(c.marca);
        EXPECT_EQ(TValidaFinanceiroExecucao(kOp, tri_, nenhuma).BalanceteValidado(), c.validado)
            << (c.marca ? c.marca : "NULL");
    }
    // A quarter without an operator row asks nothing.
    EXPECT_TRUE(TValidaFinanceiroExecucao(kOp, QStringLiteral("201701"), nenhuma).BalanceteValidado());
}

// No answer is queued, since the mark S must keep the question from being asked at all.
TEST_F(ExecucaoValidaFinanceiro, AValidatedTrialBalanceIsNotCheckedAgain)
{
    Marca("S");
    const auto achados = Executar();
    ASSERT_TRUE(achados.has_value());
    EXPECT_FALSE(Mostrou(QStringLiteral("Balancete não validado")));
    EXPECT_EQ(passadas, 0);
    EXPECT_EQ(validacoes, 1);
    // An empty quarter misses its group accounts: the findings arrive with their counts.
    EXPECT_GT(achados->Erros, 0);
    // A finding is either an error or a warning, so the two counts together must account for all
    // the rows.
    EXPECT_EQ(achados->Linhas.RecordCount(), achados->Erros + achados->Avisos);
}

// Declining skips the recheck but not the validation: no pass over the trial balance, one
// validation, and the mark stays N.
TEST_F(ExecucaoValidaFinanceiro, NoToTheQuestionValidatesTheTrialBalanceAsItIs)
{
    Marca("N");
    BalanceteArmazenado();
    ui->QueueAnswer(KVMsg::IdNo);
    const auto achados = Executar();
    ASSERT_TRUE(achados.has_value());
    // Asserted rather than expected, because front() on an empty history is undefined.
    ASSERT_FALSE(ui->History().empty());
    EXPECT_EQ(ui->History().front().caption, QStringLiteral("Balancete não validado"));
    EXPECT_EQ(ui->History().front().text, kPergunta);
    EXPECT_EQ(ui->History().front().flags, KVMsg::YesNo | KVMsg::IconQuestion);
    EXPECT_EQ(passadas, 0);
    EXPECT_EQ(validacoes, 1);
    EXPECT_EQ(MarcaGravada(), QStringLiteral("N"));
}

// Accepting runs both stages in one go: the recheck sets the mark to S, then the validation
// follows without a second request.
TEST_F(ExecucaoValidaFinanceiro, YesChecksTheStoredTrialBalanceMarksItAndValidates)
{
    Marca("N");
    BalanceteArmazenado();
    // Counted before the run, because the recheck rewrites these rows and the old number would be
    // lost.
    const int contas = ContasDoTrimestre();
    ui->QueueAnswer(KVMsg::IdYes);
    const auto achados = Executar();
    ASSERT_TRUE(achados.has_value()) << Caixas().join(QStringLiteral("\n")).toStdString();
    EXPECT_EQ(passadas, 1);
    EXPECT_TRUE(errosMostrados.empty());
    EXPECT_EQ(validacoes, 1);
    EXPECT_EQ(MarcaGravada(), QStringLiteral("S"));
    // Pass 5 wrote the same trial balance back.
    EXPECT_EQ(ContasDoTrimestre(), contas);
}

// The recheck goes on without the chart, and the missing file is reported among the findings. The
// test searches for the file name in both places: no box may hold it and exactly one finding must.
TEST_F(ExecucaoValidaFinanceiro, AChartNotInstalledIsSaidOnceAsAFindingNotAlsoInABox)
{
    // An empty reference folder: the quarter's chart has no accounts and no file.
    ReferenceFolder referencia;
    const QString plano = TPlanoContaPeriodoDAL().GetPlanoContaIDFromPeriodo(tri_);
    ASSERT_FALSE(plano.isEmpty());
    Marca("N");
    BalanceteArmazenado(importacao::BalanceteCorreto(), TPlano::SemPlano);
    // Confirms the precondition: with accounts already present for this chart, the missing file
    // would never come up.
    ASSERT_FALSE(TPlanoContaEstruturaDAL().TemContas(plano));
    const QString arquivo = TPlanoContaEstruturaDAL::ArquivoPlano(QStringLiteral("PLANO_") + plano);
    ui->QueueAnswer(KVMsg::IdYes);
    auto achados = Executar();
    ASSERT_TRUE(achados.has_value()) << Caixas().join(QStringLiteral("\n")).toStdString();
    EXPECT_EQ(passadas, 1);
    for (const QString &caixa : Caixas())
        EXPECT_FALSE(caixa.contains(arquivo)) << caixa.toStdString();
    int vezes = 0;
    for (achados->Linhas.First(); !achados->Linhas.Eof(); achados->Linhas.Next())
        if (achados->Linhas.FieldByName(QStringLiteral("Erro")).toString().contains(arquivo))
            ++vezes;
    EXPECT_EQ(vezes, 1);
}

// Either field missing is enough to stop the run, and a field holding only a blank counts as
// missing. The stop comes after the Yes but before the first progress window, so both counters
// stay at zero and the mark is untouched.
TEST_F(ExecucaoValidaFinanceiro, AnOperatorWithoutModalityOrSegmentationIsNotChecked)
{
    struct Caso {
        const char *modalidade;
        const char *segmentacao;
    };
    for (const Caso &c : {Caso{"", "PRIMP"}, Caso{"MEGRP", ""}, Caso{" ", " "}}) {
        SCOPED_TRACE(std::string(c.modalidade) + "/" + c.segmentacao);
        // Without this, the box from an earlier pass of the loop would satisfy the search below.
        ui->ClearHistory();
        validacoes = passadas = 0;
        Marca("N");
        BalanceteArmazenado();
        Cadastro(QString::fromLatin1(c.modalidade), QString::fromLatin1(c.segmentacao));
        ui->QueueAnswer(KVMsg::IdYes);
        EXPECT_FALSE(Executar().has_value());
        EXPECT_TRUE(Caixas().contains(QStringLiteral(
            "Cadastro da operadora incompleto: Para validar o balancete é necessário que a modalidade e a segmentação "
            "da operadora esteja corretamente preenchida no cadastro da operadora.")))
            << Caixas().join(QStringLiteral("\n")).toStdString();
        EXPECT_EQ(passadas, 0);
        EXPECT_EQ(validacoes, 0);
        EXPECT_EQ(MarcaGravada(), QStringLiteral("N"));
    }
}

// When the error window is answered with no, the run ends there: no validation starts and the mark
// stays N, whichever pass found the problem.
TEST_F(ExecucaoValidaFinanceiro, ARecheckStoppedAtItsErrorWindowIsNoRun)
{
    struct Caso {
        const char *nome;
        QStringList linhas;
        bool escolhaDeContinuar; // what the error window offers
    };
    // In the second case account 12 adds up in itself, 999,00 + 50,00 - 30,00 = 1019,00, so only
    // the comparison with the accounts under it can fail.
    const Caso casos[] = {
        // clang-format off
        // Pass 2: a group of free use; the user does not go on.
        {"grupo de livre utilização",
         QStringList(importacao::BalanceteCorreto()) << QStringLiteral("8;LIVRE;0,00;0,00;0,00;0,00"), true},
        // Pass 4: a synthetic account that is not the sum of the accounts under it.
        {"soma divergente",
         importacao::trocar(importacao::BalanceteCorreto(), QStringLiteral("12"),
                            QStringLiteral("12;CONTA 12;999,00;50,00;30,00;1019,00")),
         false},
        // clang-format on
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        errosMostrados.clear();
        validacoes = 0;
        Marca("N");
        BalanceteArmazenado(c.linhas);
        ui->QueueAnswer(KVMsg::IdYes);
        EXPECT_FALSE(Executar().has_value());
        // One comparison checks two things: the window opened exactly once, and it offered to
        // continue only where expected.
        EXPECT_EQ(errosMostrados, std::vector<bool>{c.escolhaDeContinuar});
        EXPECT_EQ(validacoes, 0);
        EXPECT_EQ(MarcaGravada(), QStringLiteral("N"));
    }
}

// The rows must equal the snapshot afterwards, so whatever the save had already changed when the
// insert failed has to be undone.
TEST_F(ExecucaoValidaFinanceiro, ARecheckThatFailsWhileSavingIsNoRunAndKeepsTheTrialBalance)
{
    Marca("N");
    BalanceteArmazenado();
    // Taken before the insert is made to fail and before the run, so it holds the untouched rows.
    const auto antes = balancete::linhas(kOp, tri_);
    balancete::recusarConta(db, QStringLiteral("1"), QStringLiteral("INSERT"));
    ui->QueueAnswer(KVMsg::IdYes);
    EXPECT_FALSE(Executar().has_value());
    ASSERT_FALSE(ui->History().empty());
    // The question is the first box of this run, so the error is looked for at the end of the
    // history.
    EXPECT_EQ(ui->History().back().caption, QStringLiteral("Erro ao Importar Balancete"));
    EXPECT_EQ(validacoes, 0);
    EXPECT_EQ(MarcaGravada(), QStringLiteral("N"));
    EXPECT_EQ(balancete::linhas(kOp, tri_), antes);
}

// Pins the limit from both sides: 51 accounts bring the offer, 50 do not. Deletion needs the offer
// and a Yes.
TEST_F(ExecucaoValidaFinanceiro, TheDeletionOfAccountsWithoutMovementIsOfferedAboveFifty)
{
    struct Caso {
        int semMovimento;
        int resposta;
        bool oferece;
        int restam; // accounts without movement after the run
    };
    // With 50 the Yes queued stays unused.
    const Caso casos[] = {{51, KVMsg::IdNo, true, 51}, {51, KVMsg::IdYes, true, 0}, {50, KVMsg::IdYes, false, 50}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.semMovimento << " resposta " << c.resposta);
        Marca("S");
        // Starts each case from an empty table, so the final count covers only the accounts added
        // here.
        db.exec({QStringLiteral("delete from balancete")});
        Conta(QStringLiteral("1"), "10", "10");
        ContasSemMovimento(c.semMovimento);
        ui->ClearHistory();
        ui->QueueAnswer(c.resposta);
        EXPECT_TRUE(Executar().has_value());
        EXPECT_EQ(Caixas().contains(QStringLiteral("Atenção: ") + kExcluir), c.oferece)
            << Caixas().join(QStringLiteral("\n")).toStdString();
        // The extra one is account 1, which has balances and must survive. With 51 accounts, No
        // leaves 52 rows and Yes leaves 1; with 50, no offer is made and 51 remain.
        EXPECT_EQ(ContasDoTrimestre(), c.restam + 1);
    }
}

// Dropping a table that the validation queries makes it fail midway. The failure ends in a message
// box and an optional without a value, not in an exception reaching the caller.
TEST_F(ExecucaoValidaFinanceiro, AFailingQueryIsNoCompletedRun)
{
    Marca("S");
    db.exec({QStringLiteral("drop table ativo_imobiliario")});
    EXPECT_FALSE(Executar().has_value());
    ASSERT_FALSE(ui->History().empty());
    EXPECT_EQ(ui->History().back().caption, QStringLiteral("Erro ao validar Financeiro"));
    EXPECT_TRUE(ui->History().back().text.startsWith(
        QStringLiteral("Ocorreu um erro durante o processo de validação.\r\n\r\n")));
    // The fixed opening is 52 characters long, 48 of text and 4 of line breaks, so a longer text
    // proves that the cause of the error follows it.
    EXPECT_GT(ui->History().back().text.size(), 52);
}

// Tomar moves the findings out and counts them by type, leaving the source table both empty and
// closed.
TEST_F(ExecucaoValidaFinanceiro, TakingTheFindingsLeavesTheResultTableEmpty)
{
    TZQTBValidaErro tabela;
    tabela.AdicionarErro(QStringLiteral("Erro"), QStringLiteral("Balancete"), QStringLiteral("b"));
    tabela.AdicionarErro(QStringLiteral("Aviso"), QStringLiteral("Balancete"), QStringLiteral("a"));
    TAchadosValidacao achados = TAchadosValidacao::Tomar(tabela);
    EXPECT_EQ(achados.Erros, 1);
    EXPECT_EQ(achados.Avisos, 1);
    ASSERT_EQ(achados.Linhas.RecordCount(), 2);
    // The current row is the warning, although it was added second, and its type reads in lower
    // case although it was given as "Aviso".
    EXPECT_EQ(achados.Linhas.FieldByName(QStringLiteral("Tipo")).toString(), QStringLiteral("aviso"));
    EXPECT_EQ(tabela.Dataset().RecordCount(), 0);
    EXPECT_FALSE(tabela.Dataset().Active());
}

} // namespace valida_financeiro_execucao_test
