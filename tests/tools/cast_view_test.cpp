// The cast view: off until its key, then every cast of the last physics step drawn (start,
// stop, red where it met something); off again, nothing drawn and nothing kept.
#include "tools/cast_view.h"

#include <gtest/gtest.h>

#include "engine/input/input_event.h"
#include "engine/loop/loop.h"
#include "support/engine_fixture.h"

using glimmer::CastView;

namespace {

// Casts down at a wall and sideways into nothing, every physics step.
class Caster : public engine::Behaviour {
  protected:
    void FixedUpdate() override {
        auto& physics = engine::Engine::Current().physics();
        physics.BoxCast({0, 2}, {0.5f, 0.5f}, 0, {0, -1}, 5, engine::PhysicsWorld::kAllLayers);
        physics.BoxCast({0, 2}, {0.5f, 0.5f}, 0, {1, 0}, 3, engine::PhysicsWorld::kAllLayers);
    }
};

class CastViewTest : public testing_support::EngineTest {
  protected:
    CastViewTest() {
        engine::GameObject& floor = scene().CreateObject("Floor");
        floor.AddComponent<engine::BoxCollider>().size = {10, 1};  // top at y = 0.5
        scene().CreateObject("Caster").AddComponent<Caster>();
        view = &scene().CreateObject("CastView").AddComponent<CastView>();
    }
    const engine::Mesh& mesh() {
        return *view->gameObject().GetComponent<engine::MeshFilter>()->mesh;
    }
    size_t Vertices(engine::Color color) {
        size_t n = 0;
        for (const auto& c : mesh().colors()) n += c == color;
        return n;
    }
    CastView* view = nullptr;
};

TEST_F(CastViewTest, DrawsNothingUntilItsKey) {
    StepFrames(5);
    EXPECT_FALSE(view->showing);
    EXPECT_TRUE(view->shown().empty());
    EXPECT_TRUE(mesh().vertices().empty());
}

TEST_F(CastViewTest, ShowsTheLastStepsCastsWithTheirHits) {
    Tap(engine::Key::C, 3);
    ASSERT_TRUE(view->showing);
    ASSERT_EQ(view->shown().size(), 2u);  // one step's, not every step's since
    const engine::CastRecord& down = view->shown()[0];
    ASSERT_TRUE(down.hit);
    EXPECT_NEAR(down.hit.distance, 1.25f, 1e-5f);  // from y = 2 to the box resting on 0.5
    EXPECT_FALSE(view->shown()[1].hit);
    // Four lines of four corners per box: start and stop of each cast, and for the hit its
    // path and its normal.
    EXPECT_EQ(mesh().vertices().size(), 2u * 2 * 4 * 4 + 2 * 4);
    const engine::Color red{1, 0.2f, 0.2f, 1};
    EXPECT_EQ(Vertices(red), 4u * 4 + 2 * 4);  // the stopped box, the path and the normal
    bool stopAtHit = false;
    for (const auto& v : mesh().vertices()) stopAtHit |= std::fabs(v.y - (0.75f - 0.25f)) < 0.03f;
    EXPECT_TRUE(stopAtHit);  // the stopped box's lower edge lies on the floor's top
}

TEST_F(CastViewTest, TheKeyAgainHidesEverything) {
    Tap(engine::Key::C, 3);
    Tap(engine::Key::C, 3);
    EXPECT_FALSE(view->showing);
    EXPECT_TRUE(view->shown().empty());
    EXPECT_TRUE(mesh().vertices().empty());
}

TEST_F(CastViewTest, StopsListeningWhenItGoes) {
    Tap(engine::Key::C, 3);
    scene().Destroy(view->gameObject());
    StepFrame();
    EXPECT_FALSE(engine().physics().castObserver);
    StepFrames(2);  // casts go on without a listener
}

}  // namespace
