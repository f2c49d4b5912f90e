#pragma once
// Where the lines of an imported trial balance come from: a delimited text file,
// the first sheet of a workbook or the trial-balance entries of a filed financial
// XML. Every source gives lines of six fields (account, description, opening
// balance, debits, credits, final balance): a text line still to be split on ';',
// a workbook row or an XML entry with its fields already apart, so that a ';'
// inside a cell stays inside its field.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace ImportaBalanceteFonte {

// The lines of a text file: UTF-8 or UTF-16 by its byte-order mark, UTF-8 when
// its bytes are valid UTF-8 with non-ASCII text, otherwise Windows-1252; lines
// end with CR LF, LF or CR.
QStringList LerTexto(const QString &arquivo);

// One entry per row of the first sheet: the texts of its first six cells (an
// absent cell gives an empty text); a row whose six cells are all empty gives an
// empty list, as a blank text line.
QList<QStringList> LerPlanilha(const QString &arquivo);

// What a filed XML must carry to be the trial balance being imported.
struct TIdentificacaoEsperada {
    QString OperadoraID;
    QString Competencia; // quarter YYYYQQ, or month YYYYMM when Mensal
    bool Mensal = false;
    // The description of an account in the chart in force, "?" when it has none.
    std::function<QString(const QString &conta)> DescricaoPadrao;
};

// One trial-balance entry of a filed XML: its six fields and the line of the file
// where it stands.
struct TLinhaXML {
    QStringList Campos;
    int Linha = 0;
};

// The trial-balance entries of a filed financial XML, read through the readers the
// xml library registers and given to linha one at a time, none of them kept; a file
// of another operator or period raises before the first entry, and so does an
// entry that is no trial-balance line, naming its line.
void LerXML(const QString &arquivo,
            const TIdentificacaoEsperada &esperada,
            const std::function<void(const TLinhaXML &)> &linha);

} // namespace ImportaBalanceteFonte
