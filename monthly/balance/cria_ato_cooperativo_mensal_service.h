#pragma once
// Creates the accounts of a cooperative's acts in a monthly trial balance: for every
// 8-digit account of the chart in the chosen groups, and the 9-digit accounts below
// it, the same codes with the seventh digit set to each act digit.
#include "framework/files/kv_patterns.h"

#include <QList>
#include <QString>
#include <QStringList>

struct TDigitos {
    QString Digito;
    QString Descricao;
};

class TCriaAtoCooperativoMensalService : public TSubject {
public:
    // A prefix of 1 or 3 digits selecting the accounts that begin with it.
    void AddGrupo(const QString &grupo) { m_grupos.append(grupo); }
    void AddDigitos(const TDigitos &digito) { m_digitos.append(digito); }

    // Delete the groups' 8- and 9-digit accounts (with their amounts) before creating.
    bool ExcluiConta7Digito0 = false;

    // Restores the deleted accounts keeping their amounts, creates the act accounts
    // that are missing with zero amounts and recalculates, all in one transaction: an
    // error raises "Ocorreu um erro durante a criação das contas de Atos
    // Cooperativos. " with the cause on the next line and the trial balance stays as it was.
    bool Executar(const QString &CompetenciaMensalID);

    // The account of code with its seventh character replaced by digito.
    static QString ContaDoAto(const QString &conta, const QString &digito);

    static constexpr int Notificar = 30;

private:
    void executar(const QString &id);

    QList<TDigitos> m_digitos;
    QStringList m_grupos;
};
