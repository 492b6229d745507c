// render_bench's busy frame (1280 x 720, headless backend, the light map at half size) timed
// by the program itself, frame after frame, so that the same source builds for the desktop
// and for WebAssembly under node, where Google Benchmark is not built. Beside it the copy of
// one frame buffer, the baseline, and the first frames, which do more than a steady one.
//   frame_timer [--font FILE] [--frames N]
// Prints one figure a line, "name value", times in milliseconds.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loop/headless_driver.h"
#include "engine/platform/video.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui.h"
#include "render_scene.h"

namespace {

constexpr engine::PixelSize kSize{1280, 720};
constexpr int kLightMapDivisor = 2;
// Frames drawn before the steady ones are timed: render_bench's warm-up.
constexpr int kWarmFrames = 3;

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Seen from outside, so the copies cannot be left out.
void* volatile escaped;

double MedianCopy(int copies) {
    std::vector<uint8_t> from(static_cast<size_t>(kSize.width) * kSize.height * 4, 17);
    std::vector<uint8_t> to(from.size());
    escaped = from.data();
    escaped = to.data();
    std::vector<double> times;
    for (int i = 0; i < copies; ++i) {
        const Clock::time_point start = Clock::now();
        std::memcpy(to.data(), from.data(), from.size());
        times.push_back(MillisecondsSince(start));
    }
    return Median(times);
}

std::vector<double> TimeFrames(engine::WorldRenderer& renderer, engine::Scene& scene, int frames) {
    std::vector<double> times;
    for (int i = 0; i < frames; ++i) {
        const Clock::time_point start = Clock::now();
        renderer.Render(scene);
        times.push_back(MillisecondsSince(start));
    }
    return times;
}

void Print(const char* name, double value) {
    std::printf("%s %.4f\n", name, value);
}
void Print(const char* name, int value) {
    std::printf("%s %d\n", name, value);
}

int Fail(const std::string& error) {
    std::fprintf(stderr, "frame_timer: %s\n", error.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 300;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--font" && i + 1 < argc) {
            engine::ui::Fonts::SetOverride(argv[++i]);
        } else if (arg == "--frames" && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
        } else {
            return Fail("usage: frame_timer [--font FILE] [--frames N]");
        }
    }
    if (frames < 1) return Fail("--frames needs a count of at least 1");

    Print("copy_ms", MedianCopy(frames));

    std::string error;
    Clock::time_point start = Clock::now();
    engine::SpriteLibrary art;
    auto backend = engine::OpenHeadlessBackend(kSize, error);
    if (!backend || !art.Load(render_scene::AssetsDir(), error) ||
        !engine::ui::Fonts::Load(error)) {
        return Fail(error);
    }
    engine::HeadlessDriver driver;
    render_scene::BuildBusyScene(driver.scene(), art);
    driver.StepFrames(2);  // lays the text out
    render_scene::SceneView view(*backend, driver.scene());
    engine::WorldRenderer& renderer = view.renderer;
    renderer.set_lightMapDivisor(kLightMapDivisor);
    Print("open_ms", MillisecondsSince(start));

    // The first frame uploads the textures, draws the tile layer, composes the UI and sizes
    // the buffers; the next ones find them made.
    const char* firstNames[kWarmFrames] = {"first_frame_ms", "second_frame_ms", "third_frame_ms"};
    for (const char* name : firstNames) {
        start = Clock::now();
        renderer.Render(driver.scene());
        Print(name, MillisecondsSince(start));
    }

    const std::vector<double> times = TimeFrames(renderer, driver.scene(), frames);
    Print("frame_ms", Median(times));
    Print("frame_fastest_ms", *std::min_element(times.begin(), times.end()));
    // A frame that draws nothing would be quick: what it drew says it did not.
    const engine::FrameStats& stats = renderer.lastFrameStats();
    Print("draw_calls", stats.drawCalls);
    Print("triangles", stats.triangles);
    Print("pictures_made", stats.picturesMade);

    // The same without the light map: what is left is the world and the text.
    renderer.set_lightingEnabled(false);
    renderer.Render(driver.scene());
    Print("world_frame_ms", Median(TimeFrames(renderer, driver.scene(), frames)));
    return 0;
}
