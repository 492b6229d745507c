// The engine's one random generator: seedable, so a headless run repeats exactly.
#pragma once

#include <cstdint>

namespace engine {

class Random {
  public:
    static void Seed(uint32_t seed);
    // Uniform in [0, 1].
    static float Value();
    // Uniform float in [min, max].
    static float Range(float min, float max);
    // Uniform int in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
};

}  // namespace engine
