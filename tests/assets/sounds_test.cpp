// The sounds the build writes beside the program, measured: format, level, length, seams.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/assets/resources.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/platform/audio_device.h"
#include "support/assets_folder.h"
#include "support/wav_file.h"

namespace {

namespace fs = std::filesystem;
using testing_support::PcmSound;

// One row per sound. Both length limits are inclusive, and loops selects the sounds whose end must
// fit their beginning.
struct Expected {
    const char* name;
    double minSeconds;
    double maxSeconds;
    bool loops;
};
const Expected kSounds[] = {
    {"walk", 0.4, 2.0, true},   {"jumps", 0.1, 0.6, false}, {"jumpe", 0.15, 0.8, false},
    {"clock", 1.5, 6.0, false}, {"bgm", 30.0, 60.0, true},
};

std::string BuiltAssets() {
    return (fs::path(GLIMMER_BINARY).parent_path() / "assets").string();
}

// Converts an amplitude to decibels with full scale 1.0 at 0: 0.5 gives about -6, 0.1 gives -20.
// Silence gives minus infinity, which fails the lower limits below as it should.
double Db(double v) {
    return 20 * std::log10(v);
}
double Peak(const std::vector<float>& x) {
    double p = 0;
    for (float v : x) p = std::max(p, static_cast<double>(std::abs(v)));
    return p;
}
// The root of the mean square over samples from up to but not including to. The range must not be
// empty, since its length is the divisor.
double Rms(const std::vector<float>& x, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(x[i]) * x[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}
// Samples of the channels alternate, so one channel is every channels-th sample starting at c. For
// stereo, channel 1 is samples 1, 3, 5 and so on.
std::vector<float> Channel(const PcmSound& s, int c) {
    std::vector<float> out;
    for (size_t i = static_cast<size_t>(c); i < s.samples.size();
         i += static_cast<size_t>(s.channels)) {
        out.push_back(s.samples[i]);
    }
    return out;
}

TEST(Sounds, TheBuildPutsThemWhereTheProgramLooks) {
    std::string exeDir = fs::path(GLIMMER_BINARY).parent_path().string();
    // Asks the engine's own search for the folder it would use when started beside the binary, so
    // the build and the program cannot drift apart unnoticed.
    EXPECT_EQ(engine::Resources::LocateRoot("", exeDir, "glimmer"),
              fs::path(BuiltAssets()).lexically_normal().string());
    for (const Expected& e : kSounds) {
        EXPECT_TRUE(fs::is_regular_file(BuiltAssets() + "/" + e.name + ".wav")) << e.name;
    }
}

TEST(Sounds, FormatLevelAndLength) {
    for (const Expected& e : kSounds) {
        auto sound = testing_support::ReadPcmWav(BuiltAssets() + "/" + e.name + ".wav");
        ASSERT_TRUE(sound) << e.name << " is not 16-bit PCM";
        EXPECT_TRUE(sound->rate == 44100 || sound->rate == 22050) << e.name;
        EXPECT_GE(sound->seconds(), e.minSeconds) << e.name;
        EXPECT_LE(sound->seconds(), e.maxSeconds) << e.name;
        // Taken over all channels together. The peak must lie between -20 and -1 decibels,
        // amplitudes of 0.1 and about 0.89, and the average level between -40 and -15, or 0.01 and
        // about 0.18.
        double peak = Db(Peak(sound->samples));
        double rms = Db(Rms(sound->samples, 0, sound->samples.size()));
        EXPECT_LT(peak, -1.0) << e.name << ": too near full scale";
        EXPECT_GT(peak, -20.0) << e.name << ": hardly there";
        EXPECT_GT(rms, -40.0) << e.name;
        EXPECT_LT(rms, -15.0) << e.name << ": too loud for a quiet game";
        // The engine reads the same length from the file.
        auto clip = engine::AudioClip::FromFile(e.name, BuiltAssets() + "/" + e.name + ".wav");
        ASSERT_TRUE(clip) << e.name;
        EXPECT_DOUBLE_EQ(clip->length(), sound->seconds()) << e.name;
    }
}

// A loop's end must run into its beginning: no jump at the seam larger than the signal's own
// steps beside it, and no fade at either end that would dip every time round. (Under the
// rain's noise a small cut would pass; the music is periodic by how the tool builds it.)
TEST(Sounds, LoopsHaveNoSeam) {
    for (const Expected& e : kSounds) {
        if (!e.loops) continue;
        auto sound = testing_support::ReadPcmWav(BuiltAssets() + "/" + e.name + ".wav");
        ASSERT_TRUE(sound) << e.name;
        // Each channel is measured alone, because neighbouring samples in the file belong to
        // different channels and their difference says nothing about a jump in time.
        for (int c = 0; c < sound->channels; ++c) {
            std::vector<float> x = Channel(*sound, c);
            const size_t n = x.size();
            double seam = std::abs(x.front() - x.back());
            double local = 0;
            // Finds the largest step between neighbours among the first 64 and the last 64 steps,
            // so a channel needs at least 65 samples.
            for (size_t i = 0; i < 64; ++i) {
                local = std::max(local, static_cast<double>(std::abs(x[i + 1] - x[i])));
                local = std::max(local, static_cast<double>(std::abs(x[n - 1 - i] - x[n - 2 - i])));
            }
            // The step from the last sample back to the first may be twice the largest one nearby.
            // The 1 / 32768 is one step of 16-bit sound, which keeps the limit above zero when
            // both ends are flat.
            EXPECT_LE(seam, 2 * local + 1.0 / 32768) << e.name << " channel " << c;
        }
        if (sound->seconds() > 10) {
            // A long loop never falls silent at its ends.
            size_t edge =
                static_cast<size_t>(sound->rate / 4) * static_cast<size_t>(sound->channels);
            size_t total = sound->samples.size();
            double whole = Rms(sound->samples, 0, total);
            // Each end must keep more than half the average level of the whole sound, a drop of
            // less than about 6 decibels.
            EXPECT_GT(Rms(sound->samples, 0, edge), whole / 2) << e.name;
            EXPECT_GT(Rms(sound->samples, total - edge, total), whole / 2) << e.name;
        }
    }
}

TEST(Sounds, TheToolMakesTheSameFilesEveryTime) {
    testing_support::AssetsFolder scratch;
    std::string out = scratch.base() + "/again";
    std::string command = std::string(GLIMMER_MAKE_SOUNDS) + " " + out + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in),
                                 std::istreambuf_iterator<char>());
    };
    for (const Expected& e : kSounds) {
        auto again = bytes(out + "/" + e.name + ".wav");
        // A missing file reads as empty, so this stops two missing files from counting as equal.
        ASSERT_FALSE(again.empty()) << e.name;
        EXPECT_TRUE(again == bytes(BuiltAssets() + "/" + e.name + ".wav")) << e.name << " differs";
    }
}

TEST(Sounds, TheMixerPlaysEveryOne) {
    std::string error;
    auto mixer = engine::OpenMixerBackend(error);
    ASSERT_TRUE(mixer) << error;
    for (const Expected& e : kSounds) {
        auto clip = engine::AudioClip::FromFile(e.name, BuiltAssets() + "/" + e.name + ".wav");
        ASSERT_TRUE(clip) << e.name;
        // Sends only long loops to the music output. The walking loop is at most 2 seconds long
        // and goes out as an effect, though it repeats as well.
        auto output = e.loops && clip->length() > 10 ? engine::AudioBackend::Output::Music
                                                     : engine::AudioBackend::Output::Effect;
        engine::Voice voice = mixer->Play(*clip, output, 1, e.loops);
        EXPECT_NE(voice, 0u) << e.name;
        // Stopped before the next round, while the clip, a local of this pass, still exists. A
        // looping voice would not end by itself.
        mixer->Stop(voice);
    }
}

}  // namespace
