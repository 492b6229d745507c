// Input scripts: touches, keys and pad input by frame, from a small text file, for tests
// and demos. One event per line, "FRAME WHAT ...", frames counting from 1 as the engine's
// frame counter does; # starts a comment.
//
//   screen 1920 1080            the screen the touch positions are in (optional, before events)
//   120 key down Right          key down|up NAME  (Left Right Up Down A D W S J R Space Enter
//                               Escape C F5 F11 Tab)
//   130 touch down 1 1500 400   touch down|move ID X Y, in screen pixels from the bottom-left
//   131 touch move 1 1500 380   corner, y up
//   140 touch up 1              touch up ID [X Y]; touch cancel ID
//   150 pad down A              pad down|up BUTTON  (A B X Y Back Start DpadUp DpadDown
//                               DpadLeft DpadRight)
//   150 pad stick 0.8 0         the left stick, -1..1 each, y up
//
// Frames never go backwards. A touch goes down before it moves or lifts, and not twice.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_event.h"

namespace engine {

struct InputScript {
    struct Screen {
        int width = 0;
        int height = 0;
    };
    struct Entry {
        uint64_t frame = 0;
        InputEvent event;
    };
    std::optional<Screen> screen;
    std::vector<Entry> entries;  // in frame order
};

// Returns empty on success; otherwise "line N: what is wrong", and out is left as it was.
std::string ParseInputScript(std::string_view text, InputScript& out);
// Reads and parses a file; the error names the file and the line.
bool LoadInputScript(const std::string& path, InputScript& out, std::string& error);

}  // namespace engine
