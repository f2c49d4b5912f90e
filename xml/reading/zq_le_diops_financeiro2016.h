/*
 * Declares the records a filing is read into and the reader that fills and owns them. Each record
 * publishes through Propriedades a table that ties names to its own fields, and the mapping fills
 * the record from that table; records that share fields with the other layout inherit them from
 * ZQLeDIOPSFinanceiroComum. A caller opens the file with the inherited AbrirArquivo, which loads
 * it and settles the prefix, then calls the Ler methods and takes the results from the public
 * members. The identification follows its own path, through LerIdentificador and identificarEm,
 * because it also decides whether the file is of this kind.
 */
#pragma once
// Reads a filed financial XML of the layouts from 2016 (root "diops"; prefix "ans:",
// "tns:" or none) into lists of data objects that it owns. Writes nothing; the only
// database reads are the cash-flow and profit-and-loss code look-ups.
#include "xml/reading/zq_le_diops_financeiro_comum.h"
#include "xml/reading/zq_le_diops_financeiro_identificacao.h"

#include <QString>
#include <functional>

class TKVXMLNode;

namespace ZQxmlFinanceiro2016 {

using ZQLeDIOPSFinanceiroComum::TLista;
using ZQLeDIOPSFinanceiroComum::TTipoSinistro;
// Kept as a typed value in the record, so that entries of different kinds can share one list and
// still be told apart.
enum class TTipoIntercambio { IntercambioAReceber, IntercambioAPagar, IntercambioAFaturar };

// The inherited PropriedadesComuns is an ordinary method that covers only the shared fields. The
// table from Propriedades has to include it, or the account, debits, credits, closing balance and
// description would not be mapped.
class TBalancete : public ZQLeDIOPSFinanceiroComum::TBalanceteValores {
public:
    TKVCurrency SaldoInicial;
    QList<TKVPropriedade> Propriedades() override;
};

class TAtivoImobiliario : public TKVPublicado {
public:
    // RGI is text, so an identifier with leading zeros or punctuation stays as written.
    QString RGI, RedePropria;
    TKVCurrency ValorContabil;
    QString Assistencial;
    QList<TKVPropriedade> Propriedades() override;
};

// Adds issuer and type to the shared investment fields; dates, quantity, price and book value come
// from the base.
class TAtivoInvestimento : public ZQLeDIOPSFinanceiroComum::TAtivoInvestimentoValores {
public:
    QString Emissor, Tipo;
    QList<TKVPropriedade> Propriedades() override;
};

// This type and the next add nothing to TContaValor and inherit its property table. Being separate
// types, their lists cannot be passed for one another by mistake, although the records look the
// same.
class TFluxoCaixa : public ZQLeDIOPSFinanceiroComum::TContaValor {};
class TLucroPrejuizo : public ZQLeDIOPSFinanceiroComum::TContaValor {};

class TSegregacao : public TKVPublicado {
public:
    // The default only gives the member a defined value. Where one list takes several sections,
    // cadaSecaoDoTipo of the base reader overwrites such a member once the objects of a section
    // are mapped.
    TTipoSinistro TipoSinistro = TTipoSinistro::ProvEventoSinistrosLiq60;
    TKVCurrency EventosSinistrosAte, EventosSinistrosPos, EventosSinistrosCorrespAte, EventosSinistrosCorrespPos;
    QList<TKVPropriedade> Propriedades() override;
};

class TSegregacaoCorresponsabilidade : public TKVPublicado {
public:
    // An int starts with no defined value of its own, hence the explicit 0. As a number the code
    // loses leading zeros: "01" and "1" both become 1.
    int Movimentacao = 0;
    TKVCurrency DespesasEventos, DespesasOutros;
    QList<TKVPropriedade> Propriedades() override;
};

class TContratoEstipulado : public TKVPublicado {
public:
    // Text, unlike the numeric codes in other records, so leading zeros in the operator's code
    // survive.
    QString Operadora;
    TKVCurrency Valor;
    QList<TKVPropriedade> Propriedades() override;
};

class TIdadeSaldoPassivo : public ZQLeDIOPSFinanceiroComum::TIdadeSaldoPassivoValores {
public:
    // The band of the aged balance, held as text. It is not a date and must not be handled like
    // DataVencimento of TIntercambioEventual.
    QString Vencimento;
    QList<TKVPropriedade> Propriedades() override;
};

class TIdadeSaldoAtivo : public ZQLeDIOPSFinanceiroComum::TIdadeSaldoAtivoValores {
public:
    QString Vencimento;
    // These come on top of the seven inherited amounts. credOper is inherited and stands beside
    // credOperPre and credOperPos as a field of its own; nothing in the records adds one to
    // another.
    TKVCurrency CredAdminBenef, PartBenefES, credOperPre, credOperPos;
    QList<TKVPropriedade> Propriedades() override;
};

class TIN20 : public ZQLeDIOPSFinanceiroComum::TIN20Valores {
public:
    // Held as text here, whereas the field of the same name in TlancContaCorrenteCooperado is a
    // TDateTime. Code that handles both records must convert this one first.
    QString DataCompetencia;
    TKVCurrency ValorInicial, ValorPago, valorSaldoFinal;
    QList<TKVPropriedade> Propriedades() override;
};

class TlancContaCorrenteCooperado : public ZQLeDIOPSFinanceiroComum::TLancContaCorrenteCooperadoValores {
public:
    // The 0 means that no date has been set; test for it before formatting or storing the date.
    TDateTime DataCompetencia = 0;
    QList<TKVPropriedade> Propriedades() override;
};

class TCoberturaAssistencialHospitalar : public TKVPublicado {
public:
    QString Plano;
    // Both are numeric codes, and 0 is also what they hold before anything is mapped.
    int Procedimento = 0, Origem = 0;
    TKVCurrency Valor;
    QList<TKVPropriedade> Propriedades() override;
};

class TIntercambioEventual : public TKVPublicado {
public:
    // Starts at the first kind, so an object whose kind was never set looks like a receivable one.
    // The kind has to be set for each entry.
    TTipoIntercambio TipoIntercambio = TTipoIntercambio::IntercambioAReceber;
    QString Operadora;
    TKVCurrency Saldo;
    QString Assistencia;
    TDateTime DataVencimento = 0;
    QList<TKVPropriedade> Propriedades() override;
};

// One month's entry of a movement: the month, the movement's code and its amount.
class TMovimentacaoMensal : public TKVPublicado {
public:
    QString AnoMes;
    int Movimentacao = 0;
    TKVCurrency Valor;
    QList<TKVPropriedade> Propriedades() override;
};

// Has the shape of TMovPESL but is a distinct type, so the two lists cannot be exchanged. Both
// inherit the month, code, amount and property table of TMovimentacaoMensal.
class TCPRepassar : public TMovimentacaoMensal {};

// Does not derive from TMovimentacaoMensal because one entry carries two amounts, for individual
// and for collective plans, in place of a single Valor.
class TCPReceberLancamento : public TKVPublicado {
public:
    QString AnoMes;
    int Movimentacao = 0;
    TKVCurrency PlanosIndividuais, PlanosColetivos;
    QString TipoPlano;
    QList<TKVPropriedade> Propriedades() override;
};

class TMovPESL : public TMovimentacaoMensal {};

class TQuadroAnalitico : public TKVPublicado {
public:
    QString Plano;
    int Movimentacao = 0;
    // Three amounts for one plan and movement, so a single entry fills a whole row of the table.
    TKVCurrency ContraEmitida, CorrespCedida, EventosConhecidos;
    QList<TKVPropriedade> Propriedades() override;
};

class TComposicaoPFCDA : public TKVPublicado {
public:
    QString PartFundo, ProgramaFundo;
    TKVCurrency SaldoCredor, SaldoDevedor;
    // Two separate identifications, both text, so a CNPJ or registration with leading zeros is not
    // shortened.
    QString regANSCnpj, registroAns;
    QList<TKVPropriedade> Propriedades() override;
};

class TContraprestacaoPecuniaria : public TKVPublicado {
public:
    QString Plano, Cobertura;
    TKVCurrency ValorLiquido, ValorRecebido, ValorVencido, ValorVencer;
    QList<TKVPropriedade> Propriedades() override;
};

class TModeloPadraoCapital : public TKVPublicado {
public:
    TKVCurrency ContrapBenefRemissaoTemp, ContrapBenefRemissaoVital;
    // Numbers of people, hence int, set between the currency amounts they belong with.
    int BenefRemissaoTemp = 0, BenefRemissaoVital = 0;
    TKVCurrency DespBenefRemissaoTemp, DespBenefRemissaoVital;
    QList<TKVPropriedade> Propriedades() override;
};

class TcorresponsabilidadeCedida : public TKVPublicado {
public:
    // Month and movement are text here, while TMovimentacaoMensal holds its movement code as an
    // int; comparing the two needs a conversion.
    QString Mes, Tipo, Movimentacao;
    TKVCurrency Valor;
    QList<TKVPropriedade> Propriedades() override;
};

class TFundosInvestimentosCRC : public TKVPublicado {
public:
    QString Movimentacao;
    TKVCurrency Valor;
    QList<TKVPropriedade> Propriedades() override;
};

class TCreditosDebitosCRC : public TKVPublicado {
public:
    QString Operadora, Movimentacao;
    TKVCurrency Valor;
    QList<TKVPropriedade> Propriedades() override;
};

class TLancTesteAdequacaoPassivo : public TKVPublicado {
public:
    QString tipoAgregacaoContratos, ajusteTabuaBiometrica;
    // Percentages are double and not currency, so they are not tied to the decimals of an amount.
    // A 0 does not tell an absent element from one written as zero.
    double percentTxCancContratos = 0, percentInflacaoMedica = 0, percentReajPlanoInd = 0, percentReajPlanoCol = 0;
    QString utilizacaoFaixaEtaria, metodoInterpolacao;
    TKVCurrency valorEstFluxoCaixa;
    QList<TKVPropriedade> Propriedades() override;
};

class TContrato : public TKVPublicado {
public:
    QString tipoContrato, Operadora;
    int quantidadeVidas = 0;
    TKVCurrency Valor;
    QList<TKVPropriedade> Propriedades() override;
};

class TLancInadimplenciaADMBN : public TKVPublicado {
public:
    // An int and not a bool, so the code in the file is kept as a number; 0 is also the value
    // before mapping.
    int possuiMetodologia = 0;
    double percentualApurado = 0;
    QList<TKVPropriedade> Propriedades() override;
};

class TlancSaldoProvEventosSinistrosLiq : public TKVPublicado {
public:
    QString contrato, aviso, atendimento;
    TKVCurrency Valor;
    QList<TKVPropriedade> Propriedades() override;
};

// One market-risk line: the quarter the file gives it, an account of the market-risk list,
// the amount as written, "P" or "N", the term in months and the indexer's code.
class TRiscoMercado : public TKVPublicado {
public:
    // All seven are text, so nothing is checked as a number when the line is mapped. Whoever
    // calculates with Valor or PrazoPonderado has to parse it and deal with a bad value.
    QString AnoReferencia, TrimestreReferencia, ContaContabil, Valor, Sinal, PrazoPonderado, Indexador;
    QList<TKVPropriedade> Propriedades() override;
};

using TAtivoVinculado = ZQLeDIOPSFinanceiroComum::TAtivoVinculadoDe<TAtivoImobiliario, TAtivoInvestimento>;

// A plain holder without a property table: the flag and the list are filled separately, not mapped
// as one object. ReceitaProRata stays true unless a reader sets it. The list holds unique_ptr, so
// the object can be moved but not copied.
class TCPReceber {
public:
    bool ReceitaProRata = true;
    TLista<TCPReceberLancamento> ListaLancamento;
};

} // namespace ZQxmlFinanceiro2016

// The lists own their objects through unique_ptr, so a pointer taken from one stays good while the
// list grows, but ends with the reader or when the list is cleared. For the same reason the reader
// cannot be copied.
class TZQLeDIOPSFinanceiro2016 : public TZQLeDIOPSFinanceiroBase {
public:
    TZQLeDIOPSFinanceiro2016();
    ~TZQLeDIOPSFinanceiro2016() override;

    // GetCompetencia of the base calls this when Competencia is empty and then returns the member,
    // so this method has to fill it.
    void LerIdentificador() override;
    bool IsValidXMLFinanceiro();

    // Use this form when the whole trial balance is needed in memory; the overload below suits
    // large files, as it keeps no line.
    void LerBalancete();
    // The trial balance one account at a time, each given to linha and not kept.
    void LerBalancete(const std::function<void(const ZQxmlFinanceiro2016::TBalancete &)> &linha);
    // The line of the file where the trial balance first gives the account (compared as
    // the table compares its key, blanks at the end aside); 0 when it gives none. Reads
    // the trial balance again: for the message of an account the file gives twice.
    int PrimeiraLinhaDaConta(const QString &conta);
    void LerAtivoVinculado();
    void LerFluxoCaixa();
    void LerIdadeSaldo();
    void LerLucrosPrejuizos();
    void LerSegregacao();
    void LerSaldoProvEventosSinistrosLiq();
    void LerSegregacaoCorresponsabilidade();
    void LerCoberturaAssistecial();
    void LerContratoEstipulado();
    void LerContrato();
    void LerIntercambioEventual();
    void LerIN20();
    void LerCPRepassar();
    void LerCPReceber();
    void LerMovPESL();
    void LerCorresponsabilidadeCedida();
    void LerContraprestacoesPecuniarias();
    void LerModeloPadraoCapital();
    void LerComposicaoPFCDA();
    void LerQuadroAnalitico();
    void LerFundosInvestimentosCRC();
    void LerCreditosDebitosCRC();
    void LerTesteAdequacaoPassivo();
    void LerInadimplenciaADMBN();
    void LerRiscoMercado();
    void LerTodos();

    ZQxmlFinanceiro2016::TIdentificador identificador;
    ZQxmlFinanceiro2016::TAtivoVinculado AtivoVinculado;
    ZQxmlFinanceiro2016::TCPReceber CPReceber;
    ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TBalancete> ListBalancete;
    ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TFluxoCaixa> ListFluxoCaixa;
    ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TSegregacao> ListSegregacao;
    ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TLucroPrejuizo> ListLucroPrejuizo;
    ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TIdadeSaldoPassivo> ListIdadeSaldoPassivo;
    ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TIdadeSaldoAtivo> ListIdadeSaldoAtivo;
    ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TContratoEstipulado> ListContratoEstipulado;
    ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TIN20> ListIN20;
    ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TCoberturaAssistencialHospitalar>
        ListCoberturaAssistencialHospitalar;
    ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TIntercambioEventual> ListIntercambioEventual;
    ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TlancContaCorrenteCooperado> ListLancContaCorrenteCooperado;
    ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TCPRepassar> ListCPRepassar;
    ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TMovPESL> ListMovPESL;
    ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TQuadroAnalitico> ListQuadroAnalitico;
    ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TComposicaoPFCDA> ListComposicaoPFCDA;
    ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TSegregacaoCorresponsabilidade> ListSegregacaoCorresp;
    ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TContraprestacaoPecuniaria> ListContraprestacaoPecuniaria;
    ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TModeloPadraoCapital> ListModeloPadraoCapital;
    ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TcorresponsabilidadeCedida> ListCorresponsabilidadeCedida;
    ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TCreditosDebitosCRC> ListCreditosDebitosCRC;
    ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TFundosInvestimentosCRC> ListFundosInvestimentosCRC;
    ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TLancTesteAdequacaoPassivo> ListLancTesteAdequacaoPassivo;
    ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TContrato> ListContrato;
    ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TLancInadimplenciaADMBN> ListLancInadimplenciaADMBN;
    ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TlancSaldoProvEventosSinistrosLiq>
        ListlancSaldoProvEventosSinistrosLiq;
    ZQxmlFinanceiro2016::TLista<ZQxmlFinanceiro2016::TRiscoMercado> ListRiscoMercado;

protected:
    // AbrirArquivo calls this on the head of a file while m_prefixo does not yet belong to that
    // file, so it must rely on the prefixo argument. What it raises becomes the message for a file
    // of another kind.
    void identificarEm(const TKVXMLNode *raiz, const QString &prefixo) override;

private:
    QString semPrefixo(const TKVXMLNode &no) const;
    // Each child of the quadro is a month whose first child holds "yyyy-mm"; every
    // further child gives one object through criar(month, entry).
    template <class F>
    void cadaMes(TSecao quadro, F &&criar);
};
