#include "entities/reference/tb_paises_entity.h"

#include "database/foltra_reference_lists.h"

QString TTB_PaisesDAL::MensagemPaisInvalido()
{
    return IsEmpty() ? FOLTRAReferenceLists::MensagemListaNaoInstalada(QStringLiteral("TB_PAISES"))
                     : QStringLiteral("O código do País é inválido.");
}

QString TTB_PaisesDAL::AvisoPaisSemLista(int paisID)
{
    if (paisID <= 0 || !IsEmpty())
        return QString();
    return FOLTRAReferenceLists::MensagemListaNaoInstalada(QStringLiteral("TB_PAISES")) +
           QStringLiteral(" O código de País %1 foi aceito sem descrição.").arg(paisID);
}
