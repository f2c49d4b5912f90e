/*
 * Recomputes closing balances in SQL, then sums the analytic accounts into the synthetic ones in
 * memory and writes the sums back. The order matters: the analytic rows are read after the closing
 * balances are updated, so the sums include the new values. Everything after the initial zero
 * check runs in one transaction, and observers follow four global steps.
 */
#include "monthly/balance/recalcular_saldo_mensal_service.h"

#include "entities/quadros/quadro_valor.h"
#include "monthly/balance/balancete_mensal_dao.h"
#include "periods/balance/soma_contas_sinteticas.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// The values follow the member order of TSomasConta: opening, debit, credit, closing. All four
// have the same type, so a swap would compile unnoticed.
TSomasConta valoresMensais(const TKVQuery &q)
{
    return {QuadroValor::FromField(q.FieldByName(u"saldo_inicial"_s)),
            QuadroValor::FromField(q.FieldByName(u"debito"_s)),
            QuadroValor::FromField(q.FieldByName(u"credito"_s)),
            QuadroValor::FromField(q.FieldByName(u"saldo_final"_s))};
}

} // namespace

bool TRecalculaSaldoMensalService::RecalcularSaldo(const QString &CompetenciaMensalID)
{
    TBalanceteMensalDAO dao;
    // This test precedes the transaction and the first notification, so a period of zeros costs
    // one check and RecalcularSaldo returns false.
    if (dao.BalanceteEstaZerado(CompetenciaMensalID))
        return false;
    TKVTransaction tx;
    TSubjectInfo &info = SubjectInfo();
    info.GlobalMax = 4;
    info.GlobalPosition = 0;
    NotifyObservers();

    const QString doPeriodo = u" WHERE competencia_mensal_id = :pcompetencia_mensal_id"_s;
    // Debit-natured groups add their debits, credit-natured ones their credits.
    struct TNatureza {
        const char *formula;
        const char *grupos;
        const char *finalidade;
    };
    int posicao = 0;
    // With opening 100, debit 50 and credit 20, a group 1 account closes at 130 and a group 2
    // account at 70. Accounts starting with a digit in neither list keep their stored closing
    // balance.
    for (const TNatureza &n : {TNatureza{"saldo_inicial + debito - credito", "'1', '4', '6', '7'", "devedoras"},
                               TNatureza{"saldo_inicial - debito + credito", "'2', '3'", "credoras"}}) {
        TBalanceteMensalDAO::Consulta(u"UPDATE balancete_mensal SET saldo_final = ROUND("_s + QLatin1String(n.formula) +
                                          u", 2)"_s + doPeriodo + u" AND LEFT(conta, 1) IN ("_s +
                                          QLatin1String(n.grupos) + u")"_s,
                                      CompetenciaMensalID)
            ->ExecSQL(u"calcular o saldo final das contas "_s + QLatin1String(n.finalidade));
        info.GlobalPosition = ++posicao;
        NotifyObservers();
    }

    // Only codes of 9 or 13 characters count as analytic; the length is taken after trimming so
    // that padding does not exclude a row.
    TKVQueryPtr analiticas = TBalanceteMensalDAO::Consulta(
        u"SELECT conta, saldo_inicial, debito, credito, saldo_final FROM balancete_mensal"_s + doPeriodo +
            u" AND CHAR_LENGTH(TRIM(conta)) IN (9, 13) ORDER BY conta DESC"_s,
        CompetenciaMensalID);
    analiticas->Open(u"ler as contas analíticas"_s);
    QList<TContaAnaliticaValores> contas;
    for (; !analiticas->Eof(); analiticas->Next())
        contas.append({analiticas->FieldByName(u"conta"_s).toString().trimmed(), valoresMensais(*analiticas)});
    analiticas.reset();
    info.Max = static_cast<int>(contas.size());
    const std::map<QString, TSomasConta> somas = SomaContasSinteticas::Somar(contas, [this](int posicao) {
        SubjectInfo().Position = posicao;
        if (posicao % NotificarAnaliticas == 0)
            NotifyObservers();
    });
    info.GlobalPosition = 3;
    NotifyObservers();

    // The codes are collected and the query released before the updates, so no cursor is open on
    // the table while its rows change.
    TKVQueryPtr todas = TBalanceteMensalDAO::Consulta(
        u"SELECT conta FROM balancete_mensal"_s + doPeriodo + u" ORDER BY conta"_s, CompetenciaMensalID);
    todas->Open(u"ler as contas do balancete mensal"_s);
    QStringList todasAsContas;
    for (; !todas->Eof(); todas->Next())
        todasAsContas << todas->FieldByName(u"conta"_s).toString();
    todas.reset();
    info.Max = static_cast<int>(todasAsContas.size());
    info.Position = 0;
    NotifyObservers();
    for (int i = 0; i < todasAsContas.size(); ++i) {
        if ((i + 1) % NotificarGravacao == 0) {
            info.Position = i + 1;
            NotifyObservers();
        }
        // The sums are keyed by trimmed codes, while the update receives the code exactly as
        // stored.
        const auto it = somas.find(todasAsContas[i].trimmed());
        // An account without a sum is left with the values it already has, including the closing
        // balance computed above.
        if (it == somas.end())
            continue;
        const TSomasConta &s = it->second;
        // The entity takes credit before debit, unlike TSomasConta and the SELECT, so the two are
        // deliberately passed in that order.
        dao.Update(
            {CompetenciaMensalID, todasAsContas[i], QString(), s.SaldoInicial, s.Credito, s.Debito, s.SaldoFinal});
    }
    tx.Commit();
    info.GlobalPosition = 4;
    NotifyObservers();
    return true;
}
