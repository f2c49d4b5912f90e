/*
 * Turns the amount text of a trial-balance field into a currency value, accepting either separator
 * style, parentheses, R$ and the letters D and C. The text is normalised step by step to an
 * optional sign, digits and a decimal comma, which a strict converter then parses with integer
 * arithmetic. Text that does not fit is reported in the result rather than raised.
 */
#include "periods/import/importa_balancete_valor.h"

namespace ImportaBalanceteValor {

namespace {

// Integer digits that DECIMAL(15,2) holds.
constexpr int MaxDigitosInteiros = 13;

bool separador(QChar c) { return c == QLatin1Char('.') || c == QLatin1Char(','); }

// Exactly three digits after the last separator once letters D/C, signs and blanks are left out.
bool tresDigitos(const QString &texto)
{
    qsizetype ultimo = -1;
    for (qsizetype i = texto.size() - 1; i >= 0; --i)
        if (separador(texto.at(i))) {
            ultimo = i;
            break;
        }
    if (ultimo < 0)
        return false;
    int digitos = 0;
    for (qsizetype i = ultimo + 1; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c.isDigit() && c.unicode() < 128)
            ++digitos;
        else if (c != QLatin1Char('D') && c != QLatin1Char('C') && c != QLatin1Char('-') && c != QLatin1Char('+') &&
                 c != QLatin1Char(' '))
            return false;
    }
    return digitos == 3;
}

// Optional sign, digits, optional ',' and up to two digits; at least one digit.
bool converter(const QString &texto, TKVCurrency &valor)
{
    qsizetype i = 0;
    bool negativo = false;
    if (i < texto.size() && (texto.at(i) == QLatin1Char('-') || texto.at(i) == QLatin1Char('+'))) {
        negativo = texto.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 inteiro = 0;
    int digitosInteiros = 0;
    int digitos = 0;
    for (; i < texto.size() && texto.at(i) >= QLatin1Char('0') && texto.at(i) <= QLatin1Char('9'); ++i) {
        inteiro = inteiro * 10 + (texto.at(i).unicode() - '0');
        // Leading zeros do not count towards the limit, since inteiro is still 0. Stopping at the
        // fourteenth significant digit also keeps inteiro far from overflowing.
        if (inteiro > 0)
            ++digitosInteiros;
        ++digitos;
        if (digitosInteiros > MaxDigitosInteiros)
            return false;
    }
    qint64 centavos = 0;
    if (i < texto.size() && texto.at(i) == QLatin1Char(',')) {
        ++i;
        int casas = 0;
        for (; i < texto.size() && texto.at(i) >= QLatin1Char('0') && texto.at(i) <= QLatin1Char('9'); ++i, ++casas)
            centavos = centavos * 10 + (texto.at(i).unicode() - '0');
        digitos += casas;
        // A single decimal digit means tenths: "7,5" gives centavos 5, made 50 here, and 7 * 100 +
        // 50 = 750 hundredths before scaling.
        if (casas == 1)
            centavos *= 10;
    }
    if (i != texto.size() || digitos == 0)
        return false;
    const qint64 unidades = (inteiro * 100 + centavos) * (TKVCurrency::Scale / 100);
    valor = TKVCurrency::FromRaw(negativo ? -unidades : unidades);
    return true;
}

} // namespace

TValorBalancete Ler(const QString &texto, const QString &conta, bool saldo)
{
    TValorBalancete r;
    QString t = texto.trimmed().toUpper();
    if (t.isEmpty())
        t = QStringLiteral("0");
    t.replace(QLatin1Char('('), QLatin1Char('-'));
    t.remove(QLatin1Char(')'));
    t.remove(QStringLiteral("R$"));
    t = t.trimmed();
    // Taken before ".00" is added and the separators are rewritten, which would hide the form that
    // was typed. "1.234" sets the flag; its lone point is read below as the decimal mark and gives
    // 1,23.
    r.TresDigitosAposSeparador = tresDigitos(t);
    if (!t.contains(QLatin1Char('.')) && !t.contains(QLatin1Char(',')))
        t += QStringLiteral(".00");
    const qsizetype ponto = t.lastIndexOf(QLatin1Char('.'));
    const qsizetype virgula = t.lastIndexOf(QLatin1Char(','));
    // The separator further to the right is the decimal one: "1.234,56" and "1,234.56" both become
    // "1234,56".
    if (virgula > ponto) {
        t.remove(QLatin1Char('.'));
    } else {
        t.remove(QLatin1Char(','));
        t.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    // An empty account gives a null character, which matches no group below, so D and C then
    // change no sign.
    const QChar grupo = conta.isEmpty() ? QChar() : conta.at(0);
    if (!saldo) {
        t.remove(QLatin1Char('D'));
        t.remove(QLatin1Char('C'));
    } else {
        // A debit balance of a liability or revenue account, and a credit balance of
        // any other group, read as negative.
        if (t.contains(QLatin1Char('D'))) {
            if (grupo == QLatin1Char('2') || grupo == QLatin1Char('3'))
                t.prepend(QLatin1Char('-'));
            t.remove(QLatin1Char('D'));
        }
        if (t.contains(QLatin1Char('C'))) {
            if (grupo == QLatin1Char('1') || grupo > QLatin1Char('3'))
                t.prepend(QLatin1Char('-'));
            t.remove(QLatin1Char('C'));
        }
    }
    // A trailing sign must move to the front before the cut below, which would drop it: "100,00-"
    // becomes "-100,00".
    if (!t.isEmpty() && (t.back() == QLatin1Char('-') || t.back() == QLatin1Char('+'))) {
        const QChar sinal = t.back();
        t.chop(1);
        t.prepend(sinal);
    }
    const qsizetype decimal = t.indexOf(QLatin1Char(','));
    // Keeps the comma and two digits, cutting without rounding: "10,999" becomes "10,99". The
    // converter sets no limit on decimals itself and relies on this cut.
    if (decimal >= 0)
        t.truncate(decimal + 3);
    t.remove(QLatin1Char(' '));
    if (!converter(t, r.Valor)) {
        r.Valor = TKVCurrency();
        r.Convertido = false;
    }
    return r;
}

} // namespace ImportaBalanceteValor
