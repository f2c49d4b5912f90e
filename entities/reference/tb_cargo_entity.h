#pragma once
// Posts (offices) an administrator or representative can hold.
#include "entities/reference/tb_cargo_base_entity.h"

class TTB_CargoDAL : public TTB_CargoBaseDAL {
public:
    // True when TB_Cargo has a row with that code.
    bool ExisteCargoID(int cargoID);
};

class TTB_CargoBLL : public TTB_CargoBaseBLL {};

using TTB_Cargo = TKVEntityFacade<TTB_CargoModel, TTB_CargoDAL, TTB_CargoBLL>;
