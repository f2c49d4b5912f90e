#pragma once
// The financial validation of the current operator and quarter: a fixed sequence of
// checks of the trial balance against itself, the chart of the period, the previous
// quarter and the financial sections, every finding written as a row of the result
// table. A run changes nothing in the database. A database error ends the run and
// reaches the caller; the findings added before it stay in the result table.
#include "framework/data/kv_data_query.h"
#include "framework/files/kv_patterns.h"
#include "framework/system/kv_system_currency.h"
#include "validation/accounts/conta_services.h"
#include "validation/accounts/tb_in09_x_in24.h"
#include "validation/financial/balancete_trimestre.h"
#include "validation/result/zq_tb_valida_erro.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TBalanceteDAL;
class TValidaFinanceiro;

// What a step reads to decide whether it applies.
struct TContextoValidacao {
    QString Trimestre;
    bool EAdministradoraBeneficio = false;
    bool EAdministradora = false;
    // "4" for a trial balance kept at four-digit accounts.
    QString DigitoBalancete;
    // The quarter number, "01" to "04".
    QString NumeroTrimestre() const { return Trimestre.mid(4, 2); }
};

// One step of the run, in its fixed place. A step without Executar is not built yet
// and adds nothing.
struct TPassoValidacao {
    int Numero = 0;
    const char *Nome = "";
    bool (*Aplica)(const TContextoValidacao &) = nullptr;
    void (TValidaFinanceiro::*Executar)() = nullptr;
    bool Construido() const { return Executar != nullptr; }
};

class TValidaFinanceiro : public TSubject {
public:
    TValidaFinanceiro();
    ~TValidaFinanceiro() override;

    void Validar();
    TZQTBValidaErro &ZQTBValidaErro() { return *FZQTBValidaErro; }

    // The steps in the order a run takes them.
    static const std::vector<TPassoValidacao> &Passos();
    // The numbers of the steps that a run of that context executes.
    static std::vector<int> PassosAplicaveis(const TContextoValidacao &contexto);

    // The text of an amount with the mask ("###,###,###,##0.00" when blank) in the
    // program's number format, rounded to the mask's decimals with halves to the even
    // neighbour; a value whose 15-digit general text has an exponent reads 0, and a
    // residue never reads "-0,00". Two amounts are equal when their texts are.
    static void FormatarValor(const QString &Mascara, QString &Texto, double Valor);
    static void FormatarValor(const QString &Mascara, QString &Texto, const TKVCurrency &Valor);
    static QString FormatarValor(const TKVCurrency &Valor);
    static bool ValoresIguais(const TKVCurrency &a, const TKVCurrency &b);

    // Chave: the key of the row the finding is about, when there is one (see TZQTBValidaErro).
    void AdicionarErro(const QString &Tipo, const QString &Quadro, const QString &Erro,
                       const QString &Chave = QString());

    // One cell of the ageing quadro (column Coluna of side "Ativo" or "Passivo", row
    // Dias) against the sum of the final balances of Contas; a first code written
    // "1234-" is the minuend. With a four-digit trial balance the codes are cut to four
    // digits and a difference is a warning.
    void CompararIdadeSaldo(const QStringList &Contas, const QString &Coluna, const QString &Lado,
                            const QString &Mensagem, const QString &Dias);
    // The same against a signed sum: a code written "-123411091" is subtracted.
    void CompararIdadeSaldoIN24(const QStringList &Contas, const QString &Coluna, const QString &Lado,
                                const QString &Mensagem, const QString &Dias);

    // The correspondence the 200901 check uses (the built-in one unless set).
    void SetCorrespondenciaIN09xIN24(std::unique_ptr<TTBIN09xIN24> correspondencia);

private:
    void lerContexto();
    void garantirContexto();
    // The cell of the ageing table at row Dias, 0 when the row is missing.
    TKVCurrency celulaIdadeSaldo(const QString &Coluna, const QString &Lado, bool in24, const QString &Dias);

    // Ageing quadro, cash flow, profit and loss, solvency, intercâmbio and the IN 20
    // clean-up, each in a file of its own.
    bool BalanceteQuatroDigitos();
    void ValidarIdadeSaldo();
    void ValidarFluxoCaixaBalancete();
    void ValidarFluxoCaixaMensal();
    TKVCurrency GetTotalLucroPrejuizo();
    TKVCurrency GetVariacaoConta256();
    void ValidarLucroPrejuizo();
    bool ControladaCongenere(const QString &Cnpj);
    void ValidarSolvencia();
    TKVCurrency SomaQuadroIntercambio(const QString &sql, const QString &tipo, const QString &cobertura);
    void CompararIntercambio(const QStringList &receber, const QStringList &pagar);
    void ValidarIntercambio2010();
    void ValidarIntercambio2011();
    void ValidarIntercambio2012();
    void CompararIntercambioEventual(const QString &tipo, const QString &cobertura, const QStringList &contas);
    void ValidarIntercambioEventual();
    void ValidarIntercambioEventualReceber();
    void ValidarIntercambioEventualPagar();
    void ExcluirTributoSaldoSemConta();

    // Trial-balance structure.
    bool ValidarGruposBalancete();
    void passoGruposBalancete() { ValidarGruposBalancete(); }
    void ValidarContasSemMovimento();
    void ValidarIN09xIN24();
    // Guarantee assets.
    void ValidarAtivoImobiliario();
    void ValidarAtivoInvestimento();
    TKVCurrency GetTotalAtivoInvestimento();
    TKVCurrency GetTotalAtivoImobiliario();
    void ValidarSaldosAtivosGarantidores();
    // Inline steps of the trial balance and its sections.
    void ValidarCorresponsabilidadeBalancete();
    void ValidarIN20Conta1319();
    void ValidarSinaisPlanoContas();
    void AvisarMudancaPlano();
    void ValidarTrimestreAnterior();
    void ValidarEquacaoBalancete();
    void ValidarGrupos3e4Positivos();
    void ValidarSubniveisResultado();
    void ValidarResultadoPeriodo();
    void ValidarContasCompensacao();
    void ValidarGrupo46151900();
    void ValidarComposicaoPFCDA();
    void ValidarLancamentoZeradoPFCDA();
    // Assistance-coverage section.
    void ValidarCoberturaAssistencial();
    // Contract sections.
    void ValidarContratoEstipulado();
    void ValidarAgrupamentoContratos();
    // The final balances of a code whose seventh character "X" stands for any digit.
    TKVCurrency saldoPadraoSetimoDigito(const QString &Padrao) const;
    // Co-responsibility sections.
    void ValidarCorresponsabilidadeCedida();
    void ValidarSegregacaoCorresponsabilidade();
    void ValidarContrapEventos2018();
    TKVCurrency GetValorContrapEvento2018(const QString &PrePos);
    QDate lerDataRegistroCorrespCedida() const;
    // Premium sections.
    void ValidarContraprestacaoRepassar();
    void ValidarContraprestacaoReceber();
    void ValidarContraprestacoesPecuniarias();
    void ValidarLinhasContraprestacoesPecuniarias();
    TKVCurrency GetTotalIdadeSaldoDias(const QString &Coluna, const QString &Tipo);
    TKVCurrency GetTotaisContraprestacoesPecuniarias(const QString &Coluna);
    TKVCurrency GetValorContraprestacoesPecuniarias(const QString &Coluna, const QString &Identificador);
    // Claims-provision segregation sections.
    void ValidarSegregacaoPESL();
    void ValidarSaldoSegregacaoPESL();
    int ObterQuantidadeBeneficiarios();
    // Claims-provision movement sections.
    void ValidarMovimentacaoPESL();
    void ValidarPreenchimentoMovPESL(const QString &Tabela, const QString &Quadro);
    void ValidarMesesMovPESL(const QString &Quadro);
    void ValidarSaldosMovPESL(const QString &Quadro);
    bool ParametrizacaoMovPESLPreenchida();
    void ObterMesesMovPESL(QStringList &Lista);
    bool DataRegistroMovPESLInformada() const;
    // Risk-based capital sections.
    void ValidarFundosInvestimentosCRC();
    void ValidarCreditosDebitosCRC();

    std::unique_ptr<TBalanceteDAL> FBalanceteDAL;
    std::unique_ptr<TContaServices> FContaServices;
    std::unique_ptr<TZQTBValidaErro> FZQTBValidaErro;
    QString FIDOperadora;
    QString FIDTrimestre;
    bool FEAdministradoraBeneficio = false;
    bool FEAdministradora = false;
    QString FNomeQuadro;
    TKVQueryPtr FQuery1;
    TKVQueryPtr FQuery2;

    QString FDigitoBalancete;
    bool FContextoLido = false;
    TBalanceteTrimestre FBalancete;
    std::unique_ptr<TTBIN09xIN24> FCorrespondencia;
};
