// The game scene at play, one physics step and one frame at a time: the hero walking along a
// long floor while memory lights replay his earlier lives, next to an empty engine's frame.
// Every measured step's heap allocations are counted too; a steady step should make none.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_scene.h"
#include "core/save_data.h"
#include "counting_new.h"
#include "engine/assets/data_directory.h"
#include "engine/assets/resources.h"
#include "engine/input/input_event.h"
#include "engine/loop/detail/clock.h"
#include "engine/loop/headless_driver.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "environment/rain_drop.h"
#include "environment/water_mgr.h"
#include "hero/all_lights.h"
#include "hero/player.h"

namespace {

// Exactly one physics step in every frame.
constexpr double kFrameTime = 0.02;
constexpr int kLevel = 1;
// A life: a few steps to settle after the spawn, the measured steps, then more steps before
// its death, so that no memory light reaches the end of its path (and starts fading) while
// measured. About 22 tiles of walking, short of the far wall.
constexpr int kStepsBeforeMeasuring = 5;
constexpr int kMeasuredSteps = 200;
constexpr int kStepsAfterMeasuring = 40;
constexpr int kLifeSteps = kStepsBeforeMeasuring + kMeasuredSteps + kStepsAfterMeasuring;
// Spawning and dying are each one light tween: well under this many frames.
constexpr int kMaxFramesToSpawn = 200;
constexpr int kWarmLives = 8;

// A long corridor under a rainy night: the hero spawns at its left end and walks into a long
// row of spikes, made harmless, so trigger contacts begin and go on; the beloved waits on a
// shelf out of reach. Ledges overhead carry water with falls from their open ends, and the
// game's rain (100 drops a second) falls on all of it.
constexpr const char* kCorridor =
    "title: 长廊\n"
    "#..............................#\n"
    "#Y.............................#\n"
    "####...........................#\n"
    "#..............................#\n"
    "#.......######.......######....#\n"
    "#..............................#\n"
    "#..............................#\n"
    "#...#####.........#####........#\n"
    "#..............................#\n"
    "#..............................#\n"
    "#..........#####.......#####...#\n"
    "#..............................#\n"
    "#..............................#\n"
    "#..............................#\n"
    "#..............................#\n"
    "#S....^^^^^^^^^^^^^^^^^^^^.....#\n"
    "################################\n"
    "################################\n";

template <class T>
T* FindComponent(engine::Scene& scene, std::string_view name) {
    engine::GameObject* go = scene.FindEvenInactive(name);
    return go ? go->GetComponent<T>() : nullptr;
}

// The game scene on the corridor with as many remembered deaths as asked, the hero freshly
// respawned and walking right.
class PlayScene {
  public:
    explicit PlayScene(int memories) : driver_(kFrameTime) {
        glimmer::SaveData::Data().rememerCount = memories;
        glimmer::SaveData::Data().hadHurt = false;
        driver_.engine().LoadSceneNow(
            [](engine::Scene& s) { glimmer::BuildGameScene(s, {kLevel}); });
        player_ = FindComponent<glimmer::Player>(driver_.scene(), "Player");
        lights_ = FindComponent<glimmer::AllLights>(driver_.scene(), "AllLights");
        if (!player_ || !lights_) {
            error_ = "the scene has no hero or no memory lights";
            return;
        }
        if (!WaitUntilPlayable()) return;
        driver_.engine().input().Queue(
            engine::InputEvent::OfKey(engine::InputEvent::Kind::KeyDown, engine::Key::Right));
        // At least eight lives (about forty seconds) before measuring: the first contacts
        // of a session size the physics world's lists of pairs, which are kept from then on,
        // and the rain's drop and splash pools fill to what a steady rain keeps out at once.
        for (int i = 0; i < std::max(memories, kWarmLives); ++i) {
            if (!Walk(kLifeSteps) || !DieAndRespawn()) return;
        }
        if (static_cast<int>(lights_->lightCount()) != memories) {
            error_ = "the memory lights did not all come";
            return;
        }
        Walk(kStepsBeforeMeasuring);
    }

    const std::string& error() const { return error_; }
    engine::Engine& engine() { return driver_.engine(); }
    const glimmer::Player& player() const { return *player_; }

    // Ends the life after its measured steps; the next life is ready to be measured.
    bool NextLife() {
        return Walk(kStepsAfterMeasuring) && DieAndRespawn() && Walk(kStepsBeforeMeasuring);
    }

  private:
    bool Fail(const char* what) {
        error_ = what;
        return false;
    }
    bool WaitUntilPlayable() {
        for (int i = 0; i < kMaxFramesToSpawn; ++i) {
            if (player_->self_state == glimmer::Player::PlayerState::idle) return true;
            driver_.StepFrame();
        }
        return Fail("the hero did not become playable");
    }
    bool Walk(int steps) {
        driver_.StepFrames(steps);
        return player_->self_state == glimmer::Player::PlayerState::idle || Fail("the hero died");
    }
    bool DieAndRespawn() {
        player_->DieOnce();
        driver_.StepFrame();
        return WaitUntilPlayable();
    }

    engine::HeadlessDriver driver_;
    glimmer::Player* player_ = nullptr;
    glimmer::AllLights* lights_ = nullptr;
    std::string error_;
};

// What a measured stretch of frames did.
struct Tally {
    uint64_t allocations = 0;
    uint64_t physicsSteps = 0;
    int heroSteps = 0;
    bool heroWalkedOn = true;
};

class Stretch {
  public:
    Stretch(engine::Engine& engine, const glimmer::Player& player)
        : engine_(engine), player_(player) {
        Begin();
    }
    void Begin() {
        allocations_ = bench_support::AllocationCount();
        physicsSteps_ = engine_.clock().fixedStepCount();
        heroSteps_ = player_.fixedTime;
        heroX_ = player_.transform().position().x;
    }
    void End(Tally& tally) const {
        tally.allocations += bench_support::AllocationCount() - allocations_;
        tally.physicsSteps += engine_.clock().fixedStepCount() - physicsSteps_;
        tally.heroSteps += player_.fixedTime - heroSteps_;
        tally.heroWalkedOn = tally.heroWalkedOn && player_.transform().position().x > heroX_;
    }

  private:
    engine::Engine& engine_;
    const glimmer::Player& player_;
    uint64_t allocations_ = 0;
    uint64_t physicsSteps_ = 0;
    int heroSteps_ = 0;
    float heroX_ = 0;
};

void Report(benchmark::State& state, const Tally& tally) {
    double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_step"] = static_cast<double>(tally.allocations) / frames;
    state.counters["physics_steps_per_frame"] = static_cast<double>(tally.physicsSteps) / frames;
}

void BM_EmptyEngineFrame(benchmark::State& state) {
    engine::HeadlessDriver driver(kFrameTime);
    driver.StepFrames(2);
    Tally tally;
    uint64_t allocations = bench_support::AllocationCount();
    uint64_t steps = driver.engine().clock().fixedStepCount();
    for (auto _ : state) driver.engine().RunFrame(kFrameTime);
    tally.allocations = bench_support::AllocationCount() - allocations;
    tally.physicsSteps = driver.engine().clock().fixedStepCount() - steps;
    Report(state, tally);
}

void BM_PlayStep(benchmark::State& state) {
    PlayScene play(static_cast<int>(state.range(0)));
    if (!play.error().empty()) {
        state.SkipWithError(play.error().c_str());
        return;
    }
    Tally tally;
    Stretch stretch(play.engine(), play.player());
    int inLife = 0;
    for (auto _ : state) {
        if (inLife == kMeasuredSteps) {
            stretch.End(tally);
            state.PauseTiming();
            bool alive = play.NextLife();
            state.ResumeTiming();
            if (!alive) break;
            inLife = 0;
            stretch.Begin();
        }
        play.engine().RunFrame(kFrameTime);
        ++inLife;
    }
    if (!play.error().empty()) {
        state.SkipWithError(play.error().c_str());
        return;
    }
    stretch.End(tally);
    // The hero took a step of his own in every measured frame (he was alive and playing),
    // and got further right in every measured stretch.
    if (tally.heroSteps != static_cast<int>(state.iterations()) || !tally.heroWalkedOn) {
        state.SkipWithError("the hero stopped walking while measured");
        return;
    }
    Report(state, tally);
    // The weather it ran in: drops in the air and water bodies at the end.
    int drops = 0;
    size_t made = 0;
    if (engine::GameObject* rain = play.engine().scene().FindEvenInactive("Rain")) {
        std::vector<glimmer::RainDrop*> all;
        rain->GetComponentsInChildren(all);
        made = all.size();
        for (const glimmer::RainDrop* drop : all) drops += drop->gameObject().activeSelf() ? 1 : 0;
    }
    state.counters["drops_falling"] = drops;
    state.counters["drops_made"] = static_cast<double>(made);
    const glimmer::WaterMgr* water = glimmer::WaterMgr::Instance();
    state.counters["water_bodies"] = water ? static_cast<double>(water->horWaterList.size()) : 0;
    state.counters["waterfalls"] = water ? static_cast<double>(water->verWaterList.size()) : 0;
}

BENCHMARK(BM_EmptyEngineFrame);
BENCHMARK(BM_PlayStep)->Arg(0)->Arg(16)->ArgName("memories");

// A throwaway assets folder (the build's, with the corridor in place of the first level) and
// a throwaway save folder, for the life of the process.
class Folders {
  public:
    Folders() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "glimmer-play-bench-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
        std::filesystem::path assets = root_ / "assets";
        std::filesystem::copy(GLIMMER_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
        std::ofstream(assets / "Levels" / (std::to_string(kLevel) + ".txt")) << kCorridor;
        std::filesystem::create_directories(root_ / "data");
        engine::Resources::SetOverride(assets.string());
        engine::DataDirectory::SetOverride((root_ / "data").string());
    }
    ~Folders() {
        engine::Resources::SetOverride({});
        engine::DataDirectory::SetOverride({});
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    Folders(const Folders&) = delete;
    Folders& operator=(const Folders&) = delete;

  private:
    std::filesystem::path root_;
};

}  // namespace

int main(int argc, char** argv) {
    Folders folders;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
