#pragma once
// Product accounts: below a nine-digit account of groups 3, 4 and 6 the 10th digit
// tells the law the plans were sold under, the 11th the kind of contract and the
// 12th and 13th the coverage. Each list entry is "<code> - <text>".
#include <QString>
#include <QStringList>

class TContaProduto {
public:
    // True when the account's first digit is 3, 4 or 6.
    static bool EContaProduto(const QString &conta);
    // Clears sl and fills it with the 10th-digit entries.
    static void ObterDescricao10Digitos(QStringList &sl);
    // Appends the 11th-digit entries in force in the quarter (their texts changed in 201001).
    static void ObterDescricao11Digitos(const QString &Trimestre, QStringList &sl);
    // Clears sl and fills it with the twelve segmentation entries.
    static void ObterDescricao12e13Digitos(QStringList &sl);
};
