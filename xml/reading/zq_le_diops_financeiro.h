/*
 * Declares one row class per kind of record in the filing, and the reader that holds the rows. A
 * row publishes the fields that can be mapped through Propriedades(), and row types that share
 * fields with other layouts inherit them from the ZQLeDIOPSFinanceiroComum bases. The caller runs
 * the Ler methods it needs on one TZQLeDIOPSFinanceiro and then reads the public members, which
 * live as long as the reader. Opening and identifying the document is left to
 * TZQLeDIOPSFinanceiroBase.
 */
#pragma once
// Reads a filed financial XML of the layout before 2016 (root "diopsFinanc", with the
// "ans:" prefix or none) into lists of data objects that it owns. Writes nothing.
#include "xml/reading/zq_le_diops_financeiro_comum.h"
#include "xml/reading/zq_le_diops_financeiro_identificacao.h"

#include <QString>
#include <functional>

class TKVXMLNode;

namespace ZQLeDIOPSFinanceiro {

using ZQLeDIOPSFinanceiroComum::TLista;
using ZQLeDIOPSFinanceiroComum::TTipoSinistro;
enum class TTipoCorresponsabilidade { CorresponsabilidadeAssumida, CorresponsabilidadeTransferida };
// This layout knows two directions. The 2016 reader also uses IntercambioAFaturar, so the two
// enums are not interchangeable.
enum class TTipoIntercambio { IntercambioAReceber, IntercambioAPagar };
enum class TTIpoSolvencia { Operadora, Seguradora };

class TBalancete : public ZQLeDIOPSFinanceiroComum::TBalanceteValores {
public:
    // The 2016 row publishes SaldoInicial here instead, so code that handles both layouts cannot
    // use one name for this field.
    TKVCurrency SaldoAnterior;
    QList<TKVPropriedade> Propriedades() override;
};

class TAtivoInvestimento : public ZQLeDIOPSFinanceiroComum::TAtivoInvestimentoValores {
public:
    QString TipoOutros, TipoBem, Proprio;
    QList<TKVPropriedade> Propriedades() override;
};

class TAtivoImobiliario : public TKVPublicado {
public:
    QString Logradouro, NumLogradouro, Complemento, MunicipioIBGE, SiglaUF, CEP, bairro, RGI, TipoBem, NomeCartorio;
    double Area = 0;
    // A date that nothing sets stays 0, so test for 0 before using it as a real day.
    TDateTime Aquisicao = 0, DataVenda = 0, DataAvaliacao = 0;
    QString RedePropria;
    TKVCurrency PrecoUnitario, ValorContabil;
    QString Proprio;
    QList<TKVPropriedade> Propriedades() override;
};

// This and the next two types add nothing to TContaValor. They are distinct so that a row of one
// kind cannot be put by mistake into the list of another.
class TFluxoCaixa : public ZQLeDIOPSFinanceiroComum::TContaValor {};
class TLucroPrejuizo : public ZQLeDIOPSFinanceiroComum::TContaValor {};
class TSolvenciaLancInformacoes : public ZQLeDIOPSFinanceiroComum::TContaValor {};

class TIdadeSaldoPassivo : public ZQLeDIOPSFinanceiroComum::TIdadeSaldoPassivoValores {
public:
    // Held as text, so it sorts and compares as a string and not as a number of days. The 2016
    // rows have Vencimento in its place.
    QString Dias;
    QList<TKVPropriedade> Propriedades() override;
};

class TIdadeSaldoAtivo : public ZQLeDIOPSFinanceiroComum::TIdadeSaldoAtivoValores {
public:
    QString Dias;
    TKVCurrency convReceber, taxaAdm, partBenefES;
    QList<TKVPropriedade> Propriedades() override;
};

class TSolvenciaParticipacaoCogenere : public TKVPublicado {
public:
    QString CNPJ;
    TKVCurrency Valor;
    // A row whose kind is never set counts as Operadora.
    TTIpoSolvencia Tipo = TTIpoSolvencia::Operadora;
    QList<TKVPropriedade> Propriedades() override;
};

class TIntercambio : public TKVPublicado {
public:
    TTipoIntercambio TipoIntercambio = TTipoIntercambio::IntercambioAReceber;
    QString cnpjNaoOperadora, RegistroOperadora;
    TKVCurrency SaldoIntercambio;
    QList<TKVPropriedade> Propriedades() override;
};

class TCorresponsabilidade : public TKVPublicado {
public:
    // The field has the same name as its enum and hides it inside the class. The type and the
    // default are therefore written with the full namespace, and the plain name means the field
    // from here on.
    ZQLeDIOPSFinanceiro::TTipoCorresponsabilidade TTipoCorresponsabilidade =
        ZQLeDIOPSFinanceiro::TTipoCorresponsabilidade::CorresponsabilidadeAssumida;
    QString RegistroOperadora;
    TKVCurrency SaldoIntercambio;
    QList<TKVPropriedade> Propriedades() override;
};

class TSegregacao : public TKVPublicado {
public:
    // A row whose type is never set counts as the 30-day provision.
    TTipoSinistro TipoSinistro = TTipoSinistro::ProvEventoSinistrosLiq30;
    TKVCurrency EventoSinistrosAte, EventoSinistrosPos;
    QList<TKVPropriedade> Propriedades() override;
};

class TContratoEstipulado : public TKVPublicado {
public:
    QString RegistroOperadora;
    TKVCurrency ValorContratoEstipulado;
    QList<TKVPropriedade> Propriedades() override;
};

// One row holds a whole grid: six kinds of expense, from Consulta to Despesas, times the four
// suffixes RP, RC, RE and IE, which makes 24 amounts. The 2016 layout instead has a single Valor
// per row, placed by Plano, Procedimento and Origem.
class TCoberturaAssistencialHospitalar : public TKVPublicado {
public:
    QString Tipo, Cobertura, Plano;
    // Some names start with a capital and others do not (ValorExameRP but valorExameRE), so copy
    // the spelling exactly when adding code for one of them.
    TKVCurrency ValorConsultaRP, ValorConsultaRC, ValorConsultaIE, ValorConsultaRE, ValorExameRC, ValorExameRP,
        valorExameIE, valorExameRE, valorTerapiaRC, ValorTerapiaIE, ValorTerapiaRP, ValorTerapiaRE, ValorInternRC,
        valorInternIE, ValorInternRP, valorInternRE, ValorAtendimentoRP, ValorAtendimentoRC, ValorAtendimentoRE,
        ValorAtendimentoIE, valorDespesasRC, valorDespesasRP, valorDespesasRE, valorDespesasIE;
    QList<TKVPropriedade> Propriedades() override;
};

class TCoberturaAssistencialOdontologica : public TKVPublicado {
public:
    QString Tipo, Cobertura, Plano;
    TKVCurrency valorOdontologicoRP, valorOdontologicoRC, valorOdontologicoRE, valorOdontologicoIE;
    QList<TKVPropriedade> Propriedades() override;
};

class TIN20 : public ZQLeDIOPSFinanceiroComum::TIN20Valores {
public:
    // Text here, whereas the cooperative member's dataCompetencia below is a TDateTime, so the two
    // cannot be compared without converting one.
    QString DTCompetencia;
    TKVCurrency ValorInicialTrim, ValorPagoTrim, valorSaldoFinalTrim;
    QList<TKVPropriedade> Propriedades() override;
};

class TlancContaCorrenteCooperado : public ZQLeDIOPSFinanceiroComum::TLancContaCorrenteCooperadoValores {
public:
    TDateTime dataCompetencia = 0;
    QList<TKVPropriedade> Propriedades() override;
};

class TIntercambioEventual : public TKVPublicado {
public:
    TTipoIntercambio TipoIntercambio = TTipoIntercambio::IntercambioAReceber;
    QString RegistroOperadora;
    TKVCurrency SaldoIntercambio;
    QString TipoCobertura;
    TDateTime DataVencimento = 0;
    QList<TKVPropriedade> Propriedades() override;
};

using TAtivoVinculado = ZQLeDIOPSFinanceiroComum::TAtivoVinculadoDe<TAtivoImobiliario, TAtivoInvestimento>;

} // namespace ZQLeDIOPSFinanceiro

class TZQLeDIOPSFinanceiro : public TZQLeDIOPSFinanceiroBase {
public:
    TZQLeDIOPSFinanceiro();
    ~TZQLeDIOPSFinanceiro() override;

    void LerIdentificador() override;
    bool IsValidXMLFinanceiro();

    // Only LerBalancete empties its list first; the others append.
    void LerBalancete();
    // The trial balance one account at a time, each given to linha and not kept.
    void LerBalancete(const std::function<void(const ZQLeDIOPSFinanceiro::TBalancete &)> &linha);
    // These methods add to what is already there, so a second call on the same reader leaves the
    // earlier rows in place.
    void LerAtivoVinculado();
    void LerFluxoCaixa();
    void LerIdadeSaldo();
    void LerLucrosPrejuizos();
    void LerSolvencia();
    void LerIntercambio();
    void LerCorresponsabilidade();
    void LerSegregacao();
    void LerContratoEstipulado();
    void LerCoberturaAssistecial();
    void LerIN20();
    void LerIntercambioEventual();
    void LerHash();
    void LerTodos();

    // YYYY then "01".."04" for the date's calendar quarter.
    static QString RetornaTrimestre(TDateTime dData);
    // "YYYY-MM-DD" as "DD/MM/YYYY".
    static QString DDMMAAAA(const QString &cDataUSA);

    ZQLeDIOPSFinanceiro::TIdentificador Identificador;
    // A single object and not a list, built for both asset types named in the TAtivoVinculado
    // alias.
    ZQLeDIOPSFinanceiro::TAtivoVinculado AtivoVinculado;
    // Filled by LerBalancete without arguments. The overload that takes a callback does not keep
    // its rows, so do not look for them here.
    ZQLeDIOPSFinanceiro::TLista<ZQLeDIOPSFinanceiro::TBalancete> ListBalancete;
    ZQLeDIOPSFinanceiro::TLista<ZQLeDIOPSFinanceiro::TFluxoCaixa> ListFluxoCaixa;
    ZQLeDIOPSFinanceiro::TLista<ZQLeDIOPSFinanceiro::TSegregacao> ListSegregacao;
    ZQLeDIOPSFinanceiro::TLista<ZQLeDIOPSFinanceiro::TLucroPrejuizo> ListLucroPrejuizo;
    ZQLeDIOPSFinanceiro::TLista<ZQLeDIOPSFinanceiro::TSolvenciaLancInformacoes> ListSolvenciaLancInformacoes;
    ZQLeDIOPSFinanceiro::TLista<ZQLeDIOPSFinanceiro::TSolvenciaParticipacaoCogenere> ListSolvenciaParticipacaoCogenere;
    ZQLeDIOPSFinanceiro::TLista<ZQLeDIOPSFinanceiro::TCorresponsabilidade> ListCorresponsabilidade;
    ZQLeDIOPSFinanceiro::TLista<ZQLeDIOPSFinanceiro::TIdadeSaldoPassivo> ListIdadeSaldoPassivo;
    ZQLeDIOPSFinanceiro::TLista<ZQLeDIOPSFinanceiro::TIdadeSaldoAtivo> ListIdadeSaldoAtivo;
    ZQLeDIOPSFinanceiro::TLista<ZQLeDIOPSFinanceiro::TContratoEstipulado> ListContratoEstipulado;
    ZQLeDIOPSFinanceiro::TLista<ZQLeDIOPSFinanceiro::TIntercambio> ListIntercambio;
    ZQLeDIOPSFinanceiro::TLista<ZQLeDIOPSFinanceiro::TIN20> ListIN20;
    ZQLeDIOPSFinanceiro::TLista<ZQLeDIOPSFinanceiro::TCoberturaAssistencialHospitalar>
        ListCoberturaAssistencialHospitalar;
    ZQLeDIOPSFinanceiro::TLista<ZQLeDIOPSFinanceiro::TCoberturaAssistencialOdontologica>
        ListCoberturaAssistencialOdontologica;
    ZQLeDIOPSFinanceiro::TLista<ZQLeDIOPSFinanceiro::TIntercambioEventual> ListIntercambioEventual;
    ZQLeDIOPSFinanceiro::TLista<ZQLeDIOPSFinanceiro::TlancContaCorrenteCooperado> ListLancContaCorrenteCooperado;

protected:
    // Receives the root and the prefix as arguments. The 2016 reader's override works from those
    // two alone, without looking up its own prefix.
    void identificarEm(const TKVXMLNode *raiz, const QString &prefixo) override;
};
