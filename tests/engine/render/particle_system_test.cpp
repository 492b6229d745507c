// Particle bursts: emitted on Play, pulled down by gravity, fading out, gone after their life.
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/loop/time.h"

#include "render_fixture.h"

namespace {

using engine::Color;
using testing_support::Near;

class ParticleSystemTest : public testing_support::RenderTest {
  protected:
    // Each minimum is set equal to its maximum, which takes the chance out of lifetime, speed and
    // size. A still particle of size 2 at (2, 1) covers the point the tests sample.
    ParticleSystemTest() {
        renderer().set_lightingEnabled(false);
        renderer().camera().background = {0, 0, 0, 1};
        auto& object = scene().CreateObject("splash");
        object.transform().set_localPosition({2, 1, 0});
        particles = &object.AddComponent<engine::ParticleSystem>();
        particles->burstCount = 8;
        particles->lifetimeMin = particles->lifetimeMax = 0.5f;
        particles->startColor = Color::White();
        particles->speedMin = particles->speedMax = 0;
        particles->sizeMin = particles->sizeMax = 2;
    }
    engine::ParticleSystem* particles;
};

TEST_F(ParticleSystemTest, BurstFadesOutAndEndsAfterItsLifetime) {
    EXPECT_FALSE(particles->isPlaying());
    particles->gravity = 0;
    particles->burstCount = 1;  // one, so its alpha is not stacked with others
    particles->Play();
    ASSERT_EQ(particles->particles().size(), 1u);
    Render();
    float start = At({2, 1}).r;
    EXPECT_GT(start, 0.95f);
    // Steps are a sixtieth of a second. With alpha at half over a black background, the red
    // channel reads about 0.5.
    StepFrames(15);  // a quarter second: half the life
    Render();
    float half = At({2, 1}).r;
    EXPECT_NEAR(half, 0.5f, 0.1f);
    EXPECT_NEAR(particles->ColorOf(particles->particles()[0]).a, 0.5f, 0.05f);
    // This makes 31 steps, one more than the 30 that fill half a second, so rounding in the summed
    // age cannot keep the particle alive.
    StepFrames(16);
    EXPECT_FALSE(particles->isPlaying());
    Render();
    EXPECT_TRUE(Near(At({2, 1}), {0, 0, 0}));
    // With no particles left the system must cost no draw call, not merely draw something
    // invisible.
    EXPECT_EQ(renderer().lastFrameStats().drawCalls, 0);
}

TEST_F(ParticleSystemTest, GravityPullsDownAndSpeedCarriesOut) {
    particles->gravity = 10;
    particles->speedMin = particles->speedMax = 3;
    particles->direction = 0;  // to the right
    particles->spread = 0;
    particles->Play();
    StepFrames(12);  // 0.2 s
    for (const engine::Particle& p : particles->particles()) {
        // The expected place is 2 + 0.6 = 2.6 across and 1 - 0.2 = 0.8 down. Stepping changes the
        // velocity before the position, so twelve steps fall about 0.217 instead of 0.2, which the
        // wider tolerance in y allows for.
        EXPECT_NEAR(p.position.x, 2 + 3 * 0.2f, 0.02f);
        EXPECT_NEAR(p.position.y, 1 - 0.5f * 10 * 0.2f * 0.2f, 0.03f);
    }
    // Moving the emitter does not drag a burst already flying.
    particles->transform().set_localPosition({-10, 0, 0});
    // One more step brings the burst to about 2.65. Had it followed the emitter to -10 it would be
    // far to the left.
    StepFrame();
    EXPECT_GT(particles->particles()[0].position.x, 2.5f);
}

TEST_F(ParticleSystemTest, PlayAgainStartsAFreshBurstWhereTheEmitterIs) {
    particles->Play();
    // Ten frames are a third of the half-second life, so the first burst is still flying when Play
    // is called again. Eight particles afterwards, not sixteen, show that it was replaced.
    StepFrames(10);
    particles->transform().set_localPosition({-4, 0, 0});
    particles->Play();
    ASSERT_EQ(particles->particles().size(), 8u);
    for (const engine::Particle& p : particles->particles()) {
        EXPECT_FLOAT_EQ(p.age, 0);
        EXPECT_FLOAT_EQ(p.position.x, -4);
    }
    particles->gameObject().SetActive(false);
    // Sixty frames are a full second, twice the lifetime, so a burst that was being stepped would
    // have ended.
    StepFrames(60);
    EXPECT_TRUE(particles->isPlaying()) << "an inactive system is not stepped";
}

// Particles of different lifetimes: those that die leave the others moving on in order; a
// system left idle, switched off and on, or cleared, moves its next burst from the first frame.
TEST_F(ParticleSystemTest, TheLivingMoveOnInOrderAndAnIdleSystemWakesWithItsNextBurst) {
    particles->lifetimeMin = 0.1f;
    particles->lifetimeMax = 0.9f;
    particles->speedMin = 1;
    particles->speedMax = 3;
    particles->burstCount = 40;
    particles->Play();
    // This copy is a model of the burst, taken before the first step and moved on by hand below.
    std::vector<engine::Particle> expected(particles->particles().begin(),
                                           particles->particles().end());
    // Seventy frames last about 1.17 s, longer than the longest life of 0.9 s, so the loop runs
    // until the last particle has died.
    for (int frame = 0; frame < 70; ++frame) {
        StepFrame();
        const float dt = engine::Time::deltaTime();
        std::vector<engine::Particle> alive;
        for (engine::Particle p : expected) {
            // Positions and ages are compared exactly, so this has to do the same sums in the same
            // order as the system: age, velocity, position, then the check for death. Swapping two
            // of them would change the results.
            p.age += dt;
            p.velocity.y -= particles->gravity * dt;
            p.position += p.velocity * dt;
            if (p.age < p.lifetime) alive.push_back(p);
        }
        expected = alive;
        // Equal sizes are asserted first so that the indexing below stays in range.
        ASSERT_EQ(particles->particles().size(), expected.size()) << frame;
        for (size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(particles->particles()[i].position, expected[i].position) << frame;
            ASSERT_EQ(particles->particles()[i].age, expected[i].age) << frame;
        }
    }
    ASSERT_FALSE(particles->isPlaying());
    // Way 0 just leaves the system idle, way 1 switches its object off and on, and way 2 clears a
    // burst just started and idles two frames more.
    for (int way = 0; way < 3; ++way) {
        StepFrames(5);
        if (way == 1) {
            particles->gameObject().SetActive(false);
            StepFrame();
            particles->gameObject().SetActive(true);
        }
        particles->Play();
        if (way == 2) {
            particles->Clear();
            StepFrames(2);
            particles->Play();
        }
        // A single step is enough to tell: a system that had not woken would still hold particles
        // of age 0. None can have died yet, as the shortest life is 0.1 s, about six frames.
        StepFrame();
        ASSERT_TRUE(particles->isPlaying()) << way;
        EXPECT_GT(particles->particles()[0].age, 0) << way;
        // With the step above this makes 61 frames, past the 54 of the longest life, so the burst
        // must have been stepped all the way to its end.
        StepFrames(60);
        EXPECT_FALSE(particles->isPlaying()) << way;
    }
}

}  // namespace
