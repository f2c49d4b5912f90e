#pragma once
// The options row of the monthly edition (always id 1).
#include <QString>

struct TOpcaoMensalEntity {
    int Fid = 0;
    QString m_ultima_competencia_mensal_id;
};
