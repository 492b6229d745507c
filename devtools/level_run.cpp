// level_run: plays one level headless with an input script through the whole game and tells
// how it went: where the hero was, each death, and the frame he reached the beloved.
//
//   level_run [--assets DIR] [--trace N] [--frames N] LEVEL SCRIPT
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

#include "app/game_scene.h"
#include "core/save_data.h"
#include "devtools/tool_arguments.h"
#include "devtools/tool_setup.h"
#include "engine/assets/assets.h"
#include "engine/base/base.h"
#include "engine/input/input.h"
#include "engine/loop/loop.h"
#include "engine/scene/scene.h"
#include "hero/player.h"

namespace {

int Usage() {
    return glimmer::devtools::RefuseArguments(
        "level_run", {}, "usage: level_run [--assets DIR] [--trace N] [--frames N] LEVEL SCRIPT\n");
}

}  // namespace

int main(int argc, char** argv) {
    using glimmer::devtools::WholeNumber;
    // Upper bound for the numbers on the command line: they are parsed as long long, and values
    // above the largest int are refused, so the casts to int below lose nothing.
    constexpr long long kMost = std::numeric_limits<int>::max();
    std::string assets, scriptPath;
    int level = 0, trace = 0, frames = 3600;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else if (arg == "--trace" && i + 1 < argc) {
            auto n = WholeNumber(argv[++i], 0, kMost);
            if (!n) return Usage();
            trace = static_cast<int>(*n);
        } else if (arg == "--frames" && i + 1 < argc) {
            auto n = WholeNumber(argv[++i], 1, kMost);
            if (!n) return Usage();
            frames = static_cast<int>(*n);
        } else if (level == 0) {
            // Zero means no level given yet, which is why the smallest level accepted is 1. The
            // first bare argument is the level, the next the script, and a third is refused.
            auto n = WholeNumber(arg, 1, kMost);
            if (!n) return Usage();
            level = static_cast<int>(*n);
        } else if (scriptPath.empty()) {
            scriptPath = argv[i];
        } else {
            return Usage();
        }
    }
    if (level <= 0 || scriptPath.empty()) return Usage();
    // Kept in scope until main returns, because building and stepping the level needs the game's
    // assets set up.
    glimmer::devtools::ToolSetup setup(assets);

    engine::InputScript script;
    std::string error;
    if (!engine::LoadInputScript(scriptPath, script, error)) {
        std::fprintf(stderr, "level_run: %s\n", error.c_str());
        // Exit 2 keeps an unreadable script apart from exit 1, which means no hero in the scene or
        // the beloved not reached.
        return 2;
    }
    bool reached = false;
    // The sink is set before the scene is built, so errors logged while building show as well.
    // Errors go to stderr, which leaves stdout to the run's report.
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
        // The win is recognised by this exact log line. It must match the text the game logs
        // letter for letter, or a run that succeeds is reported as not reached.
        if (line == "Find you,save you,i promise") reached = true;
        if (level == engine::LogLevel::Error)
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });

    engine::HeadlessDriver driver;
    driver.engine().input().SetScreenSize(1280, 720);
    driver.engine().input().PlayScript(std::move(script));
    driver.engine().LoadSceneNow(
        [level](engine::Scene& s) { glimmer::BuildGameScene(s, {level}); });
    engine::GameObject* hero = driver.scene().FindEvenInactive("Player");
    glimmer::Player* player = hero ? hero->GetComponent<glimmer::Player>() : nullptr;
    if (!player) return 1;

    int deaths = 0;
    // Starting from the state at load means that only a change into die during the run counts as a
    // death.
    auto last = player->self_state;
    for (int frame = 1; frame <= frames && !reached; ++frame) {
        driver.StepFrame();
        // Counts the entry into die, not the frames spent in it: a hero in die from frame 100 to
        // 140 adds one death, printed at frame 100.
        if (player->self_state == glimmer::Player::PlayerState::die && last != player->self_state) {
            ++deaths;
            auto p = player->transform().position();
            std::printf("frame %d: died at (%.2f, %.2f)\n", frame, p.x, p.y);
        }
        last = player->self_state;
        // The test for trace > 0 comes first, so the default 0 never reaches the modulo. With 60,
        // frames 60, 120 and so on are printed.
        if (trace > 0 && frame % trace == 0) {
            auto p = player->transform().position();
            std::printf("frame %d: (%.2f, %.2f) state %d jump %d\n", frame, p.x, p.y,
                        static_cast<int>(player->self_state), static_cast<int>(player->js));
        }
        if (reached)
            std::printf("reached the beloved at frame %d after %d deaths\n", frame, deaths);
    }
    if (!reached) std::printf("not reached in %d frames; %d deaths\n", frames, deaths);
    return reached ? 0 : 1;
}
