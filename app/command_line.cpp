/*
 * Turns the program's arguments into an Options, or into one error text for the first mistake
 * found. ParseCommandLine splits off an inline "=value", finds the argument's row in the
 * OptionRules table, gathers the values that row asks for and lets its apply function check and
 * store them. Conflicts between options are judged after the last argument, so their order on the
 * line does not matter. On an error the options may be partly filled, so a caller has to look at
 * the error first.
 */
#include "app/command_line.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <vector>

#include "core/game_config.h"
#include "engine/base/base.h"

namespace glimmer {
namespace {

// The highest number --level accepts. Whether that level has a file is a separate question, which
// RunGame asks later.
constexpr int kLastLevel = GameConfig::maxLevelIndex;

// Succeeds only when the whole text is one number. For whole numbers, from_chars skips no spaces
// and takes no plus sign, so " 5" and "+5" fail, as does a value too large for T. The output may
// change even on failure: "12x" stores 12 and is then refused because ptr stops before the end.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        return engine::ParseFiniteFloat(text, out);
    } else {
        if (text.empty()) return false;
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, out);
        return ec == std::errc() && ptr == end;
    }
}

// Splits at the first lowercase x: "1280x720" gives 1280 and 720, "1280X720" has no split point,
// and "1280x720x2" leaves "720x2" as the height, which ParseNumber refuses. The limits are
// inclusive. Both numbers are parsed straight into the caller's variables, so a refused size can
// still have changed them.
bool ParseWindowSize(std::string_view text, int& width, int& height) {
    size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) &&
           width >= 64 && height >= 36 && width <= 16384 && height <= 16384;
}

// The name must have at least four characters: for a shorter one size() - 4 wraps around and
// substr throws. The --screenshot rule therefore tests the length first, and by asking for five it
// also refuses a bare ".png". Case is ignored, so "shot.PNG" passes.
bool EndsWithPng(std::string_view name) {
    std::string_view ending = name.substr(name.size() - 4);
    const char* png = ".png";
    for (size_t i = 0; i < 4; ++i) {
        // tolower is undefined for negative values other than EOF, and a plain char from a
        // non-ASCII name can be negative, hence the cast.
        if (std::tolower(static_cast<unsigned char>(ending[i])) != png[i]) return false;
    }
    return true;
}

// One row of the option table. An empty valueName makes the option a flag; otherwise the same text
// tells the user what value was expected. The apply function runs once for each value, so a rule
// with a valueCount above 1 has to append rather than assign.
struct OptionRule {
    std::string_view name;
    std::string_view valueName;  // empty for a flag
    // Returns an error text, or empty.
    std::function<std::string(Options&, std::string_view)> apply;
    // Options of more values take each in turn, never inline.
    int valueCount = 1;
};

// Built on the first call and kept for the program's life, so the parser may hold a pointer to a
// row. Names must be unique, because the parser's search keeps the last match. Most rules assign,
// so when such an option is repeated the later value wins.
const std::vector<OptionRule>& OptionRules() {
    static const std::vector<OptionRule> rules = {
        {"--fullscreen", "",
         [](Options& o, std::string_view) {
             o.fullscreen = true;
             return std::string();
         }},
        {"--window", "WxH",
         [](Options& o, std::string_view v) {
             return ParseWindowSize(v, o.width, o.height)
                        ? std::string()
                        : "--window takes a size like 1280x720, not '" + std::string(v) + "'";
         }},
        {"--data-dir", "DIR",
         [](Options& o, std::string_view v) {
             if (v.empty()) return std::string("--data-dir needs a folder name");
             o.dataDir = v;
             return std::string();
         }},
        {"--assets", "DIR",
         [](Options& o, std::string_view v) {
             if (v.empty()) return std::string("--assets needs a folder name");
             o.assetsDir = v;
             return std::string();
         }},
        {"--font", "FILE",
         [](Options& o, std::string_view v) {
             if (v.empty()) return std::string("--font needs a file name");
             o.fontFile = v;
             return std::string();
         }},
        {"--lang", "zh|en",
         [](Options& o, std::string_view v) {
             // Compared exactly, so "ZH" and an empty value are both refused.
             if (v != "zh" && v != "en") {
                 return "--lang takes zh or en, not '" + std::string(v) + "'";
             }
             o.language = v;
             return std::string();
         }},
        {"--seed", "N",
         [](Options& o, std::string_view v) {
             uint32_t seed = 0;
             // The type sets the range: "-1" and "4294967296" both fail in ParseNumber, so no
             // other test is needed. The field is optional, which keeps a seed of 0 apart from no
             // seed at all.
             if (!ParseNumber(v, seed)) {
                 return "--seed takes a whole number from 0 to 4294967295, not '" + std::string(v) +
                        "'";
             }
             o.seed = seed;
             return std::string();
         }},
        {"--headless", "",
         [](Options& o, std::string_view) {
             o.headless = true;
             return std::string();
         }},
        {"--frames", "N",
         [](Options& o, std::string_view v) {
             int64_t frames = 0;
             // Zero is allowed and means a run of no frames; the optional field keeps it apart
             // from a run without a limit.
             if (!ParseNumber(v, frames) || frames < 0) {
                 return "--frames takes a whole number of 0 or more, not '" + std::string(v) + "'";
             }
             o.frames = frames;
             return std::string();
         }},
        {"--fps", "F",
         [](Options& o, std::string_view v) {
             double fps = 0;
             // RunGame divides 1.0 by this for the headless frame time, so the lower limit also
             // rules out a division by zero; the range gives frames of 0.001 to 1 second. NaN
             // would pass both comparisons, which is why isfinite is asked as well.
             if (!ParseNumber(v, fps) || !std::isfinite(fps) || fps < 1 || fps > 1000) {
                 return "--fps takes a number from 1 to 1000, not '" + std::string(v) + "'";
             }
             o.fps = fps;
             return std::string();
         }},
        {"--input-script", "FILE",
         [](Options& o, std::string_view v) {
             if (v.empty()) return std::string("--input-script needs a file name");
             o.inputScript = v;
             return std::string();
         }},
        {"--level", "N",
         [](Options& o, std::string_view v) {
             int level = 0;
             // Level 0 is refused because a zero in Options means that no level was asked for.
             if (!ParseNumber(v, level) || level < 1 || level > kLastLevel) {
                 return "--level takes a level from 1 to " + std::to_string(kLastLevel) +
                        ", not '" + std::string(v) + "'";
             }
             o.level = level;
             return std::string();
         }},
        {"--interlude", "",
         [](Options& o, std::string_view) {
             o.interlude = true;
             return std::string();
         }},
        {"--screenshot", "FILE.png",
         [](Options& o, std::string_view v) {
             if (v.empty()) return std::string("--screenshot needs a file name");
             // The picture is always PNG: another name would hide what the file holds.
             if (v.size() < 5 || !EndsWithPng(v)) {
                 return "--screenshot writes a PNG picture: give a name ending in .png, not '" +
                        std::string(v) + "'";
             }
             o.screenshot = v;
             return std::string();
         }},
        {"--screenshot-at", "FRAME",
         [](Options& o, std::string_view v) {
             int64_t frame = 0;
             // RunHeadless raises its count after each step, so the first frame is 1 and a frame 0
             // would never be reached.
             if (!ParseNumber(v, frame) || frame < 1) {
                 return "--screenshot-at takes a frame number of 1 or more, not '" +
                        std::string(v) + "'";
             }
             o.screenshotAt = frame;
             return std::string();
         }},
        {"--map", "N",
         [](Options& o, std::string_view v) {
             int map = 0;
             // As with the level, 0 stands for "not given". There is no upper limit here; RunGame
             // looks for the map's file.
             if (!ParseNumber(v, map) || map < 1) {
                 return "--map takes a map number of 1 or more, not '" + std::string(v) + "'";
             }
             o.map = map;
             return std::string();
         }},
        {"--dev", "",
         [](Options& o, std::string_view) {
             o.dev = true;
             return std::string();
         }},
        {"--bake-mesh", "TEX1 TEX2",
         [](Options& o, std::string_view v) {
             if (v.empty()) return std::string("--bake-mesh needs two texture file names");
             // Runs once for each texture, so it appends. A repeated --bake-mesh leaves four
             // entries, which the check on the size after the loop turns into an error.
             o.bakeMesh.emplace_back(v);
             return std::string();
         },
         2},
        {"--help", "",
         [](Options& o, std::string_view) {
             o.help = true;
             return std::string();
         }},
        {"--version", "",
         [](Options& o, std::string_view) {
             o.version = true;
             return std::string();
         }},
    };
    return rules;
}

}  // namespace

// The arguments must come without the program's own name, which would be refused as an unexpected
// argument. An empty span gives the default options and no error.
ParsedCommandLine ParseCommandLine(std::span<const std::string_view> args) {
    ParsedCommandLine result;
    // Options cannot show whether --window was given, since "--window 1280x720" stores the same
    // numbers as the defaults.
    bool sawWindow = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view value;
        bool inlineValue = false;
        // Only the first equals sign splits, so "--assets=a=b" gives the value "a=b". With
        // "--lang=" the value is empty but still counts as given, and the rule then refuses it
        // instead of the next argument being taken.
        if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        const OptionRule* option = nullptr;
        // Names must match in full: an abbreviation such as "--full" finds no row.
        for (const OptionRule& candidate : OptionRules()) {
            if (candidate.name == arg) option = &candidate;
        }
        if (!option) {
            result.error = arg.starts_with("-") ? "unknown option '" + std::string(arg) + "'"
                                                : "unexpected argument '" + std::string(arg) + "'";
            return result;
        }
        if (option->valueName.empty()) {
            // A flag with a value, such as "--dev=1", is an error rather than being quietly
            // accepted, so "--dev=0" cannot turn the flag on.
            if (inlineValue) {
                result.error = std::string(arg) + " takes no value";
                return result;
            }
        } else if (option->valueCount > 1) {
            // The last value sits at i + valueCount, which must be a valid index. For "--bake-mesh
            // a b" at index 0 that is 2, below the size of 3; with only one texture the size is 2
            // and the test fails.
            if (inlineValue || i + option->valueCount >= args.size()) {
                result.error = std::string(arg) + " needs " + std::to_string(option->valueCount) +
                               " values: " + std::string(arg) + " " +
                               std::string(option->valueName);
                return result;
            }
            for (int n = 0; n < option->valueCount; ++n) {
                // Each step moves i onto the value it reads, so the outer loop's own increment
                // then lands on the next option.
                if (std::string error = option->apply(result.options, args[++i]); !error.empty()) {
                    result.error = error;
                    return result;
                }
            }
            // The values are already applied. Falling through to the shared call below would apply
            // an empty value as well, and --bake-mesh would report it as an error.
            continue;
        } else if (!inlineValue) {
            if (i + 1 >= args.size()) {
                result.error = std::string(arg) + " needs a value: " + std::string(arg) + " " +
                               std::string(option->valueName);
                return result;
            }
            // The next argument is taken even when it begins with a dash, so "--map -1" reaches
            // the rule, whose message names the bad value.
            value = args[++i];
        }
        if (std::string error = option->apply(result.options, value); !error.empty()) {
            result.error = error;
            return result;
        }
        // By now arg has lost any inline value, so "--window=800x600" is noticed too.
        if (arg == "--window") sawWindow = true;
    }
    const Options& o = result.options;
    // The chain reports only the first conflict it meets. For level and map zero counts as "not
    // given", while frames and screenshotAt are tested for presence. --bake-mesh is let off
    // needing --frames because RunGame bakes and returns before any frame is run.
    if (o.fullscreen && sawWindow) {
        result.error = "--fullscreen and --window cannot be used together";
    } else if (o.map && o.level) {
        result.error = "--map and --level cannot be used together";
    } else if (o.bakeMesh.size() > 2) {
        result.error = "--bake-mesh is given once, with two textures";
    } else if (o.headless && !o.frames && !o.help && !o.version && o.bakeMesh.empty()) {
        result.error = "--headless needs --frames N to know when to stop";
    } else if (!o.screenshot.empty() && !o.headless) {
        // A window's picture cannot be read back reliably once it is shown.
        result.error = "--screenshot needs --headless";
    } else if (o.interlude && o.level == 0) {
        // Without --level the saved level is preceded by its interlude anyway.
        result.error = "--interlude goes with --level N";
    } else if (o.screenshotAt && o.screenshot.empty()) {
        result.error = "--screenshot-at needs --screenshot FILE.png";
    } else if (!o.screenshot.empty() && o.frames && *o.frames < o.screenshotAt.value_or(1)) {
        // Without --screenshot-at the condition compares with 1, so only "--frames 0" ends here,
        // with the second message. With "--frames 10", frame 10 is accepted and frame 11 is
        // refused with the first.
        result.error = o.screenshotAt ? "--screenshot-at " + std::to_string(*o.screenshotAt) +
                                            " comes after the last frame (--frames " +
                                            std::to_string(*o.frames) + ")"
                                      : std::string("--screenshot needs at least one frame");
    }
    return result;
}

// Written by hand apart from the OptionRules table, so a new or changed option needs an edit in
// both. The defaults quoted here, such as 1280x720 and 60, repeat the ones in Options and have to
// change with them.
std::string UsageText() {
    // Neighbouring literals join into one string, so a line of output ends only where a \n is
    // written: "--screenshot-at FRAME" spans two literals but prints unbroken.
    return "usage: glimmer [--fullscreen | --window WxH] [--data-dir DIR] [--assets DIR] "
           "[--font FILE] [--lang zh|en]\n"
           "               [--seed N] [--headless] [--frames N] [--fps F]\n"
           "               [--level N [--interlude]] [--screenshot FILE.png] [--screenshot-at "
           "FRAME]\n"
           "               [--input-script FILE] [--map N] [--dev]\n"
           "               [--bake-mesh TEX1 TEX2] [--help] [--version]\n"
           "\n"
           "  --fullscreen      play full screen\n"
           "  --window WxH      window size in pixels (default 1280x720)\n"
           "  --data-dir DIR    where the save file lives (default: the per-user data folder,\n"
           "                    or $GLIMMER_DATA_DIR)\n"
           "  --assets DIR      the game's assets folder (default: beside the program)\n"
           "  --font FILE       the font for the game's Chinese text (default: the system's\n"
           "                    Chinese sans-serif, or $GLIMMER_FONT)\n"
           "  --lang zh|en      the language of this run, Chinese or English (default: the one\n"
           "                    chosen in the settings; at first the system's)\n"
           "  --seed N          seed of the random generator, for repeatable runs\n"
           "  --headless        run without a window or sound, with a fixed frame time\n"
           "  --frames N        stop after N frames\n"
           "  --fps F           frames per second (default 60; the fixed frame time headless)\n"
           "  --level N         start level N at once (it becomes the saved level)\n"
           "  --interlude       with --level N: start with the pledge interlude of level N\n"
           "  --screenshot FILE.png\n"
           "                    headless: write the last frame as a PNG picture\n"
           "  --screenshot-at FRAME\n"
           "                    write frame FRAME (1 is the first) instead of the last\n"
           "  --input-script FILE\n"
           "                    feed touches, keys and pad input by frame from FILE, in lines\n"
           "                    like '120 key down Right' or '130 touch down 1 1500 400'\n"
           "  --map N           play text map N (assets/map/N.txt) instead of the levels;\n"
           "                    no progress is saved\n"
           "  --dev             development keys: C draws the hero's casts and their hits,\n"
           "                    F5 reloads the scene, a click on a sprite shatters it, and\n"
           "                    emotions that strike the pledge leave hurt marks\n"
           "  --bake-mesh TEX1 TEX2\n"
           "                    draw the two PNG textures into savepng.png in the data\n"
           "                    folder, as two overlapping quads, and end\n"
           "  --help            show this text\n"
           "  --version         show the version\n";
}

}  // namespace glimmer

namespace glimmer {
std::string VersionText() {
    // The first literal becomes a std::string so that + joins text; GLIMMER_VERSION therefore has
    // to be text too, not a bare number.
    return std::string("glimmer (微光) ") + GLIMMER_VERSION;
}
}  // namespace glimmer
