/*
 * Defines the columns of Tributo_Saldo as data that the generic table model works from. The
 * constructor passes the description to the base class, and the data-access and rule classes then
 * reach values by the column names given here. The description is built on first use and shared by
 * all the models, so it holds nothing that belongs to a single row.
 */
#include "financial/in20/tributo_saldo_base_entity.h"

using namespace Qt::StringLiterals;

// Description is static, so it can be called here while the object itself is not yet constructed.
TTributo_SaldoModel::TTributo_SaldoModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TTributo_SaldoModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    // Entries are positional, in the order of the heading inside the list. The four Key columns
    // identify a row together, so Sequencia has to be unique only within one account of an
    // operator and quarter. Renaming a column here also means changing the strings used by
    // IsValid, GravarConta and the insert. A new column is stored only once the list in
    // InserirComSequencia names it too, because that insert does not read this description.
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"Tributo_Saldo"_s, .ModelClass = u"TTributo_SaldoModel"_s},
        {
            // clang-format off
            // name                     kind         flags              size  width  caption                                         row label                                       mask
            {u"Id_operadora"_s,         K::String,   Key | MustFill,       6,    12},
            {u"Id_trimestre"_s,         K::String,   Key | MustFill,       6,    12},
            {u"Id_Conta"_s,             K::String,   Key | MustFill,      20,    20},
            {u"Sequencia"_s,            K::Integer,  Key | ZeroDefault,    0,    10},
            {u"tipoImposto"_s,          K::String,   {},                   3,     5, u"Tipo"_s},
            {u"nomeImposto"_s,          K::String,   {},                 100,    30, u"Denominação"_s},
            {u"dataCompetencia"_s,      K::Date,     {},                   0,    20, u"Período de|Competência Tributo"_s},
            {u"dataAdesaoRefis"_s,      K::Date,     {},                   0,    11, u"Data Adesão|REFIS"_s},
            {u"qtdeParcelas"_s,         K::Integer,  ZeroDefault,          0,    11, u"Núm Total|de Parcelas"_s,                     u"Núm Total|de Parcelas"_s,                     u"###,###,##0;0; "_s},
            {u"valorTotalFinanciado"_s, K::Currency, ZeroDefault,         14,    14, u"Valor Total|Financiado"_s,                    u"Valor Total|Financiado"_s,                    u"###,###,###,##0.00;0; "_s},
            {u"valorTotalPago"_s,       K::Currency, ZeroDefault,         14,    14, u"Valor Total|Pago"_s,                          u"Valor Total|Pago"_s,                          u"###,###,###,##0.00;0; "_s},
            {u"valorSaldoTrim"_s,       K::Currency, ZeroDefault,         14,    14, u"Saldo Início"_s,                              u"Saldo Início"_s,                              u"###,###,###,##0.00;0; "_s},
            {u"qtdeParcelasDevidas"_s,  K::Integer,  ZeroDefault,          0,    18, u"Qtde Parcelas| Devidas|(Início Trimestre)"_s, u"Qtde Parcelas| Devidas|(Início Trimestre)"_s, u"###,###,##0;0; "_s},
            {u"valorPagoTrim"_s,        K::Currency, ZeroDefault,         14,    14, u"Valor Pago"_s,                                u"Valor Pago"_s,                                u"###,###,###,##0.00;0; "_s},
            {u"qtdeParcelasPagas"_s,    K::Integer,  ZeroDefault,          0,    15, u"Qtde Parcelas|Pagas Trimestre"_s,             u"Qtde Parcelas|Pagas Trimestre"_s,             u"###,###,##0;0; "_s},
            {u"valorAtualMone"_s,       K::Currency, ZeroDefault,         14,    14, u"At Monetária"_s,                              u"At Monetária"_s,                              u"###,###,###,##0.00;0; "_s},
            {u"valorSaldoFinalTrim"_s,  K::Currency, ZeroDefault,         14,    14, u"Saldo Final"_s,                               u"Saldo Final"_s,                               u"###,###,###,##0.00;0; "_s},
            // clang-format on
        });
    // The reference stays valid for the rest of the program because the object is a function-level
    // static.
    return d;
}
