/*
 * Builds the trial balance of one operator and quarter from the chart of accounts in force,
 * replacing what was there. Criar works in a fixed order inside one transaction: it deletes the
 * old rows, inserts a zeroed row per chart account, records origin and digit count for the
 * operator, then carries over the previous quarter's closing balances where the quarter permits
 * it. The carry-over only updates rows, so it depends on the insertion before it. OperadoraID and
 * Trimestre must be set before Criar is called; progress reaches observers through SubjectInfo.
 */
#include "periods/balance/cria_balancete_padrao.h"

#include "periods/creation/aviso_plano_ausente.h"

#include "entities/accounting/plano_conta_estrutura_entity.h"
#include "entities/accounting/plano_conta_periodo_entity.h"
#include "entities/quadros/quadro_valor.h"
#include "entities/registration/operadora_entity.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_application.h"
#include "framework/period/competencia.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "framework/system/kv_user_interface.h"
#include "framework/system/kv_windows.h"
#include "periods/balance/balancete_entity.h"

#include <QList>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString kCrLf = u"\r\n"_s;

// The application variables that the operator-row update changes for the current
// quarter, given back when the creation is undone.
class VariaveisDoBalancete {
public:
    // Values are kept in the order of kNomes, with nullopt for a variable that was not set;
    // Restaurar skips those.
    VariaveisDoBalancete()
    {
        for (const QString &nome : kNomes)
            m_valores.append(app()->HasVar(nome) ? std::optional<QVariant>(app()->GetVar(nome)) : std::nullopt);
    }
    void Restaurar()
    {
        for (int i = 0; i < kNomes.size(); ++i)
            if (m_valores[i])
                app()->SetVar(kNomes[i], *m_valores[i]);
    }

private:
    static TKVApplication *app() { return TKVApplication::GetInstance(); }
    inline static const QStringList kNomes = {KVAppVars::DigitoBalancete, KVAppVars::OrigemBalancete};
    QList<std::optional<QVariant>> m_valores;
};

struct TContaAnterior {
    QString conta;
    TKVCurrency saldoFinal;
};

} // namespace

// The check precedes the assignment, so a refused value leaves the earlier choice in place. In
// criarContas 4 limits the accounts to four characters, while 9 applies no limit and takes the
// whole chart, longer accounts included.
void TCriaBalancetePadrao::SetDigitoBalancete(const QString &value)
{
    if (value != u"4"_s && value != u"9"_s)
        throw EKVError(u"A quantidade de digitos possíveis para o Balancete é 4 ou 9, você informou "_s + value);
    m_digitoBalancete = value;
}

// The type is compared without regard to outer blanks or case, and the quarter as YYYYQQ text:
// 200904 passes, 201001 does not. An empty ModalidadeID gives false, and Criar fills it only when
// it runs, so a caller asking beforehand must set it.
bool TCriaBalancetePadrao::PermiteBalancete4Digitos() const
{
    return KVString::Trim(ModalidadeID).toUpper() == u"AUTOG"_s && Trimestre < u"201001"_s;
}

QString TCriaBalancetePadrao::ObterMsgBalancete4Digitos()
{
    return u"As Operadoras na modalidade de Autogestão que se enquadram na RN 137/06"_s + kCrLf +
           u"(SPC, com mantenedor e patrocinador), poderão utilizar o Plano de Contas até o 4° digíto, "_s + kCrLf +
           u"conforme período definido pela ANS."_s + kCrLf +
           u"As que se encaixam nas demais modalidades, deverão utilizar o Plano Padrão por completo."_s + kCrLf +
           kCrLf + u"Deseja gerar estrutura com as contas até o 4° digíto ?"_s;
}

// Besides the single quarter 201901, first quarters before 2014 are refused: 201301 gives false,
// while 201304 and 201401 give true.
bool TCriaBalancetePadrao::PermiteCopiarSaldoAnterior() const
{
    if (Trimestre == u"201901"_s)
        return false;
    return !(Trimestre.mid(4, 2) == u"01"_s && Trimestre.left(4) < u"2014"_s);
}

QString TCriaBalancetePadrao::ObterMsgCopiarSaldoAnterior() const
{
    return u"O "_s + TKVApplication::GetInstance()->ProductName() +
           u" não irá transportar automaticamente os saldos Finais do trimestre anterior para o trimestre "_s +
           TCompetenciaTrimestral::IncluirBarra(Trimestre) + u" devido as alterações das contas para "_s +
           TPlanoContaPeriodoDAL().GetPlanoContaDescricao(Trimestre) + u" ."_s;
}

bool TCriaBalancetePadrao::Criar()
{
    // A chart without accounts is read from the reference folder first; without its
    // file the quarter gets an empty trial balance, and the user is told once.
    const QString semPlano = TPlanoContaEstruturaDAL().InstalarSeVazio(
        TPlanoContaPeriodoDAL().GetPlanoContaIDFromPeriodo(Trimestre));
    AvisoPlanoAusente::Mostrar(semPlano,
                               u"O balancete padrão do trimestre "_s + TCompetenciaTrimestral::IncluirBarra(Trimestre) +
                                   u" foi criado sem contas. "_s + semPlano);
    // Taken before the work starts, since rolling back the database does not bring back
    // application variables, and declared outside the try block so that the handler can reach it.
    VariaveisDoBalancete variaveis;
    try {
        TKVTransaction tx;
        // Looked up only when empty, so an object reused for another operator needs this field set
        // again first.
        if (ModalidadeID.isEmpty())
            ModalidadeID = TOperadoraDAL().ObterModalidade(OperadoraID, Trimestre);

        SubjectInfo().VarText = u"Excluindo Balancete Anterior..."_s;
        // The old rows go first, with any amounts entered in them; the insertion below would
        // otherwise meet the same accounts again.
        TBalanceteDAL::Consulta(
            u"delete from balancete where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s,
            OperadoraID,
            Trimestre)
            ->ExecSQL(u"excluir o balancete anterior"_s);

        SubjectInfo().VarText = u"Criando Balancete..."_s;
        NotifyObservers();
        criarContas();
        TOperadoraDAL().SalvarOrigemEDigitoBalancete(OperadoraID, Trimestre, u"Digitado"_s, m_digitoBalancete);

        SubjectInfo().VarText = u"Copiando Saldo Anterior"_s;
        if (PermiteCopiarSaldoAnterior())
            copiarSaldoAnterior();
        tx.Commit();
    } catch (const std::exception &e) {
        // By now tx has gone out of scope without its commit, so the variables are put back after
        // the database work is abandoned. The error leaves as an EKVError carrying the original
        // text, whatever its former type.
        variaveis.Restaurar();
        throw EKVError(QString::fromUtf8(e.what()));
    }
    return true;
}

void TCriaBalancetePadrao::criarContas()
{
    const QString plano = TPlanoContaPeriodoDAL().GetPlanoContaIDFromPeriodo(Trimestre);
    TKVQueryPtr contas = KVData::CreateQuery();
    contas->SQL = QStringList{
        u"select id_conta, descricao from PlanoContaEstrutura where PlanoContaID = :pPlanoContaID"_s};
    if (m_digitoBalancete == u"4"_s)
        contas->SQL << u" and Char_Length(id_conta) <= 4 "_s;
    contas->SQL << u"order by id_conta"_s;
    contas->SetParam(u"pPlanoContaID"_s, plano);
    contas->Open(u"ler as contas do plano de contas"_s);
    // The chart is read whole and its query closed before the first insert. The trimmed account
    // becomes the row's key, and descriptions are cut to 255 characters.
    QList<QPair<QString, QString>> linhas;
    for (; !contas->Eof(); contas->Next())
        linhas.append({KVString::Trim(contas->FieldByName(u"id_conta"_s).toString()),
                       contas->FieldByName(u"descricao"_s).toString().left(255)});
    contas.reset();

    SubjectInfo().Max = static_cast<int>(linhas.size());
    TKVQueryPtr ins = TBalanceteDAL::Consulta(
        u"insert into balancete (id_operadora, id_trimestre, id_conta, descricao, saldo_anterior, debito, credito, "
        u"saldo_final) "
        "values (:pid_operadora, :pid_trimestre, :pid_conta, :pdescricao, 0, 0, 0, 0)"_s,
        OperadoraID,
        Trimestre);
    for (int i = 0; i < linhas.size(); ++i) {
        SubjectInfo().Position = i + 1;
        ins->SetParam(u"pid_conta"_s, linhas[i].first);
        ins->SetParam(u"pdescricao"_s, linhas[i].second);
        ins->ExecSQL(u"criar a conta %1 no balancete"_s.arg(linhas[i].first));
        // Observers are told once per LoteNotificacao rows; the call after the loop reports the
        // remainder and also covers a chart with no accounts.
        if ((i + 1) % LoteNotificacao == 0)
            NotifyObservers();
    }
    NotifyObservers();
}

// Reads accounts of every length, so parent accounts take their own former closing balance and no
// totals are recomputed. Accounts missing from the new chart match no row in the update, and
// accounts new to it keep the zeros from criarContas.
void TCriaBalancetePadrao::copiarSaldoAnterior()
{
    TKVQueryPtr anterior = TBalanceteDAL::Consulta(u"select id_conta, saldo_final from balancete where id_operadora = "
                                                   u":pid_operadora and id_trimestre = :pid_trimestre "
                                                   "order by id_conta"_s,
                                                   OperadoraID,
                                                   TCompetenciaTrimestral::GetAnterior(Trimestre));
    anterior->Open(u"ler o balancete do trimestre anterior"_s);
    QList<TContaAnterior> linhas;
    for (; !anterior->Eof(); anterior->Next())
        linhas.append({anterior->FieldByName(u"id_conta"_s).toString(),
                       QuadroValor::FromField(anterior->FieldByName(u"saldo_final"_s))});
    anterior.reset();

    // Result accounts (groups 3, 4 and 6) start each year from zero.
    const bool inicioDoAno = Trimestre.mid(4, 2) == u"01"_s;
    SubjectInfo().Max = static_cast<int>(linhas.size());
    // With debit and credit at 0 the closing balance equals the opening one, so both receive the
    // same text.
    TKVQueryPtr upd = TBalanceteDAL::Consulta(
        u"update balancete set saldo_anterior = :psaldo_anterior, debito = :pdebito, credito = :pcredito, saldo_final "
        u"= :psaldo_final"
        "       where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre and id_conta = :pid_conta"_s,
        OperadoraID,
        Trimestre);
    upd->SetParam(u"pdebito"_s, u"0"_s);
    upd->SetParam(u"pcredito"_s, u"0"_s);
    for (int i = 0; i < linhas.size(); ++i) {
        SubjectInfo().Position = i + 1;
        NotifyObservers();
        const TContaAnterior &c = linhas[i];
        // In 201501 an account 411 that closed 201404 at 1500 opens at 0, whereas an account 121
        // with that balance opens at 1500. In any other quarter of the year both would carry it.
        const bool zerar = inicioDoAno &&
                           (c.conta.startsWith(u'3') || c.conta.startsWith(u'4') || c.conta.startsWith(u'6'));
        const QString saldo = zerar ? u"0"_s : c.saldoFinal.ToDecimalText(2);
        upd->SetParam(u"psaldo_anterior"_s, saldo);
        upd->SetParam(u"psaldo_final"_s, saldo);
        upd->SetParam(u"pid_conta"_s, c.conta);
        upd->ExecSQL(u"transportar o saldo da conta %1"_s.arg(c.conta));
    }
}
