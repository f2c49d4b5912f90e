/*
 * Handles quarter codes by cutting and joining fixed positions, and leaves stepping, counting and
 * listing to the inherited arithmetic with four parts to a year. Conversions to dates, months and
 * names first pass through one strict reader of the quarter number, whose zero result each caller
 * answers in its own way: today's date, an error or an empty text. Two different mappings lead
 * from a date back to a quarter, and they disagree in most months, so they can't be swapped.
 */
#include "framework/period/zq_competencia_trimestral_base.h"

#include "framework/system/kv_exception.h"
#include "framework/system/kv_system_numeric.h"

namespace {
constexpr int kQuarters = 4;

// Number of the quarter (characters 5-6 as text), 0 when it is not 01-04.
int QuarterNumber(const QString &competencia)
{
    // The part is compared as text, never converted, so malformed input yields 0 instead of a
    // conversion error. A code with a slash also yields 0, because characters 5-6 of "2024/03" are
    // "/0".
    const QString part = competencia.mid(4, 2);
    for (int q = 1; q <= kQuarters; ++q) {
        if (part == QStringLiteral("0%1").arg(q))
            return q;
    }
    return 0;
}
} // namespace

QString TZQVigenciaTrimestralBase::GetTrimestre(const QString &Competencia) { return Competencia.mid(4, 2); }

// With four parts to the year, the quarter before 202401 is 202304.
QString TZQVigenciaTrimestralBase::GetAnterior(const QString &Competencia) { return StepBack(Competencia, kQuarters); }

QString TZQVigenciaTrimestralBase::GetProximo(const QString &Competencia)
{
    return StepForward(Competencia, kQuarters);
}

QString TZQVigenciaTrimestralBase::GetPrimeiroDoAnoAtual(const QString &Competencia)
{
    return GetAno(Competencia) + QStringLiteral("01");
}

QString TZQVigenciaTrimestralBase::GetUltimoDoAnoAtual(const QString &Competencia)
{
    return GetAno(Competencia) + QStringLiteral("04");
}

QString TZQVigenciaTrimestralBase::GetPrimeiroDoAnoAnterior(const QString &Competencia)
{
    return GetAnoAnterior(Competencia) + QStringLiteral("01");
}

QString TZQVigenciaTrimestralBase::GetUltimoDoAnoAnterior(const QString &Competencia)
{
    return GetAnoAnterior(Competencia) + QStringLiteral("04");
}

QString TZQVigenciaTrimestralBase::GetNAnterior(const QString &Competencia, int QtCompetenciasRegredir)
{
    return StepBackN(Competencia, QtCompetenciasRegredir, kQuarters);
}

QString TZQVigenciaTrimestralBase::GetNProximo(const QString &Competencia, int QtCompetenciasAvancar)
{
    return StepForwardN(Competencia, QtCompetenciasAvancar, kQuarters);
}

int TZQVigenciaTrimestralBase::GetMesesDiferenca(const QString &CompetenciaInicial, const QString &CompetenciaFinal)
{
    return CountSteps(CompetenciaInicial, CompetenciaFinal, kQuarters);
}

QDate TZQVigenciaTrimestralBase::GetDataInicioTrimestre(const QString &Trimestre)
{
    const int q = QuarterNumber(Trimestre);
    // A bad quarter silently becomes the current date, so a caller that must notice bad input
    // should use CompetenciaParaData, which raises.
    if (q == 0)
        return QDate::currentDate();
    // Quarter 3 starts in month (3 - 1) * 3 + 1 = 7, so 202403 gives 1 July 2024.
    return QDate(YearOf(Trimestre), (q - 1) * 3 + 1, 1);
}

QDate TZQVigenciaTrimestralBase::GetDataFinalTrimestre(const QString &Trimestre)
{
    const int q = QuarterNumber(Trimestre);
    if (q == 0)
        return QDate::currentDate();
    // The last month of quarter q is q * 3. Its first day is built only to ask the calendar for
    // the month's length: 202402 leads to 1 June, 30 days, and so 30 June 2024.
    const QDate firstOfLastMonth(YearOf(Trimestre), q * 3, 1);
    return QDate(firstOfLastMonth.year(), firstOfLastMonth.month(), firstOfLastMonth.daysInMonth());
}

QDate TZQVigenciaTrimestralBase::CompetenciaParaData(const QString &Competencia)
{
    const int q = QuarterNumber(Competencia);
    if (q == 0)
        throw EKVError(QStringLiteral("'%1' não é um trimestre válido.").arg(Competencia));
    return QDate(YearOf(Competencia), (q - 1) * 3 + 1, 1);
}

QString TZQVigenciaTrimestralBase::ConverterParaMensal(const QString &Competencia)
{
    const int q = QuarterNumber(Competencia);
    if (q == 0)
        return QString();
    // The quarter is represented by its closing month: 202402 becomes 202406. Converting that back
    // with the monthly class gives 202402 again.
    return GetAno(Competencia) + KVNumeric::StrZero(q * 3, 2);
}

QStringList TZQVigenciaTrimestralBase::GetLista(const QString &CompetenciaInicial,
                                                const QString &CompetenciaFinal,
                                                bool incluiBarra,
                                                QStringList *CompetenciasParaIgnorar)
{
    // Unlike the monthly list, this one has no order check of its own and raises nothing for
    // reversed bounds. The final false means an ignore entry matches only if its slash form is the
    // one BuildList compares.
    return BuildList(CompetenciaInicial, CompetenciaFinal, kQuarters, incluiBarra, CompetenciasParaIgnorar, false);
}

QStringList TZQVigenciaTrimestralBase::GetListaNProximas(const QString &CompetenciaInicial, int QtdCompetenciasAvancar)
{
    // The starting quarter is included, so three steps from 202403 list four quarters, ending with
    // 202502.
    return GetLista(CompetenciaInicial, GetNProximo(CompetenciaInicial, QtdCompetenciasAvancar));
}

QStringList TZQVigenciaTrimestralBase::GetListaNAnteriores(const QString &CompetenciaInicial,
                                                           int QtdCompetenciasRegredir)
{
    return GetLista(GetNAnterior(CompetenciaInicial, QtdCompetenciasRegredir), CompetenciaInicial);
}

QString TZQVigenciaTrimestralBase::DataParaCompetencia(const QDate &data, bool incluiBarra)
{
    const int month = data.month();
    int year = data.year();
    int quarter = 0;
    // January and February are the only months that change the year: 15 January 2024 gives 202304.
    // Both the year and the quarter must be set here, before the code is composed.
    if (month <= 2) {
        year -= 1;
        quarter = 4;
    } else if (month == 12) {
        quarter = 4;
    } else {
        quarter = month / 3; // 3-5 -> 1, 6-8 -> 2, 9-11 -> 3
    }
    const QString result = Compose(year, quarter);
    return incluiBarra ? IncluirBarra(result) : result;
}

QString TZQVigenciaTrimestralBase::DataParaCompetencia2(const QDate &data, bool incluiBarra)
{
    // Here 10 May 2024 gives (5 - 1) / 3 + 1 = 2, so 202402, while DataParaCompetencia gives
    // 202401 for the same day. The two agree only in March, June, September and December.
    const QString result = Compose(data.year(), (data.month() - 1) / 3 + 1);
    return incluiBarra ? IncluirBarra(result) : result;
}

QString TZQVigenciaTrimestralBase::GetMesStr(const QString &Competencia)
{
    // The names are those of each quarter's closing month, the same month that ConverterParaMensal
    // returns; keep the two in step.
    switch (QuarterNumber(Competencia)) {
    case 1:
        return QStringLiteral("MARÇO");
    case 2:
        return QStringLiteral("JUNHO");
    case 3:
        return QStringLiteral("SETEMBRO");
    case 4:
        return QStringLiteral("DEZEMBRO");
    default:
        return QString();
    }
}
