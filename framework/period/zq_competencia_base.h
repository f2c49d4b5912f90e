#pragma once
// Period codes: a quarter is YYYYQQ (QQ 01..04), a month YYYYMM, both plain texts
// compared as strings; the display form puts a slash after the year (YYYY/QQ).
// The classes hold no state: every operation is a static member, and the month
// and quarter classes inherit the common ones.
#include <QString>
#include <QStringList>

class TZQCompetenciaBase {
public:
    // Characters 1-4.
    static QString GetAno(const QString &Competencia);
    // The year before, four digits.
    static QString GetAnoAnterior(const QString &Competencia);
    // Every "/" removed.
    static QString ExcluirBarra(const QString &Competencia);
    // Slashes removed, then year, "/" and characters 5-6.
    static QString IncluirBarra(const QString &Competencia);
    static QString MostrarFormatado(const QString &Competencia);

protected:
    // Reads a whole text as a decimal integer (optional sign); anything else
    // raises the conversion error, naming the text.
    static int ToInt(const QString &text);
    // Year (characters 1-4) and part (characters 5-6) as numbers.
    static int YearOf(const QString &competencia);
    static int PartOf(const QString &competencia);
    // Year filled to four digits followed by the part filled to two.
    static QString Compose(int year, int part);

    // Arithmetic shared by months (lastPart 12) and quarters (lastPart 4).
    static QString StepBack(const QString &competencia, int lastPart);
    static QString StepForward(const QString &competencia, int lastPart);
    static QString StepBackN(const QString &competencia, int count, int lastPart);
    static QString StepForwardN(const QString &competencia, int count, int lastPart);
    static int CountSteps(const QString &inicial, const QString &final, int lastPart);
    // Every period from inicial to final. Listed entries of ignore (compared
    // without slash when ignoreWithoutSlash) are removed from ignore and left out.
    static QStringList BuildList(const QString &inicial,
                                 const QString &final,
                                 int lastPart,
                                 bool incluiBarra,
                                 QStringList *ignore,
                                 bool ignoreWithoutSlash);
};
