#pragma once
// The export of the current quarter's trial balance: six columns ("Código",
// "Descrição", "Saldo Anterior", "Débito", "Crédito", "Saldo Final") written as an
// .xlsx workbook, ';'-separated UTF-8 text or an HTML page. The file is written beside
// the chosen one and takes its place only when complete, so a failed export keeps
// the previous file.
#include <QString>
#include <QStringList>

enum class TTipoExportacao { Excel, CSV, HTML };

namespace ExportarBalancete {

// "Balancete-" + operator + "-" + quarter.
QString NomeProposto();
QString TituloDialogo(TTipoExportacao tipo);
QString Filtro(TTipoExportacao tipo);
QString Extensao(TTipoExportacao tipo);
const QStringList &Titulos();

// Raises EKVError; the file of that name is then as it was.
void Exportar(TTipoExportacao tipo, const QString &arquivo);

// A text of the ';'-separated file as the trial-balance import reads it back: every ';'
// and '"' dropped (the import drops them anyway: they are no quoting there), blanks
// trimmed, and a text that a spreadsheet would open as a formula (one starting with
// "=", "+", "-" or "@") written after an apostrophe, which keeps it a text there and
// which the import takes back. A text that itself starts with an apostrophe gets one
// more ("'=1" is written "''=1"), so that it comes back as it was.
QString CampoTextoCSV(const QString &texto);

} // namespace ExportarBalancete
