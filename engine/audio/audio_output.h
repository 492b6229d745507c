// The process's one sound output, chosen at start-up: silent headless, the mixer in a window.
#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"

namespace engine {

class AudioOutput {
  public:
    enum class Mode { Silent, Device };

    // Opens the output for the life of this object; Device falls back to silent, with a log
    // line, when no sound device opens.
    explicit AudioOutput(Mode mode);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // The backend in use: the one opened, else a silent one (so tests need no device).
    static AudioBackend& Backend();
    // Puts a backend in place (tests); null goes back to the default silent one.
    static void Install(std::unique_ptr<AudioBackend> backend);
};

}  // namespace engine
