// Writes 16-bit PCM WAV files.
#pragma once

#include <string>

#include "sound_kit.h"

namespace sounds {

// False when the file cannot be written. Samples beyond -1..1 are clipped (none should be).
bool WriteWav16(const std::string& path, const Sound& sound);

}  // namespace sounds
