/*
 * Gathers the start-up registration of the program's areas in one function, which calls each
 * area's own Register or Install in a fixed sequence and keeps no state itself. main() runs it
 * after the check for another running copy and the clearing of leftover work files, and before the
 * splash and the main window are built, so that what these calls set up is in place by then.
 */
#include "app/diops_registrations.h"

#include "entities/model/entities_services.h"
#include "entities/ui/model/foltra_lib_ui.h"
#include "financial/financial_services.h"
#include "financial/ui/financial_views.h"
#include "framework/ui/net/kv_web_ui.h"
#include "framework/ui/report/kv_report.h"
#include "monthly/monthly_services.h"
#include "monthly/ui/monthly_views.h"
#include "periods/periods_services.h"
#include "periods/ui/balance/foltra_ui_windows.h"
#include "periods/ui/import/importa_balancete_views.h"
#include "periods/ui/periods_views.h"
#include "registration/ui/registration_views.h"
#include "reports/reports_services.h"
#include "framework/system/diops_view_names.h"
#include "shell/core/shell_services.h"
#include "shell/core/zq_main.h"
#include "shell/ui/database/zq_shell_database_views.h"
#include "shell/ui/navigation/zq_shell_navigation_views.h"
#include "shell/ui/options/zq_shell_options_views.h"
#include "transmission/ui/transmission_views.h"
#include "validation/ui/validation_views.h"
#include "xml/reading/xml_reading_services.h"
#include "xml/ui/xml_views.h"
#include "xml/ui/import/importa_xml_views.h"

namespace DiopsRegistrations {

// The calls run one after another on the caller's thread and no result is checked. A new area
// needs its header included above and a line of its own here.
void Registrar()
{
    // One line per area.
    KVWebUI::Install();
    KVReportServices::Register();
    TFOLTRALibUI::Install();
    PeriodsServices::Register();
    TFOLTRAUIWindows::Install();
    ImportaBalanceteViews::Register();
    PeriodsViews::Register();
    ReportsServices::Register();
    XmlReadingServices::Register();
    ZQShellDatabaseViews::Register();
    ZQShellNavigationViews::Register();
    ZQShellOptionsViews::Register();
    FinancialServices::Register();
    FinancialViews::Register();
    TransmissionViews::Register();
    RegistrationViews::Register();
    ValidationViews::Register();
    XmlViews::Register();
    ImportaXmlViews::Register();
    MonthlyServices::Register();
    MonthlyViews::Register();
    EntitiesServices::Register();
    ZQMain::RegistrarServicos();
}

} // namespace DiopsRegistrations
