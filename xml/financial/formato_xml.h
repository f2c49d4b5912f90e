#pragma once
// How the financial filing from 2016 writes a stored value: amounts, whole numbers,
// months, the ageing's due days, the coverage columns, the market risk's term and index,
// and the filing's plain ASCII text. The monthly filing and the writer before 2016 use
// the amount rule too.
#include <QString>
#include <QVariant>

namespace FormatoXml {

// The amount as the filing writes it before the number leaf: blank or worth zero
// gives "", else rounded to two decimals (a half to the even hundredth), without
// trailing zeros, with a decimal point. A decimal comma is read as the point.
// Raises EGenerica "O valor "V" não é um número válido, verifique na planilha."
QString FormatarValor(const QString &valor);
// The whole number in decimal digits ("0" for zero or blank; decimals rounded).
QString FormatarInteiro(const QVariant &valor);
// YYYYMM as YYYY-MM.
QString FormatarMes(const QString &anoMes);
// "vencimento" of the ageing: 366 is "999", else the days zero-filled to two digits.
QString Vencimento(int dias);
// The "procedimento" and "origem" of a coverage column (upper-case name); empty when none.
QString ProcedimentoCobertura(const QString &coluna);
QString OrigemCobertura(const QString &coluna);
// Whether a coverage column takes part in the block (its value aside).
bool ColunaDeCobertura(const QString &coluna);
// The filing's text is ASCII: accents replaced by plain letters (KVString::RemoveAccents),
// then other diacritics removed; what stays outside ASCII is left for the caller to refuse.
QString TextoASCII(const QString &value);
// "vlPrazoPonderadoFluxo" and "tpIndexador" of the market risk.
QString PrazoRiscoMercado(const QString &prazo);
QString IndexadorRiscoMercado(const QString &indexador);

} // namespace FormatoXml
