#pragma once
// Bulk creation of a cooperative's act accounts in the current quarter's trial
// balance: for every 8-digit chart account of the chosen groups and every act digit,
// the act account (the digit in the 7th position) and the act accounts of the chart's
// 9-digit accounts below it. An account the quarter already has is kept as it is;
// the whole run is one transaction, so any other failure leaves the trial balance as
// it was.
#include "framework/files/kv_patterns.h"

#include <QString>
#include <QList>
#include <QStringList>
#include <memory>
#include <vector>

class TDigitos {
public:
    TDigitos(const QString &digito, const QString &descricao) : m_digito(digito), m_descricao(descricao) {}
    QString m_digito;
    QString m_descricao;
};

class TCriaContaAtoCooperativo : public TSubject {
public:
    // A group prefix of 1 or 3 characters; anything else raises EKVError.
    void AddGrupo(const QString &grupo);
    void AddDigitos(std::unique_ptr<TDigitos> Digito);
    // Delete the groups' existing 8- and 9-digit accounts first.
    bool m_excluiConta7Digito0 = false;

    const QStringList &Grupos() const { return m_grupos; }
    const std::vector<std::unique_ptr<TDigitos>> &Digitos() const { return m_digitos; }

    // True when it ends; raises EKVError with the engine's message otherwise.
    bool CriarContaAtoCooperativa();

    // The findings of a dialog's choices, one per line; empty when they may be used.
    static QString VerificarEscolha(const QStringList &grupos, const QList<std::pair<QString, QString>> &digitos);
    // What the dialogs run on OK: the deleted accounts restored with their amounts, the
    // creation under a progress window with the text textoProgresso, the balances
    // recalculated, and the end told to the user. False after an error, which is shown.
    bool Executar(const QString &textoProgresso);

    // Source accounts between two notifications.
    static constexpr int NotificarCada = 200;

private:
    void ExcluirContasDosGrupos();
    QString condicaoGrupos(const QString &coluna) const;
    void bindGrupos(class TKVQuery &q) const;
    QStringList m_grupos;
    std::vector<std::unique_ptr<TDigitos>> m_digitos;
};
