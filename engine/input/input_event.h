// Platform input as the engine passes it on: one shape for every backend.
#pragma once

#include <cstdint>

namespace engine {

enum class Key : uint8_t {
    Unknown, Escape, Left, Right, Up, Down, A, D, W, S, J, R, Space, Enter, F11
};

struct InputEvent {
    enum class Kind : uint8_t { Quit, KeyDown, KeyUp };
    Kind kind = Kind::Quit;
    Key key = Key::Unknown;
    bool repeat = false;
};

}  // namespace engine
