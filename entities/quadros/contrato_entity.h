#pragma once
// Administered contracts with other operators (Contrato, quarters from 202201): the
// data-access object maps the entity's properties to the columns itself.
#include "entities/quadros/contrato_base_entity.h"
#include "framework/system/kv_system_currency.h"

#include <memory>

class TContratoDAO {
public:
    // The contract of that id; an empty entity (ContratoId 0) when there is none.
    std::unique_ptr<TContratoEntity> GetById(qint64 id);
    // Stores a new contract; the database gives it its contrato_id (the entity's
    // ContratoId is not changed). A refused insert raises EKVError.
    void Insert(const TContratoEntity &Entity);
    // Writes every column of the contract with the entity's ContratoId.
    void Update(const TContratoEntity &Entity);
    void Delete(qint64 id);
    // Value of the current operator and quarter's first contract of that type and
    // counterpart; 0 when none.
    TKVCurrency GetTotalContrato(const QString &TipoContrato, const QString &RegistroAns);
};
