#pragma once
// The store of the monthly validation: the period's row in valida and its findings in
// valida_item, which go with the row (cascading key). Database errors reach the caller.
#include "framework/data/kv_data_query.h"
#include "monthly/validation/valida_entity.h"

#include <QString>

class TValidaDAO {
public:
    // Zero counts and an invalid date when the period has no row.
    TValidaEntity Get(const QString &CompetenciaMensalID);
    bool Insert(const TValidaEntity &Entity);
    void UpdateTotalsWarningsErrors(const QString &CompetenciaMensalID, int TotalWarnings, int TotalErrors);
    // The row and its findings; true also when there was none.
    bool Delete(const QString &id);
};

class TValidaItemDAO {
public:
    // The key comes from the table's generator. The statement is prepared once for the
    // DAO's life (again when a transaction starts or ends).
    bool Insert(const TValidaItemEntity &Entity);
    // The period's findings in the order they were written, open; only those of one
    // type ("E" or "A") when Tipo is not empty. The column Image is 0 for an error.
    TKVQueryPtr Listar(const QString &CompetenciaMensalID, const QString &Tipo);

private:
    TKVQueryPtr m_insert;
};
