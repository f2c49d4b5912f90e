#pragma once
// Inclusion of a cooperative's act account below an 8-digit revenue or expense account
// of a monthly trial balance: the account with another seventh digit and, from the
// chart in force in the period's year, the 9-digit accounts that belong below it.
#include <QString>

struct TBalanceteMensalContaIncluida {
    QString id_conta; // the first six digits
    QString digito7;  // chosen
    QString digito8;
    QString descricao;         // the current account's description
    QString id_conta_original; // the current account's code
    QString id_conta_completa; // the code built, set by Incluir
};

class TBalanceteMensalIncluirConta {
public:
    explicit TBalanceteMensalIncluirConta(const QString &CompetenciaMensalID) : m_id(CompetenciaMensalID) {}

    // Checks the parts and the typed description and, when they pass, inserts the new
    // account and its 9-digit accounts with zero amounts in one transaction. Empty when
    // included (conta.id_conta_completa holds the new code), else the refusal; database
    // errors raise and leave the trial balance as it was.
    QString Incluir(TBalanceteMensalContaIncluida &conta, const QString &DescricaoDigitada);

private:
    QString m_id;
};
