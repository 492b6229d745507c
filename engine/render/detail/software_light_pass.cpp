#include "engine/render/detail/software_light_pass.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Each byte of a word by the matching byte of another, over 255: the same for every layout,
// and a light word's alpha of 255 keeps the output's alpha. Byte-wise, the compiler runs it
// many pixels at a time.
inline void MultiplyBytesLoop(uint8_t* __restrict out, const uint8_t* __restrict by, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        out[i] = static_cast<uint8_t>((out[i] * by[i] + 255) >> 8);
    }
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The same loop compiled for AVX2 as well: twice the bytes a step where the processor has it.
__attribute__((target("avx2"))) void MultiplyBytesWide(uint8_t* __restrict out,
                                                       const uint8_t* __restrict by, size_t count) {
    MultiplyBytesLoop(out, by, count);
}
void MultiplyBytesNarrow(uint8_t* __restrict out, const uint8_t* __restrict by, size_t count) {
    MultiplyBytesLoop(out, by, count);
}
void MultiplyBytes(uint8_t* __restrict out, const uint8_t* __restrict by, size_t count) {
    static const bool wide = __builtin_cpu_supports("avx2");
    (wide ? MultiplyBytesWide : MultiplyBytesNarrow)(out, by, count);
}
#else
void MultiplyBytes(uint8_t* __restrict out, const uint8_t* __restrict by, size_t count) {
    MultiplyBytesLoop(out, by, count);
}
#endif

// a towards b by t / 256, byte by byte.
void LerpBytes(uint8_t* __restrict out, const uint8_t* a, const uint8_t* b, uint32_t t,
               size_t count) {
    for (size_t i = 0; i < count; ++i) {
        out[i] = static_cast<uint8_t>((a[i] * (256 - t) + b[i] * t) >> 8);
    }
}

// Each texel's three sums clipped to bytes in one word, alpha 255.
void PackBytes(uint32_t* __restrict out, const float* __restrict red, const float* __restrict green,
               const float* __restrict blue, size_t count) {
    // The sums are never negative: clipped after the conversion, in integers, the loop has
    // no branch to keep it from running many texels at a time.
    for (size_t i = 0; i < count; ++i) {
        int r = static_cast<int>(red[i] + 0.5f), g = static_cast<int>(green[i] + 0.5f),
            b = static_cast<int>(blue[i] + 0.5f);
        r = r < 255 ? r : 255;
        g = g < 255 ? g : 255;
        b = b < 255 ? b : 255;
        out[i] = 0xFF000000u | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 |
                 static_cast<uint32_t>(b);
    }
}

}  // namespace

SoftwareLightPass::SoftwareLightPass()
    : falloff_(static_cast<size_t>(FalloffAtlas::kRatioSteps) * kFalloffSteps) {
    for (int cell = 0; cell < FalloffAtlas::kRatioSteps; ++cell) {
        float ratio = FalloffAtlas::RatioOf(cell);
        for (int i = 0; i < kFalloffSteps; ++i) {
            // The middle of the step, so the table errs neither way.
            float d2 = (static_cast<float>(i) + 0.5f) / kFalloffSteps;
            falloff_[static_cast<size_t>(cell) * kFalloffSteps + i] =
                255.0f * FalloffAtlas::Falloff(ratio, std::sqrt(d2));
        }
    }
}

void SoftwareLightPass::Resize(PixelSize size) {
    if (size == size_) return;
    size_ = size;
    size_t texels = static_cast<size_t>(size.width) * size.height;
    red_.resize(texels);
    green_.resize(texels);
    blue_.resize(texels);
    packed_.resize(texels);
    blend_.resize(static_cast<size_t>(size.width));
}

void SoftwareLightPass::AddLight(const PlacedLight& light) {
    const float* curve = falloff_.data() + static_cast<size_t>(light.cell) * kFalloffSteps;
    const float r = light.color.r, g = light.color.g, b = light.color.b;
    const float invX = 1 / light.radiusX, invY = 1 / light.radiusY;
    int y0 = std::max(0, static_cast<int>(std::floor(light.center.y - light.radiusY)));
    int y1 = std::min(size_.height, static_cast<int>(std::ceil(light.center.y + light.radiusY)));
    for (int y = y0; y < y1; ++y) {
        float dy = (static_cast<float>(y) + 0.5f - light.center.y) * invY;
        float rest = 1 - dy * dy;
        if (rest <= 0) continue;
        // Only the span of this row inside the rim.
        float half = light.radiusX * std::sqrt(rest);
        int x0 = std::max(0, static_cast<int>(std::floor(light.center.x - half)));
        int x1 = std::min(size_.width, static_cast<int>(std::ceil(light.center.x + half)));
        size_t at = static_cast<size_t>(y) * size_.width;
        float* red = red_.data() + at;
        float* green = green_.data() + at;
        float* blue = blue_.data() + at;
        for (int x = x0; x < x1; ++x) {
            float dx = (static_cast<float>(x) + 0.5f - light.center.x) * invX;
            float d2 = dx * dx + dy * dy;
            if (d2 >= 1) continue;
            float f = curve[static_cast<int>(d2 * kFalloffSteps)];
            red[x] += r * f;
            green[x] += g * f;
            blue[x] += b * f;
        }
    }
}

void SoftwareLightPass::Pack() {
    PackBytes(packed_.data(), red_.data(), green_.data(), blue_.data(), packed_.size());
}

void SoftwareLightPass::Multiply(const View& view, int divisor, const FrameBuffer& frame) {
    const PixelRect& vp = view.viewport;
    int x0 = std::max(0, static_cast<int>(std::lround(vp.x)));
    int x1 = std::min(frame.width, static_cast<int>(std::lround(vp.x + vp.width)));
    int y0 = std::max(0, static_cast<int>(std::lround(vp.y)));
    int y1 = std::min(frame.height, static_cast<int>(std::lround(vp.y + vp.height)));
    if (x0 >= x1 || y0 >= y1) return;
    // Doubled, the smooth map looks the same plain; four times over it needs the filter.
    const bool filtered = divisor > 2;
    const float sx = static_cast<float>(size_.width) / vp.width;
    const float sy = static_cast<float>(size_.height) / vp.height;
    const int width = x1 - x0;
    row_.resize(static_cast<size_t>(width));
    column_.resize(static_cast<size_t>(width));
    weight_.resize(static_cast<size_t>(width));
    const int lastColumn = size_.width - 1, lastRow = size_.height - 1;
    // Where each output pixel's centre falls in the map; filtered, between texel centres.
    auto place = [&](int pixel, float origin, float scale, int last, int& at, uint32_t& t) {
        float u = (static_cast<float>(pixel) + 0.5f - origin) * scale;
        if (filtered) u -= 0.5f;
        float whole = std::floor(u);
        at = static_cast<int>(whole);
        t = filtered ? static_cast<uint32_t>((u - whole) * 256) : 0;
        if (at < 0) at = 0, t = 0;
        if (at >= last) at = last, t = 0;
    };
    for (int x = 0; x < width; ++x) {
        uint32_t t = 0;
        place(x0 + x, vp.x, sx, lastColumn, column_[static_cast<size_t>(x)], t);
        weight_[static_cast<size_t>(x)] = static_cast<uint8_t>(t);
    }

    int builtRow = -1;
    for (int y = y0; y < y1; ++y) {
        int mapRow = 0;
        uint32_t ty = 0;
        place(y, vp.y, sy, lastRow, mapRow, ty);
        const uint32_t* above = packed_.data() + static_cast<size_t>(mapRow) * size_.width;
        if (filtered) {
            const uint32_t* below = above + (mapRow < lastRow ? size_.width : 0);
            LerpBytes(reinterpret_cast<uint8_t*>(blend_.data()),
                      reinterpret_cast<const uint8_t*>(above),
                      reinterpret_cast<const uint8_t*>(below), ty, blend_.size() * 4);
            const auto* from = reinterpret_cast<const uint8_t*>(blend_.data());
            auto* to = reinterpret_cast<uint8_t*>(row_.data());
            for (int x = 0; x < width; ++x) {
                size_t c = static_cast<size_t>(column_[static_cast<size_t>(x)]) * 4;
                size_t next = column_[static_cast<size_t>(x)] < lastColumn ? c + 4 : c;
                LerpBytes(to + static_cast<size_t>(x) * 4, from + c, from + next,
                          weight_[static_cast<size_t>(x)], 4);
            }
        } else if (mapRow != builtRow) {
            for (int x = 0; x < width; ++x) {
                row_[static_cast<size_t>(x)] = above[column_[static_cast<size_t>(x)]];
            }
            builtRow = mapRow;
        }
        uint32_t* out = frame.pixels + static_cast<size_t>(y) * frame.pitch + x0;
        MultiplyBytes(reinterpret_cast<uint8_t*>(out),
                      reinterpret_cast<const uint8_t*>(row_.data()),
                      static_cast<size_t>(width) * 4);
    }
}

void SoftwareLightPass::Render(const View& view, std::span<const LightInstance> lights,
                               Color ambient, int divisor, const FrameBuffer& frame) {
    Resize(LightMapSize(view, divisor));
    // The ambient as the render target would hold it: in bytes.
    std::fill(red_.begin(), red_.end(), static_cast<float>(Color::ToByte(ambient.r)));
    std::fill(green_.begin(), green_.end(), static_cast<float>(Color::ToByte(ambient.g)));
    std::fill(blue_.begin(), blue_.end(), static_cast<float>(Color::ToByte(ambient.b)));
    for (const LightInstance& light : lights) {
        PlacedLight placed;
        if (PlaceLight(view, size_, light, placed)) AddLight(placed);
    }
    Pack();
    Multiply(view, divisor, frame);
}

}  // namespace engine
