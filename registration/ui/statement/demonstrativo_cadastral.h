#pragma once
// The registration statement of the current operator and quarter: the reports of the
// chosen sections laid one after the other into one PDF. A section whose report has
// no rows is left out; the municipalities of activity follow the operator's report
// only.
#include <QString>
#include <vector>

namespace TDemonstrativoCadastral {

// The report module of a registration section by its menu number; empty for another.
QString ModuloDaSecao(int enumID);

// Writes the PDF of the sections (menu numbers, in order) to arquivo; municipios adds
// the municipalities after the operator's report. False, and nothing written, when no
// chosen section has rows. Raises on a report or file error (the old file then stays).
bool Gerar(const std::vector<int> &secoes, bool municipios, const QString &arquivo);

} // namespace TDemonstrativoCadastral
