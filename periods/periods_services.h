#pragma once
// The entry points that libraries before this one reach by name (the schema updater
// recreates and recalculates trial balances and repairs, reads, signs, writes and
// copies the PESL movement), under the keys of
// shell/database/shell_database_services.h. Register() is called once by the
// program at start-up.
namespace PeriodsServices {
void Register();
} // namespace PeriodsServices
