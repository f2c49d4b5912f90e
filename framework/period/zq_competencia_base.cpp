/*
 * Does arithmetic on period codes made of a four-digit year and a two-digit part, where lastPart
 * says how many parts a year has, for example 12 for months or 4 for quarters. The step methods
 * drop any slash, split the code into numbers, move by one and compose it again; the counted steps
 * and CountSteps repeat that. BuildList walks the years and parts directly instead. Text that is
 * not a number is refused in ToInt, through which the codes are parsed.
 */
#include "framework/period/zq_competencia_base.h"

#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_numeric.h"

QString TZQCompetenciaBase::GetAno(const QString &Competencia) { return Competencia.left(4); }

QString TZQCompetenciaBase::GetAnoAnterior(const QString &Competencia)
{
    // "202401" gives "2023".
    return KVNumeric::StrZero(YearOf(Competencia) - 1, 4);
}

QString TZQCompetenciaBase::ExcluirBarra(const QString &Competencia)
{
    QString result = Competencia;
    return result.remove(QLatin1Char('/'));
}

QString TZQCompetenciaBase::IncluirBarra(const QString &Competencia)
{
    // Removing the slash first makes the result the same for "202401" and "2024/01", both giving
    // "2024/01". Empty text gives a lone "/".
    const QString plain = ExcluirBarra(Competencia);
    return plain.left(4) + QLatin1Char('/') + plain.mid(4, 2);
}

QString TZQCompetenciaBase::MostrarFormatado(const QString &Competencia)
{
    return IncluirBarra(ExcluirBarra(Competencia));
}

int TZQCompetenciaBase::ToInt(const QString &text)
{
    qsizetype i = 0;
    if (!text.isEmpty() && (text.at(0) == QLatin1Char('-') || text.at(0) == QLatin1Char('+')))
        i = 1;
    // Requires at least one digit after an optional sign, and at most nine, so the value cannot
    // overflow an int: 999999999 is below 2147483647.
    bool ok = i < text.size() && text.size() - i <= 9;
    // Checks for the plain digits 0 to 9, so blanks inside or around the number are refused as
    // well.
    for (qsizetype k = i; ok && k < text.size(); ++k)
        ok = text.at(k) >= QLatin1Char('0') && text.at(k) <= QLatin1Char('9');
    if (!ok)
        throw EKVError(QStringLiteral("'%1' não é um número inteiro válido.").arg(text));
    return text.toInt();
}

int TZQCompetenciaBase::YearOf(const QString &competencia) { return ToInt(competencia.left(4)); }

// Expects a code without its slash: in "2024/01" these two characters are "/0", which ToInt
// refuses.
int TZQCompetenciaBase::PartOf(const QString &competencia) { return ToInt(competencia.mid(4, 2)); }

QString TZQCompetenciaBase::Compose(int year, int part)
{
    return KVNumeric::StrZero(year, 4) + KVNumeric::StrZero(part, 2);
}

QString TZQCompetenciaBase::StepBack(const QString &competencia, int lastPart)
{
    const QString plain = ExcluirBarra(competencia);
    const int year = YearOf(plain);
    const int part = PartOf(plain);
    // With lastPart 12, "202401" goes back to "202312"; with lastPart 4 it goes back to "202304".
    return part == 1 ? Compose(year - 1, lastPart) : Compose(year, part - 1);
}

QString TZQCompetenciaBase::StepForward(const QString &competencia, int lastPart)
{
    const QString plain = ExcluirBarra(competencia);
    const int year = YearOf(plain);
    const int part = PartOf(plain);
    // The year turns only when the part equals lastPart exactly; a larger part just keeps growing,
    // so callers must pass a part within the year.
    return part == lastPart ? Compose(year + 1, 1) : Compose(year, part + 1);
}

QString TZQCompetenciaBase::StepBackN(const QString &competencia, int count, int lastPart)
{
    // The count is an unsigned 8-bit value: only its low eight bits count.
    const int steps = static_cast<quint8>(count);
    // With zero steps the text is returned as it came, slash included; after one step or more it
    // has no slash.
    QString result = competencia;
    for (int i = 0; i < steps; ++i)
        result = StepBack(result, lastPart);
    return result;
}

QString TZQCompetenciaBase::StepForwardN(const QString &competencia, int count, int lastPart)
{
    // The same eight-bit reduction as in StepBackN: 257 moves one step and -1 moves 255.
    const int steps = static_cast<quint8>(count);
    QString result = competencia;
    for (int i = 0; i < steps; ++i)
        result = StepForward(result, lastPart);
    return result;
}

int TZQCompetenciaBase::CountSteps(const QString &inicial, const QString &final, int lastPart)
{
    // Compared as text, which matches the order in time only when both are six-digit codes without
    // a slash. Equal bounds are accepted and give 0.
    if (inicial > final)
        throw EKVError(QStringLiteral("Período Inicial maior que final enviando para método "
                                      "TCompetencia.GetMesesDiferenca()"));
    int count = 0;
    QString current = inicial;
    // From "202311" to "202402" with lastPart 12 the steps are 202312, 202401 and 202402, so the
    // count is 3: the start is not counted, the end is.
    while (current < final) {
        current = StepForward(current, lastPart);
        ++count;
        // Past year 9999 the codes no longer compare in order; a bound that is
        // not a period would otherwise never be reached.
        if (current.size() > 6)
            throw EKVError(QStringLiteral("'%1' não é uma competência válida.").arg(final));
    }
    return count;
}

QStringList TZQCompetenciaBase::BuildList(const QString &inicial,
                                          const QString &final,
                                          int lastPart,
                                          bool incluiBarra,
                                          QStringList *ignore,
                                          bool ignoreWithoutSlash)
{
    QStringList result;
    const QString start = ExcluirBarra(inicial);
    const QString end = ExcluirBarra(final);
    const int startYear = YearOf(start);
    const int startPart = PartOf(start);
    const int endYear = YearOf(end);
    const int endPart = PartOf(end);
    // A reversed range gives an empty list here, while CountSteps raises. Within one year the
    // inner loop gives the same result, as it never runs when the first part is past the last.
    if (endYear < startYear)
        return result;
    for (int year = startYear; year <= endYear; ++year) {
        const int first = year == startYear ? startPart : 1;
        // From "202303" to "202402" with lastPart 4, 2023 contributes parts 3 and 4 and 2024 parts
        // 1 and 2. An end part beyond lastPart is cut to lastPart.
        const int last = year == endYear ? qMin(endPart, lastPart) : lastPart;
        for (int part = first; part <= last; ++part) {
            const QString candidate = Compose(year, part);
            bool ignored = false;
            if (ignore) {
                for (qsizetype i = 0; i < ignore->size(); ++i) {
                    // Candidates have no slash, so unless ignoreWithoutSlash is set an entry
                    // written "2024/01" does not match 202401.
                    const QString entry = ignoreWithoutSlash ? ExcluirBarra(ignore->at(i)) : ignore->at(i);
                    if (entry == candidate) {
                        // Changes the caller's list: a matched entry is used up, and what remains
                        // afterwards are the entries that met no candidate, plus repeats of one
                        // that did. Leaving the loop at once keeps the index valid after the
                        // removal.
                        ignore->removeAt(i);
                        ignored = true;
                        break;
                    }
                }
            }
            if (!ignored)
                result.append(incluiBarra ? IncluirBarra(candidate) : candidate);
        }
    }
    return result;
}
