/*
 * Describes the Acionista_Total table and passes that description to each model. Operator and
 * quarter alone form the key, so the capital figures and the technical responsible's data share
 * one row per quarter. TAcionista_TotalDAL fills the model, and the shareholder rules then read
 * Pulverizado and quotas_restante from it by name.
 */
#include "entities/registration/acionista_total_base_entity.h"

using namespace Qt::StringLiterals;

TAcionista_TotalModel::TAcionista_TotalModel() : TKVTableModel(Description()) {}

const TKVTableDescription &TAcionista_TotalModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    // Built once, on the first call, and shared by the models. Pulverizado has size 3, just enough
    // for the "Sim" the shareholder rules compare with; the quota counts are BigInt because they
    // are whole numbers.
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"Acionista_Total"_s, .ModelClass = u"TAcionista_TotalModel"_s, .NewerFieldForm = true},
        {
            // clang-format off
            // name                    kind         flags           size  width  caption               row label             mask
            {u"id_operadora"_s,        K::String,   Key | MustFill,    6,    12},
            {u"id_trimestre"_s,        K::String,   Key | MustFill,    6,    12},
            {u"Pulverizado"_s,         K::String,   {},                3,    11},
            {u"quotas_total"_s,        K::BigInt,   {},                0,    12, u"quotas_total"_s,    u"quotas_total"_s,    u"###,###,###,###,##0;0; "_s},
            {u"quotas_usadas"_s,       K::BigInt,   {},                0,    13, u"quotas_usadas"_s,   u"quotas_usadas"_s,   u"###,###,###,###,##0;0; "_s},
            {u"quotas_restante"_s,     K::BigInt,   {},                0,    15, u"quotas_restante"_s, u"quotas_restante"_s, u"###,###,###,###,##0;0; "_s},
            {u"percentual_usado"_s,    K::Currency, {},               15,    20},
            {u"data_final_mandato"_s,  K::Date,     {},                0,    18},
            {u"Responsavel_Tecnico"_s, K::String,   {},              255,   255},
            {u"Tipo"_s,                K::String,   {},              255,   255},
            {u"Registro"_s,            K::String,   {},              255,   255},
            // clang-format on
        });
    return d;
}
