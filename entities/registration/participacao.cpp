/*
 * Computes a percentage in integers only: the quotient is taken in hundredths without its sign,
 * rounded, then scaled to raw currency units with the sign restored. The currency overload passes
 * raw values, whose common scale cancels out in the division.
 */
#include "entities/registration/participacao.h"

#include "framework/system/kv_exception.h"

#include <limits>

namespace Participacao {

TKVCurrency Percentual(qint64 parte, qint64 total)
{
    if (total == 0)
        return TKVCurrency();
    // Hundredths of a percent: parte × 10 000 ÷ total, exact in 128 bits for any counts.
    __int128 n = static_cast<__int128>(parte) * 10000;
    __int128 d = total;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const bool negativo = n < 0;
    const __int128 absoluto = negativo ? -n : n;
    __int128 centesimos = absoluto / d;
    const __int128 resto = absoluto % d;
    // A part of 1 in 800 gives 12 remainder 400, an exact half, and stays 12 (0.12); 3 in 800
    // gives 37 remainder 400 and becomes 38 (0.38).
    if (2 * resto > d || (2 * resto == d && centesimos % 2 != 0))
        ++centesimos;
    constexpr qint64 porCentesimo = TKVCurrency::Scale / 100;
    // The limit is tested before narrowing to 64 bits, where the product could overflow.
    if (centesimos > std::numeric_limits<qint64>::max() / porCentesimo)
        throw EKVError(QStringLiteral("O percentual de %1 em %2 passa do maior valor que o sistema guarda.")
                           .arg(parte)
                           .arg(total));
    const qint64 unidades = static_cast<qint64>(centesimos) * porCentesimo;
    return TKVCurrency::FromRaw(negativo ? -unidades : unidades);
}

TKVCurrency Percentual(const TKVCurrency &parte, const TKVCurrency &total)
{
    return Percentual(parte.Raw(), total.Raw());
}

} // namespace Participacao
