#pragma once
// The version steps of the schema updater up to 4.7.5.0.
#include "database/foltra_db_update.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace FOLTRADBUpdateSteps {

// Each version with its step, oldest first.
QList<TFOLTRADBUpdateStep> UpTo4750();

// Whether this build or the installation's reference folder carries the chart of
// accounts of that resource name ("PLANO_RN472"): the Qt resource ":/planos/<name>",
// else the file <name>.txt of the reference folder.
bool ChartCarried(const QString &resource);

// The market-risk accounts: the Qt resource ":/riscomercado/RISCO_MERCADO_CONTAS",
// else the file RISCO_MERCADO_CONTAS.txt of the reference folder; empty when neither.
QByteArray MarketRiskList(bool *found);

} // namespace FOLTRADBUpdateSteps
