/*
 * Maps the account enums to the short texts that the classification tables hold, one overload of
 * Texto per enum.
 */
#include "periods/classification/foltra_types.h"

using namespace Qt::StringLiterals;

namespace FOLTRATypes {

QString Texto(TTipoConta tipo)
{
    switch (tipo) {
    case TTipoConta::ttcEvento:
        return u"E"_s;
    case TTipoConta::ttcGlosa:
        return u"G"_s;
    case TTipoConta::ttcCoparticipacao:
        return u"CO"_s;
    case TTipoConta::ttcOutrasFormas:
        return u"OTR"_s;
    }
    // Reached only by a value outside the four enumerators; the switch has a return for each of
    // those.
    return QString();
}

QString Texto(TTipoContaModalidade modalidade)
{
    return modalidade == TTipoContaModalidade::tcmPRE ? u"PRE"_s : u"POS"_s;
}

QString Texto(TTipoContaCobertura cobertura) { return cobertura == TTipoContaCobertura::tccMH ? u"MH"_s : u"OD"_s; }

} // namespace FOLTRATypes
