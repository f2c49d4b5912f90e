#pragma once
// A monthly period's validation (table valida, one row per period) and its findings
// (table valida_item, one row each). Each member is its column's name after F, as
// in the other monthly rows.
#include <QDateTime>
#include <QString>

struct TValidaEntity {
    QString Fid;
    QDateTime Fdata_hora; // invalid when the period has no validation row
    int Fquantidade_erro = 0;
    int Fquantidade_aviso = 0;
    int Fquantidade_informacao = 0;
    QString Fstatus;
};

struct TValidaItemEntity {
    QString Fvalida_id;
    QString Ftipo; // "E" error, "A" warning
    QString Fcodigo_erro;
    QString Fquadro;
    QString Fdescricao;
    QString Fdetalhe;
    QString Fstatus;

    static TValidaItemEntity New() { return {}; }
};
