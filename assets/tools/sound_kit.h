// The building blocks of the sound tool: a seeded generator, biquad filters, envelopes and a
// loop buffer that wraps, so every sound comes out the same on every build.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace sounds {

inline constexpr double kTau = 2 * std::numbers::pi;

// splitmix64: tiny, and the same everywhere (the standard distributions are not).
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    double Noise() { return 2 * Unit() - 1; }

  private:
    std::uint64_t state_;
};

// RBJ biquads, direct form I.
class Biquad {
  public:
    enum class Kind { LowPass, HighPass, BandPass };
    Biquad() = default;
    Biquad(Kind kind, double rate, double freq, double q) { Set(kind, rate, freq, q); }

    void Set(Kind kind, double rate, double freq, double q) {
        double w = kTau * freq / rate;
        double alpha = std::sin(w) / (2 * q);
        double c = std::cos(w);
        double b0 = 0, b1 = 0, b2 = 0;
        switch (kind) {
            case Kind::LowPass:
                b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2;
                break;
            case Kind::HighPass:
                b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2;
                break;
            case Kind::BandPass:
                b0 = alpha, b1 = 0, b2 = -alpha;
                break;
        }
        double a0 = 1 + alpha;
        b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0;
        a1_ = -2 * c / a0, a2_ = (1 - alpha) / a0;
    }

    double operator()(double x) {
        double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
        return y;
    }

  private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A linear attack, then an exponential decay with time constant tau (seconds).
inline double Strike(double t, double attack, double tau) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

// Raised-cosine fade over the last `fade` seconds of a sound of `length` seconds.
inline double TailFade(double t, double length, double fade) {
    double left = length - t;
    if (left >= fade) return 1;
    if (left <= 0) return 0;
    return 0.5 - 0.5 * std::cos(std::numbers::pi * left / fade);
}

// Interleaved samples, -1..1.
struct Sound {
    int rate = 44100;
    int channels = 1;
    std::vector<double> samples;

    Sound(int rate_, int channels_, double seconds)
        : rate(rate_),
          channels(channels_),
          samples(
              static_cast<size_t>(std::lround(seconds * rate_)) * static_cast<size_t>(channels_),
              0.0) {}
    size_t frames() const { return samples.size() / static_cast<size_t>(channels); }
    double& At(size_t frame, int channel) {
        return samples[frame * static_cast<size_t>(channels) + static_cast<size_t>(channel)];
    }

    // Adds a mono event at a start frame; in a loop its tail wraps to the beginning, which
    // keeps the seam seamless.
    void Add(const std::vector<double>& event, size_t start, double gainL, double gainR,
             bool wrap) {
        for (size_t i = 0; i < event.size(); ++i) {
            size_t frame = start + i;
            if (frame >= frames()) {
                if (!wrap) break;
                frame %= frames();
            }
            At(frame, 0) += gainL * event[i];
            if (channels > 1) At(frame, 1) += gainR * event[i];
        }
    }
    double Peak() const {
        double peak = 0;
        for (double s : samples) peak = std::max(peak, std::abs(s));
        return peak;
    }
    void Scale(double gain) {
        for (double& s : samples) s *= gain;
    }
    // Scales so the highest sample sits at the given level in dBFS.
    void NormalizePeak(double dbfs) {
        double peak = Peak();
        if (peak > 0) Scale(std::pow(10.0, dbfs / 20) / peak);
    }
};

}  // namespace sounds
