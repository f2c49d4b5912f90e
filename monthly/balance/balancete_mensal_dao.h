#pragma once
// The monthly trial balance (table balancete_mensal), one row per account of a period.
// Database errors reach the caller.
#include "framework/data/kv_data.h"
#include "monthly/balance/balancete_mensal_entity.h"

#include <QList>
#include <QString>

class TBalanceteMensalDAO {
public:
    // The 9-character account has 13-character accounts below it.
    bool TemSuperiorDe13(const QString &CompetenciaMensalID, const QString &Conta);
    void Update(const TBalanceteMensalEntity &Entity);
    void ZerarValores(const QString &CompetenciaMensalID);
    // Open data sets of conta, descricao, saldo_inicial and saldo_final (of the other
    // period, null when missing), ordered by conta.
    TKVQueryPtr GetSaldosDivergentesMes(const QString &CompetenciaMensalID, const QString &CompetenciaMensalID2);
    TKVQueryPtr GetSaldosDivergentesTrimestre(const QString &CompetenciaMensalID, const QString &CompetenciaTrimestral);
    bool ExisteConta(const QString &CompetenciaMensalID, const QString &Conta);
    // Final minus opening balance of account 121; 0 when it has no row.
    TKVCurrency GetSaldoFinalMenosInicial(const QString &CompetenciaMensalID);
    // conta and descricao of the rows whose four amounts are 0.
    TKVQueryPtr GetContasValoresZerados(const QString &CompetenciaMensalID);
    void Delete(const QString &CompetenciaMensalID);
    // No row of the period holds an amount other than 0.
    bool BalanceteEstaZerado(const QString &CompetenciaMensalID);
    // A new row of the account with every amount 0.
    void IncluirContaZerada(const QString &CompetenciaMensalID, const QString &Conta, const QString &Descricao);
    // The account's row; false when the period has none.
    bool Ler(const QString &CompetenciaMensalID, const QString &Conta, TBalanceteMensalEntity &Entity);

    // The accounts (code, description) of the chart with that many characters beginning
    // with prefixo, in code order.
    struct TContaPlano {
        QString Conta;
        QString Descricao;
    };
    static QList<TContaPlano> ContasDoPlano(const QString &PlanoContaID, int Comprimento, const QString &Prefixo);

    // A query on the period's rows with the id bound as pcompetencia_mensal_id.
    static TKVQueryPtr Consulta(const QString &sql, const QString &CompetenciaMensalID);
};
