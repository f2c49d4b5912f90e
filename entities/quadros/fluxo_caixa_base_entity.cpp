/*
 * Describes the columns of table Fluxo_Caixa and passes them to the generic table model. Operator,
 * quarter and identifier together form the key, and a row holds the quarter's amount next to one
 * amount for each of its months. Nothing here ties these amounts together; fluxo_caixa_entity.cpp
 * derives the first from the other three.
 */
#include "entities/quadros/fluxo_caixa_base_entity.h"

using namespace Qt::StringLiterals;

TFluxo_CaixaModel::TFluxo_CaixaModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TFluxo_CaixaModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    // Built on the first call and then shared, so it cannot vary by operator or quarter. The three
    // characters of id_sequencia hold a letter and two digits, such as A00 or T00, by which the
    // totals find their rows although the column is not in the key.
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"Fluxo_Caixa"_s, .ModelClass = u"TFluxo_CaixaModel"_s},
        {
            // clang-format off
            // name                 kind         flags           size  width  caption               row label             mask
            {u"id_operadora"_s,     K::String,   Key | MustFill,    6,    12},
            {u"id_trimestre"_s,     K::String,   Key | MustFill,    6,    12},
            {u"id_identificador"_s, K::String,   Key | MustFill,   40,    40},
            {u"codigo"_s,           K::String,   ListOnly,          3,     7, u"Código"_s,          u"Conta"_s},
            {u"id_sequencia"_s,     K::String,   {},                3,    12},
            {u"descricao"_s,        K::String,   {},               80,    80, u"Descrição"_s},
            {u"valor"_s,            K::Currency, ZeroDefault,      15,    17, u"Valor Trimestre"_s, u"Valor Trimestre"_s, u"###,###,###,##0.00;0; "_s},
            {u"Valor_Mes1"_s,       K::Currency, ZeroDefault,      15,    17, u"Valor_Mes1"_s,      u"Valor_Mes1"_s,      u"###,###,###,##0.00;0; "_s},
            {u"Valor_Mes2"_s,       K::Currency, ZeroDefault,      15,    17, u"Valor_Mes2"_s,      u"Valor_Mes2"_s,      u"###,###,###,##0.00;0; "_s},
            {u"Valor_Mes3"_s,       K::Currency, ZeroDefault,      15,    17, u"Valor_Mes3"_s,      u"Valor_Mes3"_s,      u"###,###,###,##0.00;0; "_s},
            // clang-format on
        });
    return d;
}
