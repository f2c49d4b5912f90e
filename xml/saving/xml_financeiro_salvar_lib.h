#pragma once
// What the savers of filed financial XML of both layouts share: the values of a file
// bound as the database keeps them, and the register of counterparties.
#include "framework/data/kv_data_query.h"
#include "framework/system/kv_system_currency.h"
#include "framework/system/kv_system_date.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

// One counterparty operator registered in TB_Operadora.
class TOperadoraEntity {
public:
    QString cpf_cnpj;
    QString Nome;
    QString Nome_Fantasia;
    QString ID_Operadora;
    QString Operadora_ANS;
};

// A value of a file that the saver could not store: where it stands in the file and
// why. The import lists them instead of dropping them in silence.
struct TValorNaoGravado {
    QString elemento;
    QString motivo;
};
using TValoresNaoGravados = std::vector<TValorNaoGravado>;

namespace XMLFinanceiroSalvarLib {

// Money of the file bound as its exact decimal text.
QVariant Valor(const TKVCurrency &valor);
// A measure of the file that is no money (an area, a quantity, a percentage), bound
// rounded once to the four decimals the column keeps.
QVariant Medida(double medida);
// Money of the file bound as its exact decimal text, one value a column.
QVariantList Valores(std::initializer_list<TKVCurrency> valores);
// The exact sum of money values of the file.
TKVCurrency Soma(std::initializer_list<TKVCurrency> valores);
// An amount the reader keeps as text: any money form of the file.
TKVCurrency Texto(const QString &texto);
// A date of the file; null for the empty date.
QVariant Data(TDateTime data);
QString SN(bool sim);
// A boolean of the file in either form the schema allows; the program writes "1" and "0".
bool Verdadeiro(const QString &texto);
// The text as an integer; raises naming the field when it is not one.
int Inteiro(const QString &texto, const QString &campo);
// The same for a column that may be null: an empty element, which the writer gives a null
// column, comes back as null.
QVariant InteiroOuNulo(const QString &texto, const QString &campo);
// The day band stored for a due-date code of a file: the bands of every layout, then
// the layout's own (code, band) pairs; -1 for a code without one. campo names the
// element when the code is not a number.
int FaixaDias(const QString &codigo, const QString &campo, std::initializer_list<std::pair<int, int>> proprias = {});
// Registers each counterparty the register does not hold yet: an operator (Operadora_ANS
// "S") by its registration, another institution by its CNPJ.
void RegistrarOperadoras(const std::vector<TOperadoraEntity> &operadoras);

// Updates lines that quarter creation made in a quadro of the quarter: one statement,
// prepared once, that sets the given columns of the line found by its key columns.
class TAtualizaLinhas {
public:
    TAtualizaLinhas(const QString &tabela,
                    const QStringList &colunas,
                    const QStringList &chaves,
                    const QString &operadora,
                    const QString &trimestre);
    // The values in the order of the columns, the keys in the order of the key columns.
    // False when the quarter has no such line.
    bool Gravar(const QVariantList &valores, const QVariantList &chaves, const QString &acao);

private:
    TKVQueryPtr m_query;
};

// Inserts rows of the quarter into a table: one statement, prepared once, for the
// operator, the quarter and the given columns; with colunaId, the key column takes the
// table's next numbers, counted from when the inserter is made.
class TInsereLinhas {
public:
    TInsereLinhas(const QString &tabela,
                  const QString &colunaId,
                  const QStringList &colunas,
                  const QString &operadora,
                  const QString &trimestre);
    // The values in the order of the columns.
    void Gravar(const QVariantList &valores, const QString &acao);

private:
    TKVQueryPtr m_query;
    bool m_comId = false;
    qint64 m_proximoId = 0;
};

// Inserts rows of the quarter into a table many at a time: RowsPerStatement rows in one
// statement, each value cast to its column's type, and what is left when Concluir is
// called. Eight rows take most of the cost of a statement a row away; more rows make
// the engine's statement larger than what they save (a trial balance's row binds a
// description of 255 characters). A statement the engine refuses has its rows inserted again one at a time, so
// the error raised is the one of the first row the table refuses, as a single insert
// gives it (or the one aoRecusar raises for it). Rows not yet written are lost unless
// Concluir is called.
class TInsereEmLotes {
public:
    static constexpr size_t RowsPerStatement = 8;
    // Told the values and the file line of the row the table refused, before its error
    // is raised; it may raise an error of its own that says more.
    using TAoRecusar = std::function<void(const QVariantList &valores, int linha)>;
    TInsereEmLotes(const QString &tabela,
                   const QStringList &colunas,
                   const QString &operadora,
                   const QString &trimestre,
                   TAoRecusar aoRecusar = {});
    // The values in the order of the columns; acao names the row in its error, linha is
    // the line of the file the row comes from (0 when none), given back to aoRecusar.
    void Gravar(const QVariantList &valores, const QString &acao, int linha = 0);
    void Concluir();

private:
    void gravarPendentes();
    TKVQueryPtr comando(size_t linhas) const;

    QString m_tabela;
    QStringList m_colunas;
    QString m_operadora, m_trimestre;
    // The parameter of each column of each row of a statement: row * columns + column.
    QStringList m_parametros;
    struct TPendente {
        QVariantList valores;
        QString acao;
        int linha = 0;
    };
    std::vector<TPendente> m_pendentes;
    TKVQueryPtr m_lote, m_resto;
    size_t m_linhasDoResto = 0;
    TInsereLinhas m_umaAUma;
    TAoRecusar m_aoRecusar;
};

// Statements whose text a saver builds from a row's values (the column a value goes
// to): each text prepared once, its query run again with the next row's values.
class TConsultasPreparadas {
public:
    TKVQuery &Obter(const QString &sql);

private:
    std::map<QString, TKVQueryPtr> m_consultas;
};

// The name a counterparty operator that a filed XML names gets when it is registered:
// its marks tell the user that the name is still to be completed.
QString NomeOperadoraImportada();
// Registers, once each, the counterparty operators of a file by their registrations,
// under NomeOperadoraImportada.
void RegistrarOperadorasANS(const QStringList &registros);

// One estipulated contract of a file: the operator's registration and the total.
struct TLinhaContratoEstipulado {
    QString operadora;
    TKVCurrency total;
};
void GravarContratoEstipulado(const QString &operadora,
                              const QString &trimestre,
                              const std::vector<TLinhaContratoEstipulado> &contratos);

// The chart of accounts in force in the quarter: its id and its accounts' descriptions.
struct TPlanoTrimestre {
    QString id;
    QHash<QString, QString> descricoes;
};
TPlanoTrimestre LerPlanoTrimestre(const QString &trimestre);

// One trial-balance account with the description the file or the chart gives it, and
// the line of the file where it stands.
struct TContaBalancete {
    QString conta, descricao;
    TKVCurrency anterior, debitos, creditos, final;
    int linha = 0;
};
// The characters of a stored trial-balance description; a longer one is cut.
inline constexpr int TamanhoDescricaoBalancete = 255;
// Inserts the accounts into the quarter's emptied trial balance, repairs the 13-digit
// structure and clears the quarter's validated mark; the warning of the descriptions
// it cut (TGravaBalancete::AvisoDescricoesCortadas), empty when none.
QString GravarBalancete(const QString &operadora, const QString &trimestre, const std::vector<TContaBalancete> &contas);
// The two accounts are one key of the trial balance: the table compares them with the
// blanks at their end aside.
bool MesmaContaBalancete(QStringView a, QStringView b);
// The line of the file where an account first stands (0 when not known); asked only
// when the file gives the account again.
using TPrimeiraLinhaDaConta = std::function<int(const QString &conta)>;
// The same one account at a time, as a reader gives them: Gravar takes one (they are
// written many to a statement), Concluir writes the last ones, repairs the structure
// and clears the mark. An account the file gives twice raises naming both lines (the
// table's key finds it; primeiraLinha then names the first line), and a description
// longer than the column is cut and counted. Nothing is kept per account.
class TGravaBalancete {
public:
    TGravaBalancete(const QString &operadora, const QString &trimestre, TPrimeiraLinhaDaConta primeiraLinha = {});
    // The inserter calls back into this object.
    TGravaBalancete(const TGravaBalancete &) = delete;
    TGravaBalancete &operator=(const TGravaBalancete &) = delete;
    void Gravar(const TContaBalancete &conta);
    void Concluir();
    // One sentence for every description cut; empty when none was.
    QString AvisoDescricoesCortadas() const;

private:
    // The quarter's trial balance holds the account.
    bool gravada(const QString &conta) const;
    // Raises the message of a repeated account when the table holds the refused one.
    void recusada(const QString &conta, int linha) const;

    QString m_operadora, m_trimestre;
    TPrimeiraLinhaDaConta m_primeiraLinha;
    TInsereEmLotes m_ins;
    int m_cortadas = 0;
    QString m_primeiraCortada;
};

// One cash-flow line of a file: the line's identifier (layout before 2016) or its code
// (layouts from 2016).
struct TLinhaFluxoCaixa {
    QString chave;
    TKVCurrency valor;
};
// The values into the quarter's template lines, then the signs and totals of the quadro.
void GravarFluxoCaixa(const QString &operadora,
                      const QString &trimestre,
                      const std::vector<TLinhaFluxoCaixa> &linhas,
                      bool porCodigo2016);

// Deletes the quarter's rows of a table; the name goes into the statement text, so only
// a name of the caller's fixed list is accepted.
void ExcluirDoTrimestre(const QStringList &permitidas,
                        const QString &tabela,
                        const QString &operadora,
                        const QString &trimestre);
// True when the quarter holds no row of the table, one of the caller's fixed list.
bool TrimestreSemLinhas(const QStringList &permitidas,
                        const QString &tabela,
                        const QString &operadora,
                        const QString &trimestre);

// The chart description of a cooperative-act account with the suffix of its digit.
QString DescricaoAtoCooperativo(const QString &descricao, QChar digito);

// The total line 99 of the profit and loss: the sum of the other lines.
void TotalizarLucroPrejuizo(const QString &operadora, const QString &trimestre);

// The totals of the quarter's coverage lines: each procedure's column ("ValorConsulta" …)
// with the suffix TT takes the sum of its origins in origensTT, and each total column
// ("Total" + a suffix of totais) the sum over the procedures, TT summing their origins.
void TotalizarCobertura(const QString &operadora,
                        const QString &trimestre,
                        const QStringList &procedimentos,
                        const QStringList &origensTT,
                        const QStringList &totais);

// Replaces the beneficiary count of the operator's exercise.
void GravarQuantidadeBeneficiario(const QString &operadora, const QString &exercicio, int quantidade);

// One liabilities ageing row of a file of either layout, in the IN 24 table.
struct TPassivoIN24 {
    int dias = -1;
    QString eventos, comercial, deboper, outrosdeb, deposito, prestador, outrospagar, carteira;
    TKVCurrency titulos, sus;
    QString vencimento; // the file's code, to name the row
};
template <class P>
TPassivoIN24 PassivoIN24(const P &p, int dias)
{
    return {dias,
            p.Eventos,
            p.Comercial,
            p.DebOper,
            p.OutrosDebOper,
            p.DepBenConSegRec,
            p.PrestServAS,
            p.OutrosDebPagar,
            p.DepAquisCarre,
            p.titulosencargos,
            p.EventosSUS,
            QString()};
}
// A row whose band the quarter's table does not hold is listed in naoGravados (when given).
void GravarIdadeSaldoPassivoIN24(const QString &operadora,
                                 const QString &trimestre,
                                 const std::vector<TPassivoIN24> &linhas,
                                 TValoresNaoGravados *naoGravados = nullptr);

// One tax account of the IN 20; the date of the file as "yyyy-mm-dd".
struct TTributoConta {
    QString conta, dataCompetencia;
    TKVCurrency inicial, pago, atualizacao, saldoFinal;
};
void GravarTributoContas(const QString &operadora, const QString &trimestre, const std::vector<TTributoConta> &contas);

// One current-account entry of a cooperative, under the first tax account of the file.
struct TLancamentoCooperado {
    QString tipoImposto, nomeImposto;
    TDateTime competencia = 0, adesao = 0;
    int qtdeParcelas = 0, qtdeParcelasDevidas = 0, qtdeParcelasPagas = 0;
    TKVCurrency valorTotalFinanciado, valorTotalPago, valorSaldoTrim, valorPagoTrim, valorAtualMone,
        valorSaldoFinalTrim;
};
template <class L>
TLancamentoCooperado LancamentoCooperado(const L &l, TDateTime competencia)
{
    return {l.tipoImposto,
            l.nomeImposto,
            competencia,
            l.dataAdesaoRefis,
            l.qtdeParcelas,
            l.qtdeParcelasDevidas,
            l.qtdeParcelasPagas,
            l.valorTotalFinanciado,
            l.valorTotalPago,
            l.valorSaldoTrim,
            l.ValorPagoTrim,
            l.ValorAtualMone,
            l.valorSaldoFinalTrim};
}
void GravarContaCorrenteCooperado(const QString &operadora,
                                  const QString &trimestre,
                                  const QString &conta,
                                  const std::vector<TLancamentoCooperado> &lancamentos);

// The eventual intercâmbio rows of a file: entries of the same kind, counterparty and
// due date share the table's key, so they are kept as one row with their sum under the
// first entry's position.
struct TLinhaIntercambioEventual {
    QString tipo, operadora, cobertura;
    TDateTime vencimento = 0;
    TKVCurrency saldo;
    int id = 0;
};
void SomarIntercambioEventual(std::vector<TLinhaIntercambioEventual> &linhas, const TLinhaIntercambioEventual &linha);
void GravarIntercambioEventual(const QString &operadora,
                               const QString &trimestre,
                               const std::vector<TLinhaIntercambioEventual> &linhas);

} // namespace XMLFinanceiroSalvarLib
