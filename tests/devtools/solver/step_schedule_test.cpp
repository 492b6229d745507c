// Inputs per physics step become keys by frame: written as the schedule says, and, played
// through the whole game, read by the hero at exactly the steps they were meant for.
#include "devtools/solver/step_schedule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_scene.h"
#include "engine/input/input.h"
#include "engine/loop/loop.h"
#include "engine/scene/scene.h"
#include "hero/player.h"
#include "solver_support.h"

namespace {

using namespace glimmer::solver;

TEST(StepScheduleTest, WritesAKeyChangeAtTheFrameEachStepReads) {
    // One forced idle step, then the frame each step reads: step 1 reads frame 10 and step 4 reads
    // frame 14. No step reads frame 13, so no key changes there.
    StepSchedule schedule{1, {0, 10, 11, 12, 14, 15}};
    struct Case {
        const char* name;
        std::vector<StepInput> inputs;
        std::string script;
    };
    // In the first case right goes down at frame 10 for step 1, step 2 changes nothing and writes
    // no line, and the jump of step 3 goes down at frame 12. Step 4 turns left and drops the jump,
    // so three lines share frame 14; their order counts, because the whole text is compared. Keys
    // still held at the last step get no release.
    const Case cases[] = {
        {"right, then a jump held, then left",
         {{0, false}, {1, false}, {1, false}, {1, true}, {-1, false}},
         "# h\n10 key down Right\n12 key down Space\n14 key up Right\n14 key down Left\n"
         "14 key up Space\n"},
        {"nothing held writes nothing", {{0, false}, {0, false}}, "# h\n"},
        {"a tap of the jump alone",
         {{0, false}, {0, true}, {0, false}, {0, true}},
         "# h\n10 key down Space\n11 key up Space\n12 key down Space\n"},
    };
    for (const Case& c : cases) {
        std::string error;
        std::string script = ToInputScript(c.inputs, schedule, {"h"}, error);
        EXPECT_EQ(script, c.script) << c.name;
        engine::InputScript parsed;
        EXPECT_EQ(engine::ParseInputScript(script, parsed), "") << c.name;
    }
    // A step may read the very first frame.
    std::string error;
    EXPECT_EQ(ToInputScript({{1, false}, {1, true}}, StepSchedule{0, {1, 2}}, {}, error),
              "1 key down Right\n2 key down Space\n")
        << error;
}

TEST(StepScheduleTest, RefusesInputsTheGameCannotCarry) {
    // Steps 1 and 2 both read frame 10, so they can only carry the same input.
    StepSchedule schedule{1, {0, 10, 10}};
    std::string error;
    EXPECT_EQ(ToInputScript({{1, false}}, schedule, {}, error), "");
    EXPECT_NE(error.find("before the hero reads input"), std::string::npos) << error;
    error.clear();
    EXPECT_EQ(ToInputScript({{0, false}, {1, false}, {-1, false}}, schedule, {}, error), "");
    EXPECT_NE(error.find("sharing frame 10"), std::string::npos) << error;
    error.clear();
    // Four inputs against three frames: even idle steps need a frame in the schedule.
    EXPECT_EQ(ToInputScript(std::vector<StepInput>(4), schedule, {}, error), "");
    EXPECT_NE(error.find("shorter"), std::string::npos) << error;
}

// Runs after the hero in every step: what the step just used.
class InputProbe : public engine::Behaviour {
  public:
    // Must be set before the first physics step, as FixedUpdate reads through it each time.
    glimmer::Player* hero = nullptr;
    std::vector<StepInput> seen;
    int lastFixedTime = 0;

  protected:
    void FixedUpdate() override {
        // Only steps in which the hero's own counter moved are recorded, so that entry k of seen
        // lines up with input k.
        if (hero->fixedTime == lastFixedTime) return;
        lastFixedTime = hero->fixedTime;
        seen.push_back({hero->input_lr, hero->input_jump});
    }
};

TEST(StepScheduleTest, TheHeroReadsEachInputAtItsOwnStep) {
    // Taken before the override below is set, because the first call in a process measures the
    // schedule and ends by clearing the resource override.
    const StepSchedule& schedule = testing_support::GameSchedule();
    ASSERT_FALSE(schedule.inputFrames.empty());
    // Level 1 is a flat walk to the right: steps here stay on the floor, far from the beloved.
    std::vector<StepInput> inputs(static_cast<size_t>(schedule.forcedIdleSteps));
    const StepInput pattern[] = {{1, false}, {0, true}, {-1, true}, {-1, false}, {0, false},
                                 {1, true},  {1, true}, {0, false}, {-1, false}};
    // The index runs 0, 2, 4, 7, 0, 2, 5 and so on, and reaches all nine entries within 27 steps,
    // so turns, holds and taps come mixed.
    for (int k = 0; k < 45; ++k) inputs.push_back(pattern[(k * 7 / 3) % 9]);
    std::string error;
    std::string script = ToInputScript(inputs, schedule, {}, error);
    ASSERT_FALSE(script.empty()) << error;
    engine::InputScript parsed;
    ASSERT_EQ(engine::ParseInputScript(script, parsed), "");

    testing_support::TempSaveFolder save;
    testing_support::LogCapture log;
    engine::Resources::SetOverride(std::string(GLIMMER_BUILD_DIR) + "/assets");
    std::vector<StepInput> seen;
    {
        engine::HeadlessDriver driver;
        driver.engine().input().SetScreenSize(1280, 720);
        driver.engine().input().PlayScript(std::move(parsed));
        driver.engine().LoadSceneNow([](engine::Scene& s) { glimmer::BuildGameScene(s, {1}); });
        auto& probe = driver.scene().CreateObject("InputProbe").AddComponent<InputProbe>();
        probe.hero = driver.scene().FindEvenInactive("Player")->GetComponent<glimmer::Player>();
        // The limit ends a run in which the hero stops counting steps; the size check below then
        // fails.
        driver.StepUntil([&] { return probe.seen.size() >= inputs.size(); }, 600);
        // Copied out because the probe goes with the driver at the end of this block, before the
        // override is cleared.
        seen = probe.seen;
    }
    engine::Resources::SetOverride({});
    ASSERT_EQ(seen.size(), inputs.size());
    for (size_t k = 0; k < inputs.size(); ++k) {
        EXPECT_EQ(seen[k].lr, inputs[k].lr) << "step " << k;
        EXPECT_EQ(seen[k].jump, inputs[k].jump) << "step " << k;
    }
}

}  // namespace
