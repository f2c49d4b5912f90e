/*
 * Describes the columns of Cobert_Assist, where a row belongs to one operator, quarter and account
 * and spreads its amounts over many columns. The amount names join a care type, such as
 * valorConsulta, and a two-letter suffix, such as RP or TT. The totals code puts such names
 * together from those two parts at run time and looks them up as text. Renaming a column therefore
 * means changing the prefixes or suffixes there as well, and the compiler does not catch a name
 * that no longer matches.
 */
#include "entities/quadros/cobert_assist_base_entity.h"

using namespace Qt::StringLiterals;

// The static function needs no object, so its result can be passed on before the base class is
// built.
TCobert_AssistModel::TCobert_AssistModel() : TKVTableModel(Description()) {}

// Returned by const reference: callers share one object and cannot change it through the
// reference. Creating many models therefore does not build this long list again.
const TKVTableDescription &TCobert_AssistModel::Description()
{
    using K = TKVPropertyKind;
    using enum TKVColumnFlag;
    // A local static is initialised once, even when two threads arrive together. The three Key
    // columns allow one row per account within an operator and quarter. The TT columns hold sums
    // across the suffixes of a care type, and the Total columns hold sums over the care types for
    // one suffix. CalcularTotaisCoberturaAssistencial overwrites them, so a value typed there does
    // not last. ValorOdontologico has no OU column, in line with the totals code, which adds OU to
    // the medical types only. TotalOU is filled by CalcularTotaisOutras.
    static const TKVTableDescription d = KVTable::Describe(
        {.TableName = u"Cobert_Assist"_s, .ModelClass = u"TCobert_AssistModel"_s, .NewerFieldForm = true},
        {
            // clang-format off
            // name                    kind         flags           size  width  caption                  row label                mask
            {u"id_operadora"_s,        K::String,   Key | MustFill,    6,    12},
            {u"id_trimestre"_s,        K::String,   Key | MustFill,    6,    12},
            {u"id_conta"_s,            K::String,   Key | MustFill,   20,    20, u"Conta"_s,              u"id_conta"_s},
            {u"tipo"_s,                K::String,   {},                1,     4},
            {u"cobertura"_s,           K::String,   {},                1,     9},
            {u"plano"_s,               K::String,   {},                4,     5},
            {u"descricao"_s,           K::String,   {},               60,    60, u"Descrição"_s},
            {u"valorConsultaRP"_s,     K::Currency, {},               15,    15},
            {u"valorConsultaRC"_s,     K::Currency, {},               15,    15},
            {u"valorConsultaRE"_s,     K::Currency, {},               15,    15},
            {u"valorConsultaIE"_s,     K::Currency, {},               15,    15},
            {u"valorConsultaTT"_s,     K::Currency, {},               15,    15},
            {u"valorExameRP"_s,        K::Currency, {},               15,    15},
            {u"valorExameRC"_s,        K::Currency, {},               15,    15},
            {u"valorExameRE"_s,        K::Currency, {},               15,    15},
            {u"valorExameIE"_s,        K::Currency, {},               15,    15},
            {u"valorExameTT"_s,        K::Currency, {},               15,    15},
            {u"valorTerapiaRP"_s,      K::Currency, {},               15,    15},
            {u"valorTerapiaRC"_s,      K::Currency, {},               15,    15},
            {u"valorTerapiaRE"_s,      K::Currency, {},               15,    15},
            {u"valorTerapiaIE"_s,      K::Currency, {},               15,    15},
            {u"valorTerapiaTT"_s,      K::Currency, {},               15,    15},
            {u"valorInternRP"_s,       K::Currency, {},               15,    15},
            {u"valorInternRC"_s,       K::Currency, {},               15,    15},
            {u"valorInternRE"_s,       K::Currency, {},               15,    15},
            {u"valorInternIE"_s,       K::Currency, {},               15,    15},
            {u"valorInternTT"_s,       K::Currency, {},               15,    15},
            {u"valorAtendimentoRP"_s,  K::Currency, {},               15,    18},
            {u"valorAtendimentoRC"_s,  K::Currency, {},               15,    18},
            {u"valorAtendimentoRE"_s,  K::Currency, {},               15,    18},
            {u"valorAtendimentoIE"_s,  K::Currency, {},               15,    18},
            {u"valorAtendimentoTT"_s,  K::Currency, {},               15,    18},
            {u"valorDespesasRP"_s,     K::Currency, {},               15,    15},
            {u"valorDespesasRC"_s,     K::Currency, {},               15,    15},
            {u"valorDespesasRE"_s,     K::Currency, {},               15,    15},
            {u"valorDespesasIE"_s,     K::Currency, {},               15,    15},
            {u"valorDespesasTT"_s,     K::Currency, {},               15,    15},
            {u"TotalRP"_s,             K::Currency, {},               15,    15},
            {u"TotalRC"_s,             K::Currency, {},               15,    15},
            {u"TotalRE"_s,             K::Currency, {},               15,    15},
            {u"TotalIE"_s,             K::Currency, {},               15,    15},
            {u"TotalTT"_s,             K::Currency, {},               15,    15, u"Total"_s,              u"Total"_s,              u"###,###,###,##0.00;0; "_s},
            {u"ValorOdontologicoRP"_s, K::Currency, {},               15,    20},
            {u"ValorOdontologicoRC"_s, K::Currency, {},               15,    20},
            {u"ValorOdontologicoRE"_s, K::Currency, {},               15,    20},
            {u"ValorOdontologicoIE"_s, K::Currency, {},               15,    20, u"ValorOdontologico"_s},
            {u"ValorOdontologicoTT"_s, K::Currency, {},               15,    20},
            {u"ValorConsultaOU"_s,     K::Currency, {},               15,    20, u"ValorOutrasCons"_s,    u"ValorConsultaOU"_s},
            {u"ValorExameOU"_s,        K::Currency, {},               15,    20, u"ValorOutrosExames"_s,  u"ValorExameOU"_s},
            {u"ValorTerapiaOU"_s,      K::Currency, {},               15,    20, u"ValorOutrasTerapia"_s, u"ValorTerapiaOU"_s},
            {u"ValorInternOU"_s,       K::Currency, {},               15,    20, u"ValorOutraIntern"_s,   u"ValorInternOU"_s},
            {u"ValorAtendimentoOU"_s,  K::Currency, {},               15,    20, u"ValorOutrosAtend"_s,   u"ValorAtendimentoOU"_s},
            {u"ValorDespesasOU"_s,     K::Currency, {},               15,    20, u"ValorOutrasDesp"_s,    u"ValorDespesasOU"_s},
            {u"TotalOU"_s,             K::Currency, {},               15,    15, u"Total Outras"_s,       u"TotalOU"_s,            u"###,###,###,##0.00;0; "_s},
            // clang-format on
        });
    // The object lives until the program ends, so a caller may keep the reference.
    return d;
}
