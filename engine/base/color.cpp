/*
 * Converts hue, saturation and value to an opaque colour, one branch for each sixth of the hue
 * circle.
 */
#include "engine/base/color.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color Color::HSVToRGB(float h, float s, float v) {
    float hue = h - std::floor(h);
    float scaled = hue * 6.0f;
    // A tiny negative h, such as -1e-9, rounds to hue 1; the modulo brings sector 6 back to 0.
    int sector = static_cast<int>(scaled) % 6;
    float f = scaled - std::floor(scaled);
    float p = v * (1 - s);
    float q = v * (1 - s * f);
    float t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0:
            return {v, t, p};
        case 1:
            return {q, v, p};
        case 2:
            return {p, v, t};
        case 3:
            return {p, q, v};
        case 4:
            return {t, p, v};
        default:
            return {v, p, q};
    }
}

}  // namespace engine
