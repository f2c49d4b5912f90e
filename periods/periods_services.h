#pragma once
// The entry points that libraries before this one reach by name (the schema updater
// recreates and recalculates trial balances and repairs, reads, signs, writes and
// copies the PESL movement, creates the analytic table; the coverage repair builds
// the coverage rows), under the keys of database/shell_database_services.h and
// entities/model/entities_services.h, and the quarter creation under its key below.
// Register() is called once by the program at start-up.
#include "framework/system/kv_service_registry.h"

#include <QString>

namespace PeriodsServices {
void Register();

// Builds the rows of every section of a new quarter (the operator's row exists and
// the application variables already name it); raises EKVError with its message and
// leaves no row of the quarter. The new-period dialog calls it (ShellServices).
inline constexpr TKVServiceKey<void(
    const QString &operadora, const QString &trimestre, const QString &modalidade, bool copiarTrimestreAnterior)>
    NovoTrimestre{"TFOLTRACriaTrimestre.Novo"};
} // namespace PeriodsServices
