#pragma once
// One row of competencia_mensal; every field empty on creation.
#include <QString>

struct TCompetenciaMensalEntity {
    QString Fid;
    QString Fregistro_ans;
    QString Fcompetencia;
    QString Fcnpj;
    QString Fnome;
    QString Fmodalidade_id;
    QString Fstatus;
};
