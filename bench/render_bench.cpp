// A busy frame at 1280 x 720 in the headless backend, next to copying one frame buffer.
// Each pass is measured alone as well: the world (and the text) without lights, and the light
// map alone over an empty room.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "counting_new.h"
#include "engine/loop/headless_driver.h"
#include "engine/platform/video.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "render_scene.h"

namespace {

constexpr engine::PixelSize kSize{1280, 720};

// Each iteration copies 1280 x 720 x 4 = 3,686,400 bytes, a yardstick for the frame times below.
void BM_CopyFrameBuffer(benchmark::State& state) {
    std::vector<uint8_t> from(static_cast<size_t>(kSize.width) * kSize.height * 4, 17);
    std::vector<uint8_t> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        // Nothing reads the copy, so without these two calls the compiler could drop the memcpy
        // and time an empty loop.
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

enum class Pass { Full, WorldOnly, LightsOnly };

void RunFrames(benchmark::State& state, Pass pass, int divisor) {
    std::string error;
    engine::SpriteLibrary art;
    auto backend = engine::OpenHeadlessBackend(kSize, error);
    if (!backend || !art.Load(render_scene::AssetsDir(), error) ||
        !engine::ui::Fonts::Load(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::HeadlessDriver driver;
    render_scene::BuildBusyScene(driver.scene(), art);
    if (pass == Pass::LightsOnly) {
        // The same twenty lights over an empty room.
        for (size_t i = 0; i < driver.scene().rootCount(); ++i) {
            engine::GameObject& root = driver.scene().GetRoot(i);
            if (!root.GetComponent<engine::PointLight>()) root.SetActive(false);
        }
    }
    driver.StepFrames(2);  // lays the text out
    render_scene::SceneView view(*backend, driver.scene());
    engine::WorldRenderer& renderer = view.renderer;
    renderer.set_lightingEnabled(pass != Pass::WorldOnly);
    renderer.set_lightMapDivisor(divisor);
    // The first frames upload the textures, draw the tile layer and size the buffers.
    for (int i = 0; i < 3; ++i) renderer.Render(driver.scene());
    uint64_t allocations = bench_support::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        renderer.Render(driver.scene());
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench_support::AllocationCount() - allocations) /
        static_cast<double>(std::max<int64_t>(frames, 1));
    const engine::FrameStats& stats = renderer.lastFrameStats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    state.counters["lights"] = stats.lights;
    // Pictures made afresh in the last frame (the UI composed, a sample taken): 0 when steady.
    state.counters["pictures_made"] = stats.picturesMade;
}

void BM_BusyFrame(benchmark::State& state) {
    RunFrames(state, Pass::Full, static_cast<int>(state.range(0)));
}
void BM_WorldPassOnly(benchmark::State& state) {
    RunFrames(state, Pass::WorldOnly, 2);
}
void BM_LightMapOnly(benchmark::State& state) {
    RunFrames(state, Pass::LightsOnly, static_cast<int>(state.range(0)));
}

}  // namespace

BENCHMARK(BM_CopyFrameBuffer)->Repetitions(9)->ReportAggregatesOnly(true);
// Each Arg registers a separate run, and its value reaches RunFrames as the divisor through
// state.range(0). The nine repetitions are reported only as aggregates such as mean and median.
BENCHMARK(BM_BusyFrame)
    ->ArgName("light_map_divisor")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_WorldPassOnly)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LightMapOnly)
    ->ArgName("light_map_divisor")
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
