// The music loop: a soft rain bed with droplets and a few far piano notes in a little reverb.
// Everything in it is periodic over the loop (wrapped events, filters run round twice), so
// the end flows into the beginning without a seam.
#include <algorithm>
#include <array>

#include "sounds.h"

namespace sounds {
namespace {

constexpr int kRate = 22050;
constexpr double kLength = 40.0;
using Kind = Biquad::Kind;

// Runs a stateful filter over a loop twice and keeps the second pass: its state at the start
// is the state the end leaves, so the output is periodic too.
template <class Filter>
void FilterLoop(std::vector<double>& x, Filter& filter) {
    for (double v : x) filter(v);
    for (double& v : x) v = filter(v);
}

struct Chain {
    Biquad high{Kind::HighPass, kRate, 380, 0.7};
    Biquad low1{Kind::LowPass, kRate, 4200, 0.7};
    Biquad low2{Kind::LowPass, kRate, 6500, 0.7};
    double operator()(double x) { return low2(low1(high(x))); }
};

// A Schroeder reverb: four damped combs into two allpasses.
class Reverb {
  public:
    explicit Reverb(int spread) {
        const int combs[4] = {557, 593, 641, 677};
        for (int i = 0; i < 4; ++i)
            combs_[i].line.assign(static_cast<size_t>(combs[i] + spread), 0.0);
        allpasses_[0].line.assign(static_cast<size_t>(225 + spread), 0.0);
        allpasses_[1].line.assign(static_cast<size_t>(341 + spread), 0.0);
    }
    double operator()(double x) {
        double sum = 0;
        for (Comb& c : combs_) {
            double out = c.line[c.at];
            c.damped = out * 0.7 + c.damped * 0.3;
            c.line[c.at] = x + c.damped * 0.8;
            c.at = (c.at + 1) % c.line.size();
            sum += out;
        }
        double y = sum * 0.25;
        for (Allpass& a : allpasses_) {
            double delayed = a.line[a.at];
            double in = y + 0.5 * delayed;
            a.line[a.at] = in;
            a.at = (a.at + 1) % a.line.size();
            y = delayed - 0.5 * in;
        }
        return y;
    }

  private:
    struct Comb {
        std::vector<double> line;
        size_t at = 0;
        double damped = 0;
    };
    struct Allpass {
        std::vector<double> line;
        size_t at = 0;
    };
    std::array<Comb, 4> combs_;
    std::array<Allpass, 2> allpasses_;
};

double Rms(const std::vector<double>& x) {
    double sum = 0;
    for (double v : x) sum += v * v;
    return x.empty() ? 0 : std::sqrt(sum / static_cast<double>(x.size()));
}

double Gain(double dbfs) {
    return std::pow(10.0, dbfs / 20);
}

// Steady rain: noise shared by both sides and noise of each, band-limited, with slow gusts
// whose periods divide the loop.
void AddRainBed(Sound& music, Rng& rng) {
    size_t n = music.frames();
    std::vector<double> left(n), right(n);
    for (size_t i = 0; i < n; ++i) {
        double common = rng.Noise();
        left[i] = 0.6 * common + 0.8 * rng.Noise();
        right[i] = 0.6 * common + 0.8 * rng.Noise();
    }
    Chain chainL, chainR;
    FilterLoop(left, chainL);
    FilterLoop(right, chainR);
    double gain = Gain(-31) / Rms(left);
    double phaseA = rng.Range(0, kTau), phaseB = rng.Range(0, kTau);
    for (size_t i = 0; i < n; ++i) {
        double u = static_cast<double>(i) / static_cast<double>(n);
        double gust =
            1 + 0.18 * std::sin(kTau * 3 * u + phaseA) + 0.1 * std::sin(kTau * 7 * u + phaseB);
        music.At(i, 0) += gain * gust * left[i];
        music.At(i, 1) += gain * gust * right[i];
    }
}

std::vector<double> Drop(double freq, double rise, double tau, double length) {
    std::vector<double> out(static_cast<size_t>(length * kRate));
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        phase += kTau * freq * (1 + rise * std::min(t / (2 * tau), 1.0)) / kRate;
        out[i] = std::sin(phase) * Strike(t, 0.0005, tau) * TailFade(t, length, length / 4);
    }
    return out;
}

// Many faint ticks of rain on stone, and now and then a heavier drip from a ledge.
void AddDrops(Sound& music, Rng& rng) {
    auto frames = static_cast<double>(music.frames());
    for (int i = 0; i < static_cast<int>(kLength * 28); ++i) {
        double amp = Gain(-44) + Gain(-30) * std::pow(rng.Unit(), 4);
        double pan = rng.Unit();
        auto drop = Drop(rng.Range(1800, 6500), 0.2, rng.Range(0.0015, 0.004), 0.016);
        music.Add(drop, static_cast<size_t>(rng.Unit() * frames), amp * (1 - 0.6 * pan),
                  amp * (0.4 + 0.6 * pan), true);
    }
    for (int i = 0; i < 17; ++i) {
        double pan = rng.Unit();
        double amp = Gain(-29) * rng.Range(0.6, 1.0);
        auto drip = Drop(rng.Range(850, 1500), 0.6, 0.025, 0.12);
        music.Add(drip, static_cast<size_t>(rng.Unit() * frames), amp * (1 - 0.6 * pan),
                  amp * (0.4 + 0.6 * pan), true);
    }
}

// A soft felt piano note: slightly stretched partials, two strings each, high partials dying
// first, and a faint hammer knock.
std::vector<double> PianoNote(Rng& rng, int midi, double velocity) {
    constexpr double kNoteLength = 7.0;
    std::vector<double> out(static_cast<size_t>(kNoteLength * kRate), 0.0);
    double f0 = 440 * std::pow(2.0, (midi - 69) / 12.0);
    for (int k = 1; k <= 12 && k * f0 < 8000; ++k) {
        double fk = k * f0 * std::sqrt(1 + 0.0003 * k * k);
        double amp = velocity * std::pow(k, -1.1) * std::exp(-k * f0 / (2500 * (0.5 + velocity)));
        double tau = 3.5 * std::pow(261.6 / f0, 0.4) / (1 + 0.5 * (k - 1));
        for (size_t i = 0; i < out.size(); ++i) {
            double t = static_cast<double>(i) / kRate;
            double strings = std::sin(kTau * fk * 0.9996 * t) + std::sin(kTau * fk * 1.0004 * t);
            double env = 0.65 * std::exp(-t / (0.3 * tau)) + 0.35 * std::exp(-t / tau);
            out[i] += 0.5 * amp * strings * env * std::min(t / 0.003, 1.0);
        }
    }
    Biquad knock(Kind::LowPass, kRate, 1200, 0.7);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        out[i] = (out[i] + 0.03 * velocity * knock(rng.Noise()) * Strike(t, 0.001, 0.01)) *
                 TailFade(t, kNoteLength, 1.0);
    }
    return out;
}

void AddPiano(Sound& music, Rng& rng) {
    struct Note {
        double at;
        int midi;
        double velocity;
    };
    // A minor, pentatonic, far apart: a few thoughts in the rain.
    const Note notes[] = {{1.0, 57, 0.55},  {1.03, 64, 0.5}, {5.5, 72, 0.45},  {9.0, 69, 0.5},
                          {13.5, 67, 0.45}, {14.6, 64, 0.4}, {19.0, 60, 0.55}, {19.03, 67, 0.45},
                          {24.0, 76, 0.4},  {27.5, 74, 0.4}, {31.0, 69, 0.5},  {35.5, 64, 0.45},
                          {37.4, 62, 0.4}};
    Sound piano(kRate, 2, kLength);
    for (const Note& note : notes) {
        double pan = std::clamp(0.5 + (note.midi - 66) / 30.0, 0.2, 0.8);
        piano.Add(PianoNote(rng, note.midi, note.velocity), static_cast<size_t>(note.at * kRate),
                  std::sqrt(1 - pan), std::sqrt(pan), true);
    }
    piano.NormalizePeak(-14);
    std::vector<double> left(piano.frames()), right(piano.frames());
    for (size_t i = 0; i < piano.frames(); ++i) left[i] = piano.At(i, 0), right[i] = piano.At(i, 1);
    Reverb reverbL(0), reverbR(23);
    FilterLoop(left, reverbL);
    FilterLoop(right, reverbR);
    for (size_t i = 0; i < piano.frames(); ++i) {
        music.At(i, 0) += 0.8 * piano.At(i, 0) + 0.45 * left[i];
        music.At(i, 1) += 0.8 * piano.At(i, 1) + 0.45 * right[i];
    }
}

}  // namespace

Sound MakeMusic() {
    Rng rng(0x4a1f);
    Sound music(kRate, 2, kLength);
    AddRainBed(music, rng);
    AddDrops(music, rng);
    AddPiano(music, rng);
    // Quiet under the effects; never near full scale.
    if (music.Peak() > Gain(-6)) music.NormalizePeak(-6);
    return music;
}

}  // namespace sounds
