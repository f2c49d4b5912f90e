#pragma once
// The typing of a monthly period's cash flow: its lines in code order, which of them
// take a value (every line but the totals 100, 200, 300 and 400), and a typed value
// stored with the sign its description implies, rounded to two decimals, with the
// totals recomputed in the same transaction.
#include "framework/system/kv_system_currency.h"

#include <QList>
#include <QString>

struct TFluxoCaixaMensalLinha {
    QString Codigo;
    QString Descricao;
    TKVCurrency Valor;
};

class TFluxoCaixaMensalEdicao {
public:
    explicit TFluxoCaixaMensalEdicao(const QString &CompetenciaMensalID) : m_id(CompetenciaMensalID) {}

    QList<TFluxoCaixaMensalLinha> Carregar() const;
    static bool LinhaDeTotal(const QString &Codigo);
    // The stored value; raises EKVError for a total line or a code the period lacks.
    TKVCurrency GravarValor(const QString &Codigo, const TKVCurrency &Valor);

private:
    QString m_id;
};
