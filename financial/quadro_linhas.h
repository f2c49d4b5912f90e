#pragma once
// The lines a quadro reads from its table and its window edits: an amount cell read
// as it is stored (null stays empty), a line reached by its grid position, and the
// line a typed value names by its identifier.
#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_currency.h"

#include <QString>
#include <QVariant>
#include <algorithm>
#include <optional>
#include <vector>

namespace QuadroLinhas {

// The amount of a DECIMAL column; empty when the column is null.
std::optional<TKVCurrency> Valor(const QVariant &campo);

// The line at the grid's position; nullptr outside the lines.
template <class TLinha>
const TLinha *NaPosicao(const std::vector<TLinha> &linhas, int linha)
{
    return linha >= 0 && linha < static_cast<int>(linhas.size()) ? &linhas[static_cast<size_t>(linha)] : nullptr;
}

// A quadro of one amount column "valor": its cell takes input on every line but the
// totals (lines with total set).
template <class TLinha>
bool ValorEditavel(const std::vector<TLinha> &linhas, int linha, const QString &coluna)
{
    const TLinha *l = NaPosicao(linhas, linha);
    return l && coluna.toUpper() == QStringLiteral("VALOR") && !l->total;
}

// The line with that identifier; raises EKVError with ausente (%1 the identifier)
// when no line has it.
template <class TLinha>
const TLinha &DoIdentificador(const std::vector<TLinha> &linhas, const QString &identificador, const QString &ausente)
{
    const auto linha = std::find_if(
        linhas.begin(), linhas.end(), [&](const TLinha &l) { return l.identificador == identificador; });
    if (linha == linhas.end())
        throw EKVError(ausente.arg(identificador));
    return *linha;
}

} // namespace QuadroLinhas
