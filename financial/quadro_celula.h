#pragma once
// Writes one amount of a quadro: one row of the operator's quarter, picked by its key
// column, gets the amount as exact decimal text to the cent; or clears the quarter of a
// table. The table and column names come from the quadro's own fixed lists, never from
// input.
#include "framework/system/kv_system_currency.h"

#include <QString>
#include <QVariant>

namespace QuadroCelula {

struct TLinha {
    QString tabela;
    QString operadora;
    QString trimestre;
    QString colunaChave;
    QVariant chave;
};

// The number of rows written (0 when the row is gone); raises EKVError with purpose
// when the engine refuses the statement.
int Gravar(const TLinha &linha, const QString &coluna, const TKVCurrency &valor, const QString &purpose);
// Writes the amount of a row the window shows, which must still be the one row of its
// key; raises EKVError with ausente when it is not (the row was deleted meanwhile).
void GravarExistente(const TLinha &linha,
                     const QString &coluna,
                     const TKVCurrency &valor,
                     const QString &purpose,
                     const QString &ausente);
// True when the table holds any row of the operator's quarter.
bool TemTrimestre(const QString &tabela, const QString &operadora, const QString &trimestre, const QString &purpose);
// Deletes every row of the operator's quarter from the table; raises EKVError with
// purpose when the engine refuses the statement.
void ExcluirTrimestre(const QString &tabela,
                      const QString &operadora,
                      const QString &trimestre,
                      const QString &purpose);

} // namespace QuadroCelula
