#pragma once
// Change of one account of the current quarter: the 9th digit of a 9-digit account
// (its 10- to 13-digit accounts follow it), digits 12 and 13 of a 13-digit account,
// or only the description of a 10- or 11-digit account. Values are not touched.
#include <QString>

class TContaBalanceteEdicao {
public:
    // The fixed and the changeable part of the selected account, and its description.
    void Iniciar(const QString &contaSelecionada, const QString &descricaoAtual);

    // Length of the fixed part: 8 for 9 digits, 11 for 13, the whole code otherwise.
    int TamanhoFixo() const { return int(id_conta.size()); }
    // How many digits may be typed (0, 1 or 2).
    int DigitosAlteraveis() const;

    QString id_conta;
    QString digito_alteravel;
    QString descricao;
    QString id_conta_anterior;

    QString NovaConta() const;
    // The first refusal, or the failed digit rules in one text; empty when it passes.
    QString Verificar() const;
    // One transaction.
    void Gravar() const;
};
