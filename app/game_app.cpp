#include "app/game_app.h"

#include <chrono>
#include <memory>
#include <ctime>
#include <thread>
#include <vector>

#include "app/game_scene.h"
#include "app/game_view.h"
#include "app/scene/data/view.h"
#include "engine/assets/data_directory.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_output.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/input/input_script.h"
#include "engine/loop/engine.h"
#include "engine/render/render_backend.h"
#include "engine/ui/fonts.h"

namespace glimmer {
namespace {

bool QuitRequested(const std::vector<engine::InputEvent>& events) {
    for (const auto& e : events) {
        if (e.kind == engine::InputEvent::Kind::Quit) return true;
        if (e.kind == engine::InputEvent::Kind::KeyDown && e.key == engine::Key::Escape) return true;
    }
    return false;
}

int RunHeadless(engine::Engine& engine, const Options& options) {
    engine.input().SetScreenSize(options.width, options.height);
    std::unique_ptr<engine::RenderBackend> backend;
    std::unique_ptr<GameView> view;
    if (!options.screenshot.empty()) {
        std::string error;
        backend = engine::OpenHeadlessBackend({options.width, options.height}, error);
        if (!backend) {
            engine::Log::Error("glimmer: " + error);
            return 1;
        }
        view = std::make_unique<GameView>(*backend);
    }
    // Only the frame to be written is drawn: the rest of the run stays as fast as it can be.
    const int64_t frames = options.frames.value_or(0);
    const int64_t shotFrame = options.screenshotAt.value_or(frames);
    double frameTime = 1.0 / options.fps;
    for (int64_t frame = 1; frame <= frames; ++frame) {
        engine.RunFrame(frameTime);
        if (view && frame == shotFrame) {
            view->Render(engine.scene());
            std::string error;
            if (!view->SaveScreenshot(options.screenshot, error)) {
                engine::Log::Error("glimmer: cannot write " + options.screenshot + ": " + error);
                return 1;
            }
        }
    }
    return 0;
}

int RunWindow(engine::Engine& engine, const Options& options) {
    std::string error;
    auto backend = engine::OpenWindowBackend(
        {scene_data::kWindowTitle, options.width, options.height, options.fullscreen}, error);
    if (!backend) {
        engine::Log::Error("glimmer: " + error);
        return 1;
    }
    GameView view(*backend);
    engine.SetRenderer([&view, &engine] { view.Render(engine.scene()); });
    const auto frameBudget = std::chrono::duration<double>(1.0 / options.fps);
    std::vector<engine::InputEvent> events;
    double last = backend->Now();
    for (int64_t frame = 0; !options.frames || frame < *options.frames; ++frame) {
        auto frameStart = std::chrono::steady_clock::now();
        events.clear();
        backend->PollEvents(events);
        if (QuitRequested(events)) break;
        engine.input().Queue(events);
        engine::PixelSize screen = backend->OutputSize();
        engine.input().SetScreenSize(screen.width, screen.height);
        double now = backend->Now();
        engine.RunFrame(now - last);
        last = now;
        // Without vsync the loop would spin a core; hold it to the frame rate.
        std::this_thread::sleep_until(frameStart + frameBudget);
    }
    engine.SetRenderer(nullptr);
    return 0;
}

}  // namespace

int RunGame(const Options& options) {
    if (!options.dataDir.empty()) engine::DataDirectory::SetOverride(options.dataDir);
    // Every word the player reads is Chinese: without a font for it there is no game.
    if (!options.assetsDir.empty()) engine::Resources::SetOverride(options.assetsDir);
    if (!options.fontFile.empty()) engine::ui::Fonts::SetOverride(options.fontFile);
    if (std::string error; !engine::ui::Fonts::Load(error)) return 1;
    engine::Random::Seed(options.seed.value_or(static_cast<uint32_t>(std::time(nullptr))));
    engine::InputScript script;
    if (!options.inputScript.empty()) {
        std::string error;
        if (!engine::LoadInputScript(options.inputScript, script, error)) {
            engine::Log::Error("glimmer: " + error);
            return 2;
        }
    }
    // Opened before the scene (its music starts on its own) and closed after it.
    engine::AudioOutput audio(options.headless ? engine::AudioOutput::Mode::Silent
                                               : engine::AudioOutput::Mode::Device);
    engine::Engine engine;
    if (!options.inputScript.empty()) engine.input().PlayScript(std::move(script));
    engine.LoadSceneNow([&options](engine::Scene& scene) { BuildGameScene(scene, {options.level}); });
    return options.headless ? RunHeadless(engine, options) : RunWindow(engine, options);
}

}  // namespace glimmer
