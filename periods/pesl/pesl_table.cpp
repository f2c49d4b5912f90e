/*
 * Builds a table's full description from a short list of columns.
 */
#include "periods/pesl/pesl_table.h"

using namespace Qt::StringLiterals;

namespace KVPeslTable {

namespace {

TKVPropertyKind tipoDaPropriedade(TKVFieldKind tipo)
{
    switch (tipo) {
    case TKVFieldKind::ftString:
        return TKVPropertyKind::String;
    case TKVFieldKind::ftInteger:
        return TKVPropertyKind::Integer;
    case TKVFieldKind::ftDecimal:
        return TKVPropertyKind::Currency;
    default:
        return TKVPropertyKind::Double;
    }
}

} // namespace

TKVTableDescription Describe(const QString &tableName, const std::vector<TColuna> &colunas)
{
    TKVTableDescription t;
    t.TableName = tableName;
    t.ModelClass = u"T"_s + tableName + u"Model"_s;
    // The list needs at least one column, with the key first, because front() on an empty vector
    // is undefined.
    t.KeyNames = {colunas.front().Nome};
    t.Generator = TIDGenerator::None;
    t.NewerFieldForm = true;
    for (const TColuna &c : colunas) {
        t.Properties.push_back(TKVPropertyDescription::Of(c.Nome, tipoDaPropriedade(c.Tipo)));
        // The last argument is true for the first column alone, since t.Fields is still empty only
        // while that one is being added.
        t.Fields.push_back(
            {c.Nome, c.Tipo, c.Tamanho, c.Decimais, c.Nome, c.Largura, c.Nome, c.Mascara, t.Fields.empty()});
    }
    return t;
}

} // namespace KVPeslTable
