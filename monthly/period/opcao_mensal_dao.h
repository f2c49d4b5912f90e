#pragma once
// The options row of the monthly edition: the period opened last and the folder of
// the XML files. Before the row exists the getters read empty and the setters change nothing.
#include "monthly/period/opcao_mensal_entity.h"

#include <QString>

class TOpcaoMensalDAO {
public:
    QString GetUltimaCompetencia();
    void SetUltimaCompetencia(const QString &CompetenciaID);
    bool Exists(int id);
    void Insert(const TOpcaoMensalEntity &Entity);
    // Row 1 with an empty last period, when it is missing.
    void InsertDefault();
    void SetUltimaPasta(const QString &pasta);
    QString GetUltimaPasta();
};
