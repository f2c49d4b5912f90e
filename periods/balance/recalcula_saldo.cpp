#include "periods/balance/recalcula_saldo.h"

#include "entities/quadros/quadro_valor.h"
#include "framework/data/kv_data.h"
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_strings.h"
#include "periods/balance/balancete_entity.h"

#include <QList>
#include <QSet>
#include <map>

using namespace Qt::StringLiterals;

namespace {

struct TSomas {
    TKVCurrency saldoAnterior;
    TKVCurrency debito;
    TKVCurrency credito;
    TKVCurrency saldoFinal;
};

struct TContaAnalitica {
    QString conta;
    TSomas valores;
};

bool temValorPositivo(const QString &operadora, const QString &trimestre)
{
    TKVQueryPtr q = TBalanceteDAL::Consulta(
        u"select count(*) as qtd from balancete where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"
        " and (saldo_final > 0 or saldo_anterior > 0 or debito > 0 or credito > 0)"_s,
        operadora, trimestre);
    q->Open(u"verificar se o balancete tem valores"_s);
    return q->FieldByName(u"qtd"_s).toInt() > 0;
}

// "4" when the quarter's trial balance is kept at four digits, else "9".
QString digitoDoBalancete(const QString &operadora, const QString &trimestre)
{
    TKVQueryPtr q = TBalanceteDAL::Consulta(
        u"select digito_balancete from operadora where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s,
        operadora, trimestre);
    q->Open(u"ler a estrutura do balancete"_s);
    return !q->Eof() && KVString::Trim(q->FieldByName(u"digito_balancete"_s).toString()) == u"4"_s ? u"4"_s : u"9"_s;
}

TSomas lerValores(const TKVQuery &q)
{
    return {QuadroValor::FromField(q.FieldByName(u"saldo_anterior"_s)),
            QuadroValor::FromField(q.FieldByName(u"debito"_s)), QuadroValor::FromField(q.FieldByName(u"credito"_s)),
            QuadroValor::FromField(q.FieldByName(u"saldo_final"_s))};
}

} // namespace

bool TRecalculaSaldo::Execute(const QString &id_Operadora, const QString &id_trimestre)
{
    const QString operadora = id_Operadora.isEmpty() ? QuadroValor::OperadoraAtual() : id_Operadora;
    const QString trimestre = id_trimestre.isEmpty() ? QuadroValor::TrimestreAtual() : id_trimestre;
    NotifyObservers();
    TKVTransaction tx;
    if (!temValorPositivo(operadora, trimestre))
        return false;
    const bool quatroDigitos = digitoDoBalancete(operadora, trimestre) == u"4"_s;
    TBalanceteDAL balancete;
    balancete.CorrigirNullNC(operadora, trimestre);

    // Final balances: debit-natured groups add debits, credit-natured ones credits;
    // groups 5, 8 and 9 keep theirs.
    const QString daOperadora = u" where id_operadora = :pid_operadora and id_trimestre = :pid_trimestre"_s;
    TBalanceteDAL::Consulta(u"update balancete set saldo_final = round(saldo_anterior + debito - credito, 2)"_s +
                                daOperadora + u" and left(id_conta, 1) in ('1', '4', '6', '7')"_s,
                            operadora, trimestre)
        ->ExecSQL(u"calcular o saldo final das contas devedoras"_s);
    TBalanceteDAL::Consulta(u"update balancete set saldo_final = round(saldo_anterior - debito + credito, 2)"_s +
                                daOperadora + u" and left(id_conta, 1) in ('2', '3')"_s,
                            operadora, trimestre)
        ->ExecSQL(u"calcular o saldo final das contas credoras"_s);

    TKVQueryPtr analiticas = TBalanceteDAL::Consulta(
        u"select id_conta, saldo_anterior, debito, credito, saldo_final from balancete"_s + daOperadora +
            (quatroDigitos ? u" and char_length(id_conta) = 4"_s : u" and char_length(id_conta) in (9, 13)"_s) +
            u" order by id_conta desc"_s,
        operadora, trimestre);
    analiticas->Open(u"ler as contas analíticas"_s);
    QList<TContaAnalitica> contas;
    QSet<QString> comProduto;
    for (; !analiticas->Eof(); analiticas->Next()) {
        const QString conta = analiticas->FieldByName(u"id_conta"_s).toString();
        contas.append({conta, lerValores(*analiticas)});
        if (conta.size() == 13)
            comProduto.insert(conta.left(9));
    }
    analiticas.reset();

    std::map<QString, TSomas> somas;
    SubjectInfo().Max = 2 * static_cast<int>(contas.size());
    for (int i = 0; i < contas.size(); ++i) {
        SubjectInfo().Position = i + 1;
        if ((i + 1) % NotificarAnaliticas == 0)
            NotifyObservers();
        const TContaAnalitica &a = contas[i];
        // Its 13-digit accounts carry the detail of a nine-digit account.
        if (a.conta.size() == 9 && comProduto.contains(a.conta))
            continue;
        for (int n = static_cast<int>(a.conta.size()) - 1; n >= 1; --n) {
            // There is a 12-digit level only under 4615.
            if (n == 12 && !a.conta.startsWith(u"4615"_s))
                continue;
            const QString prefixo = a.conta.left(n);
            TSomas &s = somas[prefixo];
            s.saldoAnterior = (s.saldoAnterior + a.valores.saldoAnterior).RoundTo(2);
            s.saldoFinal = (s.saldoFinal + a.valores.saldoFinal).RoundTo(2);
            s.debito += a.valores.debito;
            s.credito += a.valores.credito;
            // The totals of groups 1 and 2 take nothing from the accounts under 19 and 29.
            if (prefixo == u"19"_s || prefixo == u"29"_s)
                break;
        }
    }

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
        operadora, trimestre);
    for (int i = 0; i < todasAsContas.size(); ++i) {
        SubjectInfo().Position = i + 1;
        if ((i + 1) % NotificarGravacao == 0)
            NotifyObservers();
        const auto it = somas.find(todasAsContas[i]);
        if (it == somas.end())
            continue;
        const TSomas &s = it->second;
        upd->SetParam(u"psaldo_anterior"_s, s.saldoAnterior.ToDecimalText(2));
        upd->SetParam(u"pcredito"_s, s.credito.ToDecimalText(2));
        upd->SetParam(u"pdebito"_s, s.debito.ToDecimalText(2));
        upd->SetParam(u"psaldo_final"_s, s.saldoFinal.ToDecimalText(2));
        upd->SetParam(u"pid_conta"_s, it->first);
        upd->ExecSQL(u"gravar os saldos da conta %1"_s.arg(it->first));
    }
    balancete.CorrigirNullNC(operadora, trimestre);
    tx.Commit();
    return true;
}
