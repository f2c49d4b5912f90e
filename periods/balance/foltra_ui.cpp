/*
 * Starts the trial-balance operations for the user interface and turns their exceptions into
 * message boxes and a true or false result. Each operation is a subject; a progress window made by
 * the installed maker is attached to it as an observer while it runs. The helpers in the unnamed
 * namespace do the work and raise on failure, so that the public methods can combine them, as the
 * restore does inside one transaction. Messages about the outcome are shown after the progress
 * window has closed.
 */
#include "periods/balance/foltra_ui.h"

#include "entities/quadros/quadro_valor.h"
#include "entities/registration/operadora_entity.h"
#include "framework/data/kv_data.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "periods/balance/balancete_entity.h"
#include "periods/balance/copia_saldo_anterior.h"
#include "periods/balance/cria_balancete_padrao.h"
#include "periods/balance/excluir_conta_sem_movimento.h"
#include "periods/balance/recalcula_saldo.h"

using namespace Qt::StringLiterals;

namespace {

// Returned by reference because InstalarJanelaProgresso assigns through it. The function-local
// static exists from the first call, whatever the start-up order of other units; until a maker is
// installed it is empty and tests false.
TFOLTRAUI::TJanelaProgresso &fabrica()
{
    static TFOLTRAUI::TJanelaProgresso instancia;
    return instancia;
}

// The progress window of one operation for the lifetime of the object.
class JanelaDeProgresso {
public:
    // With no maker, or a maker that returns nullptr, m_janela stays null and the operation runs
    // unobserved. A null operacao gives a window that is shown but attached to nothing.
    JanelaDeProgresso(const TFOLTRAProgresso &progresso, TSubject *operacao) : m_operacao(operacao)
    {
        if (fabrica())
            m_janela = fabrica()(progresso);
        if (m_janela && m_operacao)
            m_operacao->AddObserver(m_janela.get());
    }
    // The observer is detached before m_janela destroys it, otherwise the subject would keep a
    // dangling pointer. The operation must therefore outlive this object: declare it first.
    ~JanelaDeProgresso()
    {
        if (m_janela && m_operacao)
            m_operacao->DeleteObserver(m_janela.get());
    }
    JanelaDeProgresso(const JanelaDeProgresso &) = delete;
    JanelaDeProgresso &operator=(const JanelaDeProgresso &) = delete;

private:
    TSubject *m_operacao;
    std::unique_ptr<IObserver> m_janela;
};

const QString kErro = u"Erro"_s;
const QString kTransportar = u"Transportar Saldo Anterior"_s;
const QString kRecalculoConcluido = u"Recálculo concluído com sucesso."_s;

// Only an empty text falls back to the current value; a text of blanks is kept as given.
QString orAtual(const QString &valor, const QString &atual) { return valor.isEmpty() ? atual : valor; }

QString mensagemDe(const std::exception &e) { return QString::fromUtf8(e.what()); }

// Raises with the recalculation's own first line.
void recalcular(const QString &operadora, const QString &trimestre)
{
    // Execute returns false when there is no amount above zero; that result is not an error here,
    // so the caller carries on as after a recalculation.
    try {
        TRecalculaSaldo operacao;
        JanelaDeProgresso janela({u"Recalculando  Saldos"_s, u"Recalculando"_s}, &operacao);
        operacao.Execute(operadora, trimestre);
    } catch (const std::exception &e) {
        throw EKVError(u"Erro ao Recalcular Saldo das Contas:"_s + u"\r\n"_s + mensagemDe(e));
    }
}

// Asks for the four-digit structure where it is allowed and creates the default
// trial balance; the warning to show afterwards, empty when the balances were carried.
QString criarPadrao(const QString &operadoraID, const QString &trimestre, const QString &modalidadeID)
{
    TCriaBalancetePadrao criador;
    // Operator and quarter are settled first because the modality lookup below uses both.
    criador.OperadoraID = orAtual(operadoraID, QuadroValor::OperadoraAtual());
    criador.Trimestre = orAtual(trimestre, QuadroValor::TrimestreAtual());
    criador.ModalidadeID = orAtual(modalidadeID,
                                   TOperadoraDAL().ObterModalidade(criador.OperadoraID, criador.Trimestre));
    // The question comes before the progress window opens, since that window disables the rest of
    // the program. Where four digits are not permitted nothing is asked and the structure stays
    // "9".
    if (criador.PermiteBalancete4Digitos() && KVWindows::MessageBox(TCriaBalancetePadrao::ObterMsgBalancete4Digitos(),
                                                                    u"Empresa de Autogestão"_s,
                                                                    KVMsg::YesNo | KVMsg::IconQuestion) == KVMsg::IdYes)
        criador.SetDigitoBalancete(u"4"_s);
    {
        // The inner block closes the window as soon as the creation ends, before the caller shows
        // any warning.
        JanelaDeProgresso janela({u"Criando Balancete Padrão"_s, u"Situação: "_s, true}, &criador);
        criador.Criar();
    }
    // The warning is returned instead of shown, so that the restore can commit its transaction
    // before the user has to answer a box.
    return criador.PermiteCopiarSaldoAnterior() ? QString() : criador.ObterMsgCopiarSaldoAnterior();
}

// Shared by both copy methods; an empty quarter is passed on for the operation to resolve. Success
// is silent, a failure is shown once the window is gone.
bool copiar(const QString &trimestreCopiar)
{
    try {
        TCopiaSaldoAnterior operacao;
        JanelaDeProgresso janela({u"Copiando Saldo Anterior"_s, u"Copiando"_s}, &operacao);
        operacao.Execute(trimestreCopiar);
        return true;
    } catch (const std::exception &e) {
        KVWindows::MessageBox(mensagemDe(e), kErro);
        return false;
    }
}

} // namespace

void TFOLTRAUI::InstalarJanelaProgresso(TJanelaProgresso janela) { fabrica() = std::move(janela); }

std::unique_ptr<IObserver> TFOLTRAUI::NovaJanelaProgresso(const TFOLTRAProgresso &progresso)
{
    return fabrica() ? fabrica()(progresso) : nullptr;
}

bool TFOLTRAUI::RecalcularSaldo(const QString &id_Operadora, const QString &id_trimestre)
{
    try {
        recalcular(id_Operadora, id_trimestre);
    } catch (const std::exception &e) {
        KVWindows::MessageBox(mensagemDe(e), kErro);
        return false;
    }
    KVWindows::MessageBox(kRecalculoConcluido, u"Concluído"_s);
    return true;
}

bool TFOLTRAUI::ExcluirContaSemMovimento(const QString &id_Operadora, const QString &id_trimestre, bool showProgress)
{
    try {
        TExcluirContaSemMovimento operacao;
        // Held by pointer because the window is optional. It is declared after operacao, so it is
        // destroyed first and can still detach itself.
        std::unique_ptr<JanelaDeProgresso> janela;
        if (showProgress)
            janela = std::make_unique<JanelaDeProgresso>(
                TFOLTRAProgresso{u"Excluindo contas sem movimento"_s, u"Excluindo"_s}, &operacao);
        return operacao.ExcluirContasSemMovimento(orAtual(id_Operadora, QuadroValor::OperadoraAtual()),
                                                  orAtual(id_trimestre, QuadroValor::TrimestreAtual()));
    } catch (const std::exception &e) {
        KVWindows::MessageBox(mensagemDe(e), kErro);
        return false;
    }
}

bool TFOLTRAUI::CopiarSaldoTrimestre(const QString &TrimestreCopiar) { return copiar(TrimestreCopiar); }

bool TFOLTRAUI::CopiarSaldoAnterior() { return copiar(QString()); }

bool TFOLTRAUI::RestaurarContasExcluidas(bool ManterSaldo)
{
    QString aviso;
    try {
        // This window covers the whole restore and observes nothing; the creation and the
        // recalculation open their own windows and report their own progress.
        JanelaDeProgresso janela({u"Restaurando Contas Excluidas"_s, QString()}, nullptr);
        const QString operadora = QuadroValor::OperadoraAtual();
        const QString trimestre = QuadroValor::TrimestreAtual();
        TBalanceteDAL balancete;
        // Encloses the transactions of the creation and the recalculation, so a failure in either,
        // or in putting the amounts back, also undoes the deletion of the old trial balance.
        TKVTransaction tx;
        // The accounts with amounts must be read before criarPadrao, which deletes them from the
        // table. The pointer stays null without ManterSaldo and is used only under that same
        // condition.
        std::unique_ptr<TKVMemTable> comSaldo;
        if (ManterSaldo)
            comSaldo = balancete.GetDatasetComMovimento(operadora, trimestre);
        aviso = criarPadrao(operadora, trimestre, QString());
        if (ManterSaldo) {
            comSaldo->First();
            balancete.AtualizarTabelaFromDataSet(*comSaldo);
            // The synthetic accounts are summed again only after the saved amounts are back in the
            // table.
            recalcular(operadora, trimestre);
        }
        tx.Commit();
    } catch (const std::exception &e) {
        KVWindows::MessageBox(mensagemDe(e), kErro);
        return false;
    }
    // Reached only after the commit, so no transaction of this method stays open while the user
    // reads the messages.
    if (!aviso.isEmpty())
        KVWindows::MessageBox(aviso, kTransportar);
    if (ManterSaldo)
        KVWindows::MessageBox(kRecalculoConcluido, u"Concluído"_s);
    return true;
}

bool TFOLTRAUI::CriarBalancetePadrao(const QString &OperadoraID, const QString &Trimestre, const QString &ModalidadeID)
{
    try {
        CriarBalancetePadraoOuFalhar(OperadoraID, Trimestre, ModalidadeID);
    } catch (const std::exception &e) {
        // The text already has two parts: the general line added by CriarBalancetePadraoOuFalhar
        // and the cause below it.
        KVWindows::MessageBox(mensagemDe(e), kErro);
        return false;
    }
    return true;
}

void TFOLTRAUI::CriarBalancetePadraoOuFalhar(const QString &OperadoraID,
                                             const QString &Trimestre,
                                             const QString &ModalidadeID)
{
    QString aviso;
    try {
        aviso = criarPadrao(OperadoraID, Trimestre, ModalidadeID);
    } catch (const std::exception &e) {
        throw EKVError(u"Não foi possível criar o balancete padrão do trimestre."_s + u"\r\n"_s +
                       KVException::Texto(e));
    }
    // Outside the try block: the trial balance already exists here, and the warning is no creation
    // failure.
    if (!aviso.isEmpty())
        KVWindows::MessageBox(aviso, kTransportar);
}
