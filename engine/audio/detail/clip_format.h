// Reads a sound file's format and length from its bytes (PCM WAV, Ogg Vorbis), without
// decoding it or needing a sound device: the silent backend lives on these lengths.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/audio/audio_clip.h"

namespace engine {

// Empty when the bytes are neither a readable WAV nor an Ogg Vorbis stream.
std::optional<ClipFormat> ReadClipFormat(std::span<const std::uint8_t> bytes);

}  // namespace engine
