#pragma once
// Services the entity library calls and later libraries register: the report
// preview (entities' window library, TFOLTRALibUI::Install) and the quarter
// creation's builder of the coverage rows (the reporting periods); and what this
// library offers the schema updater below it.
#include "framework/system/kv_service_registry.h"
#include "database/shell_database_services.h"

#include <QString>

class TKVReportDocument;

namespace EntitiesServices {
// Shows a report in the preview window under a suggested file name (TFOLTRALib::ReportPreview).
inline constexpr TKVServiceKey<void(const TKVReportDocument &report, const QString &fileName)> ReportPreview{
    "TFOLTRALib.ReportPreview"};
// Builds the coverage rows of a quarter that has none (TCobert_AssistDAL::CorrigirErro).
inline constexpr const auto &CriarCoberturaAssistencial = ShellDatabaseServices::CriarCoberturaAssistencial;

// Registers the entity library's operations that the schema steps reach (the keys of
// database/shell_database_services.h). Called once by the program at start-up.
void Register();
} // namespace EntitiesServices
