/*
 * Holds at most one requested key until the rows are read; a later request replaces an earlier
 * one.
 */
#include "financial/ui/linha_pedida.h"

#include <utility>

bool TLinhaPedida::Pedir(const QString &chave, bool lidas, const TSelecionar &selecionar)
{
    if (chave.isEmpty())
        return false;
    if (!lidas) {
        m_chave = chave;
        return true;
    }
    return selecionar(chave);
}

void TLinhaPedida::Entregar(const TSelecionar &selecionar)
{
    // The key is cleared before selecionar runs, so it is delivered once even if the selection
    // fails.
    if (!m_chave.isEmpty())
        selecionar(std::exchange(m_chave, QString()));
}
