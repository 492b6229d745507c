// Writes the busy night scene as a PNG, rendered headless: render_showcase OUT.png [WxH]
#include <cstdio>
#include <string>

#include "engine/loop/headless_driver.h"
#include "engine/platform/image_files.h"
#include "engine/platform/video.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "render_scene.h"

// Exits with 2 for bad arguments and with 1 when loading, opening the backend or writing the
// picture fails.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: render_showcase OUT.png [WxH]\n");
        return 2;
    }
    int width = 1280, height = 720;
    // Without a size argument the && stops early and 1280x720 stands. sscanf must fill both
    // numbers, so "1280" alone converts one and is refused, as is 8x600, whose width is under 16.
    if (argc > 2 && (std::sscanf(argv[2], "%dx%d", &width, &height) != 2 || width < 16 ||
                     height < 9 || width > 8192 || height > 8192)) {
        std::fprintf(stderr, "render_showcase: the size must look like 1280x720\n");
        return 2;
    }
    std::string error;
    engine::SpriteLibrary art;
    // The || loads the fonts only once the art has loaded, so error holds the message of the step
    // that failed. Both must be ready before the scene is built from them.
    if (!art.Load(render_scene::AssetsDir(), error) || !engine::ui::Fonts::Load(error)) {
        std::fprintf(stderr, "render_showcase: %s\n", error.c_str());
        return 1;
    }
    auto backend = engine::OpenHeadlessBackend({width, height}, error);
    if (!backend) {
        std::fprintf(stderr, "render_showcase: %s\n", error.c_str());
        return 1;
    }
    engine::HeadlessDriver driver;
    render_scene::BuildBusyScene(driver.scene(), art);
    // A few frames so the splash is under way and the text is laid out.
    driver.StepFrames(6);
    engine::WorldRenderer renderer(*backend);
    renderer.camera().Frame(render_scene::kFramedSize);
    renderer.camera().background = {0.2f, 0.21f, 0.27f, 1};
    renderer.set_ambient({0.07f, 0.08f, 0.12f, 1});
    engine::ui::UiRenderer ui(renderer.output(), renderer.textures());
    // The overlay holds references to ui and driver, so both must still be alive whenever the
    // renderer calls it.
    renderer.SetOverlay([&](engine::RenderBackend&, const engine::PixelRect& viewport) {
        ui.Draw(driver.scene(), viewport);
    });
    renderer.Render(driver.scene());
    engine::Image picture;
    // Saving is tried only after the pixels have been read back into picture.
    if (!backend->ReadPixels(picture) || !engine::SavePng(argv[1], picture, error)) {
        std::fprintf(stderr, "render_showcase: cannot write %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    const engine::FrameStats& stats = renderer.lastFrameStats();
    std::printf("%s: %dx%d, %d draw calls, %d triangles, %d lights\n", argv[1], width, height,
                stats.drawCalls, stats.triangles, stats.lights);
    return 0;
}
