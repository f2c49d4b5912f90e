#pragma once
// Services the entity library calls and later libraries register: the report
// preview (entities' window library, TFOLTRALibUI::Install) and the quarter
// creation's builder of the coverage rows (the financial sections).
#include "framework/system/kv_service_registry.h"

#include <QString>

class TKVReportDocument;

namespace EntitiesServices {
// Shows a report in the preview window under a suggested file name (TFOLTRALib::ReportPreview).
inline constexpr TKVServiceKey<void(const TKVReportDocument &report, const QString &fileName)> ReportPreview{
    "TFOLTRALib.ReportPreview"};
// Builds the coverage rows of a quarter that has none (TCobert_AssistDAL::CorrigirErro).
inline constexpr TKVServiceKey<void(const QString &operadora, const QString &trimestre)> CriarCoberturaAssistencial{
    "TFOLTRACriaTrimestre.CriarCoberturaAssistencial"};
} // namespace EntitiesServices
