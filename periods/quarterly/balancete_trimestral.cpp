/*
 * Reads and changes the trial balance rows of the current operator and quarter, and keeps parent
 * accounts in step with the detail accounts below them. The parents of an account are the shorter
 * prefixes of its code, so a change travels upwards as a difference: old values subtracted, new
 * ones added. Lancar and Excluir both read the old values, write the row and then call
 * AtualizarContasSinteticas, in one transaction. The dialog functions return a choice or a refusal
 * text for the view, and the quarter and the four-digit setting select the rules they apply.
 */
#include "periods/quarterly/balancete_trimestral.h"

#include "entities/model/foltra_lib.h"
#include "entities/quadros/quadro_valor.h"
#include "entities/registration/opcao_entity.h"
#include "entities/registration/operadora_entity.h"
#include "framework/data/kv_application_vars.h"
#include "framework/data/kv_data.h"
#include "framework/data/kv_windows_application.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "periods/balance/balancete_entity.h"
#include "periods/pesl/mov_pesl_parametrizacao_model.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace BalanceteTrimestral {

namespace {

const QString kQuebraBT = u"\r\n"_s;

// The SQL has to name :pid_operadora and :pid_trimestre; no caller sets these two, because the
// current operator and quarter are handed over here.
TKVQueryPtr consultaBT(const QString &sql)
{
    return TBalanceteDAL::Consulta(sql, QuadroValor::OperadoraAtual(), QuadroValor::TrimestreAtual());
}

// Finds the columns by name, so their order in the select is free. The code is trimmed because its
// length tells the account's level.
TLinhaBalancete linhaDe(const TKVQuery &q)
{
    return {q.FieldByName(u"id_conta"_s).toString().trimmed(),
            q.FieldByName(u"descricao"_s).toString(),
            QuadroValor::FromField(q.FieldByName(u"saldo_anterior"_s)),
            QuadroValor::FromField(q.FieldByName(u"debito"_s)),
            QuadroValor::FromField(q.FieldByName(u"credito"_s)),
            QuadroValor::FromField(q.FieldByName(u"saldo_final"_s))};
}

// The same from the columns of kColunasBT by position, for long readings.
TLinhaBalancete linhaPorPosicao(const TKVQuery &q)
{
    return {q.FieldValue(0).toString().trimmed(),
            q.FieldValue(1).toString(),
            QuadroValor::FromField(q.FieldValue(2)),
            QuadroValor::FromField(q.FieldValue(3)),
            QuadroValor::FromField(q.FieldValue(4)),
            QuadroValor::FromField(q.FieldValue(5))};
}

// linhaPorPosicao reads these by index 0 to 5, so a column moved or inserted here has to be moved
// there as well.
const QString kColunasBT = u"id_conta, descricao, saldo_anterior, debito, credito, saldo_final"_s;

// Other accounts of the same length whose first n characters are those of conta.
bool temIrmao(const QString &conta, int n)
{
    // For 411111019 and n = 8 this searches for another nine-digit code starting with 41111101.
    // The account itself is left out, so a single hit is enough to prove a sibling.
    TKVQueryPtr q = consultaBT(u"select first 1 id_conta from balancete where id_operadora = :pid_operadora and "
                               u"id_trimestre = :pid_trimestre and left(id_conta, :pLenSubConta) = :pid_subconta and "
                               u"char_length(id_conta) = :pLenConta and id_conta <> :pid_conta"_s);
    q->SetParam(u"pLenSubConta"_s, n);
    q->SetParam(u"pid_subconta"_s, conta.left(n));
    q->SetParam(u"pLenConta"_s, int(conta.size()));
    q->SetParam(u"pid_conta"_s, conta);
    q->Open(u"procurar uma conta de nível idêntico"_s);
    return !q->Eof();
}

void excluirLinhaBT(const QString &conta)
{
    TKVQueryPtr q = consultaBT(u"delete from balancete where id_operadora = :pid_operadora and id_trimestre = "
                               u":pid_trimestre and id_conta = :pid_conta"_s);
    q->SetParam(u"pid_conta"_s, conta);
    q->ExecSQL(u"excluir a conta "_s + conta + u" do balancete"_s);
}

// The cooperative's 7th-digit dialog needs an 8-digit account and a cooperative.
TDialogoConta dialogoRN322(const QString &conta, TDialogoConta dialogo, QString &recusa)
{
    if (conta.size() != 8) {
        recusa = u"Posicione na conta de 8 dígitos a partir da qual irá incluir."_s;
        return TDialogoConta::Nenhum;
    }
    if (!TOperadoraDAL().ECooperativa(QuadroValor::OperadoraAtual(), QuadroValor::TrimestreAtual())) {
        recusa = u"Esta opção é utilizada somente por Cooperativas."_s;
        return TDialogoConta::Nenhum;
    }
    // The dialog asked for passes through unchanged, which lets including and editing share these
    // two checks and their refusals.
    return dialogo;
}

// A variable that was not set reads as empty text, so QuatroDigitos is then false.
QString textoVar(QLatin1StringView nome)
{
    TKVApplication *app = TKVApplication::GetInstance();
    return app->HasVar(nome) ? app->GetVar(nome).toString() : QString();
}

} // namespace

// Quarters are texts of year and two-digit number, such as 201204 followed by 201301, so comparing
// them as text also orders them in time. The quarter rules below rely on this.
QString Trimestre() { return QuadroValor::TrimestreAtual(); }

bool QuatroDigitos() { return textoVar(KVAppVars::DigitoBalancete).trimmed() == u"4"_s; }

QList<TLinhaBalancete> Carregar(TGrupoBalancete grupo)
{
    // The group's first digits as a range of the key (the first digit from inicio up to,
    // without, fim), so that the engine reads only the group's rows through the index.
    QString inicio = u"0"_s, fim = u":"_s;
    // The bounds compare as text. ':' follows '9' in ASCII, so Nenhum keeps the range that covers
    // every leading digit, while Despesa, from 4 up to but without 8, takes the leading digits 4,
    // 5, 6 and 7.
    switch (grupo) {
    case TGrupoBalancete::Ativo:
        inicio = u"1"_s;
        fim = u"2"_s;
        break;
    case TGrupoBalancete::Passivo:
        inicio = u"2"_s;
        fim = u"3"_s;
        break;
    case TGrupoBalancete::Receita:
        inicio = u"3"_s;
        fim = u"4"_s;
        break;
    case TGrupoBalancete::Despesa:
        inicio = u"4"_s;
        fim = u"8"_s;
        break;
    case TGrupoBalancete::Nenhum:
        break;
    }
    TKVQueryPtr q = consultaBT(u"select "_s + kColunasBT +
                               u" from balancete where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre "
                               u"and id_conta >= :pGrupoI and id_conta < :pGrupoF order by id_conta"_s);
    q->LeituraDireta = true;
    q->SetParam(u"pGrupoI"_s, inicio);
    q->SetParam(u"pGrupoF"_s, fim);
    q->Open(u"ler o balancete do trimestre"_s);
    QList<TLinhaBalancete> out;
    for (; !q->Eof(); q->Next())
        out.append(linhaPorPosicao(*q));
    return out;
}

// Returns false and leaves linha as it was when the account has no row, so test the result before
// using the values.
bool Ler(const QString &conta, TLinhaBalancete &linha)
{
    TKVQueryPtr q = consultaBT(u"select "_s + kColunasBT +
                               u" from balancete where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre "
                               u"and id_conta = :pid_conta"_s);
    q->SetParam(u"pid_conta"_s, conta);
    q->Open(u"ler a conta do balancete"_s);
    if (q->Eof())
        return false;
    linha = linhaDe(*q);
    return true;
}

int ImageEdit(const QString &conta)
{
    const qsizetype n = conta.trimmed().size();
    // The conditional operator binds more loosely than ||, so the whole test picks the result:
    // nine digits give 0 in any quarter, thirteen give 0 only before 201301, and other lengths
    // give -1.
    return n == 9 || (Trimestre() < u"201301"_s && n == 13) ? 0 : -1;
}

// Unlike ImageEdit this ignores the quarter, so thirteen digits count from 201301 on too.
bool CorDeLancamento(const QString &conta)
{
    const qsizetype n = conta.trimmed().size();
    return n == 9 || n == 13;
}

bool AcoesDeContaHabilitadas(TGrupoBalancete grupo)
{
    // Nenhum passes as well, since only the two balance sheet groups are ruled out.
    return grupo != TGrupoBalancete::Ativo && grupo != TGrupoBalancete::Passivo;
}

QString CaptionCriarContas()
{
    return Trimestre() >= u"201301"_s ? u"Criar Contas Ato Cooperativos"_s : u"Criar Contas Produto"_s;
}

TKVCurrency Arredondar(const TKVCurrency &valor) { return valor.RoundTo(2); }

// Returns an empty text when the values were posted and the refusal otherwise; an account that
// passes the checks but has no row raises an exception instead. The closing balance is computed
// here and not taken from the caller.
QString Lancar(const QString &contaDigitada,
               const TKVCurrency &saldoAnterior,
               const TKVCurrency &debito,
               const TKVCurrency &credito)
{
    const QString conta = contaDigitada.trimmed();
    // The accepted lengths are 4 with the four-digit setting, otherwise 9, and also 13 before
    // 201301.
    if (!QuatroDigitos()) {
        if (Trimestre() < u"201301"_s) {
            if (conta.size() != 9 && conta.size() != 13)
                return u"Esta conta não permite lançamento, somente as contas Analíticas de 9 e 13 dígitos."_s;
        } else if (conta.size() != 9) {
            return u"Esta conta não permite lançamento, somente as contas Analíticas de 9 dígitos"_s;
        }
    } else if (conta.size() != 4) {
        return u"Esta conta não permite lançamento, somente contas Analíticas de 4 digítos"_s;
    }
    // A nine-digit account with longer codes below it receives its amounts from them through
    // AtualizarContasSinteticas, so a direct posting would make it differ from their sum.
    if (conta.size() == 9) {
        TKVQueryPtr q = consultaBT(u"select first 1 id_conta from balancete where id_operadora = :pid_operadora and "
                                   u"id_trimestre = :pid_trimestre and left(id_conta, 9) = :pid_conta and "
                                   u"char_length(id_conta) > 9 order by id_conta"_s);
        q->SetParam(u"pid_conta"_s, conta);
        q->Open(u"procurar contas abaixo da conta"_s);
        if (!q->Eof())
            return u"Não pode lançar nesta conta "_s + q->FieldValue(0).toString() +
                   u" pois ela possui conta de nível superior."_s;
    }
    TLinhaBalancete antes;
    if (!Ler(conta, antes))
        throw EKVError(u"Recálculo de Saldo. Houve uma falha interna no aplicativo. A conta "_s + conta +
                       u" não foi encontrada."_s);
    const TKVCurrency sa = Arredondar(saldoAnterior);
    TKVCurrency d = Arredondar(debito), c = Arredondar(credito);
    // Debit and credit are kept as magnitudes: an entered -50.00 is stored as 50.00. The opening
    // balance keeps its sign.
    if (d < TKVCurrency())
        d = -d;
    if (c < TKVCurrency())
        c = -c;
    // Groups 2 and 3 grow with credits, the others with debits. Opening 100.00, debit 30.00 and
    // credit 50.00 close at 120.00 in group 2 or 3 and at 80.00 elsewhere.
    const bool credora = conta.startsWith(u'2') || conta.startsWith(u'3');
    const TKVCurrency sf = Arredondar(credora ? sa - d + c : sa + d - c);
    TKVTransaction tx;
    TKVQueryPtr upd = consultaBT(
        u"update balancete set saldo_anterior = :psaldo_anterior, debito = :pdebito, credito = "
        u":pcredito, saldo_final = :psaldo_final where id_operadora = :pid_operadora and "
        u"id_trimestre = :pid_trimestre and id_conta = :pid_conta"_s);
    upd->SetParam(u"psaldo_anterior"_s, sa.ToDecimalText(2));
    upd->SetParam(u"pdebito"_s, d.ToDecimalText(2));
    upd->SetParam(u"pcredito"_s, c.ToDecimalText(2));
    upd->SetParam(u"psaldo_final"_s, sf.ToDecimalText(2));
    upd->SetParam(u"pid_conta"_s, conta);
    upd->ExecSQL(u"gravar os valores da conta "_s + conta);
    // Has to follow the update, because the function rereads the row for the new values while
    // antes still holds the old ones. The four amounts share one type and run from closing to
    // opening balance, so swapped arguments would compile unnoticed.
    AtualizarContasSinteticas(conta, antes.SaldoFinal, antes.Credito, antes.Debito, antes.SaldoAnterior);
    tx.Commit();
    return QString();
}

// Lists the parent codes, longest first: 411111019 gives 41111101, 4111110 and so on down to 4. A
// code of one character gives an empty list.
QStringList Prefixos(const QString &conta)
{
    QStringList out;
    for (qsizetype n = conta.size() - 1; n >= 1; --n) {
        // Twelve digits are a level only under 4615; any other thirteen-digit code goes straight
        // to its eleven-digit prefix.
        if (n == 12 && !conta.startsWith(u"4615"_s))
            continue;
        const QString prefixo = conta.left(n);
        out << prefixo;
        // The climb ends at 19 and 29, so amounts of accounts below them are not carried into 1 or
        // 2.
        if (prefixo == u"19"_s || prefixo == u"29"_s)
            break;
    }
    return out;
}

// Expects the row to hold its new values already. Each parent moves by new minus old: a parent
// debit of 500.00 becomes 530.00 when the child's goes from 100.00 to 130.00. The parent's closing
// balance moves in the same way and is not recomputed from its debit and credit. A prefix without
// a row is simply not matched, and none is created.
void AtualizarContasSinteticas(const QString &conta,
                               const TKVCurrency &saldoFinalA,
                               const TKVCurrency &creditoA,
                               const TKVCurrency &debitoA,
                               const TKVCurrency &saldoAnteriorA)
{
    TLinhaBalancete nova;
    if (!Ler(conta, nova))
        throw EKVError(u"Recálculo de Saldo. Houve uma falha interna no aplicativo. A conta "_s + conta +
                       u" não foi encontrada."_s);
    const QStringList prefixos = Prefixos(conta);
    // Without prefixes the where clause would end in empty parentheses, which is not valid SQL.
    if (prefixos.isEmpty())
        return;
    QStringList condicoes;
    for (int i = 0; i < prefixos.size(); ++i)
        condicoes << u"id_conta = :pprefixo"_s + QString::number(i);
    QStringList sets;
    // A null total counts as zero, as null plus or minus an amount would stay null. Parameters
    // ending in A carry the old values, those without it the new ones.
    for (const QString &coluna : {u"saldo_anterior"_s, u"debito"_s, u"credito"_s, u"saldo_final"_s})
        sets << coluna + u" = coalesce("_s + coluna + u", 0) - :p"_s + coluna + u"A + :p"_s + coluna;
    TKVQueryPtr q = consultaBT(u"update balancete set "_s + sets.join(u", "_s) +
                               u" where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre and ("_s +
                               condicoes.join(u" or "_s) + u")"_s);
    q->SetParam(u"psaldo_anteriorA"_s, saldoAnteriorA.ToDecimalText(2));
    q->SetParam(u"pdebitoA"_s, debitoA.ToDecimalText(2));
    q->SetParam(u"pcreditoA"_s, creditoA.ToDecimalText(2));
    q->SetParam(u"psaldo_finalA"_s, saldoFinalA.ToDecimalText(2));
    q->SetParam(u"psaldo_anterior"_s, nova.SaldoAnterior.ToDecimalText(2));
    q->SetParam(u"pdebito"_s, nova.Debito.ToDecimalText(2));
    q->SetParam(u"pcredito"_s, nova.Credito.ToDecimalText(2));
    q->SetParam(u"psaldo_final"_s, nova.SaldoFinal.ToDecimalText(2));
    for (int i = 0; i < prefixos.size(); ++i)
        q->SetParam(u"pprefixo"_s + QString::number(i), prefixos.at(i));
    q->ExecSQL(u"atualizar as contas sintéticas da conta "_s + conta);
}

// Changes this row alone. The parents still include the old amounts until
// AtualizarContasSinteticas runs.
void ZerarConta(const QString &conta)
{
    TKVQueryPtr q = consultaBT(u"update balancete set saldo_anterior = 0, debito = 0, credito = 0, saldo_final = 0 "
                               u"where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre and id_conta = "
                               u":pid_conta"_s);
    q->SetParam(u"pid_conta"_s, conta);
    q->ExecSQL(u"zerar a conta "_s + conta);
}

TDialogoConta DialogoIncluir(const QString &contaSelecionada, QString &recusa)
{
    // Inner spaces go too, which trimmed() would leave, so the length tests below count only the
    // characters of the code.
    const QString conta = QString(contaSelecionada).remove(u' ');
    recusa.clear();
    if (!conta.startsWith(u'3') && !conta.startsWith(u'4')) {
        recusa = u"O Grupo \""_s + conta.left(1) + u"\" não permite inclusão de contas, somente os grupos 3 e 4."_s;
        return TDialogoConta::Nenhum;
    }
    const QString tri = Trimestre();
    // Through 201204 the four-digit setting decides between the two include dialogs; later
    // quarters do not look at it here.
    if (tri <= u"201204"_s && QuatroDigitos()) {
        if (conta.size() < 3) {
            recusa = u"Posicione na conta de 3 ou 4 dígitos a partir da qual irá incluir."_s;
            return TDialogoConta::Nenhum;
        }
        return TDialogoConta::Incluir4;
    }
    if (tri <= u"201204"_s) {
        if (conta.size() < 9) {
            recusa = u"Posicione na conta de 9 dígitos a partir da qual irá incluir."_s;
            return TDialogoConta::Nenhum;
        }
        // Comparing the first nine characters also refuses the longer codes below 461519000, not
        // just the account itself.
        if (tri >= u"200901"_s && conta.left(9) == u"461519000"_s) {
            recusa = u"O grupo de contas 461519000 já vem com/até o 13o digíto criado por padrão pela ANS."_s;
            return TDialogoConta::Nenhum;
        }
        return TDialogoConta::Incluir;
    }
    return dialogoRN322(conta, TDialogoConta::IncluirRN322, recusa);
}

TDialogoConta DialogoEditar(const QString &contaSelecionada, QString &recusa)
{
    const QString conta = QString(contaSelecionada).remove(u' ');
    const QString tri = Trimestre();
    recusa.clear();
    // Nenhum with an empty recusa: from 201601 there is no edit dialog and no message to show
    // either.
    if (tri >= u"201601"_s)
        return TDialogoConta::Nenhum;
    if (!conta.startsWith(u'3') && !conta.startsWith(u'4')) {
        recusa = u"O Grupo \""_s + conta.left(1) + u"\" não permite alteração de contas."_s;
        return TDialogoConta::Nenhum;
    }
    // Tested before the four-digit setting, so quarters 201301 to 201504 follow the cooperative
    // rule whatever that setting says.
    if (tri > u"201204"_s)
        return dialogoRN322(conta, TDialogoConta::EditarRN322, recusa);
    if (QuatroDigitos()) {
        recusa = u"Você está utilizando um Balancete de 4 Digítos, não pode editar contas."_s;
        return TDialogoConta::Nenhum;
    }
    if (conta.size() < 9) {
        recusa = u"Somente contas de 9 ou 13 digítos podem ser editadas !"_s;
        return TDialogoConta::Nenhum;
    }
    return TDialogoConta::Editar;
}

// The order of the list is the order of the dialogs. Through 201204 a cooperative gets Produto,
// then AtoCooperativo, and any other operator gets Produto, then the notice. From 201301 Produto
// is gone, and from 201601 cooperatives get AtoCooperativoApos2016.
QList<TDialogoCriacao> DialogosCriacao()
{
    const QString tri = Trimestre();
    QList<TDialogoCriacao> out;
    if (tri <= u"201204"_s)
        out << TDialogoCriacao::Produto;
    if (!TOperadoraDAL().ECooperativa(QuadroValor::OperadoraAtual(), tri))
        return out << TDialogoCriacao::AvisoNaoCooperativa;
    out << (tri <= u"201504"_s ? TDialogoCriacao::AtoCooperativo : TDialogoCriacao::AtoCooperativoApos2016);
    return out;
}

// Changes nothing and fills either Recusa or Pergunta. Excluir does not repeat these checks, so
// call this first and go on only when there is a question and it was confirmed.
TExclusao PrepararExclusao(const QString &contaSelecionada)
{
    const QString conta = contaSelecionada.trimmed();
    const QString semIrmao = u"Você deverá cadastrar uma conta de nível idêntico para poder excluir esta Conta."_s;
    TExclusao e;
    int n = 0;
    if (Trimestre() >= u"201301"_s) {
        if (conta.size() != 8 && conta.size() != 9) {
            e.Recusa = u"Somente contas com 8 ou 9 digítos podem ser excluídas !"_s;
            return e;
        }
        // n is how many leading digits a sibling must share: 8 for a nine-digit account, 6 for an
        // eight-digit one. With the four-digit setting before 201301 it is 3.
        n = conta.size() == 9 ? 8 : 6;
    } else if (!QuatroDigitos()) {
        if (conta.size() == 10 || conta.size() == 11) {
            e.Recusa = u"Para excluir as contas de 10 e 11 digítos, exclua a Analítica de 13."_s;
            return e;
        }
        if (conta.size() != 9 && conta.size() != 13) {
            e.Recusa = u"Somente contas com 9 ou 13 digítos podem ser excluídas !"_s;
            return e;
        }
        n = conta.size() == 13 ? 11 : 8;
    } else {
        if (conta.size() != 4) {
            e.Recusa = u"Somente contas com 4 digítos podem ser excluídas !"_s;
            return e;
        }
        n = 3;
    }
    TLinhaBalancete linha;
    if (!Ler(conta, linha)) {
        e.Recusa = u"A Conta \""_s + conta + u"\" não existe no Balancete."_s;
        return e;
    }
    // Removing the last account of a level would leave its parent without detail, hence the
    // refusal. Thirteen-digit accounts are exempt, because Excluir removes their eleven-digit
    // parent along with the last of them.
    if (conta.size() != 13 && !temIrmao(conta, n)) {
        e.Recusa = semIrmao;
        return e;
    }
    e.Pergunta = u"Deseja excluir a conta do Balancete ?"_s + kQuebraBT + kQuebraBT + u"Conta: "_s + conta + kQuebraBT +
                 u"Descrição: "_s + linha.Descricao;
    return e;
}

// Does nothing when the account has no row.
void Excluir(const QString &contaSelecionada)
{
    const QString conta = contaSelecionada.trimmed();
    TLinhaBalancete antes;
    if (!Ler(conta, antes))
        return;
    const bool semIrmao13 = Trimestre() < u"201301"_s && conta.size() == 13 && !temIrmao(conta, 11);
    TKVTransaction tx;
    // The nine-digit accounts go without adjusting any parent, because the eight-digit row already
    // carries their amounts and takes them out of the higher levels below.
    if (Trimestre() >= u"201301"_s && conta.size() == 8) {
        TKVQueryPtr q = consultaBT(u"delete from balancete where id_operadora = :pid_operadora and id_trimestre = "
                                   u":pid_trimestre and left(id_conta,8) = :pid_conta and Char_Length(id_conta) = 9"_s);
        q->SetParam(u"pid_conta"_s, conta);
        q->ExecSQL(u"excluir as contas de 9 dígitos da conta "_s + conta);
    }
    // Zero, propagate, delete, in this order: AtualizarContasSinteticas rereads the row and raises
    // an exception if it is gone. With zeros as the new values a parent at 500.00 loses the old
    // 120.00 and stays at 380.00.
    ZerarConta(conta);
    AtualizarContasSinteticas(conta, antes.SaldoFinal, antes.Credito, antes.Debito, antes.SaldoAnterior);
    excluirLinhaBT(conta);
    if (semIrmao13) {
        excluirLinhaBT(conta.left(11));
        excluirLinhaBT(conta.left(10));
    }
    tx.Commit();
}

// Pairs nine-digit accounts of group 4 with the entries of the configured account lists; an
// account found in no entry is left out of the result.
QList<TLinhaAuditor> Auditor()
{
    TMovPESLParametrizacaoModel parametros;
    parametros.CarregarDados();
    QStringList lista;
    TBalanceteBLL bll;
    for (const QString &tipo : {u"E"_s, u"G"_s, u"OTR"_s})
        bll.GetListaContasMHeODComModalidadeCobertura(lista, parametros, tipo, QString());
    if (parametros.OutrasRecCop)
        bll.GetListaContasMHeODComModalidadeCobertura(lista, parametros, u"CO"_s, QString());

    TKVQueryPtr q = consultaBT(u"select "_s + kColunasBT +
                               u" from balancete where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre "
                               u"and left(id_conta, 1) = '4' and char_length(id_conta) = 9 order by id_conta"_s);
    q->Open(u"ler as contas de despesa do balancete"_s);
    QList<TLinhaAuditor> out;
    for (; !q->Eof(); q->Next()) {
        const TLinhaBalancete linha = linhaDe(*q);
        for (qsizetype i = 0; i < lista.size(); ++i) {
            // An entry matches when the account code occurs anywhere in its text, and the first
            // such entry wins.
            if (!lista.at(i).contains(linha.Conta))
                continue;
            const QStringList campos = lista.at(i).split(u';');
            // value() gives an empty text for a field the entry lacks, so short entries do no
            // harm. A fourth field C with a fifth field X reads "C (X)", and just "C" without the
            // fifth.
            const QString marca = campos.value(4);
            out.append({linha,
                        campos.value(1),
                        campos.value(2),
                        marca.isEmpty() ? campos.value(3) : campos.value(3) + u" ("_s + marca + u")"_s});
            // A matched entry is used up, so no later account can take it. The break has to
            // follow, since the removal shifts the entries behind i.
            lista.removeAt(i);
            break;
        }
    }
    std::stable_sort(out.begin(), out.end(), [](const TLinhaAuditor &a, const TLinhaAuditor &b) {
        // The first field that differs decides, so the account code only orders lines equal in the
        // other three.
        return std::tie(a.Modalidade, a.Cobertura, a.Segmentacao, a.Linha.Conta) <
               std::tie(b.Modalidade, b.Cobertura, b.Segmentacao, b.Linha.Conta);
    });
    return out;
}

// Without an active options record the result keeps the defaults of TOpcoesImportacao.
TOpcoesImportacao LerOpcoesImportacao()
{
    TOpcaoModel model;
    TOpcoesImportacao o;
    if (TOpcaoDAL().GetAtivo(model)) {
        o.NaoValidar7oDig = KVString::ToBoolean(model.AsString(u"RN322_7oDig"_s).trimmed());
        o.NomeArquivo = model.AsString(u"nome_arquivo_balancete"_s);
        o.BalanceteZeroEsq = KVString::ToBoolean(model.AsString(u"BalanceteZeroEsq"_s).trimmed());
    }
    return o;
}

// Saves the options even when nothing was imported, so the chosen file name is there next time;
// the balance's own marks change only after an import.
void AposImportacao(bool importou, const TOpcoesImportacao &opcoes)
{
    const QString operadora = QuadroValor::OperadoraAtual(), trimestre = Trimestre();
    TOpcaoDAL dal;
    TOpcaoModel model;
    if (!dal.GetAtivo(model)) {
        // Only a new record needs its id, operator and quarter; an active one keeps what it has.
        model.SetValue(u"OpcaoID"_s, KVData::GetNextId(u"opcao"_s, u"opcaoID"_s));
        model.SetValue(u"id_operadora"_s, operadora);
        model.SetValue(u"id_trimestre"_s, trimestre);
    }
    // NaoValidar7oDig is read by LerOpcoesImportacao but not written back here, so a change to it
    // in opcoes is not stored.
    model.SetValue(u"BalanceteZeroEsq"_s, opcoes.BalanceteZeroEsq ? u"S"_s : u"N"_s);
    // Longer names are cut to their first 255 characters.
    model.SetValue(u"nome_arquivo_balancete"_s, opcoes.NomeArquivo.left(255));
    dal.InsertOrUpdate(model);
    if (!importou)
        return;
    // Imported rows replace what an earlier validation was based on, so the validated mark is set
    // to false again.
    TFOLTRALib::AtualizarValidouBalancete(false, operadora, trimestre);
    TFOLTRALib::AtualizarOrigemBalancete(operadora, trimestre, u"Importado"_s);
}

} // namespace BalanceteTrimestral
