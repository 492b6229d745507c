#include "engine/render/software_triangles.h"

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
// A gentle triangle this many times taller than wide is walked by columns.
constexpr float kTall = 2;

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
// Along a row (stride 1) or down a column (stride the pitch).
// With kAlphaOnly the colour's steps are known to be 0 and only the alpha is stepped.
template <BlendMode kBlend, bool kAlphaOnly = false>
[[gnu::always_inline]] inline void FillSpanWithin(uint32_t* out, int count, ptrdiff_t stride,
                                                  const int32_t (&start)[4],
                                                  const int32_t (&step)[4]) {
    int32_t r = start[0], g = start[1], b = start[2], a = start[3];
    for (int i = 0; i < count; ++i, out += stride) {
        *out = Apply<kBlend>(
            *out, static_cast<uint32_t>(r) >> kFraction, static_cast<uint32_t>(g) >> kFraction,
            static_cast<uint32_t>(b) >> kFraction, static_cast<uint32_t>(a) >> kFraction);
        if constexpr (!kAlphaOnly) {
            r += step[0];
            g += step[1];
            b += step[2];
        }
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

// The first whole number above the value, held inside [0, hi]; a NaN is held at 0.
inline int AfterWithin(float value, int hi) {
    if (!(value >= 0)) return 0;
    if (value >= static_cast<float>(hi)) return hi;
    return std::min(static_cast<int>(value) + 1, hi);
}

// An edge from its left end: where it crosses a column's centre, for the walk by columns.
struct ColumnEdge {
    float x0 = 0, y0 = 0, dydx = 0;
    ColumnEdge() = default;
    ColumnEdge(const Corner& left, const Corner& right)
        : x0(left.x), y0(left.y), dydx((right.y - left.y) / (right.x - left.x)) {}
    float At(float x) const { return y0 + (x - x0) * dydx; }
};

inline int64_t Fixed(float value) {
    return static_cast<int64_t>(std::clamp(value * kOne, -kLimit, kLimit));
}

// The channels of a gentle triangle as 32-bit fixed point at a pixel, with the half level for
// rounding added.
struct Planes {
    float dcdx[4], dcdy[4], atOrigin[4];
    int32_t At(int k, int x, int y) const {
        return static_cast<int32_t>(
            Fixed(atOrigin[k] + dcdx[k] * static_cast<float>(x) + dcdy[k] * static_cast<float>(y)) +
            (int64_t{1} << (kFraction - 1)));
    }
};

// A gentle triangle taller than wide, walked by columns: the same pixels as by rows (the
// same centres, a sloped edge in where the triangle lies to its right, a level top edge in,
// a level bottom and vertical right edge out), but a column's pixels in one span each, where
// rows of a thin triangle would be a pixel or two each.
template <BlendMode kBlend>
void FillColumns(const FrameBuffer& frame, Corner q0, Corner q1, Corner q2, const Planes& planes,
                 float top) {
    // Left to right.
    if (q1.x < q0.x) std::swap(q0, q1);
    if (q2.x < q0.x) std::swap(q0, q2);
    if (q2.x < q1.x) std::swap(q1, q2);
    // Columns whose centres lie in [left, right): a vertical left edge is in, a right one out.
    const int columnBegin = CeilWithin(q0.x - 0.5f, frame.width);
    const int columnEnd = CeilWithin(q2.x - 0.5f, frame.width);
    if (columnBegin >= columnEnd) return;
    const int rowBase = CeilWithin(top - 1, frame.height);
    int32_t step[4], down[4], columnStart[4];
    for (int k = 0; k < 4; ++k) {
        step[k] = static_cast<int32_t>(Fixed(planes.dcdx[k]));
        down[k] = static_cast<int32_t>(Fixed(planes.dcdy[k]));
        columnStart[k] = planes.At(k, columnBegin, rowBase);
    }
    const ColumnEdge longEdge(q0, q2);
    const ColumnEdge left = q1.x > q0.x ? ColumnEdge(q0, q1) : ColumnEdge();
    const ColumnEdge right = q2.x > q1.x ? ColumnEdge(q1, q2) : ColumnEdge();
    const ptrdiff_t pitch = frame.pitch;
    for (int x = columnBegin; x < columnEnd; ++x) {
        const float xc = static_cast<float>(x) + 0.5f;
        const ColumnEdge& shortEdge = xc < q1.x ? left : right;
        const float ya = longEdge.At(xc), yb = shortEdge.At(xc);
        const bool longOnTop = ya < yb;
        const float upper = longOnTop ? ya : yb, lower = longOnTop ? yb : ya;
        const float upperSlope = longOnTop ? longEdge.dydx : shortEdge.dydx;
        const float lowerSlope = longOnTop ? shortEdge.dydx : longEdge.dydx;
        // A centre on the upper edge is in where that edge rises to the right (the triangle
        // then lies to its right), one on the lower edge where that edge falls to the right.
        const int y0 = upperSlope <= 0 ? CeilWithin(upper - 0.5f, frame.height)
                                       : AfterWithin(upper - 0.5f, frame.height);
        const int y1 = lowerSlope > 0 ? AfterWithin(lower - 0.5f, frame.height)
                                      : CeilWithin(lower - 0.5f, frame.height);
        if (y0 < y1) {
            int32_t start[4];
            for (int k = 0; k < 4; ++k) start[k] = columnStart[k] + down[k] * (y0 - rowBase);
            FillSpanWithin<kBlend>(frame.pixels + y0 * pitch + x, y1 - y0, pitch, start, down);
        }
        for (int k = 0; k < 4; ++k) columnStart[k] += step[k];
    }
}

template <BlendMode kBlend>
void FillTriangle(const FrameBuffer& frame, Corner p0, Corner p1, Corner p2) {
    const float ux = p1.x - p0.x, uy = p1.y - p0.y, vx = p2.x - p0.x, vy = p2.y - p0.y;
    const float det = ux * vy - vx * uy;
    // No area, or one too large for floats to measure (nothing a scene draws).
    if (!(std::abs(det) > 1e-6f) || !std::isfinite(det)) return;
    // Each channel as a plane over the triangle, in fixed point: its value at the left of
    // the first row's centre line, and its steps along a row and down a column.
    Planes planes;
    float(&dcdx)[4] = planes.dcdx;
    float(&dcdy)[4] = planes.dcdy;
    float(&atOrigin)[4] = planes.atOrigin;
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
    if (gentle && p2.y - p0.y > kTall * (right - left)) {
        return FillColumns<kBlend>(frame, p0, p1, p2, planes, p0.y);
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
                FillSpanWithin<kBlend>(row + x0, x1 - x0, 1, start, step);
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

// Two triangles (p, q, r) and (r, q, s) that make a quad with two sides along one axis: the
// water's columns (sides vertical, walked by columns) and the falls' bands (sides level,
// walked by rows). Each line across the quad is one or two spans, split where it crosses the
// shared edge q-r, each in its own triangle's colours; no triangle is set up alone. The same
// pixels as the two triangles drawn one by one (the same centres and edge rules).
// In the walk's own terms u runs across the sides and v along them: a line of constant u is
// a column (kRows false) or a row (kRows true).
template <bool kRows>
struct QuadAxes {
    static float U(const Corner& c) { return kRows ? c.y : c.x; }
    static float V(const Corner& c) { return kRows ? c.x : c.y; }
};

// A line through the walk's (u, v): where it crosses a line's centre.
struct Line {
    float u0 = 0, v0 = 0, dvdu = 0;
    float At(float u) const { return v0 + (u - u0) * dvdu; }
};

// A triangle's channels as planes taken from its first corner, so that they read true near the
// triangle however far from the output's origin it lies.
struct CornerPlanes {
    float dcdx[4], dcdy[4], corner[4];
    float x0, y0;
    // At the centre of pixel (x, y), in 32-bit fixed point with the half level for rounding.
    int32_t At(int k, int x, int y) const {
        return static_cast<int32_t>(Fixed(corner[k] +
                                          dcdx[k] * (static_cast<float>(x) + 0.5f - x0) +
                                          dcdy[k] * (static_cast<float>(y) + 0.5f - y0)) +
                                    (int64_t{1} << (kFraction - 1)));
    }
};

// The planes of one triangle, or false where it has no area or its colours change too steeply
// for the 32-bit walk: over the quad's reach they stay within a few thousand levels of the
// bytes, far inside what 16 bits of whole levels hold. The channels before the first are the
// same at every corner: level planes.
bool PlanesOf(const Corner& p0, const Corner& p1, const Corner& p2, float reach, int first,
              CornerPlanes& planes) {
    const float ux = p1.x - p0.x, uy = p1.y - p0.y, vx = p2.x - p0.x, vy = p2.y - p0.y;
    const float det = ux * vy - vx * uy;
    if (!(std::abs(det) > 1e-6f) || !std::isfinite(det)) return false;
    const float inverse = 1 / det;
    planes.x0 = p0.x;
    planes.y0 = p0.y;
    for (int k = 0; k < 4; ++k) {
        planes.corner[k] = p0.c[k];
        planes.dcdx[k] = planes.dcdy[k] = 0;
    }
    bool gentle = true;
    for (int k = first; k < 4; ++k) {
        const float du = p1.c[k] - p0.c[k], dv = p2.c[k] - p0.c[k];
        planes.dcdx[k] = (du * vy - dv * uy) * inverse;
        planes.dcdy[k] = (dv * ux - du * vx) * inverse;
        gentle = gentle && (std::abs(planes.dcdx[k]) + std::abs(planes.dcdy[k])) * reach < 4096;
    }
    return gentle;
}

// A triangle's channels along the walk: where a line begins (at v = vBase), stepped across
// the lines, and their step along a line.
struct WalkedPlanes {
    int32_t lineStart[4], across[4], along[4];
    template <bool kRows>
    void Begin(const CornerPlanes& planes, int uBegin, int vBase) {
        for (int k = 0; k < 4; ++k) {
            across[k] = static_cast<int32_t>(Fixed(kRows ? planes.dcdy[k] : planes.dcdx[k]));
            along[k] = static_cast<int32_t>(Fixed(kRows ? planes.dcdx[k] : planes.dcdy[k]));
            lineStart[k] = kRows ? planes.At(k, vBase, uBegin) : planes.At(k, uBegin, vBase);
        }
    }
    // With kAlphaOnly (one colour everywhere) the colour's channels are left as they are:
    // their steps are 0.
    template <bool kAlphaOnly>
    void StartAt(int v, int vBase, int32_t (&start)[4]) const {
        for (int k = kAlphaOnly ? 3 : 0; k < 4; ++k) {
            start[k] = lineStart[k] + along[k] * (v - vBase);
        }
        if constexpr (kAlphaOnly) {
            for (int k = 0; k < 3; ++k) start[k] = lineStart[k];
        }
    }
    template <bool kAlphaOnly>
    void Next() {
        for (int k = kAlphaOnly ? 3 : 0; k < 4; ++k) lineStart[k] += across[k];
    }
};

template <BlendMode kBlend, bool kRows>
bool FillQuad(const FrameBuffer& frame, const Corner& p, const Corner& q, const Corner& r,
              const Corner& s) {
    using A = QuadAxes<kRows>;
    // The sides: {p, q} and {r, s}, or {p, r} and {q, s}; q and r always lie on different ones.
    const Corner *side0[2], *side1[2];
    if (A::U(p) == A::U(q) && A::U(r) == A::U(s)) {
        side0[0] = &p, side0[1] = &q, side1[0] = &r, side1[1] = &s;
    } else if (A::U(p) == A::U(r) && A::U(q) == A::U(s)) {
        side0[0] = &p, side0[1] = &r, side1[0] = &q, side1[1] = &s;
    } else {
        return false;
    }
    // Each side from its lower v, the sides by u.
    if (A::V(*side0[1]) < A::V(*side0[0])) std::swap(side0[0], side0[1]);
    if (A::V(*side1[1]) < A::V(*side1[0])) std::swap(side1[0], side1[1]);
    if (A::U(*side1[0]) < A::U(*side0[0])) {
        std::swap(side0[0], side1[0]);
        std::swap(side0[1], side1[1]);
    }
    const Corner &nearTop = *side0[0], &nearBottom = *side0[1];
    const Corner &farTop = *side1[0], &farBottom = *side1[1];
    const float uNear = A::U(nearTop), uFar = A::U(farTop);
    if (!(uNear < uFar) || !(A::V(nearTop) < A::V(nearBottom)) ||
        !(A::V(farTop) < A::V(farBottom))) {
        return false;
    }
    // The shared edge joins one side's top to the other's bottom, or the triangles would
    // overlap; the triangle that holds both tops lies before it along each line.
    const bool qTop = &q == &nearTop || &q == &farTop;
    const bool rTop = &r == &nearTop || &r == &farTop;
    if (qTop == rTop) return false;
    const bool pTop = &p == &nearTop || &p == &farTop;
    const float vLeast = std::min(A::V(nearTop), A::V(farTop));
    const float reach = (uFar - uNear) + (std::max(A::V(nearBottom), A::V(farBottom)) - vLeast) + 2;
    // One colour under a changing alpha (a fall's): only the alpha has planes to walk.
    bool oneColour = true;
    for (int k = 0; k < 3; ++k) {
        oneColour = oneColour && p.c[k] == q.c[k] && p.c[k] == r.c[k] && p.c[k] == s.c[k];
    }
    const int changing = oneColour ? 3 : 0;  // the first channel with planes
    CornerPlanes before, after;
    if (!PlanesOf(p, q, r, reach, changing, pTop ? before : after) ||
        !PlanesOf(r, q, s, reach, changing, pTop ? after : before)) {
        return false;
    }
    const int extentU = kRows ? frame.height : frame.width;
    const int extentV = kRows ? frame.width : frame.height;
    // Lines whose centres lie in [near, far): a near side is in, a far one out (for rows,
    // their top and bottom rules).
    const int uBegin = CeilWithin(uNear - 0.5f, extentU);
    const int uEnd = CeilWithin(uFar - 0.5f, extentU);
    if (uBegin >= uEnd) return true;
    const float width = uFar - uNear;
    const Line top{uNear, A::V(nearTop), (A::V(farTop) - A::V(nearTop)) / width};
    const Line bottom{uNear, A::V(nearBottom), (A::V(farBottom) - A::V(nearBottom)) / width};
    const Corner& diagonalNear = &q == &nearTop || &q == &nearBottom ? q : r;
    const Corner& diagonalFar = &diagonalNear == &q ? r : q;
    const Line shared{uNear, A::V(diagonalNear), (A::V(diagonalFar) - A::V(diagonalNear)) / width};
    const int vBase = CeilWithin(vLeast - 1, extentV);
    WalkedPlanes first, second;
    first.Begin<kRows>(before, uBegin, vBase);
    second.Begin<kRows>(after, uBegin, vBase);
    const ptrdiff_t pitch = frame.pitch;
    const ptrdiff_t alongStride = kRows ? 1 : pitch;
    const ptrdiff_t acrossStride = kRows ? pitch : 1;
    auto walk = [&]<bool kAlphaOnly>() {
        for (int u = uBegin; u < uEnd; ++u) {
            const float uc = static_cast<float>(u) + 0.5f;
            int v0, v1;
            if constexpr (kRows) {
                // A row's pixels whose centres lie in [left, right): the left edge in, the
                // right edge out.
                v0 = CeilWithin(top.At(uc) - 0.5f, extentV);
                v1 = CeilWithin(bottom.At(uc) - 0.5f, extentV);
            } else {
                // A column's centre on the top edge is in where that edge rises to the right,
                // one on the bottom edge where that edge falls to the right.
                v0 = top.dvdu <= 0 ? CeilWithin(top.At(uc) - 0.5f, extentV)
                                   : AfterWithin(top.At(uc) - 0.5f, extentV);
                v1 = bottom.dvdu > 0 ? AfterWithin(bottom.At(uc) - 0.5f, extentV)
                                     : CeilWithin(bottom.At(uc) - 0.5f, extentV);
            }
            if (v0 < v1) {
                const int split = std::clamp(CeilWithin(shared.At(uc) - 0.5f, extentV), v0, v1);
                uint32_t* line = frame.pixels + u * acrossStride;
                int32_t start[4];
                if (v0 < split) {
                    first.StartAt<kAlphaOnly>(v0, vBase, start);
                    FillSpanWithin<kBlend, kAlphaOnly>(line + v0 * alongStride, split - v0,
                                                       alongStride, start, first.along);
                }
                if (split < v1) {
                    second.StartAt<kAlphaOnly>(split, vBase, start);
                    FillSpanWithin<kBlend, kAlphaOnly>(line + split * alongStride, v1 - split,
                                                       alongStride, start, second.along);
                }
            }
            first.Next<kAlphaOnly>();
            second.Next<kAlphaOnly>();
        }
    };
    if (oneColour) {
        walk.template operator()<true>();
    } else {
        walk.template operator()<false>();
    }
    return true;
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
        if (!valid) continue;
        const Corner &a = corners_[k[0]], &b = corners_[k[1]], &c = corners_[k[2]];
        // Blended or added with no alpha anywhere, a triangle leaves every pixel as it was (the
        // falls' gaps between their streaks).
        constexpr bool kByAlpha = kBlend == BlendMode::Blend || kBlend == BlendMode::Add;
        const bool clear = kByAlpha && a.c[3] == 0 && b.c[3] == 0 && c.c[3] == 0;
        // The next triangle (c, b, d) closes a quad along an axis: both drawn in one walk.
        if (i + 6 <= count && !indices.empty() && indices[i + 3] == k[2] &&
            indices[i + 4] == k[1]) {
            const int d = indices[i + 5];
            if (d >= 0 && d < vertexCount && corners_[d].finite) {
                const Corner& e = corners_[d];
                if (clear && e.c[3] == 0) {
                    i += 3;
                    continue;
                }
                if (FillQuad<kBlend, false>(frame, a, b, c, e) ||
                    FillQuad<kBlend, true>(frame, a, b, c, e)) {
                    i += 3;
                    continue;
                }
            }
        }
        if (clear) continue;
        FillTriangle<kBlend>(frame, a, b, c);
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
