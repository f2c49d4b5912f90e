/*
 * Describes the columns of Ativo_Imobiliario once and hands that one description to the models of
 * the table. The generated data-access and business-rule classes are built on the model, so a
 * column is added or changed in the list below. The rules that depend on the quarter are kept
 * apart, in the class that derives from the generated BLL.
 */
#include "entities/quadros/ativo_imobiliario_base_entity.h"

using namespace Qt::StringLiterals;

// Description() is static, so it can be called here although this object is not built yet.
TAtivo_ImobiliarioModel::TAtivo_ImobiliarioModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TAtivo_ImobiliarioModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    // Built on the first call and shared by later ones. The entries are positional, so a mask can
    // be given only after a caption and a row label, as area_imovel does. Operator, quarter and
    // RGI together form the key, and those three are the columns marked MustFill. The cep size of
    // 8 holds the digits alone: with the hyphen of its mask the text would have nine characters.
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"Ativo_Imobiliario"_s, .ModelClass = u"TAtivo_ImobiliarioModel"_s, .NewerFieldForm = true},
        {
            // clang-format off
            // name                        kind         flags           size  width  caption              row label                     mask
            {u"id_operadora"_s,            K::String,   Key | MustFill,    6,    12},
            {u"id_trimestre"_s,            K::String,   Key | MustFill,    6,    12},
            {u"id_rgi"_s,                  K::String,   Key | MustFill,   50,    23, u"RGI"_s,            u"id_rgi"_s},
            {u"id_tipo_bem_imobiliario"_s, K::Integer,  {},                0,    11, u"Tipo do Bem"_s,    u"id_tipo_bem_imobiliario"_s},
            {u"nome_cartorio"_s,           K::String,   {},               50,    30, u"Nome Cartório"_s},
            {u"area_imovel"_s,             K::Currency, {},               15,     9, u"Área"_s,           u"area_imovel"_s,             u"###,###,###,##0.00;0; "_s},
            {u"data_aquisicao"_s,          K::Date,     {},                0,    16, u"Data Aquisição"_s, u"data_aquisicao"_s},
            {u"data_venda"_s,              K::Date,     {},                0,    16, u"Data Venda"_s,     u"data_venda"_s},
            {u"data_avaliacao"_s,          K::Date,     {},                0,    16, u"Data Avaliação"_s, u"data_avaliacao"_s},
            {u"rede_propria"_s,            K::String,   {},                1,    13, u"Rede Própria"_s,   u"rede_propria"_s},
            {u"preco_unitario"_s,          K::Currency, {},               15,    15, u"Preço Unitário"_s, u"preco_unitario"_s,          u"###,###,###,##0.00;0; "_s},
            {u"valor_contabil"_s,          K::Currency, {},               15,    16, u"Valor Contábil"_s, u"valor_contabil"_s,          u"###,###,###,##0.00;0; "_s},
            {u"endereco"_s,                K::String,   {},               60,    60},
            {u"numero"_s,                  K::Integer,  {},                0,    10},
            {u"complemento_endereco"_s,    K::String,   {},               60,    60},
            {u"Bairro"_s,                  K::String,   {},               60,    60},
            {u"cep"_s,                     K::String,   {},                8,     8, u"cep"_s,            u"cep"_s,                     u"#####-###;0; "_s},
            {u"id_municipio"_s,            K::Integer,  {},                0,    12},
            {u"tipo_ativo"_s,              K::String,   {},               10,    10, u"Tipo Ativo"_s},
            {u"Assistencial"_s,            K::String,   {},                1,    12},
            // clang-format on
        });
    return d;
}
