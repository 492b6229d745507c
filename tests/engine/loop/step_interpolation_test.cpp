// Objects moved in physics steps are drawn between their last two step positions, so they
// move on every frame whatever the frame rate; moves outside steps are drawn at once.
#include "engine/loop/step_interpolation.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/loop/detail/clock.h"
#include "engine/loop/headless_driver.h"
#include "engine/scene/game_object.h"
#include "support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::StepInterpolation;
using engine::Vector3;

// One unit to the right every physics step, with an optional action at a chosen step.
struct Walker : engine::Behaviour {
    int steps = 0;
    int actAtStep = -1;
    std::function<void(Walker&)> action;
    void FixedUpdate() override {
        transform().set_localPosition(transform().localPosition() + Vector3{1, 0, 0});
        if (steps++ == actAtStep && action) action(*this);
    }
};

float DrawnX(const GameObject& o) {
    return o.transform().drawnPosition().x;
}
float RealX(const GameObject& o) {
    return o.transform().position().x;
}

GameObject& AddWalker(engine::Scene& scene, const char* name, bool interpolated) {
    GameObject& o = scene.CreateObject(name);
    if (interpolated) o.AddComponent<StepInterpolation>();
    o.AddComponent<Walker>();
    return o;
}

TEST(StepInterpolationRateTest, DrawnBetweenTheLastTwoStepsAtEveryFrameRate) {
    for (double fps : {30.0, 60.0, 144.0, 50.0}) {
        engine::HeadlessDriver driver(1.0 / fps);
        GameObject& smooth = AddWalker(driver.scene(), "smooth", true);
        GameObject& plain = AddWalker(driver.scene(), "plain", false);
        driver.StepFrames(static_cast<int>(fps / 10));  // past the first steps
        float last = DrawnX(smooth);
        for (int frame = 0; frame < static_cast<int>(fps); ++frame) {
            driver.StepFrame();
            double t = driver.engine().clock().frameTime();
            // One step behind the frame's time, on a straight line through the steps.
            EXPECT_NEAR(DrawnX(smooth), t / 0.02 - 1, 1e-3) << fps << " fps, frame " << frame;
            EXPECT_GT(DrawnX(smooth), last) << fps << " fps, frame " << frame;
            last = DrawnX(smooth);
            // The real positions, which physics reads, are untouched.
            EXPECT_EQ(RealX(smooth), static_cast<float>(smooth.GetComponent<Walker>()->steps));
            EXPECT_EQ(DrawnX(plain), RealX(plain)) << "without the opt-in: drawn where it is";
        }
    }
}

using StepInterpolationTest = testing_support::EngineTest;

TEST_F(StepInterpolationTest, MovesOutsideStepsAreDrawnWhereTheyAreAndBlendOnFromThere) {
    GameObject& o = AddWalker(scene(), "o", true);
    StepFrames(10);
    // A teleport between frames (a routine, a signal handler) is not slid across the room.
    o.transform().set_localPosition({100, 0, 0});
    StepFrame();
    EXPECT_GE(DrawnX(o), 100);
    EXPECT_LE(DrawnX(o), RealX(o));
    StepFrame();
    EXPECT_GT(DrawnX(o), 100) << "blending again from the new place";

    // A move in a frame hook shows in that very frame.
    struct Mover : engine::Behaviour {
        void Update() override { transform().set_localPosition({-50, 3, 0}); }
    };
    auto& mover = o.AddComponent<Mover>();
    StepFrames(2);
    EXPECT_EQ(o.transform().drawnPosition(), (Vector3{-50, 3, 0}));
    scene().Destroy(mover);
}

TEST_F(StepInterpolationTest, ATeleportInsideAStepIsDrawnAsASlideUnlessSnapped) {
    for (bool snap : {true, false}) {
        GameObject& o = AddWalker(scene(), "o", true);
        auto* walker = o.GetComponent<Walker>();
        walker->actAtStep = 7;
        walker->action = [snap](Walker& w) {
            w.transform().set_localPosition({100, 0, 0});
            if (snap) w.gameObject().GetComponent<StepInterpolation>()->Snap();
        };
        while (walker->steps <= walker->actAtStep) StepFrame();
        if (snap) {
            EXPECT_GE(DrawnX(o), 100);
        } else {
            EXPECT_LT(DrawnX(o), 100) << "without the snap the step's jump is blended";
        }
        scene().Destroy(o);
        StepFrame();
    }
}

TEST_F(StepInterpolationTest, ChildrenCopiesAndRemoval) {
    GameObject& o = AddWalker(scene(), "o", true);
    GameObject& child = scene().CreateObject("light", &o);
    child.transform().set_localPosition({0, 1, 0});
    StepFrames(4);  // 0.0667 s: three steps, a third of the way to the fourth
    ASSERT_NE(DrawnX(o), RealX(o));
    EXPECT_FLOAT_EQ(DrawnX(child), DrawnX(o)) << "a child is drawn with its parent";
    EXPECT_FLOAT_EQ(child.transform().drawnPosition().y, 1);

    // A template's copy interpolates on its own.
    GameObject& tpl = scene().CreateTemplate("tpl");
    tpl.AddComponent<StepInterpolation>();
    tpl.AddComponent<Walker>();
    GameObject& copy = scene().Instantiate(tpl);
    StepFrames(4);
    EXPECT_LT(DrawnX(copy), RealX(copy));
    EXPECT_GT(DrawnX(copy), RealX(copy) - 1);

    // Without its interpolation an object is drawn where it is, even while it stands still.
    ASSERT_NE(DrawnX(o), RealX(o));
    o.GetComponent<Walker>()->set_enabled(false);
    scene().Destroy(*o.GetComponent<StepInterpolation>());
    StepFrame();
    EXPECT_EQ(DrawnX(o), RealX(o));
}

// An object that stood still long enough to be left out of the passes, and one switched off
// and on between steps, are drawn as if they had been watched all along.
TEST_F(StepInterpolationTest, AStillOrSwitchedOffObjectIsDrawnRightWhenItMovesAgain) {
    GameObject& o = AddWalker(scene(), "o", true);
    auto* walker = o.GetComponent<Walker>();
    walker->set_enabled(false);  // still
    StepFrames(20);
    ASSERT_EQ(DrawnX(o), 0);
    auto blend = [&] { return engine::Engine::Current().clock().stepBlend(); };

    struct Case {
        const char* what;
        std::function<void()> change;
        float from, to;  // drawn between these by the frame's blend
    };
    const std::vector<Case> cases = {
        {"walks one step after standing still", [&] { walker->set_enabled(true); }, 0, 1},
        {"switched off and moved while off",
         [&] {
             o.SetActive(false);
             o.transform().set_localPosition({5, 0, 0});
             StepFrames(10);
             o.SetActive(true);
         },
         5, 5},
        {"switched off and on in one frame, then walks",
         [&] {
             o.SetActive(false);
             o.SetActive(true);
             walker->set_enabled(true);
         },
         5, 6},
    };
    for (const Case& k : cases) {
        k.change();
        // The first frame with a step after the change.
        const uint64_t steps = engine::Engine::Current().clock().fixedStepCount();
        while (engine::Engine::Current().clock().fixedStepCount() == steps) StepFrame();
        walker->set_enabled(false);
        EXPECT_FLOAT_EQ(DrawnX(o), k.from + (k.to - k.from) * blend()) << k.what;
        StepFrames(20);
        EXPECT_EQ(DrawnX(o), k.to) << k.what << ": at rest where the walk ended";
        EXPECT_EQ(RealX(o), k.to) << k.what;
    }
}

}  // namespace
