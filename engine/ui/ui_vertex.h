// One vertex of a UI mesh, laid out as mesh modifiers expect: position, normal, tangent, a
// colour of four bytes and four texture coordinate sets.
#pragma once

#include <array>
#include <cstdint>

#include "engine/base/color.h"
#include "engine/base/vector.h"

namespace engine::ui {

struct Rgba8 {
    uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr bool operator==(const Rgba8&) const = default;
    static Rgba8 From(Color c) {
        return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
    }
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

using Float4 = std::array<float, 4>;

struct UIVertex {
    // Canvas units in the element's own space: origin at its pivot, y pointing down.
    Vector3 position;
    Vector3 normal{0, 0, -1};
    Float4 tangent{1, 0, 0, -1};
    Rgba8 color;
    // uv0 holds the texture coordinates (0..1 of the element's texture) in x and y.
    Float4 uv0{};
    Float4 uv1{};
    Float4 uv2{};
    Float4 uv3{};
};

}  // namespace engine::ui
