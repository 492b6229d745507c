/*
 * Checks the backend that tells what is playing from a clock function it is given. The fixture's
 * clock returns the member now, so a test moves time by assigning it and never waits. Voices come
 * from Play and end through Stop, when a clip's length has passed, or, for music, when other music
 * starts.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "support/allocation_counter.h"

namespace {

using engine::AudioBackend;
using engine::AudioClip;
using engine::ClipFormat;
using Output = AudioBackend::Output;

// At 1000 frames a second a frame is a millisecond, so 0.5 s makes 500 frames.
AudioClip Clip(double seconds) {
    return AudioClip("tone", "tone.wav",
                     ClipFormat{1000, 1, static_cast<std::uint64_t>(seconds * 1000)});
}

class SilentBackendTest : public ::testing::Test {
  protected:
    // Declared before backend, so it is already set if the clock is read while the backend is
    // being made.
    double now = 10;
    std::unique_ptr<AudioBackend> backend = engine::MakeSilentBackend([this] { return now; });
};

TEST_F(SilentBackendTest, AOneShotPlaysForItsLength) {
    engine::Voice voice = backend->Play(Clip(0.5), Output::Effect, 1, false);
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(backend->IsPlaying(voice));
    now = 10.49;
    EXPECT_TRUE(backend->IsPlaying(voice));
    // The end itself no longer counts as playing: started at 10, a clip of 0.5 s is over at
    // exactly 10.5.
    now = 10.5;
    EXPECT_FALSE(backend->IsPlaying(voice));
}

TEST_F(SilentBackendTest, ALoopPlaysUntilStopped) {
    engine::Voice loop = backend->Play(Clip(0.5), Output::Effect, 1, true);
    now = 1000;
    // Later starts prune finished sounds; a loop is never finished.
    backend->Play(Clip(0.1), Output::Effect, 1, false);
    EXPECT_TRUE(backend->IsPlaying(loop));
    backend->Stop(loop);
    EXPECT_FALSE(backend->IsPlaying(loop));
}

TEST_F(SilentBackendTest, VoicesAreIndependentAndStopOnlyTheirOwn) {
    engine::Voice a = backend->Play(Clip(1), Output::Effect, 1, false);
    engine::Voice b = backend->Play(Clip(1), Output::Effect, 1, false);
    EXPECT_NE(a, b);
    backend->Stop(a);
    EXPECT_FALSE(backend->IsPlaying(a));
    EXPECT_TRUE(backend->IsPlaying(b));
    // Play never gives 0 for a sound it started, and b + 100 was not handed out; asking about
    // either is allowed and answers no.
    EXPECT_FALSE(backend->IsPlaying(0));
    EXPECT_FALSE(backend->IsPlaying(b + 100));
}

TEST_F(SilentBackendTest, NewMusicReplacesTheOldButNotTheEffects) {
    engine::Voice effect = backend->Play(Clip(5), Output::Effect, 1, true);
    engine::Voice first = backend->Play(Clip(30), Output::Music, 1, true);
    engine::Voice second = backend->Play(Clip(30), Output::Music, 1, true);
    EXPECT_FALSE(backend->IsPlaying(first));
    EXPECT_TRUE(backend->IsPlaying(second));
    EXPECT_TRUE(backend->IsPlaying(effect));
}

}  // namespace

namespace {

// A run of footsteps and jumps with music under them, each sound over before the next few:
// playing, asking and stopping allocate nothing once the backend is made, and the sounds
// still end on time.
TEST_F(SilentBackendTest, SoundsAfterSoundsAllocateNothing) {
    // Clips and music are made before the counter starts, so their own allocations are not
    // counted. A step lasts 0.2 s and one starts every 0.1 s, so sounds overlap but do not pile
    // up.
    const AudioClip step = Clip(0.2), music = Clip(100);
    engine::Voice tune = backend->Play(music, Output::Music, 1, true);
    testing_support::AllocationCounter counter;
    if (!counter.counting()) GTEST_SKIP() << "allocations are counted in the sanitizer build";
    for (int i = 0; i < 200; ++i) {
        now += 0.1;
        engine::Voice voice = backend->Play(step, Output::Effect, 1, false);
        ASSERT_TRUE(backend->IsPlaying(voice));
        // Every third step is stopped early and the others run out, so both ways of ending are
        // counted.
        if (i % 3 == 0) backend->Stop(voice);
    }
    EXPECT_EQ(counter.allocations(), 0);
    EXPECT_TRUE(backend->IsPlaying(tune));
}

}  // namespace
