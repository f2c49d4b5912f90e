#pragma once
// Countries.
#include "entities/reference/tb_paises_base_entity.h"

class TTB_PaisesDAL : public TTB_PaisesBaseDAL {
public:
    // The error of a code TB_Paises does not hold: "O código do País é inválido.", or,
    // while the table is empty, that the list is not installed and where it comes from.
    QString MensagemPaisInvalido();
    // While TB_Paises is empty a whole-number code is kept, without a description: the
    // one warning that says so, naming the missing file. Empty when the list is there
    // or the code is not a whole number above 0 (then MensagemPaisInvalido applies).
    QString AvisoPaisSemLista(int paisID);
};
class TTB_PaisesBLL : public TTB_PaisesBaseBLL {};

using TTB_Paises = TKVEntityFacade<TTB_PaisesModel, TTB_PaisesDAL, TTB_PaisesBLL>;
