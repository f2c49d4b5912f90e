#pragma once
// Digit arithmetic shared by the checks of registration numbers: the caller
// has made sure that the places it reads hold digits.
#include <QString>
#include <vector>

namespace KVValidDigits {

inline bool IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

inline bool IsAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// True also for the empty text.
inline bool AllDigits(const QString &text)
{
    for (const QChar c : text)
        if (!IsDigit(c))
            return false;
    return true;
}

inline int DigitAt(const QString &text, qsizetype index) { return text.at(index).unicode() - '0'; }

// Weighted sum of the weights.size() digits of text from `from` on.
inline int WeightedSum(const QString &text, const std::vector<int> &weights, qsizetype from = 0)
{
    int sum = 0;
    for (size_t i = 0; i < weights.size(); ++i)
        sum += DigitAt(text, from + static_cast<qsizetype>(i)) * weights[i];
    return sum;
}

// Descending weights first..2.
inline std::vector<int> WeightsDownTo2(int first)
{
    std::vector<int> w;
    for (int v = first; v >= 2; --v)
        w.push_back(v);
    return w;
}

// The usual modulus-11 digit: 0 when the remainder is 0 or 1, else 11 - remainder.
inline int Mod11(int sum)
{
    const int r = sum % 11;
    return r < 2 ? 0 : 11 - r;
}

inline QString RemoveChars(QString text, const QString &chars)
{
    for (const QChar c : chars)
        text.remove(c);
    return text;
}

} // namespace KVValidDigits
