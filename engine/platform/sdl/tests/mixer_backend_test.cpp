// The mixer on SDL's dummy driver (CTest sets SDL_AUDIODRIVER=dummy): a real device path
// without a sound card.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/platform/audio_device.h"
#include "support/assets_folder.h"
#include "support/log_capture.h"

namespace {

using engine::AudioClip;
using Output = engine::AudioBackend::Output;

class MixerBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        backend = engine::OpenMixerBackend(error);
        ASSERT_TRUE(backend) << error;
        // Long enough that no stall between two lines can see it end.
        assets.AddClip("long", 20);
    }

    testing_support::AssetsFolder assets;
    std::unique_ptr<engine::AudioBackend> backend;
};

TEST_F(MixerBackendTest, EffectsPlayOnChannelsAndStop) {
    auto clip = AudioClip::Load("long");
    ASSERT_TRUE(clip);
    engine::Voice a = backend->Play(*clip, Output::Effect, 0.5f, false);
    engine::Voice b = backend->Play(*clip, Output::Effect, 1, true);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(backend->IsPlaying(a));
    EXPECT_TRUE(backend->IsPlaying(b));
    backend->Stop(a);
    EXPECT_FALSE(backend->IsPlaying(a));
    EXPECT_TRUE(backend->IsPlaying(b));
    // A new start may take the freed channel; the old voice stays stopped.
    engine::Voice c = backend->Play(*clip, Output::Effect, 1, false);
    EXPECT_FALSE(backend->IsPlaying(a));
    EXPECT_TRUE(backend->IsPlaying(c));
    backend->Stop(a);
    EXPECT_TRUE(backend->IsPlaying(c));
}

TEST_F(MixerBackendTest, MusicStreamsOnePieceAtATime) {
    auto clip = AudioClip::Load("long");
    ASSERT_TRUE(clip);
    engine::Voice effect = backend->Play(*clip, Output::Effect, 1, false);
    engine::Voice first = backend->Play(*clip, Output::Music, 0.3f, true);
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(backend->IsPlaying(first));
    engine::Voice second = backend->Play(*clip, Output::Music, 0.3f, true);
    EXPECT_FALSE(backend->IsPlaying(first));
    EXPECT_TRUE(backend->IsPlaying(second));
    backend->Stop(first);  // stale: must not stop the new piece
    EXPECT_TRUE(backend->IsPlaying(second));
    backend->Stop(second);
    EXPECT_FALSE(backend->IsPlaying(second));
    EXPECT_TRUE(backend->IsPlaying(effect));
}

TEST_F(MixerBackendTest, AFileThatDoesNotDecodeIsLoggedOnceAndNotPlayed) {
    // Its header reads as a WAV of 8-bit floats: a format no decoder takes.
    auto bytes = testing_support::WavBytes(1000);
    bytes[20] = 3;  // IEEE float
    bytes[34] = 8;  // ...of 8 bits
    testing_support::WriteFile(assets.File("odd.wav"), bytes);
    auto clip = AudioClip::Load("odd");
    ASSERT_TRUE(clip);
    testing_support::LogCapture log;
    EXPECT_EQ(backend->Play(*clip, Output::Effect, 1, false), 0u);
    EXPECT_EQ(backend->Play(*clip, Output::Effect, 1, false), 0u);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(AudioOutput, HeadlessIsSilentAndNeedsNoDevice) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testing_support::LogCapture log;
    engine::AudioOutput output(engine::AudioOutput::Mode::Silent);
    EXPECT_EQ(engine::AudioOutput::Backend().name(), "silent");
    EXPECT_TRUE(log.lines().empty());
}

TEST(AudioOutput, ADeviceThatDoesNotOpenFallsBackToSilentWithALogLine) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testing_support::LogCapture log;
    engine::AudioOutput output(engine::AudioOutput::Mode::Device);
    EXPECT_EQ(engine::AudioOutput::Backend().name(), "silent");
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(AudioOutput, ADeviceThatOpensIsTheMixer) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        engine::AudioOutput output(engine::AudioOutput::Mode::Device);
        EXPECT_EQ(engine::AudioOutput::Backend().name(), "mixer");
    }
    // Closed with its owner; a second open works again.
    engine::AudioOutput again(engine::AudioOutput::Mode::Device);
    EXPECT_EQ(engine::AudioOutput::Backend().name(), "mixer");
}

}  // namespace
