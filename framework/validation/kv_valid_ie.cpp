#include "framework/validation/kv_valid_ie.h"

#include "framework/validation/kv_valid.h"
#include "framework/validation/kv_valid_digits.h"

#include <QHash>
#include <initializer_list>

namespace {

using namespace KVValidDigits;

// Each state's rule takes the digits (separators removed) and answers with the
// kind of fault, None when the number holds.
enum class IEFault { None, Length, Prefix, CheckDigit };

struct IERule {
    QString lengths;  // for the message: "9", "8 ou 9"
    QString prefixes; // for the message, empty when any start is allowed
    IEFault (*check)(const QString &digits);
};

IEFault checkLength(const QString &ie, std::initializer_list<int> lengths)
{
    for (const int n : lengths)
        if (ie.size() == n)
            return IEFault::None;
    return IEFault::Length;
}

IEFault verdict(bool ok) { return ok ? IEFault::None : IEFault::CheckDigit; }

// Nine digits, weights 9..2, usual modulus 11.
IEFault nineDigitsMod11(const QString &ie)
{
    if (ie.size() != 9)
        return IEFault::Length;
    return verdict(Mod11(WeightedSum(ie, WeightsDownTo2(9))) == DigitAt(ie, 8));
}

IEFault withPrefix(const QString &ie, std::initializer_list<const char *> prefixes, IEFault (*rest)(const QString &))
{
    const IEFault length = rest(ie);
    if (length == IEFault::Length)
        return length;
    bool prefixOk = false;
    for (const char *p : prefixes)
        prefixOk = prefixOk || ie.startsWith(QLatin1String(p));
    if (!prefixOk)
        return IEFault::Prefix;
    return length;
}

// Thirteen digits with two modulus-11 digits (Acre, Distrito Federal).
IEFault thirteenTwoDigits(const QString &ie)
{
    if (ie.size() != 13)
        return IEFault::Length;
    const int dv1 = Mod11(WeightedSum(ie, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    const int dv2 = Mod11(WeightedSum(ie, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3}) + dv1 * 2);
    return verdict(DigitAt(ie, 11) == dv1 && DigitAt(ie, 12) == dv2);
}

IEFault ieAC(const QString &ie) { return withPrefix(ie, {"01"}, thirteenTwoDigits); }
IEFault ieDF(const QString &ie) { return withPrefix(ie, {"07"}, thirteenTwoDigits); }

// Alagoas and Rio Grande do Norte: digit = (sum * 10) mod 11, 10 becoming 0.
IEFault times10Mod11(const QString &ie)
{
    const qsizetype base = ie.size() - 1;
    int dv = (WeightedSum(ie, WeightsDownTo2(static_cast<int>(base) + 1)) * 10) % 11;
    if (dv == 10)
        dv = 0;
    return verdict(dv == DigitAt(ie, base));
}

IEFault ieAL(const QString &ie)
{
    return withPrefix(ie, {"24"}, [](const QString &v) { return v.size() != 9 ? IEFault::Length : times10Mod11(v); });
}

IEFault ieRN(const QString &ie)
{
    return withPrefix(ie, {"20"}, [](const QString &v) {
        return checkLength(v, {9, 10}) != IEFault::None ? IEFault::Length : times10Mod11(v);
    });
}

// Amapá: a constant p is added to the sum and a remainder digit of 11 becomes
// d, both by the range of the base number.
IEFault ieAP(const QString &ie)
{
    return withPrefix(ie, {"03"}, [](const QString &v) {
        if (v.size() != 9)
            return IEFault::Length;
        const int base = v.left(8).toInt();
        int p = 0, d = 0;
        if (base <= 3017000) {
            p = 5;
        } else if (base <= 3019022) {
            p = 9;
            d = 1;
        }
        int dv = 11 - (p + WeightedSum(v, WeightsDownTo2(9))) % 11;
        if (dv == 10)
            dv = 0;
        else if (dv == 11)
            dv = d;
        return verdict(dv == DigitAt(v, 8));
    });
}

// Amazonas: a sum below 11 gives 11 - sum.
IEFault ieAM(const QString &ie)
{
    if (ie.size() != 9)
        return IEFault::Length;
    const int sum = WeightedSum(ie, WeightsDownTo2(9));
    const int dv = sum < 11 ? 11 - sum : Mod11(sum);
    return verdict(dv == DigitAt(ie, 8));
}

// Bahia: 8 or 9 digits, the last two check digits computed last one first,
// modulus 10 or 11 by the first digit (8 digits) or the second (9 digits).
IEFault ieBA(const QString &ie)
{
    if (checkLength(ie, {8, 9}) != IEFault::None)
        return IEFault::Length;
    const int key = DigitAt(ie, ie.size() == 8 ? 0 : 1);
    const int modulus = (key == 6 || key == 7 || key == 9) ? 11 : 10;
    const auto digit = [modulus](int sum) {
        const int r = sum % modulus;
        if (modulus == 10)
            return r == 0 ? 0 : 10 - r;
        return r < 2 ? 0 : 11 - r;
    };
    const int base = static_cast<int>(ie.size()) - 2;
    const int dv2 = digit(WeightedSum(ie, WeightsDownTo2(base + 1)));
    const int dv1 = digit(WeightedSum(ie, WeightsDownTo2(base + 2)) - DigitAt(ie, base) * 2 + dv2 * 2);
    return verdict(DigitAt(ie, base) == dv1 && DigitAt(ie, base + 1) == dv2);
}

// Goiás: remainder 1 gives 1 inside one range of base numbers, else 0.
IEFault ieGO(const QString &ie)
{
    return withPrefix(ie, {"10", "11", "15"}, [](const QString &v) {
        if (v.size() != 9)
            return IEFault::Length;
        const int base = v.left(8).toInt();
        const int r = WeightedSum(v, WeightsDownTo2(9)) % 11;
        int dv = 11 - r;
        if (r == 0)
            dv = 0;
        else if (r == 1)
            dv = (base >= 10103105 && base <= 10119997) ? 1 : 0;
        return verdict(dv == DigitAt(v, 8));
    });
}

IEFault ieMA(const QString &ie) { return withPrefix(ie, {"12"}, nineDigitsMod11); }
IEFault ieMS(const QString &ie) { return withPrefix(ie, {"28"}, nineDigitsMod11); }
IEFault iePA(const QString &ie) { return withPrefix(ie, {"15"}, nineDigitsMod11); }

// Mato Grosso: 11 digits, shorter numbers filled with zeros on the left.
IEFault ieMT(const QString &ie)
{
    if (ie.size() > 11)
        return IEFault::Length;
    const QString v = ie.rightJustified(11, QLatin1Char('0'));
    return verdict(Mod11(WeightedSum(v, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == DigitAt(v, 10));
}

// Minas Gerais: 13 digits. The first digit is a modulus-10 sum of the digits of
// the products (weights 1, 2 alternating) of the base with a 0 after the
// municipality; the second is modulus 11.
IEFault ieMG(const QString &ie)
{
    if (ie.size() != 13)
        return IEFault::Length;
    const QString spread = ie.left(3) + QLatin1Char('0') + ie.mid(3, 8);
    int sum = 0;
    for (qsizetype i = 0; i < spread.size(); ++i) {
        const int product = DigitAt(spread, i) * (i % 2 == 0 ? 1 : 2);
        sum += product / 10 + product % 10;
    }
    const int dv1 = (10 - sum % 10) % 10;
    const int dv2 = Mod11(WeightedSum(ie, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3}) + dv1 * 2);
    return verdict(DigitAt(ie, 11) == dv1 && DigitAt(ie, 12) == dv2);
}

IEFault iePR(const QString &ie)
{
    if (ie.size() != 10)
        return IEFault::Length;
    const int dv1 = Mod11(WeightedSum(ie, {3, 2, 7, 6, 5, 4, 3, 2}));
    const int dv2 = Mod11(WeightedSum(ie, {4, 3, 2, 7, 6, 5, 4, 3}) + dv1 * 2);
    return verdict(DigitAt(ie, 8) == dv1 && DigitAt(ie, 9) == dv2);
}

// Pernambuco: 9 digits with two check digits, or the former 14-digit number.
IEFault iePE(const QString &ie)
{
    if (ie.size() == 9) {
        const int dv1 = Mod11(WeightedSum(ie, WeightsDownTo2(8)));
        const int dv2 = Mod11(WeightedSum(ie, WeightsDownTo2(9)));
        return verdict(DigitAt(ie, 7) == dv1 && DigitAt(ie, 8) == dv2);
    }
    if (ie.size() == 14) {
        int dv = 11 - WeightedSum(ie, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
        if (dv > 9)
            dv -= 10;
        return verdict(DigitAt(ie, 13) == dv);
    }
    return IEFault::Length;
}

IEFault ieRJ(const QString &ie)
{
    if (ie.size() != 8)
        return IEFault::Length;
    return verdict(Mod11(WeightedSum(ie, {2, 7, 6, 5, 4, 3, 2})) == DigitAt(ie, 7));
}

IEFault ieRS(const QString &ie)
{
    if (ie.size() != 10)
        return IEFault::Length;
    return verdict(Mod11(WeightedSum(ie, {2, 9, 8, 7, 6, 5, 4, 3, 2})) == DigitAt(ie, 9));
}

// Rondônia: 14 digits, or the former 9 (municipality + 5 digits + check digit).
IEFault ieRO(const QString &ie)
{
    int dv = 0;
    if (ie.size() == 14)
        dv = 11 - WeightedSum(ie, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    else if (ie.size() == 9)
        dv = 11 - WeightedSum(ie, {6, 5, 4, 3, 2}, 3) % 11;
    else
        return IEFault::Length;
    if (dv >= 10)
        dv -= 10;
    return verdict(DigitAt(ie, ie.size() - 1) == dv);
}

IEFault ieRR(const QString &ie)
{
    return withPrefix(ie, {"24"}, [](const QString &v) {
        if (v.size() != 9)
            return IEFault::Length;
        return verdict(WeightedSum(v, {1, 2, 3, 4, 5, 6, 7, 8}) % 9 == DigitAt(v, 8));
    });
}

// São Paulo: 12 digits with check digits at the 9th and 12th places (rightmost
// digit of the remainder), or a rural producer "P" + 12 digits with one at the 9th.
IEFault ieSP(const QString &ie)
{
    const bool rural = ie.startsWith(QLatin1Char('P'));
    const QString v = rural ? ie.mid(1) : ie;
    if (v.size() != 12)
        return IEFault::Length;
    const int dv1 = WeightedSum(v, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10;
    if (rural)
        return verdict(DigitAt(v, 8) == dv1);
    const int dv2 = WeightedSum(v, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}) % 11 % 10;
    return verdict(DigitAt(v, 8) == dv1 && DigitAt(v, 11) == dv2);
}

// Tocantins: 9 digits, or the former 11 with a category (01, 02, 03, 99) at
// places 3-4 left out of the sum.
IEFault ieTO(const QString &ie)
{
    if (ie.size() == 9)
        return nineDigitsMod11(ie);
    if (ie.size() != 11)
        return IEFault::Length;
    const QString category = ie.mid(2, 2);
    if (category != QLatin1String("01") && category != QLatin1String("02") && category != QLatin1String("03") &&
        category != QLatin1String("99"))
        return IEFault::CheckDigit;
    const QString base = ie.left(2) + ie.mid(4);
    return verdict(Mod11(WeightedSum(base, WeightsDownTo2(9))) == DigitAt(base, 8));
}

const IERule *ieRule(const QString &uf)
{
    static const QHash<QString, IERule> rules = {
        {"AC", {"13", "01", ieAC}},
        {"AL", {"9", "24", ieAL}},
        {"AM", {"9", "", ieAM}},
        {"AP", {"9", "03", ieAP}},
        {"BA", {"8 ou 9", "", ieBA}},
        {"CE", {"9", "", nineDigitsMod11}},
        {"DF", {"13", "07", ieDF}},
        {"ES", {"9", "", nineDigitsMod11}},
        {"GO", {"9", "10, 11 ou 15", ieGO}},
        {"MA", {"9", "12", ieMA}},
        {"MG", {"13", "", ieMG}},
        {"MS", {"9", "28", ieMS}},
        {"MT", {"11", "", ieMT}},
        {"PA", {"9", "15", iePA}},
        {"PB", {"9", "", nineDigitsMod11}},
        {"PE", {"9 ou 14", "", iePE}},
        {"PI", {"9", "", nineDigitsMod11}},
        {"PR", {"10", "", iePR}},
        {"RJ", {"8", "", ieRJ}},
        {"RN", {"9 ou 10", "20", ieRN}},
        {"RO", {"9 ou 14", "", ieRO}},
        {"RR", {"9", "24", ieRR}},
        {"RS", {"10", "", ieRS}},
        {"SC", {"9", "", nineDigitsMod11}},
        {"SE", {"9", "", nineDigitsMod11}},
        {"SP", {"12", "", ieSP}},
        {"TO", {"9 ou 11", "", ieTO}},
    };
    const auto it = rules.constFind(uf);
    return it == rules.constEnd() ? nullptr : &it.value();
}

// Points, hyphens, slashes and blanks (also inner ones, "29 01 022783 6")
// only separate the groups of digits.
QString separatorsRemoved(const QString &docto)
{
    QString digits;
    digits.reserve(docto.size());
    for (const QChar c : docto)
        if (c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('/') && !c.isSpace())
            digits += c;
    return digits;
}

} // namespace

QString KVValidIE::Fault(const QString &docto, const QString &uf)
{
    const IERule *rule = ieRule(uf);
    if (!rule)
        return KVValid::GetInvalidMSG(QStringLiteral("UF"), uf);
    const QString prefix = QStringLiteral("Inscrição Estadual ") + docto + QStringLiteral(" inválida para a UF ") + uf;
    QString digits = separatorsRemoved(docto);
    const bool ruralSP = uf == QLatin1String("SP") && digits.startsWith(QLatin1Char('P'), Qt::CaseInsensitive);
    if (ruralSP)
        digits[0] = QLatin1Char('P');
    if (!AllDigits(ruralSP ? digits.mid(1) : digits) || (ruralSP && digits.size() == 1))
        return prefix + QStringLiteral(": deve conter somente dígitos") +
               (uf == QLatin1String("SP") ? QStringLiteral(" (ou P e 12 dígitos para produtor rural).")
                                          : QStringLiteral("."));
    // Empty after the separators, or all zeros: never an issued number.
    if (digits.count(QLatin1Char('0')) == digits.size() || (ruralSP && digits.mid(1).count(QLatin1Char('0')) == 11))
        return prefix + QLatin1Char('.');
    switch (rule->check(digits)) {
    case IEFault::None:
        return QString();
    case IEFault::Length:
        return prefix + QStringLiteral(": deve ter ") + rule->lengths + QStringLiteral(" dígitos.");
    case IEFault::Prefix:
        return prefix + QStringLiteral(": deve começar com ") + rule->prefixes + QLatin1Char('.');
    case IEFault::CheckDigit:
        break;
    }
    return prefix + QStringLiteral(": dígito verificador não confere.");
}
