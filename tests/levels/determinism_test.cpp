// A level played twice from its kept input script, each time in a fresh engine with the same
// seed, must put the hero in bit for bit the same place at every physics step; an input
// moved by one frame must show in the positions; and one kept solution's positions must hash
// to the constant pinned here.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <ios>
#include <string>

#include "app/game_scene.h"
#include "engine/assets/resources.h"
#include "engine/input/input_script.h"
#include "engine/loop/headless_driver.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "hero/player.h"
#include "support/log_capture.h"
#include "support/temp_save_folder.h"

namespace {

constexpr const char* kReached = "Find you,save you,i promise";
constexpr int kMaxFrames = 1800;

// Added after the scene is built, so its physics step comes after the hero's: folds the
// hero's position, as exact float bits, into a hash at every step.
class PositionProbe : public engine::Behaviour {
  public:
    engine::Ref<glimmer::Player> hero;
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    int steps = 0;

  protected:
    void FixedUpdate() override {
        engine::Vector3 p = hero ? hero->transform().position() : engine::Vector3{};
        for (float f : {p.x, p.y, p.z}) Fold(std::bit_cast<uint32_t>(f));
        ++steps;
    }

  private:
    void Fold(uint32_t bits) {
        for (int i = 0; i < 4; ++i) {
            hash ^= (bits >> (8 * i)) & 0xFFu;
            hash *= 1099511628211ull;
        }
    }
};

struct Replay {
    uint64_t hash = 0;
    int steps = 0;
    int frames = 0;
    bool reached = false;
};

// The whole game from a fresh save, stopped when the hero reaches the beloved.
Replay Play(int level, engine::InputScript script, int maxFrames) {
    testing_support::TempSaveFolder saveFolder;
    testing_support::LogCapture log;
    engine::HeadlessDriver driver;
    driver.engine().input().SetScreenSize(1280, 720);
    driver.engine().input().PlayScript(std::move(script));
    driver.engine().LoadSceneNow(
        [level](engine::Scene& s) { glimmer::BuildGameScene(s, {level}); });
    auto& probe = driver.scene().CreateObject("PositionProbe").AddComponent<PositionProbe>();
    probe.hero = driver.scene().FindEvenInactive("Player")->GetComponent<glimmer::Player>();
    Replay replay;
    while (replay.frames < maxFrames && !log.Contains(kReached)) {
        driver.StepFrame();
        ++replay.frames;
    }
    replay.reached = log.Contains(kReached);
    replay.hash = probe.hash;
    replay.steps = probe.steps;
    return replay;
}

struct Case {
    const char* name;
    int level;
    const char* script;  // under tests/levels
    // The event played one frame later: a press the hero acts on. At 60 frames a second one
    // frame in six holds no physics step, and a press moved into such a frame is read at the
    // same step as before, so not every event would do.
    size_t movedEvent;
};

class BuildAssetsTest : public testing::Test {
  protected:
    void SetUp() override {
        engine::Resources::SetOverride(std::string(GLIMMER_BUILD_DIR) + "/assets");
    }
    void TearDown() override { engine::Resources::SetOverride({}); }

    // A kept script under tests/levels.
    static engine::InputScript KeptScript(const std::string& name) {
        engine::InputScript script;
        std::string error;
        EXPECT_TRUE(engine::LoadInputScript(
            std::string(GLIMMER_SOURCE_DIR) + "/tests/levels/" + name, script, error))
            << error;
        return script;
    }
};

class DeterminismTest : public BuildAssetsTest, public testing::WithParamInterface<Case> {};

TEST_P(DeterminismTest, SameInputsGiveTheSamePathAndAMovedInputAnother) {
    const Case& c = GetParam();
    engine::InputScript script = KeptScript(c.script);
    ASSERT_LT(c.movedEvent, script.entries.size());

    Replay first = Play(c.level, script, kMaxFrames);
    Replay second = Play(c.level, script, kMaxFrames);
    ASSERT_TRUE(first.reached);
    EXPECT_GT(first.steps, 0);
    EXPECT_EQ(second.steps, first.steps);
    EXPECT_EQ(second.frames, first.frames);
    EXPECT_EQ(second.hash, first.hash);

    engine::InputScript moved = script;
    moved.entries[c.movedEvent].frame += 1;
    Replay shifted = Play(c.level, moved, first.frames);
    EXPECT_EQ(shifted.steps, first.steps);
    EXPECT_NE(shifted.hash, first.hash);
}

// One kept solution's whole trajectory, pinned: any change to how the hero moves changes this
// hash. When the motion is changed on purpose, the constants are updated on purpose, in a
// commit of their own.
using DeterminismPin = BuildAssetsTest;

TEST_F(DeterminismPin, Level7KeptSolutionFollowsThePinnedTrajectory) {
    constexpr uint64_t kPinnedHash = 0x8cdec6c25a7e16b3ull;
    constexpr int kPinnedSteps = 386;
    engine::InputScript script = KeptScript("solutions/7.txt");
    ASSERT_FALSE(script.entries.empty());
    Replay replay = Play(7, script, kMaxFrames);
    ASSERT_TRUE(replay.reached);
    EXPECT_EQ(replay.steps, kPinnedSteps);
    EXPECT_EQ(replay.hash, kPinnedHash) << "hash 0x" << std::hex << replay.hash;
}

INSTANTIATE_TEST_SUITE_P(
    KeptScripts, DeterminismTest,
    testing::Values(Case{"Level7Jumps", 7, "solutions/7.txt", 1},
                    Case{"Level4ThreeMemoryLights", 4, "three_lights_level4.txt", 5}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
