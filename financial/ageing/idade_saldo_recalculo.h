#pragma once
// What the ageing windows recompute after every saved cell, by chart version.
#include "financial/ageing/idade_saldo_layout.h"

#include <QString>

namespace IdadeSaldoRecalculo {

// IN 09: row 9999 of the side := column sums of rows 0 to 366.
// IN 24 family, receivables: the columns that rows 801/802 and 815 do not take are
// set to 0, positive amounts of rows 801 to 830 become negative, every row's total
// := the sum of its plan columns, then TIdade_Saldo_Ativo_IN24DAL::Totalizar.
// IN 24 family, payables: TIdade_Saldo_Passivo_IN24DAL::Totalizar.
// One transaction (joining the caller's when there is one).
void Recalcular(TIdadeSaldoVersao versao, TIdadeSaldoLado lado, const QString &operadora, const QString &trimestre);

// The plan columns whose sum is a receivables row's total, by version (credits with
// other operators split in pre and post count only in RN 290).
QStringList ColunasTotalReceber(TIdadeSaldoVersao versao);
// The receivables columns kept at or below 0 in the deduction rows 801 to 830.
QStringList ColunasDeducao(TIdadeSaldoVersao versao);

} // namespace IdadeSaldoRecalculo
