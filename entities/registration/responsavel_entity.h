#pragma once
// The persons or firms responsible for the operator's accounting, actuarial work and
// audit in a quarter, with their professional registrations.
#include "entities/registration/responsavel_base_entity.h"

class TResponsavelDAL : public TResponsavelBaseDAL {
public:
    // The name of a responsible person with that CPF or CNPJ in the current operator
    // and quarter, whatever its type; empty when there is none.
    QString GetNomeResponsavel(const QString &CNPJ);
    // The name of another responsible person (another CPF or CNPJ) of the model's type
    // in the current operator and quarter; empty when there is none.
    QString GetNomeResponsavelTipo(const TResponsavelModel &model);
};

class TResponsavelBLL : public TResponsavelBaseBLL {
public:
    // The responsible-person rules; replaces the generated checks. Adds to the list
    // without clearing it: use a fresh object or clear the list before each call.
    bool IsValid(TResponsavelModel &model, bool isInserting) override;
};

using TResponsavel = TKVEntityFacade<TResponsavelModel, TResponsavelDAL, TResponsavelBLL>;
