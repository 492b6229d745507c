// glimmer: the game's entry point.
#include <cstdio>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/game_app.h"
#include "engine/platform/entry_point.h"

int main(int argc, char** argv) {
    // Skips the program's name; the views point into argv, which lasts as long as main.
    std::vector<std::string_view> args(argv + 1, argv + argc);
    glimmer::ParsedCommandLine parsed = glimmer::ParseCommandLine(args);
    // Checked first, so a bad command line ends with 2 even when it also asks for help.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "glimmer: %s\nTry 'glimmer --help' for the options.\n",
                     parsed.error.c_str());
        return 2;
    }
    // Given both, help wins over version.
    if (parsed.options.help) {
        std::fputs(glimmer::UsageText().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::puts(glimmer::VersionText().c_str());
        return 0;
    }
    return glimmer::RunGame(parsed.options);
}
