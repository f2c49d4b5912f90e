#pragma once
// What the quarterly trial-balance view reads, checks and writes for the current
// operator and quarter: the rows of one account group, which cells take values, the
// post of a row with its rounding and its roll-up to every synthetic account (one
// transaction, each prefix a bound value), the checks before the account dialogs
// open, the deletion of an account with its sibling rules, the auditor read-out and
// the import options.
#include "framework/system/kv_system_currency.h"

#include <QList>
#include <QString>
#include <QStringList>

struct TLinhaBalancete {
    QString Conta;
    QString Descricao;
    TKVCurrency SaldoAnterior;
    TKVCurrency Debito;
    TKVCurrency Credito;
    TKVCurrency SaldoFinal;
    int QuantDigitos() const { return int(Conta.size()); }
};

// A row of the auditor grid.
struct TLinhaAuditor {
    TLinhaBalancete Linha;
    QString Modalidade;
    QString Cobertura;
    QString Segmentacao;
};

enum class TGrupoBalancete { Nenhum, Ativo, Passivo, Receita, Despesa };

// The dialog an account action opens.
enum class TDialogoConta { Nenhum, Incluir4, Incluir, IncluirRN322, Editar, EditarRN322 };

// The dialogs of the account-creation action, in the order they open.
enum class TDialogoCriacao { Produto, AvisoNaoCooperativa, AtoCooperativo, AtoCooperativoApos2016 };

namespace BalanceteTrimestral {

QString Trimestre();
// The trial balance is held at 4 digits (application variable digito_balancete).
bool QuatroDigitos();

// The rows whose first digit is in the group's range, in account order.
QList<TLinhaBalancete> Carregar(TGrupoBalancete grupo);
// The account's row of the current quarter; false when it has none.
bool Ler(const QString &conta, TLinhaBalancete &linha);
// -1 when the row's values cannot be typed, 0 when they can.
int ImageEdit(const QString &conta);
// The accounts painted as taking values (9 or 13 characters).
bool CorDeLancamento(const QString &conta);
// Include, edit and delete are allowed for the group.
bool AcoesDeContaHabilitadas(TGrupoBalancete grupo);
QString CaptionCriarContas();

// Rounded to the cent, halves to the even cent.
TKVCurrency Arredondar(const TKVCurrency &valor);
// Posts the typed values of an account: the refusal (nothing written), or empty after
// the row and its synthetic accounts were written in one transaction.
QString
Lancar(const QString &conta, const TKVCurrency &saldoAnterior, const TKVCurrency &debito, const TKVCurrency &credito);
// The synthetic accounts an account's change is carried to, longest first.
QStringList Prefixos(const QString &conta);
// Adds the difference between the account's stored values and the previous ones to
// every prefix. Raises EKVError with the internal-failure text when the account is not
// in the quarter. The caller may hold a transaction; otherwise the statement is alone.
void AtualizarContasSinteticas(const QString &conta,
                               const TKVCurrency &saldoFinalA,
                               const TKVCurrency &creditoA,
                               const TKVCurrency &debitoA,
                               const TKVCurrency &saldoAnteriorA);
void ZerarConta(const QString &conta);

// Before an account dialog opens: the dialog, or Nenhum with the refusal.
TDialogoConta DialogoIncluir(const QString &conta, QString &recusa);
TDialogoConta DialogoEditar(const QString &conta, QString &recusa);
// The account-creation dialogs of the quarter and operator, in order.
QList<TDialogoCriacao> DialogosCriacao();

// The deletion of an account: PrepararExclusao gives the refusal, or the question to
// ask; Excluir then deletes, rolls up and removes the rows that go with it, in one
// transaction.
struct TExclusao {
    QString Recusa;
    QString Pergunta;
};
TExclusao PrepararExclusao(const QString &conta);
void Excluir(const QString &conta);

// The 9-digit expense accounts that the classification in force lists, ordered by
// Modalidade, Cobertura, Segmentacao and account.
QList<TLinhaAuditor> Auditor();

// The wizard's options from the options row of the current operator and quarter.
struct TOpcoesImportacao {
    bool NaoValidar7oDig = false;
    bool BalanceteZeroEsq = false;
    QString NomeArquivo;
};
TOpcoesImportacao LerOpcoesImportacao();
// After the wizard: the options are kept; only an import that ended with OK clears the
// validated mark and records the origin "Importado".
void AposImportacao(bool importou, const TOpcoesImportacao &opcoes);

} // namespace BalanceteTrimestral
