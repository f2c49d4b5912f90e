#pragma once
// The PESL movement: one value per operator, month (YYYYMM) and movement identifier,
// kept in MovPESLLancamento for the layout of 2016 and in MovEventoIndenizavel (the same
// columns) from 2017 on; the months of the movement, its repairs, the copy into the 2017
// table and the checks against the trial balance. The current operator and quarter are
// the application variables id_operadora and id_trimestre, read at each call. Amounts
// are exact and compared exactly.
#include "framework/data/kv_data_query.h"
#include "framework/system/kv_system_currency.h"
#include "periods/pesl/mov_pesl_lancamento_base_entity.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class TKVAlertList;
class TMovPESLParametrizacaoModel;

class TMovPESLLancamentoDAL : public TMovPESLLancamentoBaseDAL {
public:
    // The only two tables that hold the movement; no other name reaches a statement.
    inline static const QString TabelaLayout2016 = QStringLiteral("MovPESLLancamento");
    inline static const QString TabelaLayout2017 = QStringLiteral("MovEventoIndenizavel");
    // MovPESLLancamento for the year "2016", MovEventoIndenizavel for any other.
    static QString TabelaDoAno(const QString &ano);

    // The month of the registration date of the current operator and quarter (today when
    // there is none), moved back to the first month of its quarter when that quarter is
    // the current one.
    QString GetCompetenciaMensalInicial();
    // The same from the date the ceded co-responsibility was registered.
    QString GetCompetenciaMensalInicialCorrespCedida();
    // The last month of the current quarter.
    QString GetCompetenciaMensalFinal();
    // Refills sl with the months from the last month of the current quarter back to the
    // initial month, newest first, at most 36; empty when the initial month is later.
    void GetSLAnoMes(QStringList &sl);
    void GetSLAnoMesCorrespCedida(QStringList &sl);
    int GetQtdMes();
    int GetQtdMesCorrespCedida();
    // Refills sl with the movement codes of the current quarter's year: "0" and 29 to 79
    // for 2016; 33 to 60 and 65 to 79 for any other year.
    void GetSLCodigos(QStringList &sl);
    // Appends, as quarters YYYYQQ, the quarter-end months (03, 06, 09, 12) in which the
    // current operator has movement, from AnoMesIni (blank: the initial month) up to
    // anoMesFim, read from the table of the year of trimestre (blank: the current quarter).
    void GetListaAnoMesTrimestral(const QString &anoMesFim,
                                  QStringList &slAnoMes,
                                  const QString &AnoMesIni = QString(),
                                  const QString &trimestre = QString());
    // Sum of the current operator's values of the month whose catalogue code (in the
    // current quarter's year) lies from CodigoIni to CodigoFim; 0 when none.
    TKVCurrency GetTotalAnoMes(const QString &AnoMes, int CodigoIni, int CodigoFim);
    // The current operator's value in MovPESLLancamento; 0 when there is no line.
    TKVCurrency GetValor(const QString &AnoMes, const QString &Identificador);
    // Sets the value of the current operator's line in MovPESLLancamento; raises and
    // changes nothing when there is no such line.
    void Salvar(const QString &AnoMes, const QString &Identificador, const TKVCurrency &Valor);
    // Completes, in MovPESLLancamento, every month of every operator that holds fewer than
    // 52 lines. One transaction.
    void VerificarEstruturaTodosAnosMes();
    // Appends an empty line for every identifier of the codes 0 and 29 to 79 (catalogue
    // of every year) that the month does not hold yet.
    void RecriarEstrutura(const QString &OperadoraID, const QString &AnoMes);
    // Copies the rows of MovPESLLancamento (only the operator's when ID_Operadora is not
    // blank) into MovEventoIndenizavel, leaving out the identifiers the 2017 layout does
    // not have. A row already there (same operator, month and identifier) is skipped; any
    // other refusal rolls the whole copy back and raises. One transaction.
    void CopiarDadosParaMovIndenizavel(const QString &ID_Operadora);
    // Runs the checks against the trial balance for each listed quarter with the current
    // operator's settings (pricing PRE), adding one alert per failed check: a warning for
    // a quarter before 201604, an error from 201604. The final-balance check is made for
    // the current quarter at every listed quarter.
    void ValidarListaDeTrimestre(TKVAlertList &Alertlist, const QStringList &slTrimestre);
};

// Appends movement rows to one of the two movement tables (any other name is refused):
// key, operator, month, identifier and value (null: empty).
class TMovPESLInclusao {
public:
    explicit TMovPESLInclusao(const QString &tabela);
    void Incluir(qint64 id,
                 const QString &operadora,
                 const QString &anoMes,
                 const QString &identificador,
                 const QVariant &valor = QVariant());

private:
    TKVQueryPtr m_ins;
};

// The checks of the movement of a quarter Competencia (YYYYQQ) against its trial balance:
// true when both totals are equal, else false with the finding in MsgErro (emptied first).
class TMovPESLLancamentoBLL : public TMovPESLLancamentoBaseBLL {
public:
    // New notices (codes 33 to 46) of the three months against the accounts typed "E".
    bool ValidarNovosAvisos(const QString &Competencia,
                            QString &MsgErro,
                            const TMovPESLParametrizacaoModel &MovPESLParametrizacaoModel);
    // Write-offs by glosa (47 to 60) against the accounts typed "G".
    bool ValidarBaixaPorGlosa(const QString &Competencia,
                              QString &MsgErro,
                              const TMovPESLParametrizacaoModel &MovPESLParametrizacaoModel);
    // Other recoveries (65 to 78) against the accounts typed "OTR", and "CO" with OutrasRecCop.
    bool ValidarOutrasRecEventos(const QString &Competencia,
                                 QString &MsgErro,
                                 const TMovPESLParametrizacaoModel &MovPESLParametrizacaoModel);
    // PEONA (79) of the last month against the final balances of the PEONA accounts.
    bool ValidarPeona(const QString &Competencia, QString &MsgErro);
    // Final balance (62) of the last month against its accounts; quarters from 201701 agree.
    bool ValidarSaldoFinal(const QString &Competencia, QString &MsgErro);
};

using TMovPESLLancamento = TKVEntityFacade<TMovPESLLancamentoModel, TMovPESLLancamentoDAL, TMovPESLLancamentoBLL>;
