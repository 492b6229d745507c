/*
 * Hands out script entries in order through a cursor that only moves forward, catching up on
 * skipped frames.
 */
#include "engine/input/detail/input_script_player.h"

namespace engine {

void InputScriptPlayer::EventsFor(uint64_t frame, std::vector<InputEvent>& out) {
    const auto& entries = script_.entries;
    while (next_ < entries.size() && entries[next_].frame <= frame) {
        out.push_back(entries[next_].event);
        ++next_;
    }
}

}  // namespace engine
