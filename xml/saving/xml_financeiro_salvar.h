#pragma once
// Stores a filed financial XML of the layout before 2016, already read into the legacy
// reader's data objects, as one quarter of one operator: one operation per section, each
// replacing what the quarter held. Every row carries the file's operator and quarter.
// The saver never commits: the import runs all operations of one file inside one
// transaction, and any failure raises, so a failing file leaves nothing behind.
#include "xml/reading/zq_le_diops_financeiro.h"
#include "xml/saving/xml_financeiro_salvar_base.h"

#include <QHash>
#include <QString>

class TXMLFinanceiroSalvar : public TXMLFinanceiroSalvarBase {
public:
    TXMLFinanceiroSalvar(const QString &Operadora_ID, const QString &trimestre);

    // An empty quarter or registration is refused.
    void setTrimestre(const QString &value);
    void setOperadora_ID(const QString &value);

    // Inserts the quarter's Operadora row (name and CNPJ of the file) when it has none.
    void SalvarOperadora(const ZQLeDIOPSFinanceiro::TIdentificador &identificador);
    bool SalvarBalancete(const ZQLeDIOPSFinanceiro::TLista<ZQLeDIOPSFinanceiro::TBalancete> &ListBalancete);
    bool SalvarAtivoVinculado(const ZQLeDIOPSFinanceiro::TAtivoVinculado &AtivoVinculado);
    bool SalvarFluxoCaixa(const ZQLeDIOPSFinanceiro::TLista<ZQLeDIOPSFinanceiro::TFluxoCaixa> &ListFluxoCaixa);
    bool
    SalvarIdadeSaldo(const ZQLeDIOPSFinanceiro::TLista<ZQLeDIOPSFinanceiro::TIdadeSaldoPassivo> &ListIdadeSaldoPassivo,
                     const ZQLeDIOPSFinanceiro::TLista<ZQLeDIOPSFinanceiro::TIdadeSaldoAtivo> &ListIdadeSaldoAtivo);
    bool
    SalvarLucroPrejuizos(const ZQLeDIOPSFinanceiro::TLista<ZQLeDIOPSFinanceiro::TLucroPrejuizo> &ListLucroPrejuizo);
    bool SalvarSolvencia(
        const ZQLeDIOPSFinanceiro::TLista<ZQLeDIOPSFinanceiro::TSolvenciaLancInformacoes> &ListSolvenciaLancInformacoes,
        const ZQLeDIOPSFinanceiro::TLista<ZQLeDIOPSFinanceiro::TSolvenciaParticipacaoCogenere>
            &ListSolvenciaParticipacaoCogenere);
    bool SalvarIntercambio(const ZQLeDIOPSFinanceiro::TLista<ZQLeDIOPSFinanceiro::TIntercambio> &ListIntercambio);
    bool SalvarCorresponsabilidade(
        const ZQLeDIOPSFinanceiro::TLista<ZQLeDIOPSFinanceiro::TCorresponsabilidade> &ListCorresponssabilidade);
    // False for an empty list.
    bool SalvarSegregacao(const ZQLeDIOPSFinanceiro::TLista<ZQLeDIOPSFinanceiro::TSegregacao> &ListSegregacao);
    bool SalvarContratoEstipulado(
        const ZQLeDIOPSFinanceiro::TLista<ZQLeDIOPSFinanceiro::TContratoEstipulado> &ListContratoEstipulado);
    bool SalvarCoberturaAssistecial(
        const ZQLeDIOPSFinanceiro::TLista<ZQLeDIOPSFinanceiro::TCoberturaAssistencialHospitalar> &ListHospitalar,
        const ZQLeDIOPSFinanceiro::TLista<ZQLeDIOPSFinanceiro::TCoberturaAssistencialOdontologica> &ListOdontologica);
    bool SalvarIntercambioEventual(
        const ZQLeDIOPSFinanceiro::TLista<ZQLeDIOPSFinanceiro::TIntercambioEventual> &ListIntercambioEventual);
    // False for an empty IN 20 list.
    bool SalvarIN20(const ZQLeDIOPSFinanceiro::TLista<ZQLeDIOPSFinanceiro::TIN20> &ListIN20,
                    const ZQLeDIOPSFinanceiro::TLista<ZQLeDIOPSFinanceiro::TlancContaCorrenteCooperado>
                        &listLancContaCorrenteCooperado);

    // The liabilities' day band of a due-date code of the file: the short table of the
    // layout; -1 for a code without one.
    static int ConverterDiasPassivo(const QString &dias);
    // The chart account whose description an account takes: the account itself, else its
    // variant without the cooperative-act digit, which is the seventh character in the
    // chart "RN322" and the ninth in the others. Empty when it has no variant.
    static QString ContaSemDigitoAto(const QString &conta, const QString &planoConta, QChar &digito);

private:
    void SalvarAtivoVinculadoInvestimento(
        const ZQLeDIOPSFinanceiro::TLista<ZQLeDIOPSFinanceiro::TAtivoInvestimento> &ListAtivoInvestimento);
    void SalvarAtivoVinculadoImobiliario(
        const ZQLeDIOPSFinanceiro::TLista<ZQLeDIOPSFinanceiro::TAtivoImobiliario> &ListAtivoImobiliario);
    QString ObterDescricaoConta(const QHash<QString, QString> &plano, const QString &conta) const;
    void TotalizarCobertura();
    // A day band of the quarter's ageing that the file names and the quarter lacks.
    void FaixaNaoGravada(const QString &lado, const QString &dias);

    QString m_planoContaId;
};
