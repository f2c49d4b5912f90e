#pragma once
// Where the lines of an imported trial balance come from: a delimited text file,
// the first sheet of a workbook or the trial-balance entries of a filed financial
// XML. Every source gives text lines of six ';'-separated fields (account,
// description, opening balance, debits, credits, final balance).
#include <QString>
#include <QStringList>
#include <functional>

namespace ImportaBalanceteFonte {

// The lines of a text file: UTF-8 or UTF-16 by its byte-order mark, UTF-8 when
// its bytes are valid UTF-8 with non-ASCII text, otherwise Windows-1252; lines
// end with CR LF, LF or CR.
QStringList LerTexto(const QString &arquivo);

// One line per row of the first sheet (its first six columns joined by ';'); a
// row whose six cells are all empty gives an empty line, as a blank text line.
QStringList LerPlanilha(const QString &arquivo);

// What a filed XML must carry to be the trial balance being imported.
struct TIdentificacaoEsperada {
    QString OperadoraID;
    QString Competencia; // quarter YYYYQQ, or month YYYYMM when Mensal
    bool Mensal = false;
    // The description of an account in the chart in force, "?" when it has none.
    std::function<QString(const QString &conta)> DescricaoPadrao;
};

// The trial-balance entries of a filed financial XML, read through the readers the
// xml library registers; a file of another operator or period raises.
QStringList LerXML(const QString &arquivo, const TIdentificacaoEsperada &esperada);

} // namespace ImportaBalanceteFonte
