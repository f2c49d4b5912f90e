#pragma once
// Totals of the ceded co-responsibility that the financial validator compares: the
// trial-balance accounts of the quadro and the stored movement of listed months. The
// current operator and quarter are the application variables id_operadora and
// id_trimestre. Amounts are exact.
#include "framework/system/kv_system_currency.h"

#include <QString>
#include <QStringList>

class TCorresponsabilidadeCedidaDAL {
public:
    // Sum of the final balances, in the current quarter, of each listed account and of
    // its three variants with "1", "2" and "7" as the seventh character.
    TKVCurrency GetTotalBalancete(const QStringList &Contas);
    // Sum of the current operator's values in the listed months (YYYYMM) of the
    // identifier (upper-cased; "EVENTO", "GLOSA" and "RECUPERACAO" name the new notices,
    // write-offs by disallowance and other recoveries) and its variants "_1" to "_13";
    // 0 when nothing is stored or the list is empty.
    TKVCurrency GetTotalQuadro(const QString &Identificador, const QStringList &slCompetencia);
    // Appends the three months of the current quarter, the first month first.
    void GetMesesCompetenciaAtual(QStringList &slCompetencia);

    // The accounts GetTotalBalancete sums for the list, each followed by its variants.
    static QStringList ContasComVariantes(const QStringList &Contas);
    // The stored base identifier an identifier of GetTotalQuadro stands for.
    static QString IdentificadorBase(const QString &Identificador);
};
