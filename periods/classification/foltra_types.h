#pragma once
// Kinds of the event accounts (codes beginning with 411) in the built-in account
// classification, in declaration order, and the text each stands for in the tables.
#include <QString>

enum class TTipoConta { ttcEvento, ttcGlosa, ttcCoparticipacao, ttcOutrasFormas };
enum class TTipoContaModalidade { tcmPRE, tcmPOS };
enum class TTipoContaCobertura { tccMH, tccOD };

namespace FOLTRATypes {

// "E", "G", "CO" or "OTR".
QString Texto(TTipoConta tipo);
// "PRE" or "POS".
QString Texto(TTipoContaModalidade modalidade);
// "MH" or "OD".
QString Texto(TTipoContaCobertura cobertura);

} // namespace FOLTRATypes
