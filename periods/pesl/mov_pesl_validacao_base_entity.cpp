#include "periods/pesl/mov_pesl_validacao_base_entity.h"

#include "periods/pesl/pesl_table.h"

using namespace Qt::StringLiterals;

TMovPESLValidacaoModel::TMovPESLValidacaoModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TMovPESLValidacaoModel::Description()
{
    using F = TKVFieldKind;
    static const TKVTableDescription d = KVPeslTable::Describe(u"MovPESLValidacao"_s,
                                                               {
                                                                   {u"MovPESLValidacaoID"_s, F::ftInteger, 0, 0, 18},
                                                                   {u"OperadoraID"_s, F::ftString, 6, 0, 12},
                                                                   {u"Cobertura"_s, F::ftString, 2, 0, 10},
                                                                   {u"OutrasFormasPagamento"_s, F::ftString, 1, 0, 10},
                                                                   {u"RessarcimentoSUS"_s, F::ftString, 1, 0, 10},
                                                               });
    return d;
}
