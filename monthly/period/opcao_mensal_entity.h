#pragma once
// The options row of the monthly edition (always id 1); each member is its column's name
// after F.
#include <QString>

struct TOpcaoMensalEntity {
    int Fid = 0;
    QString Fultima_competencia_mensal_id;
};
