#pragma once
// Amounts of the quadros read from DECIMAL columns: the exact decimal text the
// driver returns, an empty (null) amount reading as zero; and the current
// operator and quarter of the application's working context.
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_currency.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace QuadroValor {

TKVCurrency FromField(const QVariant &value);
QString OperadoraAtual();
QString TrimestreAtual();
// The column of the list that name designates (trimmed, case ignored), written as in
// the list; raises EKVError when name is none of them, so no other text reaches SQL.
// The three months (YYYYMM) of a quarter, the last month first; EKVError for a
// text that is no quarter.
QStringList MesesDoTrimestre(const QString &trimestre);
QString ColunaPermitida(const QString &name, const QStringList &columns, const QString &table);

} // namespace QuadroValor
