#pragma once

namespace app {

// The units every screen's sizes and fonts derive from, computed from the client area.
// Rounded to the nearest integer, halves to even (1920 x 1080 gives C 640, c15 43, c22 29, c45 14).
struct LayoutUnits {
    int W = 0, H = 0;
    int C = 0; // one dashboard column: W / 3, integer division
    int u15 = 0, u20 = 0, u22 = 0, u35 = 0;
    int c15 = 0, c16 = 0, c20 = 0, c22 = 0, c35 = 0, c45 = 0;
    int barHeight = 0; // top bar and dashboard bottom bar: H / 21.6

    static LayoutUnits fromClientSize(int width, int height);
    static int roundHalfEven(double value);
};

} // namespace app
