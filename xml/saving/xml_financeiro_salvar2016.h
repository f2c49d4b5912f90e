#pragma once
// Stores a filed financial XML of the layouts from 2016, already read into the
// reader's data objects, as one quarter of one operator: one operation per quadro,
// each replacing what the quarter held. Every row carries the file's operator and
// quarter, never the ones open in the program. The saver never commits: the import
// runs all operations of one file inside one transaction, and any failure raises,
// so a failing file leaves nothing behind.
#include "xml/reading/zq_le_diops_financeiro2016.h"
#include "xml/saving/xml_financeiro_salvar_base.h"

#include <QHash>
#include <QString>

class TXMLFinanceiroSalvar2016 : public TXMLFinanceiroSalvarBase {
public:
    TXMLFinanceiroSalvar2016(const QString &Operadora_ID, const QString &trimestre);

    void setTrimestre(const QString &value) { m_trimestre = value; }
    void setOperadora_ID(const QString &value) { m_operadoraId = value; }

    // Ensures the quarter's Operadora row; an existing one is left as it is.
    void SalvarOperadora(const ZQxmlFinanceiro2016::TIdentificador &identificador);
    bool SalvarBalancete(const ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TBalancete> &ListBalancete);
    // The trial balance of a file one account at a time, as the reader gives it: the
    // chart read and the quarter's trial balance deleted when it is made, each account
    // given to Gravar, the last ones written and the structure repaired by Concluir.
    class TBalanceteEmFluxo {
    public:
        void Gravar(const ZQxmlFinanceiro2016::TBalancete &b);
        // Writes the last accounts; the saver's warnings then say the descriptions cut.
        void Concluir();

    private:
        friend class TXMLFinanceiroSalvar2016;
        TBalanceteEmFluxo(TXMLFinanceiroSalvar2016 &salvar,
                          XMLFinanceiroSalvarLib::TPlanoTrimestre plano,
                          XMLFinanceiroSalvarLib::TPrimeiraLinhaDaConta primeiraLinha);
        TXMLFinanceiroSalvar2016 *m_salvar;
        XMLFinanceiroSalvarLib::TPlanoTrimestre m_plano;
        XMLFinanceiroSalvarLib::TGravaBalancete m_grava;
    };
    // primeiraLinha names the first line of an account the file gives twice (the
    // reader's TZQLeDIOPSFinanceiro2016::PrimeiraLinhaDaConta); without it the
    // message names none.
    TBalanceteEmFluxo BalanceteEmFluxo(XMLFinanceiroSalvarLib::TPrimeiraLinhaDaConta primeiraLinha = {});
    bool SalvarAtivoVinculado(const ZQxmlFinanceiro2016::TAtivoVinculado &AtivoVinculado);
    bool SalvarAtivoVinculadoInvestimento(
        const ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TAtivoInvestimento> &ListAtivoInvestimento);
    bool SalvarAtivoVinculadoImobiliario(
        const ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TAtivoImobiliario> &ListAtivoImobiliario);
    bool SalvarFluxoCaixa(const ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TFluxoCaixa> &ListFluxoCaixa);
    bool
    SalvarIdadeSaldo(const ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TIdadeSaldoPassivo> &ListIdadeSaldoPassivo,
                     const ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TIdadeSaldoAtivo> &ListIdadeSaldoAtivo);
    bool
    SalvarLucroPrejuizos(const ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TLucroPrejuizo> &ListLucroPrejuizo);

    void SalvarModeloPadraoCapital(const ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TModeloPadraoCapital> &List);
    void SalvarTesteAdequacaoPassivo(
        const ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TLancTesteAdequacaoPassivo> &List);
    void
    SalvarFundosInvestimentosCRC(const ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TFundosInvestimentosCRC> &List);

    // PESL segregation; false for an empty list. The beneficiary count of the previous
    // exercise is kept when it agrees with the file's large-operator mark.
    bool SalvarSegregacao(const ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TSegregacao> &ListSegregacao);
    bool SalvarCoberturaAssistecial(
        const ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TCoberturaAssistencialHospitalar> &List);
    bool SalvarIntercambioEventual(const ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TIntercambioEventual> &List);
    // Registers in TB_Operadora, once each, the counterparties it does not hold yet.
    void SalvarOPSNaoOPS(const ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TIntercambioEventual> &ListIntercambio);
    bool SalvarIN20(const ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TIN20> &ListIN20,
                    const ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TlancContaCorrenteCooperado>
                        &listLancContaCorrenteCooperado);
    bool SalvarContratoEstipulado(const ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TContratoEstipulado> &List);
    void SalvarCPRepassar(const ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TCPRepassar> &ListCPRepassar);
    void SalvarCPReceber(const ZQxmlFinanceiro2016::TCPReceber &CPReceberXML);
    void SalvarMovPESL(const ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TMovPESL> &ListMovPESL);
    void SalvarQuadroAnalitico(const ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TQuadroAnalitico> &List);
    void SalvarSegregacaoCorresponsabilidade(
        const ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TSegregacaoCorresponsabilidade> &List);
    void SalvarComposicaoPFCDA(const ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TComposicaoPFCDA> &List);
    void SalvarContraprestacoesPecuniarias(
        const ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TContraprestacaoPecuniaria> &List);
    // Replaces the operator's months that the file carries; the other months stay.
    void SalvarCorresponsabilidadeCedida(
        const ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TcorresponsabilidadeCedida> &List);
    void SalvarCreditosDebitosCRC(const ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TCreditosDebitosCRC> &List);
    void SalvarSaldoProvEventosSinistrosLiq(
        const ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TlancSaldoProvEventosSinistrosLiq> &List);
    void SalvarContrato(const ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TContrato> &List);
    void
    SalvarInadimplenciaADMBN(const ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TLancInadimplenciaADMBN> &List);
    // Replaces the quarter's market-risk lines. A line whose account is not in the
    // market-risk list, or whose sign, term or indexer the table cannot hold, is left
    // out and listed in NaoGravados.
    void SalvarRiscoMercado(const ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TRiscoMercado> &List);

    // The day band stored for a due-date code of the file; -1 for a code without one.
    static int ConverterDias(const QString &vencimento);
    // The tables whose quarter rows ExcluirTabela may delete.
    static const QStringList &TabelasExcluiveis();

private:
    // True when the quarter holds no row of the table (one of a fixed list).
    bool SemLinhas(const QString &tabela) const;
    // Deletes the operator's rows of a month-keyed table whose month is one of meses.
    void ExcluirMeses(const QString &tabela, const QStringList &meses);
    void ZeraCPPeriodoCobertura();
    void SalvarCoberturaAssistencialHospitalar(
        const ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TCoberturaAssistencialHospitalar> &List);
    void TotalizarCobertura();
    QString ObterDescricaoConta(const QHash<QString, QString> &plano, const QString &conta) const;
};
