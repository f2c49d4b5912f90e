/*
 * Supplies the Portuguese wording for an invalid or undescribed country code; KVListaReferencia,
 * given this object, builds both messages.
 */
#include "entities/reference/tb_paises_entity.h"

#include "entities/reference/lista_referencia.h"

QString TTB_PaisesDAL::MensagemPaisInvalido()
{
    return KVListaReferencia::MensagemCodigoInvalido(
        *this, QStringLiteral("TB_PAISES"), QStringLiteral("O código do País é inválido."));
}

QString TTB_PaisesDAL::AvisoPaisSemLista(int paisID)
{
    // Starts with a space and leaves %1 open; the code travels separately as paisID.
    const QString aceito = QStringLiteral(" O código de País %1 foi aceito sem descrição.");
    return KVListaReferencia::AvisoCodigoSemLista(*this, QStringLiteral("TB_PAISES"), aceito, paisID);
}
