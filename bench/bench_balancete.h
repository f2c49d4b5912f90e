#pragma once
// What the benchmarks that fill a trial balance share: its chart of accounts from a list
// of codes, and the bare prepared insert they measure the import against.
#include "entities/accounting/plano_conta_estrutura_entity.h"
#include "framework/data/kv_data.h"

#include <QByteArray>
#include <QStringList>

namespace diops::bench {

// A chart named nome holding each code as an account "CONTA <code>" of positive nature.
inline void CriarPlanoDeContas(const QString &nome, const QStringList &contas)
{
    QByteArray plano;
    for (const QString &c : contas)
        plano += (c + QStringLiteral(";CONTA ") + c + QStringLiteral(";+\r\n")).toLatin1();
    TPlanoContaEstruturaDAL().CriarNovo(nome, plano, QStringLiteral("bench"), nome);
}

// The insert of one trial-balance line of the operator's quarter; the account (c), its
// description (d) and the four amounts (si, db, cr, sf) are bound per line.
inline TKVQueryPtr InsertBalancete(const QString &operadora, const QString &trimestre)
{
    TKVQueryPtr ins = KVData::CreateQuery(QStringLiteral(
        "insert into Balancete (ID_Operadora, ID_Trimestre, ID_Conta, Descricao, Saldo_Anterior, Debito, Credito, "
        "Saldo_Final) values (:o, :t, :c, :d, :si, :db, :cr, :sf)"));
    ins->SetParam(QStringLiteral("o"), operadora);
    ins->SetParam(QStringLiteral("t"), trimestre);
    return ins;
}

} // namespace diops::bench
