#include "entities/registration/administrador_base_entity.h"
#include "entities/model/quarter_table.h"

using namespace Qt::StringLiterals;

TAdministradorModel::TAdministradorModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TAdministradorModel::Description()
{
    using K = TKVPropertyKind;
    using P = TKVPropertyDescription;
    using F = TKVFieldKind;
    static const TKVTableDescription d = [] {
        TKVTableDescription t = KVQuarterTable::Describe(
            u"Administrador"_s,
            u"TAdministradorModel"_s,
            {},
            false,
            {
                P::Of(u"cpf_cnpj"_s, K::String).MustFill(),
                P::Of(u"Nome"_s, K::String).MustFill(),
                P::Of(u"nome_mae"_s, K::String).MustFill(),
                P::Of(u"id_cargo"_s, K::Integer).ZeroDefault(),
                P::Of(u"data_inicio_mandato"_s, K::Date).MustFill(),
                P::Of(u"data_final_mandato"_s, K::Date).MustFill(),
                P::Of(u"responsavel_tecnico"_s, K::String).MustFill(),
                P::Of(u"Tipo"_s, K::String).MustFill(),
                P::Of(u"Registro"_s, K::String).MustFill(),
                P::Of(u"AdministradorID"_s, K::Integer).ZeroDefault(),
                P::Of(u"Estrangeiro"_s, K::String),
            },
            {
                {u"id_operadora"_s, F::ftString, 6, 0, u"id_operadora"_s, 12, u"id_operadora"_s},
                {u"id_trimestre"_s, F::ftString, 6, 0, u"id_trimestre"_s, 12, u"id_trimestre"_s},
                {u"cpf_cnpj"_s, F::ftString, 14, 0, u"CPF"_s, 18, u"CPF"_s, u"###.###.###-##;0; "_s, false},
                {u"Nome"_s, F::ftString, 60, 0, u"Nome"_s, 50, u"Nome"_s},
                {u"nome_mae"_s, F::ftString, 60, 0, u""_s, 60, u""_s},
                {u"id_cargo"_s, F::ftInteger, 0, 0, u""_s, 10, u""_s},
                {u"data_inicio_mandato"_s, F::ftDate, 0, 0, u"Início Mandato"_s, 15, u"Início Mandato"_s},
                {u"data_final_mandato"_s, F::ftDate, 0, 0, u"Fim Mandato"_s, 15, u"Fim Mandato"_s},
                {u"responsavel_tecnico"_s, F::ftString, 3, 0, u"Resp. Técnico?"_s, 15, u"Resp. Técnico?"_s},
                {u"Tipo"_s, F::ftString, 10, 0, u""_s, 10, u""_s},
                {u"Registro"_s, F::ftString, 15, 0, u""_s, 15, u""_s},
                {u"AdministradorID"_s, F::ftInteger, 0, 0, u"ID#"_s, 6, u"ID#"_s},
                {u"Estrangeiro"_s, F::ftString, 1, 0, u"Estrangeiro"_s, 11, u"Estrangeiro"_s},
            });
        // Several administrators share the quarter: the row is found by its own number.
        t.RowKeyNames = {u"AdministradorID"_s};
        return t;
    }();
    return d;
}
