// Plays an input script back: hands out the events of each frame as that frame begins.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/input_script.h"

namespace engine {

class InputScriptPlayer {
  public:
    explicit InputScriptPlayer(InputScript script) : script_(std::move(script)) {}

    // Appends every event due by this frame that was not handed out yet, in script order.
    void EventsFor(uint64_t frame, std::vector<InputEvent>& out);
    bool finished() const { return next_ >= script_.entries.size(); }
    const InputScript& script() const { return script_; }

  private:
    InputScript script_;
    size_t next_ = 0;
};

}  // namespace engine
