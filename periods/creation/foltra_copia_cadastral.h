#pragma once
// Carries the registration data of one quarter of an operator into another quarter of
// the same operator: fourteen tables in a fixed order, each from the source rows with
// its columns by name, the destination's rows replaced (the operator's row and the
// shareholder total updated in place). All in one transaction: a failure leaves the
// destination as it was. Reports the table it is at to its observers (Position 0 to
// 13 of Max 13).
#include "framework/files/kv_patterns.h"

#include <QString>
#include <QStringList>

class TFOLTRACopiaCadastral : public TSubject {
public:
    // The operator is the application variable id_operadora.
    TFOLTRACopiaCadastral();

    // Quarters YYYYQQ. True, or raises "Erro tentar copiar os dados cadastrais." with
    // the failure's message.
    bool Copiar(const QString &CompetenciaOrigem, const QString &CompetenciaDestino);
    bool Copiar(const QString &OperadoraID, const QString &CompetenciaOrigem, const QString &CompetenciaDestino);

    // The tables, in the order they are copied.
    static const QStringList &Tabelas();
    // "TABELA;Coluna" of the keys that the destination rows get anew.
    static const QStringList &ChavesRenovadas();

private:
    void CopiarTabela(const QString &tabela);
    void ExcluirDestino(const QString &tabela);
    bool ChaveRenovada(const QString &tabela, const QString &coluna) const;

    QString m_operadoraID;
    QString m_competenciaOrigem;
    QString m_competenciaDestino;
};
