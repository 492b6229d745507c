// The program's command line: what it accepts and what a mistake says.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace glimmer {

struct Options {
    bool fullscreen = false;
    int width = 1280;
    int height = 720;
    std::string dataDir;
    std::string assetsDir;
    std::string fontFile;  // the UI font, instead of the system's Chinese sans-serif
    // The language of this run ("zh" or "en"), instead of the kept or the system's; not kept.
    std::string language;
    std::optional<uint32_t> seed;
    bool headless = false;
    std::optional<int64_t> frames;
    // Starts this level at once (and saves it as the level to play), skipping the menu.
    int level = 0;
    // With level: that level too is preceded by its pledge interlude.
    bool interlude = false;
    double fps = 60;
    // A file of touches, keys and pad input by frame, fed alongside the player's own.
    std::string inputScript;
    // Headless: the PNG written of the last frame, or of frame screenshotAt (from 1).
    std::string screenshot;
    std::optional<int64_t> screenshotAt;
    // Plays text map N (assets/map/N.txt) in place of the levels, saving no progress.
    int map = 0;
    // Turns on the development keys (the casts drawn, the scene reloaded).
    bool dev = false;
    // Bakes the two-quad mesh picture from these two PNG textures, then ends.
    std::vector<std::string> bakeMesh;
    bool help = false;
    bool version = false;
};

struct ParsedCommandLine {
    Options options;
    // Empty when the line was understood.
    std::string error;
};

ParsedCommandLine ParseCommandLine(std::span<const std::string_view> args);
std::string UsageText();
std::string VersionText();

}  // namespace glimmer
