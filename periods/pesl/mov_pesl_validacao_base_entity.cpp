/*
 * Holds the column description through which the model-based access reaches MovPESLValidacao; a
 * new model is built on it.
 */
#include "periods/pesl/mov_pesl_validacao_base_entity.h"

using namespace Qt::StringLiterals;

TMovPESLValidacaoModel::TMovPESLValidacaoModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TMovPESLValidacaoModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid and the models share one description. The switches hold a single character, S or
    // N.
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"MovPESLValidacao"_s, .ModelClass = u"TMovPESLValidacaoModel"_s, .NewerFieldForm = true},
        {
            // clang-format off
            // name                      kind        flags                 size  width
            {u"MovPESLValidacaoID"_s,    K::Integer, Key | MarkedRequired,    0, 18},
            {u"OperadoraID"_s,           K::String,  {},                      6, 12},
            {u"Cobertura"_s,             K::String,  {},                      2, 10},
            {u"OutrasFormasPagamento"_s, K::String,  {},                      1, 10},
            {u"RessarcimentoSUS"_s,      K::String,  {},                      1, 10},
            // clang-format on
        });
    return d;
}
