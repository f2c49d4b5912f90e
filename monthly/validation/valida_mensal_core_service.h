#pragma once
// What every rule set of a monthly validation run shares: the period's validation row
// (replaced at the start, its counts written at the end), what the rules need to know
// about the period, the writing and counting of findings, and amounts as message text.
// One service serves one run; database errors reach the caller.
#include "framework/system/kv_system_currency.h"
#include "monthly/validation/valida_dao.h"
#include "monthly/validation/valida_mensal_leitura.h"

#include <QString>
#include <optional>

struct TCompetenciaInfoDTO {
    QString m_competenciaMensalID;
    QString m_registroANS;
    QString m_competencia; // yyyymm
    QString m_cnpj;
    QString m_nome;
    QString m_modalidadeId;
    QString m_mes;
    QString FAno;
    bool m_eCooperativa = false;
    bool m_eAdministradora = false;
    QString m_planoContaID;
    QString m_competenciaMasked; // yyyy/mm
    bool m_existeCompetenciaAnterior = false;
    QString m_competenciaIDAnterior;
    QString m_competenciaAnterior;
    QString m_competenciaAnteriorMasked;
    bool m_existeCompetenciaPosterior = false; // never set
    QString m_competenciaIDPosterior;
    // The month opens a calendar quarter (01, 04, 07, 10): its opening balances are
    // compared with the previous quarter's trial balance too.
    bool m_validarCompetenciaTrimestral = false;
    bool m_existeCompetenciaTrimestralAnterior = false;
    QString m_competenciaTrimestralAnterior;       // YYYYQQ
    QString m_competenciaTrimestralAnteriorMasked; // 2023T4
};

class TValidaMensalCoreService {
public:
    inline static const QString TipoErro = QStringLiteral("E");
    inline static const QString TipoAviso = QStringLiteral("A");
    // The chart whose signs the trial-balance rules read.
    inline static const QString PlanoContaMensal = QStringLiteral("RN472");

    // Deletes the period's validation row with its findings and writes a new one dated
    // now, status "P", zero counts.
    void PrepararValidacao(const QString &CompetenciaMensalID);
    void CarregarDadosCompetencia(const QString &CompetenciaMensalID);
    // The finding is stored at once (its "\n" markers as CR LF) and counted.
    void
    AdicionarErro(const QString &Quadro, const QString &CodigoErro, const QString &Descricao, const QString &Detalhe);
    void
    AdicionarAviso(const QString &Quadro, const QString &CodigoErro, const QString &Descricao, const QString &Detalhe);
    // Brazilian text with the mask's decimals and thousands marks ("###,###,###,##0.00"
    // when blank): 1234.5 gives 1.234,50. A value the general format writes with an
    // exponent (a floating-point remainder such as 1E-7) counts as 0.
    static QString FormatNumber(double Number, const QString &Mask = QString());
    static QString FormatNumber(const TKVCurrency &Number, const QString &Mask = QString());
    // Characters 7 to 12 of the id as yyyy/mm.
    static QString ExtractCompetenciaFormatada(const QString &CompetenciaMensalID);
    // The counts of the run into the period's row.
    void UpdateTotalsWarningsErrors();

    const TCompetenciaInfoDTO &CompetenciaInfo() const { return m_competenciaInfo; }
    // The period's trial balance, read once for every rule of the run (at the first call).
    const TBalanceteMensalLido &Balancete();
    int TotalWarnings() const { return m_totalWarnings; }
    int TotalErrors() const { return m_totalErrors; }

    // The previous quarter of a month that opens one (01, 04, 07, 10) as YYYYQQ; empty
    // for any other month.
    static QString TrimestreAnterior(const QString &Ano, const QString &Mes);

private:
    void adicionar(const QString &Tipo,
                   const QString &Quadro,
                   const QString &CodigoErro,
                   const QString &Descricao,
                   const QString &Detalhe);

    TCompetenciaInfoDTO m_competenciaInfo;
    std::optional<TBalanceteMensalLido> m_balancete;
    TValidaItemDAO m_validaItemDAO;
    int m_totalWarnings = 0;
    int m_totalErrors = 0;
};
