#pragma once
// The quarterly trial balance: one row per account of the chart in force, keyed by
// operator, quarter and account. "Current" operator and quarter are the application
// variables id_operadora and id_trimestre, read at each call. Amounts are exact.
#include "periods/balance/balancete_base_entity.h"
#include "framework/data/kv_data_query.h"
#include "framework/system/kv_system_currency.h"
#include "periods/classification/foltra_types.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <memory>

class TKVDataSet;
class TKVMemTable;
class TMovPESLParametrizacaoModel;

using TArrayOfString = QStringList;

// The source quarters offered for the copy of previous balances, in display form
// (YYYY/QQ), and the one selected; windows fill their own box with them.
struct TComboCopiarSaldoAnterior {
    QStringList Itens;
    int Selecionado = 0;
};

class TBalanceteDAL : public TBalanceteBaseDAL {
public:
    // Sets empty amounts, and amounts whose text carries an exponent, to 0.
    void CorrigirNullNC(const QString &id_operadora, const QString &id_trimestre);
    // The options of the current quarter ask for the report in landscape ("P").
    bool RelatorioLandScape();
    // More than 50 accounts of the current quarter have all four amounts 0.
    bool VerificarContasSemMovimento();
    // The rows with any amount other than 0, read whole into memory (so that later
    // statements on the table do not disturb them). Amounts as exact decimal texts.
    std::unique_ptr<TKVMemTable> GetDatasetComMovimento(const QString &id_operadora, const QString &id_trimestre);
    // From the data set's current record to its end: the account of the current
    // quarter is created when missing (with the record's description), then takes
    // the record's four amounts. One transaction.
    void AtualizarTabelaFromDataSet(TKVDataSet &Dataset);
    // The quarter before trimestre and, for an exclusively dental current operator
    // that has it, quarter 04 of the previous year, selected unless the previous
    // quarter exists too. Raises the variable error when no current operator is set.
    static TComboCopiarSaldoAnterior CarregarComboCopiarSaldoAnterior(const QString &trimestre);
    bool ContaExists(const QString &conta);
    // Final balance of the account; with AlterarSetimoDigito the sum over its ten
    // variants with 0 to 9 in the 7th position. 0 when none exists.
    TKVCurrency GetSFConta(const QString &contaID, bool AlterarSetimoDigito);
    // Sum of the final balances of the listed accounts of the quarter (blank: the current one).
    TKVCurrency GetSFConta(std::initializer_list<QString> contas, const QString &trimestre);
    TKVCurrency GetSFConta(const QStringList &contas, const QString &trimestre);
    // saldo_final - saldo_anterior of one account of the current quarter.
    TKVCurrency GetSFMenosSI(const QString &contaID);
    // The same summed over a list, in batches of at most 300 accounts (salvar is not used).
    TKVCurrency GetSFMenosSI(const QStringList &slConta, const QString &competencia, bool salvar);
    // Up to quarter 201204: inserts the missing 10- and 11-digit parents of the
    // 13-digit product accounts of groups 311, 411, 412 and 413 (with the sums of
    // their 13-digit accounts) and fills empty descriptions. Only table "balancete"
    // is accepted. One transaction.
    void
    CorrigirEstrutaContas13Digitos(const QString &nomeTabela, const QString &id_operadora, const QString &id_trimestre);
    // The description of a product level (10, 11 or 13 digits), empty when none;
    // the 11th digit is read with the texts of the current quarter, or of trimestre.
    QString GetDescricao10_11_12_13_digitos(const QString &conta_id);
    QString GetDescricao10_11_12_13_digitos(const QString &conta_id, const QString &trimestre);
    // Recreates the default trial balance of every operator of the quarter, all of
    // them in one transaction; the carry-over warnings are shown after it is saved.
    void Recriar(const QString &trimestre);

    // A statement of one operator and quarter, its parameters pid_operadora and
    // pid_trimestre bound to them.
    static TKVQueryPtr Consulta(const QString &sql, const QString &id_operadora, const QString &id_trimestre);

    // Largest number of accounts one statement lists.
    static constexpr int TamanhoLote = 300;
};

// The lists of event accounts taken from the built-in classification in force in a
// quarter (TClassificacaoContas), each account followed by its nine 7th-digit variants.
class TBalanceteBLL : public TBalanceteBaseBLL {
public:
    // Appends the accounts whose coverage, pricing and plan the PESL settings select and
    // whose type is Segmentacao ("E", "G", "CO" or "OTR"); blank trimestre: the current quarter.
    void GetListaContasMHeOD(QStringList &slContas,
                             const TMovPESLParametrizacaoModel &model,
                             const QString &Segmentacao,
                             const QString &trimestre);
    // The same, appending whole rows "account;coverage;pricing;type;mark".
    void GetListaContasMHeODComModalidadeCobertura(QStringList &slContas,
                                                   const TMovPESLParametrizacaoModel &model,
                                                   const QString &Segmentacao,
                                                   const QString &trimestre);
    // The accounts of the current quarter's table of those types, pricings and coverages,
    // marked (SUS) or unmarked, followed by their variants.
    TArrayOfString GetArrayContas(const QList<TTipoConta> &TipoConta,
                                  const QList<TTipoContaModalidade> &Modalidade,
                                  const QList<TTipoContaCobertura> &Cobertura,
                                  bool SUS);
};

using TBalancete = TKVEntityFacade<TBalanceteModel, TBalanceteDAL, TBalanceteBLL>;
