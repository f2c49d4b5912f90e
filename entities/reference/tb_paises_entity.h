#pragma once
// Countries.
#include "entities/reference/tb_paises_base_entity.h"

class TTB_PaisesDAL : public TTB_PaisesBaseDAL {};
class TTB_PaisesBLL : public TTB_PaisesBaseBLL {};

using TTB_Paises = TKVEntityFacade<TTB_PaisesModel, TTB_PaisesDAL, TTB_PaisesBLL>;
