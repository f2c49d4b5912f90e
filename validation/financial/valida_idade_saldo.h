#pragma once
// The ageing section against the trial balance.
#include "validation/financial/valida_secao.h"

#include <QHash>

class TValidaIdadeSaldo : public TValidaSecao {
public:
    explicit TValidaIdadeSaldo(TValidaContexto &contexto) : TValidaSecao(contexto) {}

    void ValidarIdadeSaldo();

    // One cell of the ageing quadro (column Coluna of side "Ativo" or "Passivo", row
    // Dias) against the sum of the final balances of Contas; a first code written
    // "1234-" is the minuend. With a four-digit trial balance the codes are cut to four
    // digits and a difference is a warning.
    void CompararIdadeSaldo(const QStringList &Contas,
                            const QString &Coluna,
                            const QString &Lado,
                            const QString &Mensagem,
                            const QString &Dias);
    // The same against a signed sum: a code written "-123411091" is subtracted.
    void CompararIdadeSaldoIN24(const QStringList &Contas,
                                const QString &Coluna,
                                const QString &Lado,
                                const QString &Mensagem,
                                const QString &Dias);

private:
    // The money columns of the quarter's rows of one ageing table, by the row's days.
    using TTabelaIdadeSaldo = QHash<int, QHash<QString, TKVCurrency>>;

    bool BalanceteQuatroDigitos();
    // The cell of the ageing table at row Dias, 0 when the row is missing.
    TKVCurrency celulaIdadeSaldo(const QString &Coluna, const QString &Lado, bool in24, const QString &Dias);
    // The quarter's rows of the table, read at the first cell asked of it.
    const TTabelaIdadeSaldo &tabelaLida(const QString &tabela, const QStringList &colunas);

    QHash<QString, TTabelaIdadeSaldo> m_tabelas;
};
