/*
 * Supplies the fixed code lists behind the product digits of an account and tests whether an
 * account belongs to a group that has such digits. Everything is built from literals; only the
 * 11th-digit list depends on the quarter.
 */
#include "periods/balance/conta_produto_entity.h"

using namespace Qt::StringLiterals;

// Looks at the first character alone, so an empty account gives false and the length is not
// checked.
bool TContaProduto::EContaProduto(const QString &conta)
{
    return conta.startsWith(u'3') || conta.startsWith(u'4') || conta.startsWith(u'6');
}

void TContaProduto::ObterDescricao10Digitos(QStringList &sl)
{
    sl = {u"1 - Planos operados antes da vigência da Lei 9656/98"_s,
          u"2 - Planos operados a partir da vigência da Lei 9656/98"_s};
}

// Quarters compare as text, which works only in the six-digit form YYYYQQ: 200904 takes the first
// branch and 201001 the second. A second call on the same list doubles its entries, since nothing
// is cleared.
void TContaProduto::ObterDescricao11Digitos(const QString &Trimestre, QStringList &sl)
{
    // The blank first entry is the empty choice of the account dialogs.
    if (Trimestre < u"201001"_s) {
        sl << QString(35, u' ') << u"1 - Plano individual e familiar"_s << u"3 - Plano coletivo com patrocinador"_s
           << u"4 - Plano coletivo sem patrocinador"_s;
    } else {
        sl << QString(31, u' ') << u"1 - Plano individual e familiar"_s << u"3 - Plano Coletivo Empresarial"_s
           << u"4 - Plano Coletivo por Adesão"_s;
    }
}

void TContaProduto::ObterDescricao12e13Digitos(QStringList &sl)
{
    sl = {u"01 - Ambulatorial"_s,
          u"02 - Hospitalar com Obstetrícia"_s,
          u"03 - Hospitalar sem Obstetrícia"_s,
          u"04 - Odontológico"_s,
          u"05 - Referência (ambulatorial + hospitalar com obstetrícia e acomodação padrão de enfermaria)"_s,
          u"06 - Ambulatorial + Hospitalar com Obstetrícia"_s,
          u"07 - Ambulatorial + Hospitalar sem Obstetrícia"_s,
          u"08 - Ambulatorial + Odontológico"_s,
          u"09 - Hospitalar com Obstetrícia + Odontológico"_s,
          u"10 - Hospitalar sem Obstetrícia + Odontológico"_s,
          u"11 - Ambulatorial + Hospitalar com Obstetrícia + Odontológico"_s,
          u"12 - Ambulatorial + Hospitalar sem Obstetrícia + Odontológico"_s};
}
