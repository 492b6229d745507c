// The light map's loops in WebAssembly's 128-bit SIMD, for the browser build, where the
// compiler's own vectors fall short: each does the whole steps and returns how far it got, for
// the plain loop in software_light_pass.cpp to finish; the same results as that loop.
#pragma once

#include <wasm_simd128.h>

#include <cstddef>
#include <cstdint>

#include "engine/render/detail/software_light_pass.h"

namespace engine {

// Sixteen bytes by sixteen, each product in 16 bits (255 * 255 + 255 still fits).
inline v128_t MultiplySixteen(v128_t o, v128_t b) {
    const v128_t round = wasm_i16x8_splat(255);
    const v128_t lo = wasm_u16x8_shr(wasm_i16x8_add(wasm_u16x8_extmul_low_u8x16(o, b), round), 8);
    const v128_t hi = wasm_u16x8_shr(wasm_i16x8_add(wasm_u16x8_extmul_high_u8x16(o, b), round), 8);
    return wasm_u8x16_narrow_i16x8(lo, hi);
}

inline size_t MultiplyBytesSixteenWide(uint8_t* __restrict out, const uint8_t* __restrict by,
                                       size_t count) {
    size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        wasm_v128_store(out + i, MultiplySixteen(wasm_v128_load(out + i), wasm_v128_load(by + i)));
    }
    return i;
}

// Four pixels a step by one word (the ambient).
inline size_t MultiplyByWordFourWide(uint32_t* __restrict out, uint32_t word, size_t count) {
    const v128_t b = wasm_i32x4_splat(static_cast<int32_t>(word));
    size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        wasm_v128_store(out + i, MultiplySixteen(wasm_v128_load(out + i), b));
    }
    return i;
}

// Two pairs of pixels a step, each pair by one word of a half-size map row. Returns the pairs
// done.
inline size_t MultiplyDoubledTwoWide(uint32_t* __restrict out, const uint32_t* __restrict in,
                                     size_t pairs) {
    size_t i = 0;
    for (; i + 2 <= pairs; i += 2) {
        const v128_t two = wasm_v128_load64_zero(in + i);
        const v128_t b = wasm_i32x4_shuffle(two, two, 0, 0, 1, 1);
        wasm_v128_store(out + 2 * i, MultiplySixteen(wasm_v128_load(out + 2 * i), b));
    }
    return i;
}

// One light's falloff, four texels a step. There is no gather: the table is read lane by lane,
// the rest runs four wide, the same sums in the same order. Returns the first texel not done.
inline int AddFalloffFourWide(float* __restrict red, float* __restrict green,
                              float* __restrict blue, const float* __restrict curve, int x0, int x1,
                              float centerX, float invX, float dy2, float r, float g, float b) {
    const v128_t four = wasm_f32x4_splat(4), one = wasm_f32x4_splat(1),
                 steps = wasm_f32x4_splat(SoftwareLightPass::kFalloffSteps),
                 centre = wasm_f32x4_splat(centerX), scale = wasm_f32x4_splat(invX),
                 rise = wasm_f32x4_splat(dy2), vr = wasm_f32x4_splat(r), vg = wasm_f32x4_splat(g),
                 vb = wasm_f32x4_splat(b);
    // Each lane's column's centre, as the plain loop computes it.
    v128_t xc = wasm_f32x4_add(
        wasm_f32x4_convert_i32x4(wasm_i32x4_add(wasm_i32x4_splat(x0), wasm_i32x4_make(0, 1, 2, 3))),
        wasm_f32x4_splat(0.5f));
    int x = x0;
    for (; x + 4 <= x1; x += 4, xc = wasm_f32x4_add(xc, four)) {
        const v128_t dx = wasm_f32x4_mul(wasm_f32x4_sub(xc, centre), scale);
        // pmin is std::min's own rule (the second when it is less), one instruction.
        const v128_t d2 = wasm_f32x4_pmin(wasm_f32x4_add(wasm_f32x4_mul(dx, dx), rise), one);
        const v128_t at = wasm_i32x4_trunc_sat_f32x4(wasm_f32x4_mul(d2, steps));
        const v128_t f = wasm_f32x4_make(
            curve[wasm_i32x4_extract_lane(at, 0)], curve[wasm_i32x4_extract_lane(at, 1)],
            curve[wasm_i32x4_extract_lane(at, 2)], curve[wasm_i32x4_extract_lane(at, 3)]);
        wasm_v128_store(red + x, wasm_f32x4_add(wasm_v128_load(red + x), wasm_f32x4_mul(vr, f)));
        wasm_v128_store(green + x,
                        wasm_f32x4_add(wasm_v128_load(green + x), wasm_f32x4_mul(vg, f)));
        wasm_v128_store(blue + x, wasm_f32x4_add(wasm_v128_load(blue + x), wasm_f32x4_mul(vb, f)));
    }
    return x;
}

}  // namespace engine
