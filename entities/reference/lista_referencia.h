#pragma once
// What the DALs of the reference lists ask of a list alike: the description of a
// code, and the messages for a code the list does not hold (which differ while the
// list is not installed).
#include "database/foltra_reference_lists.h"

#include <QString>

namespace KVListaReferencia {

// The descricao column of the row of tabela whose colunaCodigo is codigo; "?" when the
// list has no such row. tabela and colunaCodigo are the DAL's own fixed names.
QString Descricao(const QString &tabela, const QString &colunaCodigo, int codigo, const QString &action);

// The error of a code the list (the DAL of tabela) does not hold: invalido, or, while
// the list is empty, that it is not installed and where it comes from.
template <class TListaDAL>
QString MensagemCodigoInvalido(TListaDAL &lista, const QString &tabela, const QString &invalido)
{
    return lista.IsEmpty() ? FOLTRAReferenceLists::MensagemListaNaoInstalada(tabela) : invalido;
}

// While the list is empty a whole-number code is kept without a description: the
// warning that says so (aceito holds %1 for the code). Empty when the list is there
// or the code is not a whole number above 0; the list is only asked about such a code.
template <class TListaDAL>
QString AvisoCodigoSemLista(TListaDAL &lista, const QString &tabela, const QString &aceito, int codigo)
{
    if (codigo <= 0 || !lista.IsEmpty())
        return QString();
    return FOLTRAReferenceLists::MensagemListaNaoInstalada(tabela) + aceito.arg(codigo);
}

} // namespace KVListaReferencia
