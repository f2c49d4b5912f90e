/*
 * Describes the Acionista table, one row per shareholder document within an operator and quarter,
 * and passes that description to the models. The rules in TAcionistaBLL read these columns by
 * name, so a renamed column must be changed there too.
 */
#include "entities/registration/acionista_base_entity.h"

using namespace Qt::StringLiterals;

TAcionistaModel::TAcionistaModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TAcionistaModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    // The three Key columns identify a row together. As quantidade is a BigInt it cannot hold
    // "1,5"; such text reaches the rules through InformarQuantidadeDigitada.
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"Acionista"_s, .ModelClass = u"TAcionistaModel"_s, .NewerFieldForm = true},
        {
            // clang-format off
            // name             kind         flags           size  width  caption          row label        mask
            {u"id_operadora"_s, K::String,   Key | MustFill,    6,    12},
            {u"id_trimestre"_s, K::String,   Key | MustFill,    6,    12},
            {u"cpf_cnpj"_s,     K::String,   Key | MustFill,   14,    18, u"CPF/CNPJ"_s,   u"cpf_cnpj"_s},
            {u"tipo_pessoa"_s,  K::String,   {},               10,    15, u"Pessoa"_s},
            {u"nome"_s,         K::String,   {},               60,    50, u"Nome"_s},
            {u"quantidade"_s,   K::BigInt,   MarkedRequired,    0,    16, u"Quantidade"_s, u"quantidade"_s, u"###,###,###,###,##0;0; "_s},
            {u"percentual"_s,   K::Currency, {},               15,    10, u"%"_s,          u"percentual"_s},
            // clang-format on
        });
    return d;
}
