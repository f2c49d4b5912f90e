#pragma once
// Posts (offices) an administrator or representative can hold.
#include "entities/reference/tb_cargo_base_entity.h"

class TTB_CargoDAL : public TTB_CargoBaseDAL {
public:
    // True when TB_Cargo has a row with that code.
    bool ExisteCargoID(int cargoID);
    // The error of a code TB_Cargo does not hold: "O código do Cargo é inválido.", or,
    // while the table is empty, that the list is not installed and where it comes from.
    QString MensagemCargoInvalido();
    // While TB_Cargo is empty a whole-number code is kept, without a description: the
    // one warning that says so, naming the missing file. Empty when the list is there
    // or the code is not a whole number above 0 (then MensagemCargoInvalido applies).
    QString AvisoCargoSemLista(int cargoID);
};

class TTB_CargoBLL : public TTB_CargoBaseBLL {};

using TTB_Cargo = TKVEntityFacade<TTB_CargoModel, TTB_CargoDAL, TTB_CargoBLL>;
