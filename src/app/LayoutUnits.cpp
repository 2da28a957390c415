/*
 * Derives the layout units from the client size, dividing and then rounding halves to even.
 */
#include "app/LayoutUnits.h"

#include <cmath>

namespace app {

int LayoutUnits::roundHalfEven(double value)
{
    return int(std::nearbyint(value)); // the default rounding mode rounds halves to even
}

LayoutUnits LayoutUnits::fromClientSize(int width, int height)
{
    LayoutUnits u;
    u.W = width;
    u.H = height;
    // C uses integer division (1000 wide gives 333), so the c-units divide a truncated width.
    u.C = width / 3;
    const auto of = [](int base, double divisor) { return roundHalfEven(base / divisor); };
    u.u15 = of(width, 15);
    u.u20 = of(width, 20);
    u.u22 = of(width, 22);
    u.u35 = of(width, 35);
    u.c15 = of(u.C, 15);
    u.c16 = of(u.C, 16);
    u.c20 = of(u.C, 20);
    u.c22 = of(u.C, 22);
    u.c35 = of(u.C, 35);
    u.c45 = of(u.C, 45);
    // 1080 / 21.6 gives exactly 50.
    u.barHeight = of(height, 21.6);
    return u;
}

} // namespace app
