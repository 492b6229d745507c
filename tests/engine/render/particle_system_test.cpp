// Particle bursts: emitted on Play, pulled down by gravity, fading out, gone after their life.
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "render_fixture.h"

namespace {

using engine::Color;
using testing_support::Near;

class ParticleSystemTest : public testing_support::RenderTest {
  protected:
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
    StepFrames(15);  // a quarter second: half the life
    Render();
    float half = At({2, 1}).r;
    EXPECT_NEAR(half, 0.5f, 0.1f);
    EXPECT_NEAR(particles->ColorOf(particles->particles()[0]).a, 0.5f, 0.05f);
    StepFrames(16);
    EXPECT_FALSE(particles->isPlaying());
    Render();
    EXPECT_TRUE(Near(At({2, 1}), {0, 0, 0}));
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
        EXPECT_NEAR(p.position.x, 2 + 3 * 0.2f, 0.02f);
        EXPECT_NEAR(p.position.y, 1 - 0.5f * 10 * 0.2f * 0.2f, 0.03f);
    }
    // Moving the emitter does not drag a burst already flying.
    particles->transform().set_localPosition({-10, 0, 0});
    StepFrame();
    EXPECT_GT(particles->particles()[0].position.x, 2.5f);
}

TEST_F(ParticleSystemTest, PlayAgainStartsAFreshBurstWhereTheEmitterIs) {
    particles->Play();
    StepFrames(10);
    particles->transform().set_localPosition({-4, 0, 0});
    particles->Play();
    ASSERT_EQ(particles->particles().size(), 8u);
    for (const engine::Particle& p : particles->particles()) {
        EXPECT_FLOAT_EQ(p.age, 0);
        EXPECT_FLOAT_EQ(p.position.x, -4);
    }
    particles->gameObject().SetActive(false);
    StepFrames(60);
    EXPECT_TRUE(particles->isPlaying()) << "an inactive system is not stepped";
}

}  // namespace
