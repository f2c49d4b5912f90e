#pragma once
// The rows of parcel 1 of the credit-risk capital (CREDITOS_DEBITOS_CRC), one per
// operator, quarter and counterpart; the key is given by the database.
#include "framework/data/kv_data_query.h"

#include <QString>

class TCreditosDebitosCRCEntity;

class TCreditosDebitosCRCDAO {
public:
    // The quarter has a row of that counterpart.
    bool Exists(const QString &id_operadora, const QString &id_trimestre, const QString &registro_ans);
    void DeleteForTrimestre(const QString &OperadoraId, const QString &Trimestre);
    // Inserts one row; a counterpart the quarter already has violates the unique key
    // and raises the database's error. The statement is prepared once for the object's life.
    void Save(const TCreditosDebitosCRCEntity &Entity);

private:
    TKVQueryPtr m_insert;
};
