#pragma once
// Quarter codes YYYYQQ (display form YYYY/QQ).
#include "framework/period/zq_competencia_base.h"

#include <QDate>
#include <QStringList>

class TZQVigenciaTrimestralBase : public TZQCompetenciaBase {
public:
    static QString GetTrimestre(const QString &Competencia);
    // Previous and next quarter, without slash; the slash of the argument is removed first.
    static QString GetAnterior(const QString &Competencia);
    static QString GetProximo(const QString &Competencia);
    static QString GetPrimeiroDoAnoAtual(const QString &Competencia);
    static QString GetUltimoDoAnoAtual(const QString &Competencia);
    static QString GetPrimeiroDoAnoAnterior(const QString &Competencia);
    static QString GetUltimoDoAnoAnterior(const QString &Competencia);
    // Only the low eight bits of the count are used (0 to 255 steps).
    static QString GetNAnterior(const QString &Competencia, int QtCompetenciasRegredir);
    static QString GetNProximo(const QString &Competencia, int QtCompetenciasAvancar);
    // Quarters (despite the name) from the initial to the final quarter; raises
    // when the initial is greater.
    static int GetMesesDiferenca(const QString &CompetenciaInicial, const QString &CompetenciaFinal);
    // First and last day of the quarter; today for a quarter outside 01-04.
    static QDate GetDataInicioTrimestre(const QString &Trimestre);
    static QDate GetDataFinalTrimestre(const QString &Trimestre);
    // First day of the quarter; raises for a quarter outside 01-04.
    static QDate CompetenciaParaData(const QString &Competencia);
    // Month code of the quarter's last month; empty for a quarter outside 01-04.
    static QString ConverterParaMensal(const QString &Competencia);
    // Every quarter from initial to final, both included; empty when reversed.
    // Quarters found in CompetenciasParaIgnorar (compared as given) are left
    // out and removed from that list.
    static QStringList GetLista(const QString &CompetenciaInicial,
                                const QString &CompetenciaFinal,
                                bool incluiBarra = false,
                                QStringList *CompetenciasParaIgnorar = nullptr);
    static QStringList GetListaNProximas(const QString &CompetenciaInicial, int QtdCompetenciasAvancar);
    static QStringList GetListaNAnteriores(const QString &CompetenciaInicial, int QtdCompetenciasRegredir);
    // The filing quarter of a date: January and February belong to quarter 04
    // of the year before, March-May to 01, June-August to 02,
    // September-November to 03, December to 04.
    static QString DataParaCompetencia(const QDate &data, bool incluiBarra);
    // The calendar quarter of a date.
    static QString DataParaCompetencia2(const QDate &data, bool incluiBarra);
    // "MARÇO", "JUNHO", "SETEMBRO" or "DEZEMBRO"; empty for any other quarter.
    static QString GetMesStr(const QString &Competencia);
};
