#pragma once
// The box that says the chart of accounts of a period could not be installed (its file
// is not in the reference folder): a new quarter, a new month and an import each meet
// it, but once per run of the program is enough for one missing chart; the financial
// validation tells it among its findings every time it runs.
#include <QString>

namespace AvisoPlanoAusente {

// Shows texto in a warning box titled "Atenção" unless this run of the program has
// already shown the box for the same missing chart (plano: the text that names the
// chart's file). True when it was shown.
bool Mostrar(const QString &plano, const QString &texto);
// Forgets the boxes shown (a fresh start of the program, for tests).
void Esquecer();

} // namespace AvisoPlanoAusente
