#include "app/game_app.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "app/assets_check.h"
#include "app/bake_mesh.h"
#include "app/game_scene.h"
#include "app/game_view.h"
#include "app/scene/data/view.h"
#include "app/scene/scene_art.h"
#include "app/translation_check.h"
#include "core/language.h"
#include "core/save_data.h"
#include "engine/assets/assets.h"
#include "engine/audio/audio.h"
#include "engine/base/base.h"
#include "engine/input/input.h"
#include "engine/loop/loop.h"
#include "engine/platform/platform.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "level/ground.h"
#include "level/level_catalog.h"
#include "ui/words.h"

namespace glimmer {
namespace {

// The window's close ends the game (Escape goes back in the menus; the menu's exit button
// sets quitAsked).
bool QuitRequested(const std::vector<engine::InputEvent>& events, bool quitAsked) {
    if (quitAsked) return true;
    for (const auto& e : events) {
        if (e.kind == engine::InputEvent::Kind::Quit) return true;
    }
    return false;
}

int RunHeadless(engine::HeadlessDriver& driver, const Options& options, const bool& quitAsked) {
    driver.engine().input().SetScreenSize(options.width, options.height);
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
    int64_t frame = 0;
    while (frame < frames && !quitAsked) {
        driver.StepFrame();
        ++frame;
        if (view && frame == shotFrame) {
            view->Render(driver.scene());
            std::string error;
            if (!view->SaveScreenshot(options.screenshot, error)) {
                engine::Log::Error("glimmer: " + error);
                return 1;
            }
        }
    }
    if (view && frame < shotFrame) {
        // Asked for a picture and given none: a caller must not take the old file for it.
        engine::Log::Error("glimmer: the game ended at frame " + std::to_string(frame) +
                           ", before frame " + std::to_string(shotFrame) + "; no screenshot " +
                           options.screenshot + " was written");
        return 1;
    }
    return 0;
}

// The window opens before start builds the scene, while the art still decodes.
int RunWindow(engine::Engine& engine, const Options& options, const bool& quitAsked,
              const std::function<void()>& start) {
    std::string error;
    engine::Window window = engine::OpenWindow(
        {std::string(Say(Word::GameTitle)), options.width, options.height, options.fullscreen},
        error);
    if (!window.renderer) {
        engine::Log::Error("glimmer: " + error);
        return 1;
    }
    start();
    GameView view(*window.renderer);
    engine.SetRenderer([&view, &engine] { view.Render(engine.scene()); });
    engine::WindowDriver driver(engine, *window.events, options.fps);
    driver.SetQuitRule([&quitAsked](const std::vector<engine::InputEvent>& events) {
        return QuitRequested(events, quitAsked);
    });
    driver.Run(options.frames);
    engine.SetRenderer(nullptr);
    return 0;
}

// damagedLevel is set when a level file turns out to be damaged: the player is told on the
// screen, and the run ends with a non-zero exit.
void StartGame(engine::Engine& engine, const Options& options, engine::InputScript script,
               bool& damagedLevel, bool& quitAsked) {
    if (!options.inputScript.empty()) engine.input().PlayScript(std::move(script));
    engine.LoadSceneNow([&options, &damagedLevel, &quitAsked](engine::Scene& scene) {
        BuildGameScene(scene, {.level = options.level,
                               .onLevelFailed =
                                   [&damagedLevel](const LevelLoadFailure& failure) {
                                       if (!failure.missing) damagedLevel = true;
                                   },
                               .interlude = options.interlude,
                               .map = options.map,
                               .dev = options.dev,
                               .quit = [&quitAsked] { quitAsked = true; },
                               .exitButton = engine::ProgramCanQuit()});
    });
}

// A page calls the frames itself: everything they use lives on the heap for the page's life,
// and RunGame returns once the frames are handed over (a page is closed, never quit).
int RunInPage(const Options& options, engine::InputScript script) {
    struct Page {
        Options options;
        engine::AudioOutput audio{engine::AudioOutput::Mode::Device};
        engine::Engine engine;
        engine::Window window;
        std::unique_ptr<GameView> view;
        std::unique_ptr<engine::WindowDriver> driver;
        bool damagedLevel = false;
        bool quitAsked = false;
    };
    auto* page = new Page{.options = options};
    engine::Random::Seed(options.seed.value_or(static_cast<uint32_t>(std::time(nullptr))));
    StartGame(page->engine, page->options, std::move(script), page->damagedLevel, page->quitAsked);
    std::string error;
    page->window = engine::OpenWindow(
        {std::string(Say(Word::GameTitle)), options.width, options.height, options.fullscreen},
        error);
    if (!page->window.renderer) {
        engine::Log::Error("glimmer: " + error);
        return 1;
    }
    page->view = std::make_unique<GameView>(*page->window.renderer);
    page->engine.SetRenderer([page] { page->view->Render(page->engine.scene()); });
    page->driver =
        std::make_unique<engine::WindowDriver>(page->engine, *page->window.events, options.fps);
    engine::HandOverFrames([page] { page->driver->Step(); });
    return 0;
}

int ExitCode(int runCode, bool damagedLevel) {
    return runCode == 0 && damagedLevel ? 1 : runCode;
}

// The command line wins over the environment.
std::string OptionOrEnvironment(const std::string& option, const char* variable) {
    if (!option.empty()) return option;
    const char* value = std::getenv(variable);
    return value ? value : "";
}

// The language of the run. One found from the locale at the first run is kept at once, so
// that the player's next runs speak it too, when the save record they find no longer tells a
// first run; the rest come out the same at every run and need no file.
void ChooseLanguage(const Options& options) {
    const std::optional<Language> asked = Languages::FromCode(options.language);
    const std::optional<Language> kept = asked ? std::nullopt : Languages::Kept();
    std::error_code ec;
    const std::string& record = SaveData::Path();
    const bool hadRecord = !record.empty() && std::filesystem::exists(record, ec);
    const Language language =
        Languages::ForStart(asked, kept, hadRecord, engine::PreferredLocales());
    const char* why = asked       ? "the command line"
                      : kept      ? "the player's choice"
                      : hadRecord ? "a save from before the choice"
                                  : "the system's locale";
    engine::Log::Info("speaking " + std::string(Languages::Code(language)) + " (" + why + ")");
    Languages::Set(language);
    if (!asked && !kept && !hadRecord && !Languages::FilePath().empty())
        Languages::Choose(language);
}

}  // namespace

int RunGame(const Options& options) {
    engine::Program::Set({"Glimmer", "glimmer", "with --font FILE"});
    engine::DataDirectory::SetOverride(OptionOrEnvironment(options.dataDir, "GLIMMER_DATA_DIR"));
    if (!options.bakeMesh.empty()) return RunBakeMesh(options.bakeMesh);
    if (!options.assetsDir.empty()) engine::Resources::SetOverride(options.assetsDir);
    engine::ui::Fonts::SetOverride(OptionOrEnvironment(options.fontFile, "GLIMMER_FONT"));
    if (std::string missing = AssetsProblem(); !missing.empty()) {
        engine::Log::Error("glimmer: " + missing);
        return options.assetsDir.empty() ? 1 : 2;
    }
    if (options.level &&
        !engine::Resources::Find(LevelResourcePath(options.level), engine::ResourceKind::Text)) {
        engine::Log::Error("glimmer: there is no level " + std::to_string(options.level) +
                           "; the levels made are " + DescribeLevels(LevelsMade()));
        return 2;
    }
    if (options.map && !engine::Resources::Find(Ground::MapResourcePath(options.map),
                                                engine::ResourceKind::Text)) {
        engine::Log::Error("glimmer: there is no map " + std::to_string(options.map) + " (" +
                           Ground::MapResourcePath(options.map) + ".txt in the assets)");
        return 2;
    }
    if (std::vector<std::string> problems = TranslationProblems(); !problems.empty()) {
        for (const std::string& p : problems) engine::Log::Error("glimmer: " + p);
        return 1;
    }
    ChooseLanguage(options);
    // The sprites decode from here on beside the fonts, the sound device and the window.
    SceneArtPrefetch art;
    // The font writes Chinese and English alike: without it there is no game.
    if (std::string error; !engine::ui::Fonts::Load(error)) return 1;
    engine::InputScript script;
    if (!options.inputScript.empty()) {
        std::string error;
        if (!engine::LoadInputScript(options.inputScript, script, error)) {
            engine::Log::Error("glimmer: " + error);
            return 2;
        }
    }
    if (!options.headless && engine::PlatformRunsFrames())
        return RunInPage(options, std::move(script));
    // Opened before the scene (its music starts on its own) and closed after it.
    engine::AudioOutput audio(options.headless ? engine::AudioOutput::Mode::Silent
                                               : engine::AudioOutput::Mode::Device);
    bool damagedLevel = false;  // these two outlive the engine that may set them
    bool quitAsked = false;
    if (options.headless) {
        // A fixed seed unless told: the same command gives the same frames.
        engine::HeadlessDriver driver(1.0 / options.fps,
                                      options.seed.value_or(engine::HeadlessDriver::kDefaultSeed));
        StartGame(driver.engine(), options, std::move(script), damagedLevel, quitAsked);
        const int code = RunHeadless(driver, options, quitAsked);  // before the flag is read
        return ExitCode(code, damagedLevel);
    }
    engine::Random::Seed(options.seed.value_or(static_cast<uint32_t>(std::time(nullptr))));
    engine::Engine engine;
    const int code = RunWindow(engine, options, quitAsked, [&] {
        StartGame(engine, options, std::move(script), damagedLevel, quitAsked);
    });
    return ExitCode(code, damagedLevel);
}

}  // namespace glimmer
