#pragma once
// The correspondence table De_Para from SPC accounts to the regulator's 4-digit
// accounts, one for the whole database: its rows, the checks and writes of the edit
// dialog, the deletion and the replacement by the standard correspondence (one
// transaction).
#include <QList>
#include <QString>

struct TDeParaLinha {
    QString ContaSPC;
    QString ContaANS;
    QString DescricaoSPC;
    QString DescricaoANS;
};

namespace SPCDePara {

// Every row, in the order they were written.
QList<TDeParaLinha> Linhas();
// One row whose ANS description is that of the chart in force for the current quarter
// ("?" when the chart lacks the account); the caller holds the transaction.
void InserirDePara(const QString &contaSPC, const QString &contaANS, const QString &descricaoSPC);
// The 202 standard rows, in their order.
void CarregarDeParaModelo();
// Deletes every row and loads the standard rows, in one transaction.
void SubstituirPeloModelo();

// The description of the first account of the chart in force for the current quarter
// whose first 4 characters are contaANS; empty when there is none.
QString DescricaoANS(const QString &contaANS);
// The refusal of the dialog's OK: the duplicate of a new SPC account first, then the
// findings one per line; empty when the row may be written.
QString Verificar(const TDeParaLinha &linha, bool novo);
// Inserts a new row, or updates the row of that SPC account.
void Gravar(const TDeParaLinha &linha, bool novo);
void Excluir(const QString &contaSPC);
QString PerguntaExcluir(const TDeParaLinha &linha);
// The index of the first row with that ANS account; -1 when none.
int Localizar(const QList<TDeParaLinha> &linhas, const QString &contaANS);
QString MsgNaoEncontrada(const QString &contaANS);

// The codes as the grid shows them: "#.#.#.#.##.##.##.###" for the SPC account
// (separators only between digits that are there) and the ANS account as it is.
QString FormatarContaSPC(const QString &conta);

} // namespace SPCDePara
