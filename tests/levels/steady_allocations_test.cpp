// A level played by its kept solution allocates nothing from a second after the hero can move
// to the frame before he reaches the beloved: the step, the behaviours, the sounds and the
// UI's rebuilds (the arrival caption fading out over the room) all run on what they made
// before.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/game_scene.h"
#include "core/save_data.h"
#include "engine/assets/resources.h"
#include "engine/input/input_script.h"
#include "engine/loop/headless_driver.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "hero/player.h"
#include "support/allocation_counter.h"
#include "support/level_replay.h"
#include "support/log_capture.h"
#include "support/temp_save_folder.h"

namespace {

// The longest kept solution of the levels whose steady frames allocated most: jumps and
// landings all the way, and the caption fading for two seconds of it.
constexpr int kLevel = 32;
constexpr int kSettleFrames = 60;
constexpr int kMostFrames = 3600;

TEST(SteadyAllocationsTest, ALevelPlayedThroughAllocatesNothingInItsSteadyFrames) {
    testing_support::AllocationCounter probe;
    if (!probe.counting()) GTEST_SKIP() << "allocations are counted in the sanitizer build";
    engine::InputScript script;
    std::string error;
    ASSERT_TRUE(engine::LoadInputScript(std::string(GLIMMER_SOURCE_DIR) +
                                            "/tests/levels/solutions/" + std::to_string(kLevel) +
                                            ".txt",
                                        script, error))
        << error;
    testing_support::TempSaveFolder saveFolder;
    engine::Resources::SetOverride(std::string(GLIMMER_BUILD_DIR) + "/assets");
    testing_support::LogCapture log;
    int steadyFrames = 0, allocations = 0, firstAllocatingFrame = -1;
    std::set<int> captionAlphas;  // as rebuilt at the ends of the steady frames
    bool through = false;
    {
        engine::HeadlessDriver driver;
        driver.engine().input().SetScreenSize(1280, 720);
        driver.engine().input().PlayScript(std::move(script));
        driver.engine().LoadSceneNow(
            [](engine::Scene& s) { glimmer::BuildGameScene(s, {kLevel}); });
        auto* player = driver.scene().FindEvenInactive("Player")->GetComponent<glimmer::Player>();
        auto* caption =
            driver.scene().FindEvenInactive("Caption")->GetComponent<engine::ui::Text>();
        ASSERT_TRUE(player && caption);
        testing_support::AllocationCounter counter;
        int settled = -1;
        for (int frame = 0; frame < kMostFrames && !through; ++frame) {
            if (settled < 0 && player->self_state == glimmer::Player::PlayerState::idle)
                settled = 0;
            const int before = counter.allocations();
            driver.StepFrame();
            const int made = counter.allocations() - before;
            // The frame he reaches the beloved in saves and ends the level: not a steady one.
            through = glimmer::SaveData::Data().levelIndex != kLevel;
            if (settled < 0 || settled++ < kSettleFrames || through) continue;
            ++steadyFrames;
            allocations += made;
            if (made > 0 && firstAllocatingFrame < 0) firstAllocatingFrame = frame;
            // Read only as the frame left it: a rebuild here would go uncounted.
            if (!caption->NeedsRebuild() && !caption->mesh().vertices().empty())
                captionAlphas.insert(caption->mesh().vertices().back().color.a);
        }
    }
    engine::Resources::SetOverride({});
    ASSERT_TRUE(through) << "the solution did not reach the beloved";
    const auto infos = log.Infos();
    EXPECT_EQ(std::count(infos.begin(), infos.end(), testing_support::kReachedLine), 1);
    // A stretch worth the name, with a text rebuilt in it again and again.
    EXPECT_GT(steadyFrames, 1000);
    EXPECT_GT(captionAlphas.size(), 10u);
    EXPECT_EQ(allocations, 0) << "the first at frame " << firstAllocatingFrame;
}

}  // namespace
