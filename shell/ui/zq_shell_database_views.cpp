/*
 * Ties the database windows (backup, restore, import and maintenance) to the names under which the
 * view registry finds them. Registration must come before the first request for one of these
 * names.
 */
#include "shell/ui/zq_shell_database_views.h"

#include "framework/ui/kv_view_router.h"
#include "shell/ui/zq_frm_backup_fazer.h"
#include "shell/ui/zq_frm_backup_restaurar.h"
#include "shell/ui/zq_frm_importa_db.h"
#include "shell/ui/zq_frm_manutencao_db.h"

namespace ZQShellDatabaseViews {

void Register()
{
    KVViewRegistry::RegisterClass<TZQFrmBackupFazer>(QStringLiteral("TZQFrmBackupFazer"));
    KVViewRegistry::RegisterClass<TZQFrmBackupRestaurar>(QStringLiteral("TZQFrmBackupRestaurar"));
    KVViewRegistry::RegisterClass<TFrmImportaDB>(QStringLiteral("TFrmImportaDB"));
    KVViewRegistry::RegisterClass<TZQFrmManutencaoDB>(QStringLiteral("TZQFrmManutencaoDB"));
}

} // namespace ZQShellDatabaseViews
