/*
 * Describes the Intercambio_Eventual table for the generic model. Unlike Intercambio, its columns
 * form a key, made of the first five: operator, quarter, Tipo, the other operator's registration
 * and the due date.
 */
#include "entities/quadros/intercambio_eventual_base_entity.h"

using namespace Qt::StringLiterals;

TIntercambio_EventualModel::TIntercambio_EventualModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TIntercambio_EventualModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    // ID and tipoCobertura are outside the key, so two rows that differ only in these, or only in
    // the balance, have the same key. Id_operadora and registroOperadora share the caption
    // "Registro ANS"; only the field name separates the operator that owns the row from the other
    // one.
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"Intercambio_Eventual"_s, .ModelClass = u"TIntercambio_EventualModel"_s},
        {
            // clang-format off
            // name                  kind         flags           size  width  caption               row label   mask
            {u"Id_operadora"_s,      K::String,   Key | MustFill,    6,    12, u"Registro ANS"_s},
            {u"Id_trimestre"_s,      K::String,   Key | MustFill,    6,    12},
            {u"Tipo"_s,              K::String,   Key | MustFill,    1,     4},
            {u"registroOperadora"_s, K::String,   Key | MustFill,    6,    12, u"Registro ANS"_s},
            {u"dataVencimento"_s,    K::Date,     Key | MustFill,    0,    14, u"Data Vencimento"_s},
            {u"saldoIntercambio"_s,  K::Currency, ZeroDefault,      15,    15, u"Saldo"_s,           u"Saldo"_s, u"###,###,###,##0.00;0; "_s},
            {u"tipoCobertura"_s,     K::String,   {},                1,     4, u"Cobertura"_s},
            {u"ID"_s,                K::Integer,  ZeroDefault,       0,     8},
            // clang-format on
        });
    return d;
}
