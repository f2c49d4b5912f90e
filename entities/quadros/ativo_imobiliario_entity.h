#pragma once
// The operator's real-estate guarantee assets of a quarter (Ativo_Imobiliario).
#include "entities/quadros/ativo_imobiliario_base_entity.h"

#include <QDate>

class TAtivo_ImobiliarioDAL : public TAtivo_ImobiliarioBaseDAL {
public:
    // dd/MM/yyyy, or " / /  " for the empty date (the text the date rules compare).
    QString RetornaDataValida(const QDate &Data);
};

class TAtivo_ImobiliarioBLL : public TAtivo_ImobiliarioBaseBLL {
public:
    // The asset's rules by the current quarter; replaces the generated checks. The list
    // is not cleared: a caller that reuses the object clears it before each call.
    bool IsValid(TAtivo_ImobiliarioModel &model, bool isInserting) override;
};

using TAtivo_Imobiliario = TKVEntityFacade<TAtivo_ImobiliarioModel, TAtivo_ImobiliarioDAL, TAtivo_ImobiliarioBLL>;
