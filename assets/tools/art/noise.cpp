// Integer hashing (no library generator, whose sequences may differ between builds).
#include "noise.h"

#include <cmath>

namespace art::noise {
namespace {

// Each step can be undone in 32 bits (the multipliers are odd), so two different inputs never give
// the same result.
uint32_t Mix(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

// C++ gives -1 % 16 as -1; adding the period and reducing again makes it 15. The period must be
// positive.
int Wrap(int v, int period) {
    return ((v % period) + period) % period;
}

}  // namespace

float Hash(int x, int y, uint32_t seed) {
    uint32_t h = Mix(static_cast<uint32_t>(x) * 0x9E3779B1U ^
                     Mix(static_cast<uint32_t>(y) + seed * 0x85EBCA77U));
    // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216, still
    // below 1.
    return static_cast<float>(h >> 8) / 16777216.0f;
}

float Periodic(float x, float y, int period, uint32_t seed) {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    auto at = [&](int dx, int dy) {
        return Hash(Wrap(x0 + dx, period), Wrap(y0 + dy, period), seed);
    };
    float top = at(0, 0) + (at(1, 0) - at(0, 0)) * sx;
    float bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * sx;
    return top + (bottom - top) * sy;
}

float Fractal(float x, float y, int period, int octaves, uint32_t seed) {
    float sum = 0, weight = 1, total = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += Periodic(x, y, period, seed + o * 101) * weight;
        total += weight;
        x *= 2;
        y *= 2;
        // Doubling the period along with the coordinates makes every octave repeat over the same
        // span.
        period *= 2;
        weight *= 0.5f;
    }
    // Three octaves weigh 1 + 0.5 + 0.25 = 1.75; dividing by that keeps the range. At least one
    // octave is needed.
    return sum / total;
}

}  // namespace art::noise
