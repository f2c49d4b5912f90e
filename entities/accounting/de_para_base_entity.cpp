/*
 * Describes the columns of table De_Para, which pairs an SPC account and its description with an
 * ANS account and its description, and feeds the model's constructor from one shared static
 * object. No column here carries the Key flag.
 */
#include "entities/accounting/de_para_base_entity.h"

using namespace Qt::StringLiterals;

TDe_ParaModel::TDe_ParaModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TDe_ParaModel::Description()
{
    using K = TKVPropertyKind;
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"De_Para"_s, .ModelClass = u"TDe_ParaModel"_s},
        {
            // clang-format off
            // name              kind       flags  size  width  caption
            {u"Id_conta_spc"_s,  K::String, {},      20,    10, u"Conta SPC"_s},
            {u"Id_Conta_ans"_s,  K::String, {},      20,    15, u"Conta ANS"_s},
            {u"Descricao_SPC"_s, K::String, {},     100,    80, u"Descrição SPC"_s},
            {u"Descricao_ANS"_s, K::String, {},     100,   100, u""_s},
            // clang-format on
        });
    return d;
}
