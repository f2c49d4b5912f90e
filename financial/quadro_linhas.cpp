/*
 * Turns a database field into an optional amount, keeping null apart from zero.
 */
#include "financial/quadro_linhas.h"

#include "entities/quadros/quadro_valor.h"

namespace QuadroLinhas {

std::optional<TKVCurrency> Valor(const QVariant &campo)
{
    if (campo.isNull())
        return std::nullopt;
    return QuadroValor::FromField(campo);
}

} // namespace QuadroLinhas
