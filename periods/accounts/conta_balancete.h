#pragma once
// Inclusion of a 9- or 13-digit account into the current quarter's trial balance:
// the working record of the dialog, the composition of the code from the chosen
// digits, the checks in their order and the writing of the account with its missing
// 9-, 10- and 11-digit parents, in one transaction.
#include "periods/accounts/conta_balancete_regras.h"

#include <QString>
#include <QStringList>

class TContaBalanceteInclusao {
public:
    // Takes the first 8 digits and the digits 9 to 13 of the selected account, and
    // the description of its 9-digit account when the quarter has one.
    void Iniciar(const QString &contaSelecionada);

    // The lists the dialog offers: "0" to "9" for the 9th digit, then the entries of
    // the product digits (a blank entry is no choice), each "<digit> - <text>".
    static QStringList ItensDigito9();
    static QStringList ItensDigito10();
    static QStringList ItensDigito11(const QString &trimestre);
    static QStringList ItensDigito12e13();
    // The first entry of itens whose leading characters are digitos; -1 when none.
    static int IndiceDoDigito(const QStringList &itens, const QString &digitos);

    // The working record. The chosen entries are kept whole.
    QString id_conta; // the first 8 digits
    QString digito9;
    QString item10;
    QString item11;
    QString item12e13;
    QString descricao9;
    TKVCurrency saldo_anterior;
    TKVCurrency debito;
    TKVCurrency credito;

    // Without a 10th digit the 11th and 12-13 go back to no choice; without an 11th the
    // 12-13 does too.
    void Compor();
    QString digito10() const;
    QString digito11() const;
    QString digito12e13() const;
    QString descricao10() const;
    QString descricao11() const;
    QString descricao12e13() const;
    QString id_conta_completa() const;
    TKVCurrency saldo_final() const;

    // The first refusal, or all failed digit rules in one text; empty when the
    // account may be included.
    QString Verificar() const;
    // Writes the account (and its missing parents). Raises EKVError and writes nothing
    // when the database refuses a row.
    void Gravar() const;

private:
    static QString digitoDe(const QString &item, int tamanho);
    static QString descricaoDe(const QString &item);
};
