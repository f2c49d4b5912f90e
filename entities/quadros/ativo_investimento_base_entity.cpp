/*
 * Describes the columns of Ativo_Investimento for the model and the generated classes built on it.
 * Unlike the real-estate table, no column here is marked Key or MustFill; the required values are
 * checked by IsValid in the derived BLL.
 */
#include "entities/quadros/ativo_investimento_base_entity.h"

using namespace Qt::StringLiterals;

// Only the static description is used here, so nothing of this object is needed before its base
// class is built.
TAtivo_InvestimentoModel::TAtivo_InvestimentoModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TAtivo_InvestimentoModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    // The flags set some columns apart: ID is ListOnly, TipoCustodia is ModelOnly, and
    // Ativo_InvestimentoID is Unlisted although JaExiste uses it to tell rows apart. CNPJEmissor
    // has a size of 14, the digits alone, while its mask takes 18 characters with the punctuation;
    // it carries NoLengthCheck, and IsValid checks the number from 201601 on. Emissor is written
    // as a full TKVColumn because Labelled has to be called on an object, which a braced list is
    // not.
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"Ativo_Investimento"_s, .ModelClass = u"TAtivo_InvestimentoModel"_s, .NewerFieldForm = true},
        {
            // clang-format off
            // name                         kind         flags          size  width  caption               row label                      mask
            {u"id_operadora"_s,             K::String,   {},               6,    12},
            {u"id_trimestre"_s,             K::String,   {},               6,    12},
            {u"ID"_s,                       K::Integer,  ListOnly,         0,    10},
            {u"Ativo_InvestimentoID"_s,     K::Integer,  Unlisted},
            {u"codigo_ativo"_s,             K::String,   {},              50,    30, u"Código Ativo"_s,    u"codigo_ativo"_s},
            {u"id_tipo_custodia"_s,         K::String,   {},               6,    10, u"Custódia"_s,        u"id_tipo_custodia"_s},
            {u"data_emissao"_s,             K::Date,     {},               0,    16, u"Data Emissão"_s,    u"data_emissao"_s},
            {u"data_vencimento"_s,          K::Date,     {},               0,    16, u"Data Vencimento"_s, u"data_vencimento"_s},
            {u"tipo"_s,                     K::String,   {},              20,    15, u"Tipo Outros"_s},
            {u"id_tipo_bem_investimento"_s, K::Integer,  {},               0,    10, u"Tipo Bem"_s,        u"id_tipo_bem_investimento"_s},
            {u"quantidade"_s,               K::Currency, {},              15,    15, u"Quantidade"_s,      u"quantidade"_s},
            {u"preco_unitario"_s,           K::Currency, {},              15,    15, u"Preço Unitário"_s,  u"preco_unitario"_s,           u"###,###,###,##0.00;0; "_s},
            {u"valor_contabil"_s,           K::Currency, {},              15,    15, u"Valor Contábil"_s,  u"valor_contabil"_s,           u"###,###,###,##0.00;0; "_s},
            {u"tipo_ativo"_s,               K::String,   {},              10,    10},
            TKVColumn{u"Emissor"_s,         K::String,   {},              20,    20, u"Emissor"_s,         u"Nome Emissor"_s}.Labelled(u"Emissor"_s),
            {u"TipoCustodia"_s,             K::String,   ModelOnly,        1,    12},
            {u"CNPJEmissor"_s,              K::String,   NoLengthCheck,   14,    20, u"CNPJ Emissor"_s,    u"CNPJ Emissor"_s,             u"##.###.###/####-##;0; "_s},
            // clang-format on
        });
    return d;
}
