/*
 * Collects the chosen monthly reports in one composition and saves it as a PDF in a single call at
 * the end.
 */
#include "monthly/report/demonstrativo_mensal.h"

#include "entities/model/foltra_lib.h"
#include "framework/report/kv_report_composition.h"
#include "framework/system/kv_exception.h"
#include "monthly/report/balancete_mensal_report.h"
#include "monthly/report/fluxo_caixa_mensal_report.h"

using namespace Qt::StringLiterals;

// Takes the suffix from the same function as TRelatorioMensal::NomeArquivo, so both kinds of file
// name end alike.
QString TDemonstrativoMensal::NomeProposto()
{
    return u"Demonstrativo_Mensal_"_s + TFOLTRALib::GetSufixoRelatorioMensal() + u".pdf"_s;
}

void TDemonstrativoMensal::Salvar(const QString &arquivo) const
{
    // Tested before anything else, so an empty selection runs no query and does not reach the
    // file.
    if (!AlgumRelatorio())
        throw EKVError(u"Não foi selecionado nenhum Relatório para impressão."_s);
    // Each module reads its data when created and is freed once its pages are laid out.
    TKVReportComposition demonstrativo;
    if (Balancete)
        demonstrativo.Append(TBalanceteMensalReport().Documento());
    if (FluxoCaixa)
        demonstrativo.Append(TFluxoCaixaMensalReport().Documento());
    demonstrativo.SavePdf(arquivo, u"Demonstrativo Mensal"_s);
}
