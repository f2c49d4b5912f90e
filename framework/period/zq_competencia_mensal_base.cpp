/*
 * Works on month codes as fixed-position text: the year is cut from the front, the month from
 * characters 5-6, and a new code is glued together from such pieces. Stepping, counting and
 * listing go to the inherited arithmetic with twelve parts to a year, so the rollover rules live
 * in the base class. The list methods first turn a count into a second bound and then share one
 * range routine, which checks the order of the bounds. Conversions to dates, quarters and names
 * differ in how they meet a bad month: some raise, others return an empty text.
 */
#include "framework/period/zq_competencia_mensal_base.h"

#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_numeric.h"

namespace {
// Passed as lastPart to the shared arithmetic, and also the size of the name table and the upper
// limit in the month checks.
constexpr int kMonths = 12;
// Indexed by month number minus one, so the order must stay January to December. The entries are
// UTF-8 bytes and must be decoded as such because of the "ç" in "Março".
const char *const kMonthNames[kMonths] = {"Janeiro",
                                          "Fevereiro",
                                          "Março",
                                          "Abril",
                                          "Maio",
                                          "Junho",
                                          "Julho",
                                          "Agosto",
                                          "Setembro",
                                          "Outubro",
                                          "Novembro",
                                          "Dezembro"};
} // namespace

// The position is fixed, so the code must come without its slash: "202403" gives "03".
QString TZQVigenciaMensalBase::GetMes(const QString &Competencia) { return Competencia.mid(4, 2); }

// With twelve parts to the year, the month before 202401 is 202312.
QString TZQVigenciaMensalBase::GetAnterior(const QString &Competencia) { return StepBack(Competencia, kMonths); }

QString TZQVigenciaMensalBase::GetProximo(const QString &Competencia) { return StepForward(Competencia, kMonths); }

QString TZQVigenciaMensalBase::GetPrimeiroDoAnoAnterior(const QString &Competencia)
{
    return GetAnoAnterior(Competencia) + QStringLiteral("01");
}

// Only the year of the argument matters: 202405 and 202411 both give 202312.
QString TZQVigenciaMensalBase::GetUltimoDoAnoAnterior(const QString &Competencia)
{
    return GetAnoAnterior(Competencia) + QStringLiteral("12");
}

QString TZQVigenciaMensalBase::GetPrimeiroDoAnoAtual(const QString &Competencia)
{
    return GetAno(Competencia) + QStringLiteral("01");
}

QString TZQVigenciaMensalBase::GetUltimoDoAnoAtual(const QString &Competencia)
{
    return GetAno(Competencia) + QStringLiteral("12");
}

QString TZQVigenciaMensalBase::GetNAnterior(const QString &Competencia, int QtdCompetenciasRegredir)
{
    return StepBackN(Competencia, QtdCompetenciasRegredir, kMonths);
}

QString TZQVigenciaMensalBase::GetNProximo(const QString &Competencia, int QtdCompetenciasAvancar)
{
    return StepForwardN(Competencia, QtdCompetenciasAvancar, kMonths);
}

int TZQVigenciaMensalBase::GetMesesDiferenca(const QString &CompetenciaInicial, const QString &CompetenciaFinal)
{
    return CountSteps(CompetenciaInicial, CompetenciaFinal, kMonths);
}

QDate TZQVigenciaMensalBase::CompetenciaParaData(const QString &Competencia)
{
    const QDate date(YearOf(Competencia), PartOf(Competencia), 1);
    // A month such as 13 gives an invalid QDate rather than rolling into the next year, so it is
    // caught here before a caller can calculate with it.
    if (!date.isValid())
        throw EKVError(QStringLiteral("'%1' não é uma competência mensal válida.").arg(Competencia));
    return date;
}

QString TZQVigenciaMensalBase::ConverterParaTrimestral(const QString &Competencia)
{
    const int month = PartOf(Competencia);
    if (month < 1 || month > kMonths)
        return QString();
    // Integer division groups the months in threes: for 202405, (5 - 1) / 3 + 1 is 2, giving
    // 202402. The result looks just like a month code, so callers must keep track of which kind
    // they hold.
    return GetAno(Competencia) + KVNumeric::StrZero((month - 1) / 3 + 1, 2);
}

QStringList TZQVigenciaMensalBase::GetLista(const QString &CompetenciaInicial,
                                            const QString &CompetenciaFinal,
                                            bool incluiBarra,
                                            QStringList *CompetenciasParaIgnorar)
{
    // Plain text comparison follows the calendar because year and month have fixed widths. Both
    // bounds must be in the same form, since "/" sorts before the digits.
    if (CompetenciaInicial > CompetenciaFinal) {
        const QString nl = QStringLiteral("\r\n");
        throw EKVError(QStringLiteral("Competência Inicial maior que Competência final informada no método "
                                      "TCompetenciaMensalBase.GetLista().") +
                       nl + nl + QStringLiteral("Competência Inicial: ") + MostrarFormatado(CompetenciaInicial) + nl +
                       QStringLiteral("Competência Final: ") + MostrarFormatado(CompetenciaFinal));
    }
    // The final argument makes the ignore list match whether or not its entries carry a slash.
    // That list is changed by the call, so pass a copy if it is needed again.
    return BuildList(CompetenciaInicial, CompetenciaFinal, kMonths, incluiBarra, CompetenciasParaIgnorar, true);
}

QStringList TZQVigenciaMensalBase::GetListaNProximas(const QString &CompetenciaInicial, int QtdCompetenciasAvancar)
{
    // Both ends belong to the range, so two steps from 202411 list three months: 202411, 202412
    // and 202501.
    return GetLista(CompetenciaInicial, GetNProximo(CompetenciaInicial, QtdCompetenciasAvancar));
}

QStringList TZQVigenciaMensalBase::GetListaNAnteriores(const QString &CompetenciaInicial, int QtdCompetenciasRegredir)
{
    return GetLista(GetNAnterior(CompetenciaInicial, QtdCompetenciasRegredir), CompetenciaInicial);
}

bool TZQVigenciaMensalBase::Validar(const QString &Competencia, bool podeVazio)
{
    // Blankness is settled first, because a text of spaces would otherwise fail the digit test
    // even when podeVazio allows it.
    if (Competencia.trimmed().isEmpty())
        return podeVazio;
    // The display form is rejected here, as "/" is not a digit. Comparing with '0' and '9' also
    // shuts out digits of other scripts, which QChar::isDigit would accept.
    for (QChar c : Competencia) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    // Only the first six characters count; a shorter text has no month.
    if (Competencia.size() < 5)
        return false;
    const int month = Competencia.mid(4, 2).toInt();
    const int year = Competencia.left(4).toInt();
    return month >= 1 && month <= kMonths && year >= 2007 && year <= 2099;
}

QString TZQVigenciaMensalBase::DataParaCompetencia(const QDate &data, bool incluiBarra)
{
    const QString result = Compose(data.year(), data.month());
    // The slash is added only after the plain code is complete, since IncluirBarra splits it by
    // position.
    return incluiBarra ? IncluirBarra(result) : result;
}

QString TZQVigenciaMensalBase::GetNomeMes(const QString &Competencia)
{
    bool ok = false;
    // Removing the slash first lets both forms work: "2024/03" and "202403" each yield month 3,
    // which is entry 2 of the table, "Março".
    const int month = ExcluirBarra(Competencia).mid(4, 2).toInt(&ok);
    if (!ok || month < 1 || month > kMonths)
        return QString();
    return QString::fromUtf8(kMonthNames[month - 1]);
}

QString TZQVigenciaMensalBase::GetAnoENomeMes(const QString &Competencia)
{
    // For a month without a name the abbreviation is empty, so the result is just the year and the
    // slash.
    return GetAno(Competencia) + QLatin1Char('/') + GetNomeMes(Competencia).left(3);
}
