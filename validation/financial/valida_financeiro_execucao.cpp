/*
 * Runs one financial validation from start to finish and returns its findings, or an empty
 * optional when the run stopped early. ExecutarValidacao drives three steps in a fixed order:
 * settle whether the stored trial balance needs a re-check, offer the deletion of accounts without
 * movement, then run the validator. A false from the first step skips the other two, while the
 * answer to the deletion offer never stops the run. The steps share the operator, the quarter and
 * the window factories kept by the constructor.
 */
#include "validation/financial/valida_financeiro_execucao.h"

#include "entities/model/foltra_lib.h"
#include "entities/registration/opcao_entity.h"
#include "framework/data/kv_data.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_environment.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "periods/balance/balancete_entity.h"
#include "periods/balance/foltra_ui.h"
#include "periods/import/zq_importa_balancete.h"
#include "validation/financial/valida_financeiro.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The framework's own exceptions carry their text as a QString, so it is taken directly; for
// others what() is read as UTF-8.
QString mensagemDaExcecao(const std::exception &e)
{
    if (const auto *kv = dynamic_cast<const EKVError *>(&e))
        return kv->message();
    return QString::fromUtf8(e.what());
}

QString nl(int n = 1) { return KVEnvironment::NewLine(n); }

// The column of the operator row of the quarter; null when there is no row.
QVariant colunaOperadora(const QString &coluna, const QString &op, const QString &tri, bool &existe)
{
    // A column name cannot be a bound parameter, so it is concatenated into the SQL. Callers here
    // pass fixed literals, and this must stay so; the two key values are bound.
    TKVQueryPtr q = KVData::CreateQuery(
        u"select "_s + coluna +
        u" from Operadora where ID_operadora = :pID_operadora and id_trimestre = :pid_trimestre"_s);
    q->SetParam(u"pID_operadora"_s, op);
    q->SetParam(u"pid_trimestre"_s, tri);
    q->Open(u"ler o cadastro da operadora do trimestre"_s);
    existe = !q->Eof();
    return existe ? q->FieldValue(0) : QVariant();
}

} // namespace

TValidaFinanceiroExecucao::TValidaFinanceiroExecucao(const QString &idOperadora,
                                                     const QString &idTrimestre,
                                                     TJanelas janelas)
    : m_idOperadora(idOperadora), m_idTrimestre(idTrimestre), m_janelas(std::move(janelas))
{
}

QString TValidaFinanceiroExecucao::PerguntaBalanceteNaoValidado()
{
    return u"O balancete ainda não foi validado."_s + nl() + u"Será necessário realizar a validação agora."_s + nl(2) +
           u"Confirma?"_s;
}

QString TValidaFinanceiroExecucao::PerguntaExcluirContasSemMovimento()
{
    return u"É aconselhável remover as contas sem movimento, para que "_s + nl() +
           u"o processo de validação não se torne demasiadamente demorado."_s + nl(2) +
           u"Deseja excluir as contas sem movimento agora ?"_s;
}

std::optional<TAchadosValidacao> TValidaFinanceiroExecucao::ExecutarValidacao()
{
    // Stays empty unless ValidarFinanceiro is reached and completes.
    std::optional<TAchadosValidacao> achados;
    try {
        // The re-check comes first because its failure must end the run before the user is asked
        // about deleting accounts.
        if (ConfirmarBalanceteValidado()) {
            OferecerExcluirContasSemMovimento();
            achados = ValidarFinanceiro();
        }
    } catch (const std::exception &e) {
        // The questions before the validator read the database too; a failure there is
        // no completed run either.
        KVWindows::MessageBox(u"Ocorreu um erro durante o processo de validação."_s + nl(2) + mensagemDaExcecao(e),
                              u"Erro ao validar Financeiro"_s,
                              KVMsg::IconStop);
        achados.reset();
    }
    // Reached after success, refusal and failure alike, since the catch above does not return.
    KVEnvironment::GCCollector();
    return achados;
}

bool TValidaFinanceiroExecucao::ConfirmarBalanceteValidado()
{
    if (BalanceteValidado())
        return true;
    const int resposta = KVWindows::MessageBox(
        PerguntaBalanceteNaoValidado(), u"Balancete não validado"_s, KVMsg::YesNo | KVMsg::IconQuestion);
    // Answering No falls through to true: the run goes on with the unvalidated balance. Only a
    // re-check that was accepted and did not go through gives false.
    if (resposta == KVMsg::IdYes)
        return ValidarBalancete();
    return true;
}

bool TValidaFinanceiroExecucao::BalanceteValidado() const
{
    bool existe = false;
    const QVariant v = colunaOperadora(u"ValidouBalancete"_s, m_idOperadora, m_idTrimestre, existe);
    // Without a row the question is skipped. The re-check could not run anyway, because
    // CadastroOperadoraCompleto requires that same row.
    if (!existe)
        return true;
    return KVString::Equals(v.toString(), u"S"_s);
}

bool TValidaFinanceiroExecucao::CadastroOperadoraCompleto() const
{
    bool existe = false;
    // Both calls look up the same row, so the existe left by the second one serves for both. A
    // null column becomes an empty string and counts as not filled in, as does one holding only
    // spaces.
    const QString modalidade = colunaOperadora(u"ID_Modalidade"_s, m_idOperadora, m_idTrimestre, existe).toString();
    const QString segmentacao = colunaOperadora(u"ID_Segmentacao"_s, m_idOperadora, m_idTrimestre, existe).toString();
    return existe && !modalidade.trimmed().isEmpty() && !segmentacao.trimmed().isEmpty();
}

bool TValidaFinanceiroExecucao::ValidarBalancete()
{
    if (!CadastroOperadoraCompleto()) {
        KVWindows::MessageBox(u"Para validar o balancete é necessário que a modalidade e a segmentação da operadora "
                              "esteja corretamente preenchida no cadastro da operadora."_s,
                              u"Cadastro da operadora incompleto"_s);
        return false;
    }
    try {
        TOpcaoDAL opcao;
        const bool naoValidarSinal = opcao.RetornaValidarSinal();
        // The window outlives the engine it observes.
        std::unique_ptr<IObserver> progresso = m_janelas.ProgressoBalancete ? m_janelas.ProgressoBalancete() : nullptr;
        TOpcoesImportaBalancete opcoes;
        opcoes.NaoValidar7oDig = opcao.RN322NaoValidar7oDig();
        opcoes.ZerosDireita = true;
        opcoes.SubstituirDEscricao = false;
        // The stored option is taken as "do not validate the sign", hence the inversion: true in
        // the option turns the check off in the import.
        opcoes.ValidarSinal = !naoValidarSinal;
        TZQImportaBalancete motor(m_idTrimestre, m_idOperadora, opcoes);
        if (progresso)
            motor.AddObserver(progresso.get());
        // A chart that is not installed is said once, by the validator's finding on the
        // signs of the accounts, not also in a box of the re-check.
        const TResultadoImportacao resultado = ImportaBalanceteExecucao::Executar(
            motor, false, m_janelas.MostrarErrosImportacao, ImportaBalanceteExecucao::TAvisoPlano::PeloChamador);
        // Any result other than Concluida ends the whole run through ConfirmarBalanceteValidado.
        if (resultado != TResultadoImportacao::Concluida)
            return false;
        // Errors in the balance only withhold the mark; the method still returns true, so the
        // financial validation follows.
        if (!motor.HasError())
            TFOLTRALib::AtualizarValidouBalancete(true, m_idOperadora, m_idTrimestre);
        return true;
    } catch (const std::exception &e) {
        KVWindows::MessageBox(mensagemDaExcecao(e), u"Erro ao Importar Balancete"_s, KVMsg::IconStop);
        return false;
    }
}

void TValidaFinanceiroExecucao::OferecerExcluirContasSemMovimento()
{
    if (!TBalanceteDAL().VerificarContasSemMovimento())
        return;
    // Refusing leaves the accounts in place and the validation continues with them.
    if (KVWindows::MessageBox(PerguntaExcluirContasSemMovimento(), u"Atenção"_s, KVMsg::YesNo | KVMsg::IconQuestion) ==
        KVMsg::IdYes)
        TFOLTRAUI::ExcluirContaSemMovimento(m_idOperadora, m_idTrimestre, true);
}

std::optional<TAchadosValidacao> TValidaFinanceiroExecucao::ValidarFinanceiro()
{
    try {
        // Declared before the validator so that it is destroyed after it, as the validator holds a
        // raw pointer to this observer.
        std::unique_ptr<IObserver> progresso = m_janelas.ProgressoValidacao ? m_janelas.ProgressoValidacao() : nullptr;
        TValidaFinanceiro validador;
        if (progresso)
            validador.AddObserver(progresso.get());
        validador.Validar();
        // The findings are taken while the validator is still alive; it is destroyed on return.
        return TAchadosValidacao::Tomar(validador.ZQTBValidaErro());
    } catch (const std::exception &e) {
        // Handled here rather than left to ExecutarValidacao, whose own catch therefore does not
        // show a second box for the same failure.
        KVWindows::MessageBox(u"Ocorreu um erro durante o processo de validação."_s + nl(2) + mensagemDaExcecao(e),
                              u"Erro ao validar Financeiro"_s,
                              KVMsg::IconStop);
        return std::nullopt;
    }
}
