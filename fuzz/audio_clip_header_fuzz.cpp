// Fuzzes the sound header reader over raw bytes: a WAV or an Ogg Vorbis stream gives its rate,
// channels and length, anything else nothing, never a crash or a read past the bytes.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "engine/audio/detail/clip_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto format = engine::ReadClipFormat(std::span<const std::uint8_t>(data, size));
    if (!format) return 0;
    if (format->sampleRate <= 0 || format->channels <= 0) std::abort();
    const double length = format->length();
    if (!std::isfinite(length) || length < 0) std::abort();
    // A WAV's frames are whole blocks of its data, which the bytes must hold.
    if (size >= 4 && std::memcmp(data, "RIFF", 4) == 0 && format->frames > size) std::abort();
    return 0;
}
