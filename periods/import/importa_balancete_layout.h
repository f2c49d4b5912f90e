#pragma once
// The columns of a trial-balance line as the import reads them (text files and
// the first sheet of a workbook), in the quarterly and in the monthly edition.
// Pass 1 takes its field count and the names of the amount fields from here, the
// preview its captions and the layout window its description, so that help and
// import cannot disagree.
#include "framework/files/zq_layout_importacao.h"

#include <QString>

namespace ImportaBalanceteLayout {

// mensal: the monthly edition, whose opening balance is the "Saldo Inicial".
const TZQLayoutImportacao &Layout(bool mensal = false);
// The preview's captions: the line-number column, then the file's columns.
QString CaptionsPreview(bool mensal = false);

} // namespace ImportaBalanceteLayout
