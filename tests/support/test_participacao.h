#pragma once
// Holdings at the edge of a share's rounding, with the percentage each must give: the
// one table every path that computes a share (shareholders, controlled companies) is
// checked against. Halves go to the even hundredth; the quantities are whole.
#include <QtGlobal>

namespace diops::test {

struct TParticipacaoNaBorda {
    qint64 quantidade, total;
    const char *percentual; // decimal text with '.'
};

inline constexpr TParticipacaoNaBorda kParticipacoesNaBorda[] = {
    {1, 800, "0.12"},       // 0,125: a half, to the even 0,12 (not 0,13)
    {3, 800, "0.38"},       // 0,375: a half, to the even 0,38
    {1001, 20000, "5.00"},  // 5,005: a half, to 5,00 (a widely held capital accepts it)
    {1003, 20000, "5.02"},  // 5,015: a half, to 5,02
    {2501, 20000, "12.50"}, // 12,505: a half, to 12,50
    {1, 1600, "0.06"},      // 0,0625: below the half
    {1, 3, "33.33"},
    {2, 3, "66.67"},
    {1, 7, "14.29"},
    {1, 8, "12.50"},
    {0, 100, "0.00"},
    {5, 0, "0.00"},       // no total: no share
    {150, 100, "150.00"}, // more than the total (refused by the rules, shown first)
    {99999999999999, 99999999999999, "100.00"},
    {33333333333333, 99999999999999, "33.33"},
    {5000000000, 100000000000000, "0.00"}, // 0,005: a half, to the even 0,00
    {5000000001, 100000000000000, "0.01"}, // just above the half
};

} // namespace diops::test
