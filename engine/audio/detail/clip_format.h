// Reads a sound file's format and length from its bytes (PCM WAV, Ogg Vorbis), without
// decoding it or needing a sound device: the silent backend lives on these lengths.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace engine {

struct ClipFormat {
    int sampleRate = 0;
    int channels = 0;
    std::uint64_t frames = 0;

    double length() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0; }
};

// Empty when the bytes are neither a readable WAV nor an Ogg Vorbis stream.
std::optional<ClipFormat> ReadClipFormat(std::span<const std::uint8_t> bytes);

}  // namespace engine
