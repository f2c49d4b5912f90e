#pragma once
// The lookups of the reference tables: each opens the search window over the rows of
// its definition (foltra_pesquisa_def.h) and returns the key of the chosen row, or an
// empty text when the user cancels.
#include "entities/reference/foltra_pesquisa_def.h"

#include <QString>

namespace TFOLTRAPesquisa {

// The shared routine: runs the statement, shows the window, returns the key
// column of the chosen row. Query errors reach the caller unchanged.
QString Pesquisar(const TFOLTRAPesquisaDef &def);

QString Modalidade();
QString Municipio();
QString NaturezaJuridica();
QString Operadora();
QString CompetenciaMensal();
QString OperadoraANS();
QString OperadoraANS2();
QString Pais();
QString ContaBalancete();
QString ContaTributo();
QString ContaTributoRN390();
QString Cargo();
QString TipoBemImobiliario();
QString TipoBemInvestimento();
QString Segmentacao(const QString &idModalidade);
QString SolvenciaParticipacao();

} // namespace TFOLTRAPesquisa
