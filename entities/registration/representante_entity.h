#pragma once
// The operator's representatives in a quarter (before the regulator and under RN 117)
// and their phones.
#include "entities/registration/representante_base_entity.h"
#include "entities/registration/representante_telefone_base_entity.h"

class TKVDataSet;
class TKVMemTable;

class TRepresentanteDAL : public TRepresentanteBaseDAL {
public:
    // The name of another representative (another CPF) of that type in the current
    // operator and quarter; empty when there is none.
    QString GetNomeRepresentante(const QString &CPF_CNPJ, const QString &Tipo_Representante);
    // The first representative by name of the current operator and quarter, read into
    // Model; false when there is none.
    bool PrimeiroRepresentante(TRepresentanteModel &Model);
};

class TRepresentanteBLL : public TRepresentanteBaseBLL {
public:
    // The representative's rules; replaces the generated checks. Clears the list first.
    bool IsValid(TRepresentanteModel &model, bool isInserting) override;
};

using TRepresentante = TKVEntityFacade<TRepresentanteModel, TRepresentanteDAL, TRepresentanteBLL>;

// Phones are kept per CPF, whatever the representative's type.
class TRepresentante_TelefoneDAL : public TRepresentante_TelefoneBaseDAL {
public:
    void CarregarRepresentanteTelefone(TKVMemTable &Telefone, const QString &CNPJ);
    void SalvarRepresentanteTelefone(TKVDataSet &Telefone, const QString &CNPJ);
};
