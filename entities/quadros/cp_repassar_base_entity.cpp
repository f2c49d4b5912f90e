#include "entities/quadros/cp_repassar_base_entity.h"

using namespace Qt::StringLiterals;

TCPRepassarModel::TCPRepassarModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TCPRepassarModel::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = [] {
        TKVTableDescription t;
        t.TableName = u"CPRepassar"_s;
        t.ModelClass = u"TCPRepassarModel"_s;
        t.KeyNames = {u"CPRepassarID"_s};
        t.Generator = TIDGenerator::None;
        t.NewerFieldForm = true;
        t.Properties = {
            P::Of(u"CPRepassarID"_s, K::Double),
            P::Of(u"OperadoraID"_s, K::String),
            P::Of(u"TrimestreID"_s, K::String).ModelOnly(),
            P::Of(u"Descricao"_s, K::String).ModelOnly(),
            P::Of(u"Identificador"_s, K::String),
            P::Of(u"ValorMes1"_s, K::Currency).ModelOnly(),
            P::Of(u"ValorMes2"_s, K::Currency).ModelOnly(),
            P::Of(u"valorMes3"_s, K::Currency).ModelOnly(),
        };
        t.Fields = {
            // clang-format off
            {u"CPRepassarID"_s, F::ftBigInt, 0, 0, u"ContraprestacaoRepassarID"_s, 25, u"CPRepassarID"_s, QString(),
             true},
            {u"OperadoraID"_s, F::ftString, 6, 0, u"OperadoraID"_s, 11, u"OperadoraID"_s},
            {u"TrimestreID"_s, F::ftString, 6, 0, u"TrimestreID"_s, 11, u"TrimestreID"_s},
            {u"Descricao"_s, F::ftString, 50, 0, u"Débitos de Operações de Administração de Benefícios"_s, 150,
             u"Descricao"_s},
            {u"Identificador"_s, F::ftString, 20, 0, u"Identificador"_s, 20, u"Identificador"_s},
            {u"ValorMes1"_s, F::ftDecimal, 15, 2, u"Valor1"_s, 20, u"ValorMes1"_s},
            {u"ValorMes2"_s, F::ftDecimal, 15, 2, u"Valor2"_s, 20, u"ValorMes2"_s},
            {u"valorMes3"_s, F::ftDecimal, 15, 2, u"valor3"_s, 20, u"valorMes3"_s},
            // clang-format on
        };
        return t;
    }();
    return d;
}
