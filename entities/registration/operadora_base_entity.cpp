/*
 * Lists the columns of table Operadora once, as data, and gives that list to each model object.
 * The constructor hands the shared description to TKVTableModel, and the data-access and
 * business-rule classes are templates over the same model type. Operator and quarter together form
 * the key, so an operator has one row per quarter. Columns outside the list, such as
 * Bloquear_envio_financeiro and DTRegistroCorrespCedida, are reached by SQL that names them
 * directly.
 */
#include "entities/registration/operadora_base_entity.h"

using namespace Qt::StringLiterals;

// Description() builds the list on its first call, so a model finds it ready whatever the order in
// which source files are initialised.
TOperadoraModel::TOperadoraModel() : TKVTableModel(Description()) {}

// Returns a reference to one constant object that lives until the program ends, so the models can
// share it without copying.
const TKVTableDescription &TOperadoraModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    using F = TKVFieldKind;
    // Size counts stored characters and width leaves room for the shown ones: the CNPJ is stored
    // in 14 places and shown in 18 with its four separators, and quarter 200904 is stored without
    // the slash the mask draws. The columns numero and numero_correspondencia are text in the
    // model though listed as integers; they spell out TKVColumn because ListedAs needs an object
    // to be called on.
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"Operadora"_s, .ModelClass = u"TOperadoraModel"_s, .NewerFieldForm = true},
        {
            // clang-format off
            // name                                kind        flags           size  width  caption             row label          mask
            {u"id_operadora"_s,                    K::String,  Key | MustFill,    6,    10, u"Operadora"_s,     u"id_operadora"_s, u"#####-#;0; "_s},
            {u"id_trimestre"_s,                    K::String,  Key | MustFill,    6,    10, u"Trimestre"_s,     u"id_trimestre"_s, u"####/##;0; "_s},
            {u"nome"_s,                            K::String,  {},               60,    60, u"Nome"_s},
            {u"cpf_cnpj"_s,                        K::String,  {},               14,    18, u"CNPJ"_s,          u"CNPJ"_s,         u"##.###.###/####-##;0; "_s},
            {u"nome_fantasia"_s,                   K::String,  {},               60,    20, u"Nome Fantasia"_s},
            {u"id_natureza_juridica"_s,            K::String,  {},                5,    20},
            {u"id_modalidade"_s,                   K::String,  {},                5,    13},
            {u"id_segmentacao"_s,                  K::String,  {},                7,    14},
            {u"email"_s,                           K::String,  {},              100,   100},
            {u"endereco"_s,                        K::String,  {},               80,    80},
            {u"bairro"_s,                          K::String,  {},               20,    20},
            TKVColumn{u"numero"_s,                 K::String,  {},                0,    10}.ListedAs(F::ftInteger),
            {u"complemento"_s,                     K::String,  {},               15,    15},
            {u"id_municipio"_s,                    K::Integer, {},                0,    12},
            {u"cep"_s,                             K::String,  {},                8,     8},
            {u"id_uf"_s,                           K::String,  {},                2,     5},
            {u"endereco_correspondencia"_s,        K::String,  {},               80,    80},
            {u"bairro_correspondencia"_s,          K::String,  {},               20,    22},
            TKVColumn{u"numero_correspondencia"_s, K::String,  {},                0,    22}.ListedAs(F::ftInteger),
            {u"complemento_correspondencia"_s,     K::String,  {},               15,    27},
            {u"id_municipio_correspondencia"_s,    K::Integer, {},                0,    28},
            {u"cep_correspondencia"_s,             K::String,  {},                8,    19},
            {u"id_uf_correspondencia"_s,           K::String,  {},                2,    21},
            {u"id_regiao"_s,                       K::Integer, {},                0,    10},
            {u"origem_balancete"_s,                K::String,  {},               10,    16},
            {u"digito_balancete"_s,                K::String,  {},                1,    16},
            {u"chave"_s,                           K::String,  ModelOnly,        50,    50},
            {u"Qtd_Beneficiario"_s,                K::Integer, {},                0,    16},
            {u"Usar_De_Para"_s,                    K::String,  {},                3,    12},
            {u"ValidouBalancete"_s,                K::String,  {},                1,    16},
            {u"TipoRelBalancete"_s,                K::String,  {},                1,    16},
            {u"DtRegistro"_s,                      K::Date,    {},                0,    10},
            // clang-format on
        });
    return d;
}
