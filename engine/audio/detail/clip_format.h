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
// The same from the first bytes of a WAV file of fileSize bytes, so that a long clip's
// samples are never read for its length; empty also when the head ends before the data
// chunk begins, or the file is no WAV (an Ogg stream's length is on its last page).
std::optional<ClipFormat> ReadWavHead(std::span<const std::uint8_t> head, std::uint64_t fileSize);

}  // namespace engine
