// The platform's sound device.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace engine {

// The platform's mixer on the default device; null, with the reason in error, when none
// opens.
std::unique_ptr<AudioBackend> OpenMixerBackend(std::string& error);

}  // namespace engine
