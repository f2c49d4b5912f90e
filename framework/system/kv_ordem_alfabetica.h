#pragma once
// Names in the order a Portuguese dictionary gives them ("São Bento", "Suzanápolis",
// "Suzano"): accents decide only between names otherwise equal, and capitals not at
// all ("erro" and "Erro" are the same name). The order of the code points, which the
// engine gives a text column, puts every accented letter after "z". For every list of
// names the user reads.
#include <QString>
#include <QStringList>

namespace KVOrdemAlfabetica {

// Negative, zero or positive as a comes before, with or after b.
int Comparar(const QString &a, const QString &b);
inline bool Antes(const QString &a, const QString &b) { return Comparar(a, b) < 0; }
// The same order, with small letters before capitals between names otherwise equal
// ("avó" < "Avó"): for a column the user sorts, where equal should mean the same text.
int CompararComCaixa(const QString &a, const QString &b);
// Sorts in place; equal names keep their order.
void Ordenar(QStringList &nomes);

} // namespace KVOrdemAlfabetica
