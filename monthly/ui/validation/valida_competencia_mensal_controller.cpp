/*
 * Passes the validation window's requests on: deletion to the DAO, a run to a service created for
 * it, printing to a new report.
 */
#include "monthly/ui/validation/valida_competencia_mensal_controller.h"

#include "monthly/ui/progresso_mensal.h"
#include "monthly/validation/valida_competencia_mensal_service.h"
#include "monthly/validation/valida_report.h"

using namespace Qt::StringLiterals;

bool TValidaCompetenciaMensalController::Delete(const QString &CompetenciaMensalId)
{
    return m_validaMensalDAO.Delete(CompetenciaMensalId);
}

void TValidaCompetenciaMensalController::ValidarCompetencia(const QString &CompetenciaMensalId)
{
    TValidaCompetenciaMensalService validacao;
    // Declared after validacao and so destroyed before it, also when Validar throws: the observer
    // never outlives the service it watches.
    TProgressoMensal progresso(validacao, u"Validando Competência"_s, QString(), u"Processo 1 de 3"_s);
    validacao.Validar(CompetenciaMensalId);
}

void TValidaCompetenciaMensalController::ValidarReportView(const QString &Tipo)
{
    TValidaReport relatorio;
    relatorio.SetMostrarTipo(Tipo);
    relatorio.Print();
}
