#include "engine/render/detail/software_triangles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/detail/pixel_blend.h"

namespace engine {
namespace {

using Corner = SoftwareTriangles::Corner;

// Channels carried along a span in fixed point, 16 bits of fraction; 64 bits wide so that
// no sliver's steep gradient can overflow on a long span.
constexpr int kFraction = 16;
constexpr float kOne = 65536.0f;
// Far outside the bytes, yet far inside what the fixed point holds.
constexpr float kLimit = 1024.0f * kOne;

// An edge from its upper end: where it crosses a row's centre. Both triangles that share an
// edge get it from the same ends in the same order, so their spans meet without a gap or
// an overlap.
struct Edge {
    float x0 = 0, y0 = 0, dxdy = 0;
    Edge() = default;
    Edge(const Corner& upper, const Corner& lower)
        : x0(upper.x), y0(upper.y), dxdy((lower.x - upper.x) / (lower.y - upper.y)) {}
    float At(float y) const { return x0 + (y - y0) * dxdy; }
};

// The byte of a fixed-point channel, held to 0..255 where a thin triangle's rim strays.
inline uint32_t Byte(int64_t value) {
    const int64_t b = (value + (int64_t{1} << (kFraction - 1))) >> kFraction;
    return static_cast<uint32_t>(b < 0 ? 0 : (b > 255 ? 255 : b));
}

using pixel::Apply;

// A span of a gentle triangle: its channels stay within the bytes (each pixel's centre lies
// inside the triangle, where the planes are between the corners' bytes, and the fixed point
// strays from them by far less than half a level), carried with the half level for rounding
// already added, so each byte is a shift.
template <BlendMode kBlend>
void FillSpanWithin(uint32_t* out, int count, const int32_t (&start)[4], const int32_t (&step)[4]) {
    int32_t r = start[0], g = start[1], b = start[2], a = start[3];
    for (int i = 0; i < count; ++i) {
        out[i] = Apply<kBlend>(
            out[i], static_cast<uint32_t>(r) >> kFraction, static_cast<uint32_t>(g) >> kFraction,
            static_cast<uint32_t>(b) >> kFraction, static_cast<uint32_t>(a) >> kFraction);
        r += step[0];
        g += step[1];
        b += step[2];
        a += step[3];
    }
}

template <BlendMode kBlend>
void FillSpan(uint32_t* out, int count, const int64_t (&start)[4], const int64_t (&step)[4]) {
    int64_t r = start[0], g = start[1], b = start[2], a = start[3];
    for (int i = 0; i < count; ++i) {
        out[i] = Apply<kBlend>(out[i], Byte(r), Byte(g), Byte(b), Byte(a));
        r += step[0];
        g += step[1];
        b += step[2];
        a += step[3];
    }
}

// The value rounded up, held inside [0, hi] first so that the conversion is defined
// whatever the geometry.
inline int CeilWithin(float value, int hi) {
    // Compared so that a NaN is held at 0, without a branch.
    const float top = static_cast<float>(hi);
    float v = value > 0 ? value : 0;
    v = v < top ? v : top;
    const int i = static_cast<int>(v);
    return i + (static_cast<float>(i) < v ? 1 : 0);
}

inline int64_t Fixed(float value) {
    return static_cast<int64_t>(std::clamp(value * kOne, -kLimit, kLimit));
}

template <BlendMode kBlend>
void FillTriangle(const FrameBuffer& frame, Corner p0, Corner p1, Corner p2) {
    const float ux = p1.x - p0.x, uy = p1.y - p0.y, vx = p2.x - p0.x, vy = p2.y - p0.y;
    const float det = ux * vy - vx * uy;
    // No area, or one too large for floats to measure (nothing a scene draws).
    if (!(std::abs(det) > 1e-6f) || !std::isfinite(det)) return;
    // Each channel as a plane over the triangle, in fixed point: its value at the left of
    // the first row's centre line, and its steps along a row and down a column.
    float dcdx[4], dcdy[4], atOrigin[4];
    for (int k = 0; k < 4; ++k) {
        const float du = p1.c[k] - p0.c[k], dv = p2.c[k] - p0.c[k];
        dcdx[k] = (du * vy - dv * uy) / det;
        dcdy[k] = (dv * ux - du * vx) / det;
        atOrigin[k] = p0.c[k] + dcdx[k] * (0.5f - p0.x) + dcdy[k] * (0.5f - p0.y);
    }
    // Top to bottom.
    if (p1.y < p0.y) std::swap(p0, p1);
    if (p2.y < p0.y) std::swap(p0, p2);
    if (p2.y < p1.y) std::swap(p1, p2);
    // Rows whose centres lie in [top, bottom): a top edge is in, a bottom edge out.
    const int rowBegin = CeilWithin(p0.y - 0.5f, frame.height);
    const int rowEnd = CeilWithin(p2.y - 0.5f, frame.height);
    if (rowBegin >= rowEnd) return;
    // Where the channels change gently over the triangle's box, each row's start is stepped
    // down from the row above, from the box's left column; a sliver's steep planes are taken
    // afresh at each row's first pixel, as fixed point cannot hold them far from it.
    const float left = std::min({p0.x, p1.x, p2.x}), right = std::max({p0.x, p1.x, p2.x});
    const float reach = right - left + (p2.y - p0.y) + 2;
    bool gentle = true;
    for (int k = 0; k < 4; ++k) {
        gentle = gentle && (std::abs(dcdx[k]) + std::abs(dcdy[k])) * reach < 512;
    }
    const int column = CeilWithin(left - 1, frame.width);
    const Edge longEdge(p0, p2);
    const Edge upper = p1.y > p0.y ? Edge(p0, p1) : Edge();
    const Edge lower = p2.y > p1.y ? Edge(p1, p2) : Edge();
    // Pixels whose centres lie in [left, right) of a row's centre line: a left edge is in, a
    // right edge out.
    auto span = [&](int y, int& x0, int& x1) {
        const float yc = static_cast<float>(y) + 0.5f;
        const float xa = longEdge.At(yc);
        const float xb = yc < p1.y ? upper.At(yc) : lower.At(yc);
        x0 = CeilWithin(std::min(xa, xb) - 0.5f, frame.width);
        x1 = CeilWithin(std::max(xa, xb) - 0.5f, frame.width);
    };
    uint32_t* row = frame.pixels + static_cast<ptrdiff_t>(rowBegin) * frame.pitch;
    if (gentle) {
        // Within the box the planes vary by less than 512 levels, so 32 bits hold them.
        int32_t step[4], down[4], rowStart[4];
        for (int k = 0; k < 4; ++k) {
            step[k] = static_cast<int32_t>(Fixed(dcdx[k]));
            down[k] = static_cast<int32_t>(Fixed(dcdy[k]));
            rowStart[k] =
                static_cast<int32_t>(Fixed(atOrigin[k] + dcdx[k] * static_cast<float>(column) +
                                           dcdy[k] * static_cast<float>(rowBegin)) +
                                     (int64_t{1} << (kFraction - 1)));
        }
        for (int y = rowBegin; y < rowEnd; ++y, row += frame.pitch) {
            int x0 = 0, x1 = 0;
            span(y, x0, x1);
            if (x0 < x1) {
                int32_t start[4];
                for (int k = 0; k < 4; ++k) start[k] = rowStart[k] + step[k] * (x0 - column);
                FillSpanWithin<kBlend>(row + x0, x1 - x0, start, step);
            }
            for (int k = 0; k < 4; ++k) rowStart[k] += down[k];
        }
        return;
    }
    int64_t step[4];
    for (int k = 0; k < 4; ++k) step[k] = Fixed(dcdx[k]);
    for (int y = rowBegin; y < rowEnd; ++y, row += frame.pitch) {
        int x0 = 0, x1 = 0;
        span(y, x0, x1);
        if (x0 < x1) {
            int64_t start[4];
            for (int k = 0; k < 4; ++k) {
                start[k] = Fixed(atOrigin[k] + dcdx[k] * static_cast<float>(x0) +
                                 dcdy[k] * static_cast<float>(y));
            }
            FillSpan<kBlend>(row + x0, x1 - x0, start, step);
        }
    }
}

float ByteOf(float channel) {
    return static_cast<float>(Color::ToByte(channel));
}

}  // namespace

template <BlendMode kBlend>
void SoftwareTriangles::FillAll(const FrameBuffer& frame, std::span<const int> indices) {
    const size_t count = indices.empty() ? corners_.size() : indices.size();
    const int vertexCount = static_cast<int>(corners_.size());
    for (size_t i = 0; i + 3 <= count; i += 3) {
        int k[3];
        bool valid = true;
        for (int j = 0; j < 3; ++j) {
            k[j] = indices.empty() ? static_cast<int>(i) + j : indices[i + j];
            valid = valid && k[j] >= 0 && k[j] < vertexCount && corners_[k[j]].finite;
        }
        if (valid) FillTriangle<kBlend>(frame, corners_[k[0]], corners_[k[1]], corners_[k[2]]);
    }
}

void SoftwareTriangles::Fill(const FrameBuffer& frame, std::span<const Vertex> vertices,
                             std::span<const int> indices, BlendMode blend) {
    if (!frame.pixels || frame.width <= 0 || frame.height <= 0) return;
    corners_.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        corners_[i] = {v.position.x,
                       v.position.y,
                       {ByteOf(v.color.r), ByteOf(v.color.g), ByteOf(v.color.b), ByteOf(v.color.a)},
                       std::isfinite(v.position.x) && std::isfinite(v.position.y)};
    }
    switch (blend) {
        case BlendMode::None:
            return FillAll<BlendMode::None>(frame, indices);
        case BlendMode::Blend:
            return FillAll<BlendMode::Blend>(frame, indices);
        case BlendMode::Add:
            return FillAll<BlendMode::Add>(frame, indices);
        case BlendMode::Multiply:
            return FillAll<BlendMode::Multiply>(frame, indices);
    }
}

}  // namespace engine
