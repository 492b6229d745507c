// make_sounds OUT_DIR: writes the game's sounds as 16-bit WAV files, the same on every run,
// and prints each file's level and length.
#include <cstdio>
#include <filesystem>
#include <string>

#include "sounds.h"
#include "wav_writer.h"

namespace {

// Renders a fixed table of sounds one after another, writing each to its own WAV file in the given
// directory and then printing its length, format, peak and RMS level. The exit code is 2 for wrong
// usage, 1 at the first failed write and 0 otherwise.
double Db(double value) {
    // Silence has no finite logarithm, so -999 stands in; an amplitude of 0.5 gives about -6.
    return value > 0 ? 20 * std::log10(value) : -999;
}

double Rms(const sounds::Sound& sound) {
    double sum = 0;
    for (double s : sound.samples) sum += s * s;
    return sound.samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(sound.samples.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    // The error_code overload reports failure without throwing; ec is not read, so the run goes on
    // to the writes.
    std::filesystem::create_directories(dir, ec);
    struct Entry {
        const char* name;
        sounds::Sound (*make)();
    };
    const Entry entries[] = {{"walk", sounds::MakeWalk},
                             {"jumps", sounds::MakeJumpStart},
                             {"jumpe", sounds::MakeJumpEnd},
                             {"clock", sounds::MakeClock},
                             {"bgm", sounds::MakeMusic}};
    for (const Entry& entry : entries) {
        sounds::Sound sound = entry.make();
        std::string path = (dir / (std::string(entry.name) + ".wav")).string();
        if (!sounds::WriteWav16(path, sound)) {
            std::fprintf(stderr, "make_sounds: cannot write %s\n", path.c_str());
            // Files written before the failure stay in place.
            return 1;
        }
        std::printf("%-6s %6.2f s  %d Hz x%d  peak %6.1f dBFS  rms %6.1f dBFS\n", entry.name,
                    static_cast<double>(sound.frames()) / sound.rate, sound.rate, sound.channels,
                    Db(sound.Peak()), Db(Rms(sound)));
    }
    return 0;
}
