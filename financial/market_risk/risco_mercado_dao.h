#pragma once
// The market-risk lines of a quarter (RISCO_MERCADO, from 202301): an account of the
// market-risk list, an amount, a sign, an average term in months and an indexer; the
// same account may appear on several lines. The key comes from the database.
#include "framework/data/kv_data_query.h"
#include "framework/system/kv_system_currency.h"

#include <QString>
#include <QList>
#include <QStringList>
#include <memory>

class TRiscoMercadoEntity {
public:
    qint64 Risco_Mercado_Id = -1;
    QString Id_operadora;
    QString Id_Trimestre;
    QString Conta_Contabil;
    TKVCurrency Valor;
    QString Sinal;
    int Prazo_Medio = 0;
    QString Indexador;
};

class TRiscoMercadoDAO {
public:
    // Insert and Update raise a database error as "Erro " + its message. Insert's
    // statement is prepared once for the object's life.
    void Insert(const TRiscoMercadoEntity &Entity);
    void Update(const TRiscoMercadoEntity &Entity);
    // A new, empty line (reads nothing).
    std::unique_ptr<TRiscoMercadoEntity> Load(qint64 RiscoMercadoId);
    void Delete(qint64 RiscoMercadoId);
    // The first line of the entity's operator, quarter and account; nullptr when none.
    std::unique_ptr<TRiscoMercadoEntity> LoadByContaContabil(const TRiscoMercadoEntity &Entity);
    // The line of that key; an empty entity when it does not exist (never nullptr).
    std::unique_ptr<TRiscoMercadoEntity> Find(qint64 RiscoMercadoId);

private:
    TKVQueryPtr m_insert;
};

// A line of the list view: the line with its account's description and factor.
struct TLinhaRiscoMercado {
    TRiscoMercadoEntity Linha;
    QString Descricao;
    QString Percentual;
};

namespace RiscoMercado {

// The current operator and quarter's lines ordered by account (then by key).
QList<TLinhaRiscoMercado> Carregar();
// The confirmation asked before a line is deleted.
QString PerguntaExcluir(const TLinhaRiscoMercado &Linha);

// The indexers a line may take.
const QStringList &Indexadores();
// The term typed in the dialog as whole months: the nearest integer, halves to the
// even one ("2,5" gives 2, "3,5" gives 4); 0 for a text that is no number.
int PrazoEmMeses(const QString &Texto);
// True when the term typed reads as a number of months (PrazoEmMeses does not fall back to 0).
bool PrazoENumero(const QString &Texto);
// What the dialog read as 0 although something else was typed: the amount ("1x0") or
// the term ("2x") as typed, empty when it read as a number or nothing was typed.
struct TRiscoMercadoDigitado {
    QString Valor;
    QString Prazo;
};
// The dialog's checks, every failing one in order. descricao is what the dialog shows
// beside the account ("?" when the account is not in the market-risk list). While the
// list is not installed (listaInstalada false) an account is checked only for the
// chart's form (ContaNaFormaDoPlano). An amount or a term typed as no number is said
// so, in place of the check that it is not 0.
QStringList Validar(const TRiscoMercadoEntity &Entity,
                    const QString &descricao,
                    bool listaInstalada = true,
                    const TRiscoMercadoDigitado &naoNumericos = {});

// While RISCO_MERCADO_CONTA holds none of its accounts, its file is read from the
// reference folder now when it is there; empty when the list is installed afterwards,
// otherwise the one warning that says which file is missing and where it is looked for.
QString AvisoListaAusente();
// What a market-risk account looks like in the chart of accounts: 1 to 9 digits.
bool ContaNaFormaDoPlano(const QString &conta);
// The warning of the accounts kept without a description while the list is missing:
// aviso (AvisoListaAusente), then what happened to them.
QString AvisoContasSemLista(const QString &aviso);
// What the dialog shows beside the account: the list's description; "?" when the
// installed list lacks it; while the list is missing, that it is kept without one.
QString DescricaoConta(const QString &conta);
// Inserts the line (Risco_Mercado_Id below 0) or updates it, in one transaction; while
// the list is missing its account is first kept in the list without a description.
// An account the installed list lacks raises "Informe uma conta válida para o Risco
// de Mercado"; database errors raise as Insert and Update do.
void Salvar(const TRiscoMercadoEntity &Entity);

} // namespace RiscoMercado
