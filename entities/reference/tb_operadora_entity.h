#pragma once
// The register of other institutions the operator deals with in its filings: health-plan
// operators registered with the regulator (Operadora_ANS "S", known by their ANS
// registration) and institutions that are not ("N", known by their CNPJ alone). The
// table is keyed by a number of its own (TB_OPERADORAID, given by the database), so it
// holds any number of institutions without a registration.
#include "entities/reference/tb_operadora_base_entity.h"
#include "framework/data/kv_data_query.h"

class TTB_OperadoraDAL : public TTB_OperadoraBaseDAL {
public:
    // Fills the model from the register row with that ANS registration. Without such a
    // row, or for a blank registration (institutions without one are not told apart by
    // it), every property becomes the empty text.
    // The statement is prepared once for the object's life.
    void LoadByOperadoraID(TTB_OperadoraModel &model, const QString &OperadoraID);
    // Fills the model from the register row with that CNPJ; without one every property
    // becomes the empty text.
    void LoadByCNPJ(TTB_OperadoraModel &model, const QString &CNPJ);

private:
    TKVQueryPtr m_porRegistro;
};

class TTB_OperadoraBLL : public TTB_OperadoraBaseBLL {
public:
    // The register rules; replaces the generated checks. Adds to the list without
    // clearing it: use a fresh object or clear the list before each call.
    bool IsValid(TTB_OperadoraModel &model, bool isInserting) override;
};

using TTB_Operadora = TKVEntityFacade<TTB_OperadoraModel, TTB_OperadoraDAL, TTB_OperadoraBLL>;
