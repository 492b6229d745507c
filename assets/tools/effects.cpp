// The four effects: footsteps and a landing from filtered noise and droplet chirps, a lift
// from a swept band of noise, a chime from inharmonic bell partials.
#include <algorithm>

#include "sounds.h"

namespace sounds {
namespace {

constexpr int kRate = 44100;
using Kind = Biquad::Kind;

double Seconds(size_t frame) {
    return static_cast<double>(frame) / kRate;
}

// A little water drop: a short sine rising in pitch.
void AddDroplet(std::vector<double>& out, double start, double freq, double amp) {
    double phase = 0;
    for (size_t i = static_cast<size_t>(start * kRate); i < out.size(); ++i) {
        double t = Seconds(i) - start;
        if (t > 0.05) break;
        phase += kTau * freq * (1 + 0.4 * std::min(t / 0.02, 1.0)) / kRate;
        out[i] += amp * std::sin(phase) * Strike(t, 0.001, 0.007);
    }
}

// One step on a wet stone: a low heel thud, a squelch of water, a few droplets. Weight above
// 1 makes it heavier and longer (the landing).
std::vector<double> WetStep(Rng& rng, double weight, int droplets, double length) {
    std::vector<double> out(static_cast<size_t>(length * kRate), 0.0);
    Biquad thudA(Kind::LowPass, kRate, 260, 0.7), thudB(Kind::LowPass, kRate, 260, 0.7);
    Biquad squelch(Kind::BandPass, kRate, rng.Range(1500, 2100), 1.1);
    double bodyHz = rng.Range(75, 95) / std::sqrt(weight);
    double squelchAt = rng.Range(0.008, 0.016);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = Seconds(i);
        double thud = 7 * thudB(thudA(rng.Noise())) * Strike(t, 0.003, 0.024 * weight);
        double body = 0.35 * std::sin(kTau * bodyHz * t) * Strike(t, 0.002, 0.03 * weight);
        double wet = 0.6 * squelch(rng.Noise()) * Strike(t - squelchAt, 0.006, 0.045 * weight);
        out[i] = thud + body + wet;
    }
    for (int d = 0; d < droplets; ++d) {
        AddDroplet(out, rng.Range(0.02, 0.06 + 0.1 * weight), rng.Range(1700, 3600),
                   rng.Range(0.06, 0.14));
    }
    Biquad soft(Kind::LowPass, kRate, 5200, 0.7);
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = soft(out[i]) * TailFade(Seconds(i), length, 0.03);
    return out;
}

}  // namespace

Sound MakeWalk() {
    Rng rng(0x57a1c);
    // Two steps of a light run; the loop starts on a footfall so the first step is at once.
    Sound walk(kRate, 1, 0.72);
    walk.Add(WetStep(rng, 1.0, 4, 0.34), static_cast<size_t>(0.004 * kRate), 1, 1, true);
    walk.Add(WetStep(rng, 0.92, 3, 0.34), static_cast<size_t>(0.364 * kRate), 0.85, 0.85, true);
    walk.NormalizePeak(-10);
    return walk;
}

Sound MakeJumpStart() {
    Rng rng(0x1f7);
    constexpr double kLength = 0.32;
    Sound lift(kRate, 1, kLength);
    Biquad band;
    double phase = 0;
    for (size_t i = 0; i < lift.frames(); ++i) {
        double t = Seconds(i);
        double u = t / kLength;
        if (i % 16 == 0) band.Set(Kind::BandPass, kRate, 500 * std::pow(4.0, u), 0.9);
        double whoosh = 1.6 * band(rng.Noise()) * Strike(t, 0.05, 0.06);
        phase += kTau * 260 * std::pow(2.0, std::min(t / 0.15, 1.0)) / kRate;
        double tone = 0.22 * std::sin(phase) * Strike(t, 0.008, 0.05);
        lift.At(i, 0) = (whoosh + tone) * TailFade(t, kLength, 0.04);
    }
    lift.NormalizePeak(-8);
    return lift;
}

Sound MakeJumpEnd() {
    Rng rng(0x1a4d);
    Sound land(kRate, 1, 0.45);
    land.Add(WetStep(rng, 1.6, 8, 0.45), 0, 1, 1, false);
    land.NormalizePeak(-7);
    return land;
}

Sound MakeClock() {
    Rng rng(0xc10c);
    constexpr double kLength = 4.0;
    constexpr double kPrime = 659.25;  // E5
    struct Partial {
        double ratio, amp, tau;
    };
    // Bell partials: hum, prime, minor third, fifth, octave and above, each decaying faster.
    const Partial partials[] = {{0.5, 0.35, 1.5},   {1.0, 1.0, 1.1},     {1.183, 0.45, 0.8},
                                {1.506, 0.3, 0.6},  {2.0, 0.5, 0.7},     {2.514, 0.2, 0.35},
                                {2.662, 0.15, 0.3}, {3.011, 0.12, 0.25}, {4.166, 0.08, 0.15}};
    Sound chime(kRate, 1, kLength);
    for (const Partial& p : partials) {
        // Two slightly different strikes of the same partial beat slowly, as a real bell does.
        double beat = rng.Range(0.4, 1.2);
        double f = kPrime * p.ratio;
        for (size_t i = 0; i < chime.frames(); ++i) {
            double t = Seconds(i);
            double tone =
                0.5 * (std::sin(kTau * (f - beat / 2) * t) + std::sin(kTau * (f + beat / 2) * t));
            chime.At(i, 0) += p.amp * tone * Strike(t, 0.002, p.tau);
        }
    }
    Biquad tick(Kind::HighPass, kRate, 2500, 0.7);
    for (size_t i = 0; i < chime.frames(); ++i) {
        double t = Seconds(i);
        chime.At(i, 0) = (chime.At(i, 0) + 0.15 * tick(rng.Noise()) * Strike(t, 0.0005, 0.004)) *
                         TailFade(t, kLength, 0.6);
    }
    chime.NormalizePeak(-3);
    return chime;
}

}  // namespace sounds
