#pragma once
// Registers the import and maintenance windows with the view router under their
// class names, and the backup windows under the services the shell calls
// (database/shell_database_services.h). Called once by the program at
// start-up.
namespace ZQShellDatabaseViews {
void Register();

// The backup wizard, then, when it ended with OK, the result window with the
// database file and the backup written; answers OK (1) or Cancel (2).
int MostrarGerarBackup();
// The restore wizard's modal result.
int MostrarRestaurarBackup();
// The automatic-backup reminder's modal result.
int MostrarBackupConfirma();
} // namespace ZQShellDatabaseViews
