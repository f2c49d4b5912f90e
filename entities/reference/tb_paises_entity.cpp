#include "entities/reference/tb_paises_entity.h"

#include "shell/database/foltra_reference_lists.h"

QString TTB_PaisesDAL::MensagemPaisInvalido()
{
    return IsEmpty() ? FOLTRAReferenceLists::MensagemListaNaoInstalada(QStringLiteral("TB_PAISES"))
                     : QStringLiteral("O código do País é inválido.");
}
