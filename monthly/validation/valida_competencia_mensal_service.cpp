#include "monthly/validation/valida_competencia_mensal_service.h"

#include "framework/data/kv_data_connection.h"
#include "monthly/validation/valida_fluxo_caixa_service.h"
#include "monthly/validation/valida_mensal_balancete_service.h"

using namespace Qt::StringLiterals;

void TValidaCompetenciaMensalService::notificar(int global, const QString &texto)
{
    SubjectInfo().GlobalPosition = global;
    if (!texto.isNull())
        SubjectInfo().Text = texto;
    NotifyObservers();
}

void TValidaCompetenciaMensalService::Validar(const QString &CompetenciaMensalID)
{
    // The run's writes (its row, its findings, the counts) go in one transaction: each
    // written alone would wait for the disk, about as long as the rules' reading of a
    // thousand accounts. A run that stops keeps what it wrote all the same: its row with
    // zero counts and the findings so far.
    TKVTransaction escrita;
    try {
        executar(CompetenciaMensalID);
    } catch (...) {
        try {
            escrita.Commit();
        } catch (const std::exception &) {
            // The error that stopped the run is the one to tell.
        }
        throw;
    }
    escrita.Commit();
}

void TValidaCompetenciaMensalService::executar(const QString &CompetenciaMensalID)
{
    TSubjectInfo &info = SubjectInfo();
    // The overall text stays the same for the whole run.
    info.GlobalText = u"Processo 1 de 3"_s;
    info.GlobalMax = 3;
    info.Position = 0;
    notificar(0, u"Preparando"_s);
    m_validaCore.PrepararValidacao(CompetenciaMensalID);
    m_validaCore.CarregarDadosCompetencia(CompetenciaMensalID);

    notificar(1, u"Validando Balancete"_s);
    notificar(1, u"Validando Balancete"_s);
    TValidaMensalBalanceteService().Executar(m_validaCore);

    notificar(2, u"Validando Fluxo de Caixa"_s);
    TValidaFluxoCaixaService().Executar(m_validaCore);

    notificar(3, QString());
    m_validaCore.UpdateTotalsWarningsErrors();
}
