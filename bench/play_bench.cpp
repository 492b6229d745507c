// The game scene at play, one physics step and one frame at a time: the hero walking along a
// long floor while memory lights replay his earlier lives, next to an empty engine's frame.
// The step is timed alone, hot (steps back to back) or as the game runs it (the frame drawn
// between two steps, untimed), over the lives, the rain's rate, the water and the window.
// Every measured step's heap allocations are counted too; a steady step should make none.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_scene.h"
#include "app/game_view.h"
#include "core/save_data.h"
#include "counting_new.h"
#include "engine/assets/data_directory.h"
#include "engine/assets/resources.h"
#include "engine/base/log.h"
#include "engine/input/input_event.h"
#include "engine/input/input_script.h"
#include "engine/loop/detail/clock.h"
#include "engine/loop/headless_driver.h"
#include "engine/platform/video.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "environment/rain.h"
#include "environment/rain_drop.h"
#include "environment/water_mgr.h"
#include "hero/all_lights.h"
#include "hero/player.h"

namespace {

// Exactly one physics step in every frame.
constexpr double kFrameTime = 0.02;
// The corridor, and the same with ledges close together overhead (more water, more falls).
constexpr int kCorridorLevel = 1;
constexpr int kWetCorridorLevel = 2;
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

constexpr const char* kWetCorridor =
    "title: 湿廊\n"
    "#..............................#\n"
    "#Y.............................#\n"
    "####...........................#\n"
    "#..............................#\n"
    "#.##..##..##..##..##..##..##...#\n"
    "#..............................#\n"
    "#..............................#\n"
    "#.##..##..##..##..##..##..##...#\n"
    "#..............................#\n"
    "#..............................#\n"
    "#.##..##..##..##..##..##..##...#\n"
    "#..............................#\n"
    "#..............................#\n"
    "#..............................#\n"
    "#..............................#\n"
    "#S....^^^^^^^^^^^^^^^^^^^^.....#\n"
    "################################\n"
    "################################\n";

// What a run plays in: remembered lives, the rain's drops a second, which corridor, and the
// window's height (at 16:9) when a frame is drawn between steps, 0 for none.
struct Setting {
    int memories = 0;
    float rain = 100;
    int level = kCorridorLevel;
    int windowHeight = 0;
};

Setting SettingOf(const benchmark::State& state) {
    return {static_cast<int>(state.range(0)), static_cast<float>(state.range(1)),
            state.range(2) != 0 ? kWetCorridorLevel : kCorridorLevel,
            static_cast<int>(state.range(3))};
}

// The copy of the assets folder with the corridors in place of the first levels.
std::string& CorridorAssets() {
    static std::string path;
    return path;
}

template <class T>
T* FindComponent(engine::Scene& scene, std::string_view name) {
    engine::GameObject* go = scene.FindEvenInactive(name);
    return go ? go->GetComponent<T>() : nullptr;
}

// The game scene on the corridor with as many remembered deaths as asked, the hero freshly
// respawned and walking right.
class PlayScene {
  public:
    explicit PlayScene(const Setting& setting) : driver_(kFrameTime) {
        const int memories = setting.memories;
        glimmer::SaveData::Data().rememerCount = memories;
        glimmer::SaveData::Data().hadHurt = false;
        driver_.engine().LoadSceneNow(
            [&setting](engine::Scene& s) { glimmer::BuildGameScene(s, {setting.level}); });
        player_ = FindComponent<glimmer::Player>(driver_.scene(), "Player");
        lights_ = FindComponent<glimmer::AllLights>(driver_.scene(), "AllLights");
        auto* rain = FindComponent<glimmer::Rain>(driver_.scene(), "Rain");
        glimmer::WaterMgr* water = glimmer::WaterMgr::Instance();
        if (!player_ || !lights_ || !rain || !water) {
            error_ = "the scene has no hero, no memory lights, no rain or no water";
            return;
        }
        if (setting.rain != rain->creatCountPerSecond) {
            rain->SetRate(setting.rain);
            water->rainPerSecond = setting.rain;
            water->SizeSplashPool();
        }
        if (setting.windowHeight > 0) {
            const int height = setting.windowHeight, width = height * 16 / 9;
            driver_.engine().input().SetScreenSize(width, height);
            backend_ = engine::OpenHeadlessBackend({width, height}, error_);
            if (!backend_) return;
            view_ = std::make_unique<glimmer::GameView>(*backend_);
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
    // The frame the window would show after this step, when there is a window.
    void Draw() {
        if (view_) view_->Render(driver_.scene());
    }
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
            Draw();
        }
        return Fail("the hero did not become playable");
    }
    bool Walk(int steps) {
        for (int i = 0; i < steps; ++i) {
            driver_.StepFrame();
            Draw();
        }
        return player_->self_state == glimmer::Player::PlayerState::idle || Fail("the hero died");
    }
    bool DieAndRespawn() {
        player_->DieOnce();
        driver_.StepFrame();
        return WaitUntilPlayable();
    }

    engine::HeadlessDriver driver_;
    std::unique_ptr<engine::RenderBackend> backend_;
    std::unique_ptr<glimmer::GameView> view_;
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

// This thread's processor time in seconds: what the step costs, without the time the machine
// gave to other work while it ran (a busy machine's wall time wanders far more).
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// Each iteration's time is its step's alone (manual time, on this thread's clock): the frame
// drawn after it and the life's end between stretches are not counted, nor are their
// allocations.
void BM_PlayStep(benchmark::State& state) {
    PlayScene play(SettingOf(state));
    if (!play.error().empty()) {
        state.SkipWithError(play.error().c_str());
        return;
    }
    Tally tally;
    Stretch stretch(play.engine(), play.player());
    int inLife = 0;
    uint64_t drawing = 0;  // the allocations of the frames drawn, left out of the steps'
    for (auto _ : state) {
        if (inLife == kMeasuredSteps) {
            stretch.End(tally);
            if (!play.NextLife()) break;
            inLife = 0;
            stretch.Begin();
        }
        const double start = ThreadSeconds();
        play.engine().RunFrame(kFrameTime);
        state.SetIterationTime(ThreadSeconds() - start);
        ++inLife;
        const uint64_t before = bench_support::AllocationCount();
        play.Draw();
        drawing += bench_support::AllocationCount() - before;
    }
    tally.allocations -= std::min(tally.allocations, drawing);
    state.counters["allocs_per_frame"] =
        static_cast<double>(drawing) /
        static_cast<double>(std::max<int64_t>(state.iterations(), 1));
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

// Every level of the build's assets played from its spawn by its kept solution, each in a
// fresh engine and save, one step a frame and every frame drawn at 1280 x 720. Counted are
// the allocations of the steady frames: from a second after the hero first can move to the
// last frame before he reaches the beloved. One iteration plays them all.
constexpr const char* kReachedLine = "Find you,save you,i promise";
constexpr int kSettleFrames = 60;
constexpr int kMostLevelFrames = 3600;

struct LevelCount {
    int steadyFrames = 0;
    uint64_t stepAllocations = 0;  // in Engine::RunFrame: the step, the updates, the UI
    uint64_t drawAllocations = 0;  // in drawing the frame
    bool reached = false;
};

LevelCount PlayLevelSolved(int level, const std::string& script, engine::RenderBackend& backend) {
    LevelCount count;
    engine::InputScript inputs;
    std::string error;
    if (!engine::LoadInputScript(script, inputs, error)) return count;
    glimmer::SaveData::ForgetForTesting();
    bool reached = false, through = false;
    // Set once, so that the sink itself allocates nothing while the level plays.
    auto previous = engine::Log::SetSink([&reached](engine::LogLevel, std::string_view text) {
        if (text == kReachedLine) reached = true;
    });
    {
        engine::HeadlessDriver driver;
        driver.engine().input().SetScreenSize(1280, 720);
        driver.engine().input().PlayScript(std::move(inputs));
        driver.engine().LoadSceneNow(
            [level](engine::Scene& scene) { glimmer::BuildGameScene(scene, {level}); });
        glimmer::GameView view(backend);
        auto* player = FindComponent<glimmer::Player>(driver.scene(), "Player");
        int settled = -1;  // frames since the hero first could move
        for (int frame = 0; player && frame < kMostLevelFrames && !through; ++frame) {
            if (settled < 0 && player->self_state == glimmer::Player::PlayerState::idle)
                settled = 0;
            bench_support::WatchAllocations(settled >= kSettleFrames);
            const uint64_t before = bench_support::AllocationCount();
            driver.StepFrame();
            const uint64_t stepped = bench_support::AllocationCount();
            view.Render(driver.scene());
            bench_support::WatchAllocations(false);
            // The frame he reaches the beloved in is the level's end, not a steady one.
            through = reached || glimmer::SaveData::Data().levelIndex != level;
            const bool steady = settled >= 0 && settled++ >= kSettleFrames && !through;
            bench_support::KeepWatchedAllocations(steady);
            if (steady) {
                count.stepAllocations += stepped - before;
                count.drawAllocations += bench_support::AllocationCount() - stepped;
                ++count.steadyFrames;
            }
        }
    }
    engine::Log::SetSink(previous);
    count.reached = through;
    return count;
}

void BM_EveryLevelSolved(benchmark::State& state) {
    const std::filesystem::path solutions =
        std::filesystem::path(GLIMMER_SOURCE_DIR) / "tests" / "levels" / "solutions";
    std::vector<int> levels;
    for (const auto& entry : std::filesystem::directory_iterator(solutions)) {
        if (entry.path().extension() == ".txt") levels.push_back(std::stoi(entry.path().stem()));
    }
    std::sort(levels.begin(), levels.end());
    std::string error;
    auto backend = engine::OpenHeadlessBackend({1280, 720}, error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The real levels, not the corridors of the other benchmarks.
    engine::Resources::SetOverride(GLIMMER_ASSETS_DIR);
    uint64_t stepAllocations = 0, drawAllocations = 0;
    int frames = 0, reached = 0;
    std::string worst, unplayed;
    uint64_t worstCount = 0;
    for (auto _ : state) {
        for (int level : levels) {
            const LevelCount count = PlayLevelSolved(
                level, (solutions / (std::to_string(level) + ".txt")).string(), *backend);
            // A level that never came to a steady frame (not loaded, the hero never free, or
            // not solved) was not measured: no count says anything of it.
            if (count.steadyFrames == 0 || !count.reached) unplayed += " " + std::to_string(level);
            stepAllocations += count.stepAllocations;
            drawAllocations += count.drawAllocations;
            frames += count.steadyFrames;
            reached += count.reached ? 1 : 0;
            if (const uint64_t all = count.stepAllocations + count.drawAllocations;
                all > worstCount) {
                worstCount = all;
                worst = "level " + std::to_string(level) + ": " + std::to_string(all) + " in " +
                        std::to_string(count.steadyFrames) + " frames";
            }
        }
    }
    engine::Resources::SetOverride(CorridorAssets());
    bench_support::PrintWatchedAllocations();
    if (levels.empty() || !unplayed.empty()) {
        const std::string why =
            levels.empty() ? "no level solutions found" : "levels not played through:" + unplayed;
        state.SkipWithError(why.c_str());
        return;
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["levels_reached"] = reached;
    state.counters["steady_frames"] = frames;
    state.counters["step_allocations"] = static_cast<double>(stepAllocations);
    state.counters["draw_allocations"] = static_cast<double>(drawAllocations);
    state.SetLabel(worst.empty() ? "no allocation in any steady frame" : "most: " + worst);
}

BENCHMARK(BM_EmptyEngineFrame);
// The lives, the rain (0 to about 1,400 drops in the air), the wetter corridor, and the
// window (720p to 1440p), each from the game's own setting: sixteen memories' runs hot.
BENCHMARK(BM_EveryLevelSolved)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_PlayStep)
    ->ArgNames({"memories", "rain", "wet", "window"})
    ->Args({0, 100, 0, 0})
    ->Args({16, 100, 0, 0})
    ->Args({16, 0, 0, 0})
    ->Args({16, 70, 0, 0})
    ->Args({16, 250, 0, 0})
    ->Args({16, 500, 0, 0})
    ->Args({16, 1000, 0, 0})
    ->Args({16, 100, 1, 0})
    ->Args({16, 100, 0, 720})
    ->Args({16, 100, 0, 1080})
    ->Args({16, 100, 0, 1440})
    ->Args({16, 100, 1, 720})
    ->Iterations(2000)  // ten lives: the frames drawn between steps take far longer than them
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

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
        std::ofstream(assets / "Levels" / (std::to_string(kCorridorLevel) + ".txt")) << kCorridor;
        std::ofstream(assets / "Levels" / (std::to_string(kWetCorridorLevel) + ".txt"))
            << kWetCorridor;
        std::filesystem::create_directories(root_ / "data");
        CorridorAssets() = assets.string();
        engine::Resources::SetOverride(CorridorAssets());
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
    // The frames drawn between steps carry the UI's Chinese text.
    if (std::string error; !engine::ui::Fonts::Load(error)) {
        engine::Log::Error(error);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
