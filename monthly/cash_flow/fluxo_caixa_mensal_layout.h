#pragma once
// The columns of a monthly cash-flow file as its import reads them (text files and
// the first sheet of a workbook) and the line codes it accepts. The importer takes
// its field count and its code check from here and the layout window its
// description, so that help and import cannot disagree.
#include "framework/files/zq_layout_importacao.h"

#include <QString>
#include <vector>

namespace FluxoCaixaMensalLayout {

// A range of line codes that take a value, bounds included, compared as text.
struct TFaixaCodigos {
    QString Inicial;
    QString Final;
};

// The ranges of the three groups; their totals (100, 200, 300) and 400 are computed.
const std::vector<TFaixaCodigos> &Faixas();
bool CodigoPermitido(const QString &codigo);
const TZQLayoutImportacao &Layout();

} // namespace FluxoCaixaMensalLayout
