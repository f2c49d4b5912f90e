#pragma once
// The columns of a trial-balance line as the import reads them (text files and
// the first sheet of a workbook). Pass 1 takes its field count from here, the
// preview its captions and the layout window its description, so that help and
// import cannot disagree.
#include <QString>
#include <QStringList>
#include <vector>

struct TColunaLayoutBalancete {
    QString Nome;
    QString Formato;
    QString Exemplo;
};

namespace ImportaBalanceteLayout {

// The file's columns, in order.
const std::vector<TColunaLayoutBalancete> &Colunas();
// The field separator of a text file.
inline QChar Separador() { return QLatin1Char(';'); }
// The preview's captions: the line-number column, then the file's columns.
QString CaptionsPreview();
// One line of a file in this layout, built from the examples.
QString LinhaExemplo();

} // namespace ImportaBalanceteLayout
