/*
 * Turns script text into a list of events ordered by frame, or into one message about the first
 * line at fault. ParseInputScript gives each call a fresh ScriptParser, which splits a line into
 * words and chooses a parse function by the first words. Those functions share one contract: an
 * empty string means success, and accepted events collect in script_ through Add. The caller's
 * script is assigned only after the last line has passed, so a failed parse leaves no half-filled
 * result. LoadInputScript reads a file into memory and puts its path in front of any message.
 */
#include "engine/input/input_script.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

#include "engine/base/line_reader.h"
#include "engine/base/number_text.h"

namespace engine {
namespace {

constexpr std::pair<std::string_view, Key> kKeyNames[] = {
    {"Left", Key::Left},     {"Right", Key::Right}, {"Up", Key::Up},       {"Down", Key::Down},
    {"A", Key::A},           {"D", Key::D},         {"W", Key::W},         {"S", Key::S},
    {"J", Key::J},           {"R", Key::R},         {"Space", Key::Space}, {"Enter", Key::Enter},
    {"Escape", Key::Escape}, {"C", Key::C},         {"F5", Key::F5},       {"F11", Key::F11},
    {"Tab", Key::Tab},
};

constexpr std::pair<std::string_view, PadButton> kButtonNames[] = {
    {"A", PadButton::A},
    {"B", PadButton::B},
    {"X", PadButton::X},
    {"Y", PadButton::Y},
    {"Back", PadButton::Back},
    {"Start", PadButton::Start},
    {"DpadUp", PadButton::DpadUp},
    {"DpadDown", PadButton::DpadDown},
    {"DpadLeft", PadButton::DpadLeft},
    {"DpadRight", PadButton::DpadRight},
};

// Scripted pads are told apart from real ones, whose ids are never negative.
constexpr int kScriptPad = -1;

// Names must match letter for letter, so "left" does not find "Left". When nothing matches, out
// keeps the value the caller gave it.
template <class T, size_t N>
bool Lookup(const std::pair<std::string_view, T> (&table)[N], std::string_view name, T& out) {
    for (const auto& [n, value] : table) {
        if (n == name) {
            out = value;
            return true;
        }
    }
    return false;
}

// The whole word must be a number. For whole numbers from_chars stops at the first character it
// can't use, so "12x" fails because ptr falls short of end. A value too large for T fails through
// ec, and so does "-1" when T is unsigned.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        return ParseFiniteFloat(text, out);
    } else {
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, out);
        return ec == std::errc() && ptr == end;
    }
}

// A '#' starts a comment anywhere on a line.
std::vector<std::string_view> WordsBeforeComment(std::string_view line) {
    // Without a '#', find returns npos and substr keeps the whole line. "150 pad down A # jump"
    // gives four words; a line that is all comment gives none, which ParseLine accepts as blank.
    return SplitWords(line.substr(0, line.find('#')));
}

// Parses the script line by line; the first fault stops it.
class ScriptParser {
  public:
    std::string Parse(std::string_view text, InputScript& out) {
        LineReader lines(text);
        for (std::string_view line; lines.Next(line);) {
            if (std::string error = ParseLine(WordsBeforeComment(line)); !error.empty()) {
                return "line " + std::to_string(lines.number()) + ": " + error;
            }
        }
        out = std::move(script_);
        return {};
    }

  private:
    using Kind = InputEvent::Kind;
    using Words = std::vector<std::string_view>;

    // Checks run from left to right, and each one makes the next index into w valid. The frame is
    // stored before the rest of the line is checked, which does no harm because an error ends the
    // whole parse.
    std::string ParseLine(const Words& w) {
        if (w.empty()) return {};
        if (w[0] == "screen") return ParseScreen(w);
        uint64_t frame = 0;
        if (!ParseNumber(w[0], frame)) {
            return "expected a frame number or 'screen', not '" + std::string(w[0]) + "'";
        }
        if (frame == 0) return "frames count from 1";
        // An equal frame passes, so several events can share one frame and keep their order in the
        // text.
        if (frame < lastFrame_) {
            return "frame " + std::to_string(frame) + " comes after frame " +
                   std::to_string(lastFrame_) + "; frames never go backwards";
        }
        lastFrame_ = frame;
        frame_ = frame;
        if (w.size() < 2) return "expected key, touch or pad after the frame number";
        if (w[1] == "key") return ParseKey(w);
        if (w[1] == "touch") return ParseTouch(w);
        if (w[1] == "pad") return ParsePad(w);
        return "unknown input '" + std::string(w[1]) + "' (key, touch or pad)";
    }

    std::string ParseScreen(const Words& w) {
        if (script_.screen) return "the screen is given twice";
        if (!script_.entries.empty()) return "the screen must come before the first event";
        InputScript::Screen screen;
        // The word count is tested first because the tests after it read w[1] and w[2]. The result
        // goes into a local, so script_.screen is set only by a valid line.
        if (w.size() != 3 || !ParseNumber(w[1], screen.width) ||
            !ParseNumber(w[2], screen.height) || screen.width < 1 || screen.height < 1 ||
            screen.width > 16384 || screen.height > 16384) {
            return "expected 'screen WIDTH HEIGHT' in pixels, 1 to 16384";
        }
        script_.screen = screen;
        return {};
    }

    std::string ParseKey(const Words& w) {
        if (w.size() != 4 || (w[2] != "down" && w[2] != "up")) {
            return "expected 'FRAME key down|up NAME'";
        }
        Key key = Key::Unknown;
        if (!Lookup(kKeyNames, w[3], key)) return "unknown key '" + std::string(w[3]) + "'";
        Add(InputEvent::OfKey(w[2] == "down" ? Kind::KeyDown : Kind::KeyUp, key));
        return {};
    }

    // The word count depends on the action: down and move need 6 words, cancel needs 4, and up
    // takes either. A line with fewer than three words gets an empty action and fails the shape
    // test.
    std::string ParseTouch(const Words& w) {
        const std::string_view action = w.size() > 2 ? w[2] : std::string_view();
        int64_t id = 0;
        const bool needsPosition = action == "down" || action == "move";
        const bool mayHavePosition = needsPosition || action == "up";
        const bool shapeOk = w.size() == 4 || (mayHavePosition && w.size() == 6);
        if (!shapeOk || (needsPosition && w.size() != 6) ||
            (action != "cancel" && !mayHavePosition)) {
            return "expected 'FRAME touch down|move ID X Y', 'FRAME touch up ID [X Y]' or "
                   "'FRAME touch cancel ID'";
        }
        if (!ParseNumber(w[3], id) || id < 0) {
            return "a touch id is a whole number of 0 or more, not '" + std::string(w[3]) + "'";
        }
        // Starts from the touch's last known position, so an "up" without coordinates still has
        // one. After "touch down 1 1500 400" and "touch move 1 1500 380", a plain "touch up 1" is
        // reported at 1500, 380.
        auto down = touchesDown_.find(id);
        Vector2 position = down != touchesDown_.end() ? down->second : Vector2{};
        if (w.size() == 6 && (!ParseNumber(w[4], position.x) || !ParseNumber(w[5], position.y))) {
            return "a touch position is two numbers in pixels, not '" + std::string(w[4]) + " " +
                   std::string(w[5]) + "'";
        }
        const std::string name = "touch " + std::to_string(id);
        Kind kind = Kind::TouchDown;
        if (action == "down") {
            if (down != touchesDown_.end()) return name + " is already down";
            touchesDown_[id] = position;
        } else {
            if (down == touchesDown_.end()) return name + " is not down";
            if (action == "move") {
                kind = Kind::TouchMove;
                down->second = position;
            } else {
                kind = action == "up" ? Kind::TouchUp : Kind::TouchCancel;
                // Forgetting the id lets a later "down" use it again.
                touchesDown_.erase(down);
            }
        }
        Add(InputEvent::OfTouch(kind, {PointerId::kScriptDevice, id}, position));
        return {};
    }

    std::string ParsePad(const Words& w) {
        if (w.size() == 5 && w[2] == "stick") {
            float x = 0, y = 0;
            if (!ParseNumber(w[3], x) || !ParseNumber(w[4], y) || std::abs(x) > 1 ||
                std::abs(y) > 1) {
                return "the stick takes two numbers from -1 to 1";
            }
            // One stick line becomes two entries with the same frame, X before Y.
            Add(InputEvent::OfPadAxis(kScriptPad, PadAxis::LeftX, x));
            Add(InputEvent::OfPadAxis(kScriptPad, PadAxis::LeftY, y));
            return {};
        }
        if (w.size() != 4 || (w[2] != "down" && w[2] != "up")) {
            return "expected 'FRAME pad down|up BUTTON' or 'FRAME pad stick X Y'";
        }
        PadButton button = PadButton::Unknown;
        if (!Lookup(kButtonNames, w[3], button)) {
            return "unknown pad button '" + std::string(w[3]) + "'";
        }
        Add(InputEvent::OfPadButton(w[2] == "down" ? Kind::PadButtonDown : Kind::PadButtonUp,
                                    kScriptPad, button));
        return {};
    }

    // Relies on ParseLine having set frame_ and refused backward frames; appending is then enough
    // to keep entries in frame order.
    void Add(const InputEvent& event) { script_.entries.push_back({frame_, event}); }

    InputScript script_;
    // Last position of each touch that is down, by id. Being in the map is what "down" means here.
    std::map<int64_t, Vector2> touchesDown_;
    uint64_t lastFrame_ = 0;
    uint64_t frame_ = 0;
};

}  // namespace

std::string ParseInputScript(std::string_view text, InputScript& out) {
    return ScriptParser().Parse(text, out);
}

bool LoadInputScript(const std::string& path, InputScript& out, std::string& error) {
    std::error_code ec;
    std::ifstream file(path, std::ios::binary);
    // The overload taking ec reports a failed lookup as false instead of throwing. The file type
    // is checked too, because on some platforms a directory can be opened as a stream.
    if (!std::filesystem::is_regular_file(path, ec) || !file) {
        error = "cannot read the input script '" + path + "'";
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        error = "cannot read the input script '" + path + "'";
        return false;
    }
    // The temporary text lasts only for this call. That is enough because events are built from
    // numbers and enum values, not from views into the text. On success error is left as it was.
    if (std::string problem = ParseInputScript(text.str(), out); !problem.empty()) {
        error = "input script '" + path + "', " + problem;
        return false;
    }
    return true;
}

}  // namespace engine
