#pragma once
// The benefit administrator's default rate of a quarter (INADIMPLENCIA_ADMBN, one row
// per operator and quarter from 202201): whether it has its own authorised
// methodology and the percentage found for the last month of the quarter.
#include "framework/system/kv_system_currency.h"

#include <QString>

class TInadimplenciaAdmbnModel {
public:
    QString Inadimplencia_admbn_id;
    QString Id_operadora;
    QString Id_trimestre;
    // 0 no own methodology, 1 own authorised methodology.
    int Possui_metodologia = 0;
    // 0 to 100, two decimals.
    TKVCurrency Percentual_apurado;

    // The message of the first rule the row breaks (the order the window checks
    // them in), empty when it may be stored.
    QString Validar() const;
};

class TInadimplenciaAdmbnDAO {
public:
    // The key comes from the database. A database error raises "Erro: " + its message.
    void Insert(const TInadimplenciaAdmbnModel &model);
    bool ExistsOperadoraTrimestre(const QString &OperadoraId, const QString &TrimestreId);
    // The quarter's row; false (model untouched) when there is none.
    bool Load(const QString &OperadoraId, const QString &TrimestreId, TInadimplenciaAdmbnModel &model);
    // Writes the answer and the percentage on the quarter's row(s). A database error
    // raises "Erro: " + its message.
    void Update(const TInadimplenciaAdmbnModel &model);
};
