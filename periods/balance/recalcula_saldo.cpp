/*
 * Recalculates the balances of one operator and quarter in the database. Two updates first set the
 * final balance of each account by the nature of its group; the analytic accounts are then read
 * and SomaContasSinteticas::Somar adds them up by code prefix in memory. A last pass writes each
 * sum to the account that has that code. The order matters, because the sums are taken from the
 * final balances just stored. The whole calculation runs in one transaction, with progress
 * reported through the subject.
 */
#include "periods/balance/recalcula_saldo.h"

#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "periods/balance/balancete_entity.h"
#include "periods/balance/soma_contas_sinteticas.h"

#include <QList>
#include <QSet>
#include <map>

using namespace Qt::StringLiterals;

namespace {

// Only amounts above zero count: a trial balance holding just zeros and negative amounts is
// reported as having no values.
bool temValorPositivo(const QString &operadora, const QString &trimestre)
{
    TKVQueryPtr q = TBalanceteDAL::Consulta(
        u"select count(*) as qtd from balancete where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"
        " and (saldo_final > 0 or saldo_anterior > 0 or debito > 0 or credito > 0)"_s,
        operadora,
        trimestre);
    q->Open(u"verificar se o balancete tem valores"_s);
    return q->FieldByName(u"qtd"_s).toInt() > 0;
}

// "4" when the quarter's trial balance is kept at four digits, else "9".
QString digitoDoBalancete(const QString &operadora, const QString &trimestre)
{
    TKVQueryPtr q = TBalanceteDAL::Consulta(
        u"select digito_balancete from operadora where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s,
        operadora,
        trimestre);
    q->Open(u"ler a estrutura do balancete"_s);
    // A quarter without an operator row also gives "9". The field is trimmed, so padding around
    // the digit does not matter.
    return !q->Eof() && KVString::Trim(q->FieldByName(u"digito_balancete"_s).toString()) == u"4"_s ? u"4"_s : u"9"_s;
}

// The values follow the field order of TSomasConta: opening, debit, credit, final. All four have
// the same type, so a swapped pair would compile and give wrong sums.
TSomasConta lerValores(const TKVQuery &q)
{
    return {QuadroValor::FromField(q.FieldByName(u"saldo_anterior"_s)),
            QuadroValor::FromField(q.FieldByName(u"debito"_s)),
            QuadroValor::FromField(q.FieldByName(u"credito"_s)),
            QuadroValor::FromField(q.FieldByName(u"saldo_final"_s))};
}

} // namespace

bool TRecalculaSaldo::Execute(const QString &id_Operadora, const QString &id_trimestre)
{
    // Each argument falls back on its own, so an explicit quarter can be combined with the current
    // operator.
    const QString operadora = id_Operadora.isEmpty() ? QuadroValor::OperadoraAtual() : id_Operadora;
    const QString trimestre = id_trimestre.isEmpty() ? QuadroValor::TrimestreAtual() : id_trimestre;
    // Lets the observers react before the first query, when Max and Position are not yet set by
    // this method.
    NotifyObservers();
    // Checked before the transaction: a guard left without Commit would make an
    // enclosing one (the restore of deleted accounts) fail.
    if (!temValorPositivo(operadora, trimestre))
        return false;
    TKVTransaction tx;
    const bool quatroDigitos = digitoDoBalancete(operadora, trimestre) == u"4"_s;
    TBalanceteDAL balancete;
    balancete.CorrigirNullNC(operadora, trimestre);

    // Final balances: debit-natured groups add debits, credit-natured ones credits;
    // groups 5, 8 and 9 keep theirs.
    const QString daOperadora = u" where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s;
    // With opening 100, debit 30 and credit 10, an account of group 1 ends at 120 and one of group
    // 2, in the next update, at 80.
    TBalanceteDAL::Consulta(u"update balancete set saldo_final = round(saldo_anterior + debito - credito, 2)"_s +
                                daOperadora + u" and left(id_conta, 1) in ('1', '4', '6', '7')"_s,
                            operadora,
                            trimestre)
        ->ExecSQL(u"calcular o saldo final das contas devedoras"_s);
    TBalanceteDAL::Consulta(u"update balancete set saldo_final = round(saldo_anterior - debito + credito, 2)"_s +
                                daOperadora + u" and left(id_conta, 1) in ('2', '3')"_s,
                            operadora,
                            trimestre)
        ->ExecSQL(u"calcular o saldo final das contas credoras"_s);

    // The structure decides which lengths are analytic: 4 digits, or 9 and 13. Both of the latter
    // are read, and Somar leaves out a 9-digit account whose 13-digit details are present, so that
    // nothing is counted twice.
    TKVQueryPtr analiticas = TBalanceteDAL::Consulta(
        u"select id_conta, saldo_anterior, debito, credito, saldo_final from balancete"_s + daOperadora +
            (quatroDigitos ? u" and char_length(id_conta) = 4"_s : u" and char_length(id_conta) in (9, 13)"_s) +
            u" order by id_conta desc"_s,
        operadora,
        trimestre);
    analiticas->Open(u"ler as contas analíticas"_s);
    QList<TContaAnaliticaValores> contas;
    for (; !analiticas->Eof(); analiticas->Next())
        contas.append({analiticas->FieldByName(u"id_conta"_s).toString(), lerValores(*analiticas)});
    analiticas.reset();

    // Max is twice the number of accounts, so this pass takes the progress to one half: 40
    // accounts give a Max of 80 and a last Position of 40. The writing pass then sets its own Max
    // and starts again from 1.
    SubjectInfo().Max = 2 * static_cast<int>(contas.size());
    const std::map<QString, TSomasConta> somas = SomaContasSinteticas::Somar(contas, [this](int posicao) {
        SubjectInfo().Position = posicao;
        if (posicao % NotificarAnaliticas == 0)
            NotifyObservers();
    });

    // Somar also returns prefixes that have no row in this trial balance. Going through the stored
    // codes means those sums are dropped and no account is created.
    TKVQueryPtr todas = TBalanceteDAL::Consulta(
        u"select id_conta from balancete"_s + daOperadora + u" order by id_conta"_s, operadora, trimestre);
    todas->Open(u"ler as contas do balancete"_s);
    QStringList todasAsContas;
    for (; !todas->Eof(); todas->Next())
        todasAsContas << todas->FieldByName(u"id_conta"_s).toString();
    todas.reset();
    SubjectInfo().Max = static_cast<int>(todasAsContas.size());
    TKVQueryPtr upd = TBalanceteDAL::Consulta(
        u"update balancete set saldo_anterior = :psaldo_anterior, credito = :pcredito, debito = :pdebito,"
        " saldo_final = :psaldo_final"_s +
            daOperadora + u" and id_conta = :pid_conta"_s,
        operadora,
        trimestre);
    for (int i = 0; i < todasAsContas.size(); ++i) {
        SubjectInfo().Position = i + 1;
        if ((i + 1) % NotificarGravacao == 0)
            NotifyObservers();
        // An account without a sum, such as an analytic one with nothing below it, keeps its
        // amounts and the final balance set by the updates above.
        const auto it = somas.find(todasAsContas[i]);
        if (it == somas.end())
            continue;
        // For a synthetic account the summed final balance replaces the one calculated above from
        // its own old amounts. In groups 5, 8 and 9 it is the sum of the analytic final balances
        // as stored.
        const TSomasConta &s = it->second;
        upd->SetParam(u"psaldo_anterior"_s, s.SaldoInicial.ToDecimalText(2));
        upd->SetParam(u"pcredito"_s, s.Credito.ToDecimalText(2));
        upd->SetParam(u"pdebito"_s, s.Debito.ToDecimalText(2));
        upd->SetParam(u"psaldo_final"_s, s.SaldoFinal.ToDecimalText(2));
        upd->SetParam(u"pid_conta"_s, it->first);
        upd->ExecSQL(u"gravar os saldos da conta %1"_s.arg(it->first));
    }
    // Runs again after the sums are written and before the commit, so its changes stand or fall
    // with them.
    balancete.CorrigirNullNC(operadora, trimestre);
    tx.Commit();
    return true;
}
