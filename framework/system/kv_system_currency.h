#pragma once
// Exact money amounts: a 64-bit integer count of ten-thousandths. Sums,
// differences and integer multiples are exact; overflow raises EKVError.
#include <QMetaType>
#include <QString>
#include <QtGlobal>

class TKVCurrency {
public:
    static constexpr qint64 Scale = 10000;

    constexpr TKVCurrency() = default;
    static constexpr TKVCurrency FromRaw(qint64 units) { return TKVCurrency(units); }
    static TKVCurrency FromInteger(qint64 value);
    // Nearest amount of four decimals (halves to even); for values read from
    // floating-point sources only. Raises EKVError when out of range or not finite.
    static TKVCurrency FromDouble(double value);

    // Brazilian text: optional sign, thousands '.' in groups of three, decimal ','
    // with at most four decimals ("-1.234,56", "1234,5", "0"). Blanks around are
    // ignored. False, leaving result unchanged, for any other text.
    static bool TryParse(const QString &text, TKVCurrency &result);
    // As TryParse; raises EKVError "Valor inválido: <text>" on a bad text.
    static TKVCurrency Parse(const QString &text);
    // The message for a text typed as an amount that is none: "Valor inválido: <text>"
    // followed by the form an amount is typed in.
    static QString TypedTextError(const QString &text);
    // Plain decimal text with '.' as written by the database and XML ("-1234.5").
    static bool TryParseDecimal(const QString &text, TKVCurrency &result);
    static TKVCurrency ParseDecimal(const QString &text);

    constexpr qint64 Raw() const { return m_units; }
    double ToDouble() const { return static_cast<double>(m_units) / Scale; }
    bool IsZero() const { return m_units == 0; }

    // Rounded to decimals places (0 to 4), halves to even.
    TKVCurrency RoundTo(int decimals) const;
    // Brazilian text rounded to decimals places (0 to 4), e.g. "1.234,56" with
    // thousands marks or "1234,56" without.
    QString ToString(int decimals = 2, bool thousands = true) const;
    // Decimal text with '.' and the given decimals (0 to 4), e.g. "1234.56".
    QString ToDecimalText(int decimals = 2) const;

    TKVCurrency operator-() const;
    TKVCurrency operator+(const TKVCurrency &other) const;
    TKVCurrency operator-(const TKVCurrency &other) const;
    TKVCurrency operator*(qint64 factor) const;
    TKVCurrency &operator+=(const TKVCurrency &other);
    TKVCurrency &operator-=(const TKVCurrency &other);
    TKVCurrency &operator*=(qint64 factor);

    friend constexpr bool operator==(const TKVCurrency &a, const TKVCurrency &b) { return a.m_units == b.m_units; }
    friend constexpr auto operator<=>(const TKVCurrency &a, const TKVCurrency &b) { return a.m_units <=> b.m_units; }

private:
    explicit constexpr TKVCurrency(qint64 units) : m_units(units) {}
    qint64 m_units = 0;
};

// Held by a QVariant where an amount field of a data set keeps it (framework/data/kv_data_amount.h).
Q_DECLARE_METATYPE(TKVCurrency)
