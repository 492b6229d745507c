// Linear RGBA colour with components in 0..1, as sprites, lights and texts take it.
#pragma once

#include <cstdint>

namespace engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }

    // One channel as a byte, rounded (halves up) and clamped; not a number is 0. Inline and
    // without a call into the maths library: every drawn vertex takes four of these.
    static constexpr uint8_t ToByte(float channel) {
        if (!(channel > 0)) return 0;
        if (channel >= 1) return 255;
        const float scaled = channel * 255.0f;
        const int whole = static_cast<int>(scaled);
        return static_cast<uint8_t>(whole + (scaled - static_cast<float>(whole) >= 0.5f ? 1 : 0));
    }
    // h, s, v in 0..1; h wraps around.
    static Color HSVToRGB(float h, float s, float v);

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace engine
