// Deterministic hash noise: the same seed gives the same picture on every machine.
#pragma once

#include <cstdint>

namespace art::noise {

// Uniform in [0, 1) from integer coordinates and a seed.
float Hash(int x, int y, uint32_t seed);
// Smooth value noise in [0, 1) that repeats every `period` lattice cells on both axes.
float Periodic(float x, float y, int period, uint32_t seed);
// A few octaves of periodic noise; repeats every `period` cells of the first octave.
float Fractal(float x, float y, int period, int octaves, uint32_t seed);

}  // namespace art::noise
