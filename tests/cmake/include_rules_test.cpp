// The include-rules build step, run on small trees of its own: it lists every include against
// the game's layers or into another engine module's inside, and passes the ones the layers
// allow.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/run_process.h"

namespace {

namespace fs = std::filesystem;

// Two tables of file and include pairs drive the tests: Write turns each row into a tiny source
// file under a temporary tree, Check runs the CMake script over that tree, and the tests judge its
// exit code and output. The included headers are not created, so a row has to be judged by its two
// paths alone. File paths must be unique across both tables, since a second row for the same file
// would overwrite the first.
struct IncludeCase {
    const char* file;
    const char* include;
};

// Each file holds one include, so a listed file names the include it was refused for.
const std::vector<IncludeCase> kRefused = {
    {"core/reaches_level.h", "level/game_config.h"},
    {"level/reaches_hero.cpp", "hero/player.h"},
    {"level/reaches_environment.cpp", "environment/water_mgr.h"},
    {"environment/reaches_hero.cpp", "hero/player.h"},
    {"hero/reaches_ui.cpp", "ui/ui_manager.h"},
    {"hero/steps_up.cpp", "../ui/ui_manager.h"},
    {"ui/reaches_pledge.cpp", "pledge/level_swear.h"},
    {"pledge/reaches_level.cpp", "level/game_manager.h"},
    {"pledge/reaches_tools.cpp", "tools/cast_view.h"},
    {"tools/reaches_level.cpp", "level/ground.h"},
    {"tools/reaches_ui.cpp", "ui/ui_manager.h"},
    {"core/reaches_app.cpp", "app/game_scene.h"},
    {"ui/reaches_devtools.cpp", "devtools/solver/solve.h"},
    {"app/reaches_devtools.cpp", "devtools/tool_setup.h"},
    {"engine/scene/reaches_loop_inside.cpp", "engine/loop/detail/scheduler.h"},
    {"engine/ui/reaches_render_inside.h", "engine/render/detail/draw_list.h"},
    // The game hears and raises its signals only as core/signals.h declares them.
    {"level/uses_the_bus.cpp", "core/generic_msg.h"},
    {"ui/uses_the_bus.cpp", "core/generic_msg.h"},
};

// The rows include the exceptions: a module may use its own detail folder, and tests may use
// another module's, as tests/ui/anything.cpp does with engine/ui/detail.
const std::vector<IncludeCase> kAllowed = {
    {"core/own.cpp", "core/save_data.h"},
    {"level/on_core.cpp", "core/signals.h"},
    {"environment/on_level.cpp", "level/tile_block.h"},
    {"hero/on_environment.cpp", "environment/water_mgr.h"},
    {"ui/on_hero.cpp", "hero/player.h"},
    {"ui/on_level.cpp", "level/game_manager.h"},
    {"pledge/on_core.cpp", "core/generic_pool.h"},
    {"pledge/shatter/own.cpp", "pledge/level_swear.h"},
    {"tools/on_pledge.cpp", "pledge/shatter/sprite_exploder.h"},
    {"tools/on_core.cpp", "core/generic_tools.h"},
    {"ui/on_engine.cpp", "engine/ui/ui.h"},
    {"app/on_ui.cpp", "ui/ui_manager.h"},
    {"app/on_tools.cpp", "tools/cast_view.h"},
    {"devtools/on_hero.cpp", "hero/player.h"},
    {"devtools/on_app.cpp", "app/scene/level_objects.h"},
    {"tests/ui/anything.cpp", "engine/ui/detail/font_library.h"},
    {"engine/loop/own_inside.cpp", "engine/loop/detail/scheduler.h"},
    {"engine/ui/public_of_render.cpp", "engine/render/texture_cache.h"},
    {"engine/platform/sdl/tests/platform_test.cpp", "engine/input/detail/touch_tracker.h"},
};

class IncludeRules : public ::testing::Test {
  protected:
    void SetUp() override {
        tree_ = fs::temp_directory_path() / ("glimmer-include-rules-" + std::to_string(::getpid()));
        // Files left by an earlier run under the same process id would be checked along with the
        // new ones.
        fs::remove_all(tree_);
    }
    void TearDown() override { fs::remove_all(tree_); }

    void Write(const IncludeCase& c) {
        const fs::path path = tree_ / c.file;
        fs::create_directories(path.parent_path());
        // The unnamed stream closes at the end of the statement, so the file is complete on disk
        // before Check starts another process to read it.
        std::ofstream(path) << "// " << c.file << "\n#include \"" << c.include << "\"\n";
    }
    testing_support::ProcessResult Check() {
        // CMake wants the -D definition before -P, or the script would not see SOURCE_DIR.
        return testing_support::RunProcess(
            GLIMMER_CMAKE, {"-DSOURCE_DIR=" + tree_.string(), "-P",
                            std::string(GLIMMER_SOURCE_DIR) + "/cmake/include_rules.cmake"});
    }

    fs::path tree_;
};

TEST_F(IncludeRules, PassIncludesDownTheLayersAndWithinAModule) {
    for (const IncludeCase& c : kAllowed) Write(c);
    const auto run = Check();
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST_F(IncludeRules, ListEveryIncludeAgainstTheLayersAndNoOther) {
    for (const IncludeCase& c : kAllowed) Write(c);
    // Both kinds share one tree, so the script has to go on past its first refusal and still leave
    // the allowed files out.
    for (const IncludeCase& c : kRefused) Write(c);
    const auto run = Check();
    EXPECT_NE(run.exitCode, 0);
    for (const IncludeCase& c : kRefused) {
        // The include is expected as written, not resolved: hero/steps_up.cpp must be listed with
        // "../ui/ui_manager.h".
        EXPECT_NE(run.output.find(std::string(c.file) + ": #include \"" + c.include),
                  std::string::npos)
            << c.file << " is not refused:\n"
            << run.output;
    }
    for (const IncludeCase& c : kAllowed) {
        // This searches the whole output for the bare path, so an allowed file's path must not
        // occur inside a refused row's file or include.
        EXPECT_EQ(run.output.find(c.file), std::string::npos) << c.file << " is refused";
    }
}

}  // namespace
