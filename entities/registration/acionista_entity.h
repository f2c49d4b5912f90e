#pragma once
// The operator's shareholders or quota holders in a quarter.
#include "entities/registration/acionista_base_entity.h"

class TAcionistaDAL : public TAcionistaBaseDAL {
public:
    // The name of the shareholder with that CPF or CNPJ in the current operator and
    // quarter; empty when there is none.
    QString GetNome(const QString &CPF_CNPJ);
    // The stored quantity of that shareholder in the current operator and quarter;
    // 0 when there is none.
    double GetQuantidadeAnterior(const QString &CPF_CNPJ);
};

class TAcionistaBLL : public TAcionistaBaseBLL {
public:
    // The shareholder rules; replaces the generated checks. Adds to the list without
    // clearing it: use a fresh object or clear the list before each call.
    bool IsValid(TAcionistaModel &model, bool isInserting) override;
    // The quantity as typed when it is no whole number ("1,5"), empty otherwise: the
    // rules then name it instead of taking the quantity for missing.
    void InformarQuantidadeDigitada(const QString &texto) { m_quantidadeDigitada = texto.trimmed(); }

private:
    QString m_quantidadeDigitada;
};

using TAcionista = TKVEntityFacade<TAcionistaModel, TAcionistaDAL, TAcionistaBLL>;
