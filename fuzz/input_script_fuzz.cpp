// Fuzzes the input script reader: any text gives a script or "line N: why" and leaves the
// script it was handed alone. A script read keeps its frames in order from 1, names only
// known keys and buttons, lifts only fingers that are down, and holds finite positions.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "engine/input/input_script.h"

namespace {

using engine::InputEvent;
using engine::InputScript;
using Kind = InputEvent::Kind;

bool Finite(engine::Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// "line N: " with N one of the text's lines.
bool NamesALine(const std::string& error, std::string_view text) {
    if (error.rfind("line ", 0) != 0) return false;
    size_t colon = error.find(": ");
    if (colon == std::string::npos || colon == 5) return false;
    unsigned long long line = 0;
    for (size_t i = 5; i < colon; ++i) {
        if (error[i] < '0' || error[i] > '9' || line > 1'000'000'000) return false;
        line = line * 10 + static_cast<unsigned>(error[i] - '0');
    }
    size_t lines = 1;
    for (char c : text) lines += c == '\n';
    return line >= 1 && line <= lines;
}

bool Sound(const InputScript& script) {
    if (script.screen && (script.screen->width < 1 || script.screen->height < 1 ||
                          script.screen->width > 16384 || script.screen->height > 16384)) {
        return false;
    }
    std::uint64_t last = 1;
    std::map<std::int64_t, engine::Vector2> down;
    for (const auto& entry : script.entries) {
        if (entry.frame < last) return false;
        last = entry.frame;
        const InputEvent& e = entry.event;
        switch (e.kind) {
            case Kind::KeyDown:
            case Kind::KeyUp:
                if (e.key == engine::Key::Unknown) return false;
                break;
            case Kind::PadButtonDown:
            case Kind::PadButtonUp:
                if (e.button == engine::PadButton::Unknown || e.pad >= 0) return false;
                break;
            case Kind::PadAxisMotion:
                if (!std::isfinite(e.value) || std::abs(e.value) > 1 || e.pad >= 0) return false;
                break;
            case Kind::TouchDown:
            case Kind::TouchMove:
            case Kind::TouchUp:
            case Kind::TouchCancel: {
                if (e.pointer.device != engine::PointerId::kScriptDevice || e.pointer.finger < 0 ||
                    !Finite(e.position)) {
                    return false;
                }
                auto finger = down.find(e.pointer.finger);
                if ((e.kind == Kind::TouchDown) != (finger == down.end())) return false;
                if (e.kind == Kind::TouchDown || e.kind == Kind::TouchMove) {
                    down[e.pointer.finger] = e.position;
                } else {
                    down.erase(finger);
                }
                break;
            }
            default:
                return false;  // scripts hold no other kind of input
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    InputScript script;
    script.screen = InputScript::Screen{7, 9};  // what a refusal must leave in place
    const std::string error = engine::ParseInputScript(text, script);
    if (!error.empty()) {
        if (!NamesALine(error, text)) std::abort();
        if (!script.screen || script.screen->width != 7 || script.screen->height != 9 ||
            !script.entries.empty()) {
            std::abort();
        }
        return 0;
    }
    if (!Sound(script)) std::abort();
    return 0;
}
