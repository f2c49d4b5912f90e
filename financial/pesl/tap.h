#pragma once
// The liability adequacy test of a quarter: its four rows, one per contract grouping
// the test uses, with the test's assumptions.
#include <QString>

class TTAP {
public:
    // Appends the four rows (individual, collective by adhesion, collective of
    // companies, assumed co-responsibility) with consecutive ids after the largest one,
    // "N" in the two yes/no columns, 0 in the amounts and no interpolation method. One
    // transaction that joins the caller's: a failure leaves none of them. Deletes
    // nothing: the callers call it for a quarter without rows.
    void CreateTrimestre(const QString &ID_Operadora, const QString &ID_Trimestre);
};
