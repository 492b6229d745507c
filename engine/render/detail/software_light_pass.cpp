#include "engine/render/detail/software_light_pass.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define GLIMMER_X86 1
#endif
#ifdef __wasm_simd128__
#include "engine/render/detail/light_loops_wasm.h"
#endif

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

// Each pixel by one word (the ambient), byte by byte as MultiplyBytesLoop.
inline void MultiplyByWordLoop(uint32_t* __restrict out, uint32_t word, size_t count) {
    uint8_t by[4];
    std::memcpy(by, &word, 4);
    auto* bytes = reinterpret_cast<uint8_t*>(out);
    for (size_t i = 0; i < count; ++i) {
        for (size_t k = 0; k < 4; ++k) {
            bytes[4 * i + k] = static_cast<uint8_t>((bytes[4 * i + k] * by[k] + 255) >> 8);
        }
    }
}

// Each pair of pixels by one word of a map row at half size: the row laid down twice and
// multiplied in one pass.
inline void MultiplyDoubledLoop(uint32_t* __restrict out, const uint32_t* __restrict in,
                                size_t pairs) {
    for (size_t i = 0; i < pairs; ++i) MultiplyByWordLoop(out + 2 * i, in[i], 2);
}

// Each texel's three sums over the ambient clipped to bytes in one word, alpha 255.
inline void PackBytesLoop(uint32_t* __restrict out, const float* __restrict red,
                          const float* __restrict green, const float* __restrict blue, size_t count,
                          const float (&ambient)[3]) {
    // The sums are never negative: clipped after the conversion, in integers, the loop has
    // no branch to keep it from running many texels at a time.
    const float ar = ambient[0] + 0.5f, ag = ambient[1] + 0.5f, ab = ambient[2] + 0.5f;
    for (size_t i = 0; i < count; ++i) {
        int r = static_cast<int>(red[i] + ar), g = static_cast<int>(green[i] + ag),
            b = static_cast<int>(blue[i] + ab);
        r = r < 255 ? r : 255;
        g = g < 255 ? g : 255;
        b = b < 255 ? b : 255;
        out[i] = 0xFF000000u | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 |
                 static_cast<uint32_t>(b);
    }
}

// One light's falloff added to a row's stretch of the three planes. Past the rim the table
// reads 0, so the loop has no branch and the compiler runs it many texels at a time.
inline void AddFalloffLoop(float* __restrict red, float* __restrict green, float* __restrict blue,
                           const float* __restrict curve, int x0, int x1, float centerX, float invX,
                           float dy2, float r, float g, float b) {
    for (int x = x0; x < x1; ++x) {
        const float dx = (static_cast<float>(x) + 0.5f - centerX) * invX;
        const float d2 = std::min(dx * dx + dy2, 1.0f);
        const float f = curve[static_cast<int>(d2 * SoftwareLightPass::kFalloffSteps)];
        red[x] += r * f;
        green[x] += g * f;
        blue[x] += b * f;
    }
}

#ifdef GLIMMER_X86
// Each loop compiled for AVX2 as well, chosen once where the processor has it: twice the
// lanes a step.
bool HasAvx2() {
    static const bool wide = __builtin_cpu_supports("avx2");
    return wide;
}
#define GLIMMER_WIDE __attribute__((target("avx2")))
#define GLIMMER_TWO_WAYS(name, params, args)          \
    GLIMMER_WIDE void name##Wide params {             \
        name##Loop args;                              \
    }                                                 \
    void name##Narrow params {                        \
        name##Loop args;                              \
    }                                                 \
    void name params {                                \
        (HasAvx2() ? name##Wide : name##Narrow) args; \
    }
#else
#define GLIMMER_TWO_WAYS(name, params, args) \
    void name params {                       \
        name##Loop args;                     \
    }
#endif

GLIMMER_TWO_WAYS(PackBytes,
                 (uint32_t* __restrict out, const float* __restrict red,
                  const float* __restrict green, const float* __restrict blue, size_t count,
                  const float (&ambient)[3]),
                 (out, red, green, blue, count, ambient))
#ifdef GLIMMER_X86
// Thirty-two bytes a step, each product in 16 bits (255 * 255 + 255 still fits).
GLIMMER_WIDE void MultiplyBytesWide(uint8_t* __restrict out, const uint8_t* __restrict by,
                                    size_t count) {
    const __m256i zero = _mm256_setzero_si256(), round = _mm256_set1_epi16(255);
    size_t i = 0;
    for (; i + 32 <= count; i += 32) {
        const __m256i o = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(by + i));
        __m256i lo =
            _mm256_mullo_epi16(_mm256_unpacklo_epi8(o, zero), _mm256_unpacklo_epi8(b, zero));
        __m256i hi =
            _mm256_mullo_epi16(_mm256_unpackhi_epi8(o, zero), _mm256_unpackhi_epi8(b, zero));
        lo = _mm256_srli_epi16(_mm256_add_epi16(lo, round), 8);
        hi = _mm256_srli_epi16(_mm256_add_epi16(hi, round), 8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(lo, hi));
    }
    MultiplyBytesLoop(out + i, by + i, count - i);
}
void MultiplyBytes(uint8_t* __restrict out, const uint8_t* __restrict by, size_t count) {
    (HasAvx2() ? MultiplyBytesWide : MultiplyBytesLoop)(out, by, count);
}
// Eight pixels a step by eight words (each byte's product in 16 bits, as MultiplyBytesWide).
GLIMMER_WIDE inline __m256i MultiplyEight(__m256i o, __m256i b) {
    const __m256i zero = _mm256_setzero_si256(), round = _mm256_set1_epi16(255);
    __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(o, zero), _mm256_unpacklo_epi8(b, zero));
    __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(o, zero), _mm256_unpackhi_epi8(b, zero));
    lo = _mm256_srli_epi16(_mm256_add_epi16(lo, round), 8);
    hi = _mm256_srli_epi16(_mm256_add_epi16(hi, round), 8);
    return _mm256_packus_epi16(lo, hi);
}
GLIMMER_WIDE void MultiplyByWordWide(uint32_t* __restrict out, uint32_t word, size_t count) {
    const __m256i b = _mm256_set1_epi32(static_cast<int>(word));
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        auto* at = reinterpret_cast<__m256i*>(out + i);
        _mm256_storeu_si256(at, MultiplyEight(_mm256_loadu_si256(at), b));
    }
    MultiplyByWordLoop(out + i, word, count - i);
}
GLIMMER_WIDE void MultiplyDoubledWide(uint32_t* __restrict out, const uint32_t* __restrict in,
                                      size_t pairs) {
    const __m256i twice = _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3);
    size_t i = 0;
    for (; i + 4 <= pairs; i += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m256i b = _mm256_permutevar8x32_epi32(_mm256_castsi128_si256(four), twice);
        auto* at = reinterpret_cast<__m256i*>(out + 2 * i);
        _mm256_storeu_si256(at, MultiplyEight(_mm256_loadu_si256(at), b));
    }
    MultiplyDoubledLoop(out + 2 * i, in + i, pairs - i);
}
void MultiplyByWord(uint32_t* __restrict out, uint32_t word, size_t count) {
    (HasAvx2() ? MultiplyByWordWide : MultiplyByWordLoop)(out, word, count);
}
void MultiplyDoubled(uint32_t* __restrict out, const uint32_t* __restrict in, size_t pairs) {
    (HasAvx2() ? MultiplyDoubledWide : MultiplyDoubledLoop)(out, in, pairs);
}
#else
void MultiplyByWord(uint32_t* __restrict out, uint32_t word, size_t count) {
#ifdef __wasm_simd128__
    const size_t done = MultiplyByWordFourWide(out, word, count);
    out += done, count -= done;
#endif
    MultiplyByWordLoop(out, word, count);
}
void MultiplyDoubled(uint32_t* __restrict out, const uint32_t* __restrict in, size_t pairs) {
#ifdef __wasm_simd128__
    const size_t done = MultiplyDoubledTwoWide(out, in, pairs);
    out += 2 * done, in += done, pairs -= done;
#endif
    MultiplyDoubledLoop(out, in, pairs);
}
void MultiplyBytes(uint8_t* __restrict out, const uint8_t* __restrict by, size_t count) {
#ifdef __wasm_simd128__
    const size_t done = MultiplyBytesSixteenWide(out, by, count);
    out += done, by += done, count -= done;
#endif
    MultiplyBytesLoop(out, by, count);
}
#endif

#ifdef GLIMMER_X86
// The compiler leaves the table's reads one at a time: eight texels a step, the table read
// by one gather, the same sums in the same order as the loop.
GLIMMER_WIDE void AddFalloffWide(float* __restrict red, float* __restrict green,
                                 float* __restrict blue, const float* __restrict curve, int x0,
                                 int x1, float centerX, float invX, float dy2, float r, float g,
                                 float b) {
    const __m256 step = _mm256_set1_ps(8), one = _mm256_set1_ps(1),
                 steps = _mm256_set1_ps(SoftwareLightPass::kFalloffSteps),
                 centre = _mm256_set1_ps(centerX), scale = _mm256_set1_ps(invX),
                 rise = _mm256_set1_ps(dy2), vr = _mm256_set1_ps(r), vg = _mm256_set1_ps(g),
                 vb = _mm256_set1_ps(b);
    // Each lane's column's centre, as the loop computes it.
    __m256 xc =
        _mm256_add_ps(_mm256_cvtepi32_ps(_mm256_add_epi32(
                          _mm256_set1_epi32(x0), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7))),
                      _mm256_set1_ps(0.5f));
    int x = x0;
    for (; x + 8 <= x1; x += 8, xc = _mm256_add_ps(xc, step)) {
        const __m256 dx = _mm256_mul_ps(_mm256_sub_ps(xc, centre), scale);
        const __m256 d2 = _mm256_min_ps(_mm256_add_ps(_mm256_mul_ps(dx, dx), rise), one);
        const __m256 f =
            _mm256_i32gather_ps(curve, _mm256_cvttps_epi32(_mm256_mul_ps(d2, steps)), 4);
        _mm256_storeu_ps(red + x, _mm256_add_ps(_mm256_loadu_ps(red + x), _mm256_mul_ps(vr, f)));
        _mm256_storeu_ps(green + x,
                         _mm256_add_ps(_mm256_loadu_ps(green + x), _mm256_mul_ps(vg, f)));
        _mm256_storeu_ps(blue + x, _mm256_add_ps(_mm256_loadu_ps(blue + x), _mm256_mul_ps(vb, f)));
    }
    AddFalloffLoop(red, green, blue, curve, x, x1, centerX, invX, dy2, r, g, b);
}
void AddFalloff(float* __restrict red, float* __restrict green, float* __restrict blue,
                const float* __restrict curve, int x0, int x1, float centerX, float invX, float dy2,
                float r, float g, float b) {
    (HasAvx2() ? AddFalloffWide : AddFalloffLoop)(red, green, blue, curve, x0, x1, centerX, invX,
                                                  dy2, r, g, b);
}
#else
void AddFalloff(float* __restrict red, float* __restrict green, float* __restrict blue,
                const float* __restrict curve, int x0, int x1, float centerX, float invX, float dy2,
                float r, float g, float b) {
#ifdef __wasm_simd128__
    x0 = AddFalloffFourWide(red, green, blue, curve, x0, x1, centerX, invX, dy2, r, g, b);
#endif
    AddFalloffLoop(red, green, blue, curve, x0, x1, centerX, invX, dy2, r, g, b);
}
#endif
#undef GLIMMER_WIDE
#undef GLIMMER_TWO_WAYS

// a towards b by t / 256, byte by byte.
void LerpBytes(uint8_t* __restrict out, const uint8_t* a, const uint8_t* b, uint32_t t,
               size_t count) {
    for (size_t i = 0; i < count; ++i) {
        out[i] = static_cast<uint8_t>((a[i] * (256 - t) + b[i] * t) >> 8);
    }
}

}  // namespace

SoftwareLightPass::SoftwareLightPass()
    : falloff_(static_cast<size_t>(FalloffAtlas::kRatioSteps) * kFalloffStride) {
    for (int cell = 0; cell < FalloffAtlas::kRatioSteps; ++cell) {
        float ratio = FalloffAtlas::RatioOf(cell);
        // The last entry, at the rim and beyond, stays 0.
        for (int i = 0; i < kFalloffSteps; ++i) {
            // The middle of the step, so the table errs neither way.
            float d2 = (static_cast<float>(i) + 0.5f) / kFalloffSteps;
            falloff_[static_cast<size_t>(cell) * kFalloffStride + i] =
                255.0f * FalloffAtlas::Falloff(ratio, std::sqrt(d2));
        }
    }
}

void SoftwareLightPass::Resize(PixelSize size) {
    if (size == size_) return;
    size_ = size;
    size_t texels = static_cast<size_t>(size.width) * size.height;
    // Fresh planes hold no sum anywhere.
    red_.assign(texels, 0);
    green_.assign(texels, 0);
    blue_.assign(texels, 0);
    touched_.assign(static_cast<size_t>(size.height), Span{});
    packed_.resize(texels);
    blend_.resize(static_cast<size_t>(size.width));
    mapRow_.resize(static_cast<size_t>(size.width));
}

void SoftwareLightPass::AddLight(const PlacedLight& light) {
    const float* curve = falloff_.data() + static_cast<size_t>(light.cell) * kFalloffStride;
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
        if (x0 >= x1) continue;
        Span& touched = touched_[static_cast<size_t>(y)];
        touched.begin = std::min(touched.begin, x0);
        touched.end = std::max(touched.end, x1);
        size_t at = static_cast<size_t>(y) * size_.width;
        AddFalloff(red_.data() + at, green_.data() + at, blue_.data() + at, curve, x0, x1,
                   light.center.x, invX, dy * dy, light.color.r, light.color.g, light.color.b);
    }
}

void SoftwareLightPass::Pack() {
    for (int y = 0; y < size_.height; ++y) {
        PackRow(y, packed_.data() + static_cast<size_t>(y) * size_.width);
    }
}

void SoftwareLightPass::PackRow(int mapRow, uint32_t* out) {
    // Outside what the lights touched, the plain ambient.
    const Span touched = touched_[static_cast<size_t>(mapRow)];
    const size_t width = static_cast<size_t>(size_.width);
    const size_t begin = std::min(static_cast<size_t>(std::max(touched.begin, 0)), width);
    const size_t end =
        std::max(begin, std::min(static_cast<size_t>(std::max(touched.end, 0)), width));
    std::fill(out, out + begin, ambientWord_);
    const size_t at = static_cast<size_t>(mapRow) * width + begin;
    PackBytes(out + begin, red_.data() + at, green_.data() + at, blue_.data() + at, end - begin,
              ambient_);
    std::fill(out + end, out + width, ambientWord_);
}

void SoftwareLightPass::Clear() {
    // Only what the last frame's lights touched holds a sum.
    for (size_t y = 0; y < touched_.size(); ++y) {
        Span& span = touched_[y];
        if (span.begin < span.end) {
            const size_t at = y * static_cast<size_t>(size_.width);
            const auto count = static_cast<size_t>(span.end - span.begin);
            // A float's zero is all bits clear.
            const size_t from = at + static_cast<size_t>(span.begin);
            std::memset(red_.data() + from, 0, count * sizeof(float));
            std::memset(green_.data() + from, 0, count * sizeof(float));
            std::memset(blue_.data() + from, 0, count * sizeof(float));
        }
        span = Span{};
    }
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
    // Plain, where each texel covers two whole pixels in turn (a map at half the size of a
    // viewport on whole pixels), a row is its texels each laid down twice.
    const int firstColumn = column_.front();
    const int phase = width > 1 && column_[1] == firstColumn ? 0 : 1;
    bool doubled = !filtered;
    for (int x = 0; doubled && x < width; ++x) {
        doubled = column_[static_cast<size_t>(x)] == firstColumn + ((x + phase) >> 1);
    }
    if (filtered) Pack();

    int builtRow = -1;
    const uint32_t* light = row_.data();
    for (int y = y0; y < y1; ++y) {
        int mapRow = 0;
        uint32_t ty = 0;
        place(y, vp.y, sy, lastRow, mapRow, ty);
        if (filtered) {
            const uint32_t* above = packed_.data() + static_cast<size_t>(mapRow) * size_.width;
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
        } else if (doubled) {
            uint32_t* out = frame.pixels + static_cast<size_t>(y) * frame.pitch + x0;
            MultiplyDoubledRow(mapRow, mapRow != builtRow, firstColumn, phase, width, out);
            builtRow = mapRow;
            continue;
        } else if (mapRow != builtRow) {
            // Each map row is clipped to bytes once, when the first output row needs it.
            PackRow(mapRow, mapRow_.data());
            for (int x = 0; x < width; ++x) {
                row_[static_cast<size_t>(x)] = mapRow_[column_[static_cast<size_t>(x)]];
            }
            builtRow = mapRow;
        }
        uint32_t* out = frame.pixels + static_cast<size_t>(y) * frame.pitch + x0;
        MultiplyBytes(reinterpret_cast<uint8_t*>(out), reinterpret_cast<const uint8_t*>(light),
                      static_cast<size_t>(width) * 4);
    }
}

void SoftwareLightPass::MultiplyDoubledRow(int mapRow, bool pack, int firstColumn, int phase,
                                           int width, uint32_t* out) {
    // Output pixel x takes texel firstColumn + (x + phase) / 2. Only the texels the lights
    // touched are clipped to bytes (once a map row); the pixels outside them take the plain
    // ambient.
    const Span touched = touched_[static_cast<size_t>(mapRow)];
    const int begin = std::clamp(touched.begin, 0, size_.width);
    const int end = std::clamp(touched.end, begin, size_.width);
    const size_t at = static_cast<size_t>(mapRow) * size_.width;
    if (pack && begin < end) {
        PackBytes(mapRow_.data() + begin, red_.data() + at + begin, green_.data() + at + begin,
                  blue_.data() + at + begin, static_cast<size_t>(end - begin), ambient_);
    }
    int lit0 = 0, lit1 = 0;
    if (begin < end) {
        lit0 = std::clamp(2 * (begin - firstColumn) - phase, 0, width);
        lit1 = std::clamp(2 * (end - firstColumn) - phase, lit0, width);
    }
    MultiplyByWord(out, ambientWord_, static_cast<size_t>(lit0));
    auto texel = [&](int x) {
        return mapRow_[static_cast<size_t>(firstColumn + ((x + phase) >> 1))];
    };
    int x = lit0;
    // A first pixel that is the second of its texel's two, then whole pairs, then a last one.
    if (x < lit1 && ((x + phase) & 1)) {
        MultiplyByWord(out + x, texel(x), 1);
        ++x;
    }
    const int pairs = (lit1 - x) / 2;
    if (pairs > 0) {
        MultiplyDoubled(out + x,
                        mapRow_.data() + static_cast<size_t>(firstColumn + ((x + phase) >> 1)),
                        static_cast<size_t>(pairs));
        x += 2 * pairs;
    }
    if (x < lit1) MultiplyByWord(out + x, texel(x), 1);
    MultiplyByWord(out + lit1, ambientWord_, static_cast<size_t>(width - lit1));
}

void SoftwareLightPass::Render(const View& view, std::span<const LightInstance> lights,
                               Color ambient, int divisor, const FrameBuffer& frame) {
    Resize(LightMapSize(view, divisor));
    Clear();
    // The ambient as the render target would hold it: in bytes.
    const uint32_t r = Color::ToByte(ambient.r), g = Color::ToByte(ambient.g),
                   b = Color::ToByte(ambient.b);
    ambient_[0] = static_cast<float>(r);
    ambient_[1] = static_cast<float>(g);
    ambient_[2] = static_cast<float>(b);
    ambientWord_ = 0xFF000000u | r << 16 | g << 8 | b;
    for (const LightInstance& light : lights) {
        PlacedLight placed;
        if (PlaceLight(view, size_, light, placed)) AddLight(placed);
    }
    Multiply(view, divisor, frame);
}

}  // namespace engine
