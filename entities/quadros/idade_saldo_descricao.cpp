/*
 * Puts together the column list of an ageing table: four fixed columns first, then the amounts the
 * caller passes, in the caller's order. Keeping the key here gives each table built through it the
 * same row identity.
 */
#include "entities/quadros/idade_saldo_descricao.h"

using namespace Qt::StringLiterals;

namespace IdadeSaldoDescricao {

// The result is a new vector and valores is left as it was. With six amounts it returns ten
// columns, and an empty valores gives just the four shared ones.
std::vector<TKVColumn> Colunas(int larguraVencimento, const std::vector<TKVColumn> &valores)
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    // clang-format off
    std::vector<TKVColumn> colunas = {
        // name              kind        flags                          size width caption
        {u"id_operadora"_s,   K::String,  Key | MustFill,                   6, 12},
        {u"id_trimestre"_s,   K::String,  Key | MustFill,                   6, 12},
        {u"dias"_s,           K::Integer, Key | MustFill | ZeroDefault,     0, 10},
        {u"dias_descricao"_s, K::String,  {},                              30, larguraVencimento, u"Vencimento"_s},
    };
    // clang-format on
    colunas.insert(colunas.end(), valores.begin(), valores.end());
    return colunas;
}

} // namespace IdadeSaldoDescricao
