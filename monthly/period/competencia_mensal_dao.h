#pragma once
// The monthly periods (table competencia_mensal) and the proposal for the next one.
#include "monthly/period/competencia_mensal_entity.h"

#include <QString>

class TCompetenciaMensalDAO {
public:
    // Every field empty when no row matches.
    TCompetenciaMensalEntity GetById(const QString &CompetenciaMensalID);
    bool Exists(const QString &CompetenciaID);
    bool Exists(const QString &Registro_Ans, const QString &Competencia);
    // The period's modality, compared trimmed and without case.
    bool ECooperativa(const QString &CompetenciaMensalID);
    bool EAdministradora(const QString &CompetenciaMensalID);
    int GetQuantidadeCompetenciasCadastradas();
    // True once the statement ran; a missing id is no error. The period's trial
    // balance and cash flow go with it (cascading keys).
    bool DeleteById(const QString &CompetenciaMensalID);
    // Stores the status "D" whatever the entity holds.
    void Insert(const TCompetenciaMensalEntity &CompetenciaMensalEntity);
    // The id and the status stay.
    void Update(const TCompetenciaMensalEntity &CompetenciaMensalEntity);
    // The operator and month of the next period; empty where there is nothing to propose.
    TCompetenciaMensalEntity GetSugestaoNovaCompetencia();
    // The quarterly trial balance of that operator and quarter has a row.
    bool ExisteCompetenciaTrimestral(const QString &id_operadora, const QString &id_trimestre);

    // The application's current monthly period (variable competencia_mensal_id).
    static QString CompetenciaAtual();
    // The first month of the monthly edition.
    static QString PrimeiraCompetencia() { return QStringLiteral("202401"); }

private:
    QString modalidade(const QString &CompetenciaMensalID);
};
