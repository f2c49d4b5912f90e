#pragma once
// The four ageing tables: which generation a quarter uses, their money columns and
// the computed rows and columns the totals keep. Every table and column name that
// the ageing statements write comes from here (the registered table descriptions),
// never from input.
#include <QString>
#include <QStringList>

struct TKVTableDescription;

// The tables up to "200804" (IN 09) and from "200901" (IN 24 and the later charts).
enum class TIdadeSaldoGeracao { IN09, IN24 };
enum class TIdadeSaldoLado { Pagar, Receber };

namespace IdadeSaldoTabelas {

// The rows that the totals write and the bounds of the ranges they sum.
inline constexpr int DiasInicial = 0;
inline constexpr int DiasUltimoVencimento = 366;
inline constexpr int DiasSubtotal = 800;
inline constexpr int DiasUltimaDeducao = 830;
inline constexpr int DiasSaldo = 9999;

// IN 09 up to "200804", IN 24 from "200901"; false for a code in between, which no
// quarter has.
bool GeracaoDoTrimestre(const QString &trimestre, TIdadeSaldoGeracao &geracao);

const TKVTableDescription &Tabela(TIdadeSaldoGeracao geracao, TIdadeSaldoLado lado);
QString NomeTabela(TIdadeSaldoGeracao geracao, TIdadeSaldoLado lado);
// Every money (DECIMAL) column of the table, in the order of its description.
QStringList ColunasValor(TIdadeSaldoGeracao geracao, TIdadeSaldoLado lado);

// Payables from "200901": the columns of each row's two group totals.
QStringList ColunasTotalPlano();
QStringList ColunasTotalNaoPlano();

} // namespace IdadeSaldoTabelas
