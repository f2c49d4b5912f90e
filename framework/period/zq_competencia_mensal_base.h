#pragma once
// Month codes YYYYMM (display form YYYY/MM).
#include "framework/period/zq_competencia_base.h"

#include <QDate>
#include <QStringList>

class TZQVigenciaMensalBase : public TZQCompetenciaBase {
public:
    static QString GetMes(const QString &Competencia);
    // Previous and next month, without slash; the slash of the argument is removed first.
    static QString GetAnterior(const QString &Competencia);
    static QString GetProximo(const QString &Competencia);
    static QString GetPrimeiroDoAnoAnterior(const QString &Competencia);
    static QString GetUltimoDoAnoAnterior(const QString &Competencia);
    static QString GetPrimeiroDoAnoAtual(const QString &Competencia);
    static QString GetUltimoDoAnoAtual(const QString &Competencia);
    // Only the low eight bits of the count are used (0 to 255 steps).
    static QString GetNAnterior(const QString &Competencia, int QtdCompetenciasRegredir);
    static QString GetNProximo(const QString &Competencia, int QtdCompetenciasAvancar);
    // Months from the initial to the final month; raises when the initial is greater.
    static int GetMesesDiferenca(const QString &CompetenciaInicial, const QString &CompetenciaFinal);
    // Day 1 of the month.
    static QDate CompetenciaParaData(const QString &Competencia);
    // The calendar quarter of the month; empty for a month outside 01-12.
    static QString ConverterParaTrimestral(const QString &Competencia);
    // Every month from initial to final, both included. Raises when the initial
    // is greater than the final. Months found in CompetenciasParaIgnorar
    // (compared without slash) are left out and removed from that list.
    static QStringList GetLista(const QString &CompetenciaInicial,
                                const QString &CompetenciaFinal,
                                bool incluiBarra = false,
                                QStringList *CompetenciasParaIgnorar = nullptr);
    // N+1 months: from the given one to N after it, or from N before it to it.
    static QStringList GetListaNProximas(const QString &CompetenciaInicial, int QtdCompetenciasAvancar);
    static QStringList GetListaNAnteriores(const QString &CompetenciaInicial, int QtdCompetenciasRegredir);
    // True for digits only, month 01-12 and year 2007-2099; a blank text only
    // when podeVazio.
    static bool Validar(const QString &Competencia, bool podeVazio = false);
    static QString DataParaCompetencia(const QDate &data, bool incluiBarra);
    // "Janeiro" .. "Dezembro"; empty for any other month.
    static QString GetNomeMes(const QString &Competencia);
    // The year, "/" and the first three letters of the month name (2024/Mar).
    static QString GetAnoENomeMes(const QString &Competencia);
};
