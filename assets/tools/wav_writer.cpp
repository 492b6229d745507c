/*
 * Builds the whole WAV image in memory, a 44-byte header followed by the samples, then hands it to
 * the file in a single write. Put lays every number down low byte first, as RIFF requires.
 */
#include "wav_writer.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <vector>

namespace sounds {
namespace {

void Put(std::vector<char>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}
void PutTag(std::vector<char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool WriteWav16(const std::string& path, const Sound& sound) {
    const auto dataBytes = static_cast<std::uint32_t>(sound.samples.size() * 2);
    const auto channels = static_cast<std::uint32_t>(sound.channels);
    const auto rate = static_cast<std::uint32_t>(sound.rate);
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts what follows this field: the 36 header bytes still to come plus the samples, so 100
    // data bytes give 136.
    Put(out, 36 + dataBytes, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, channels, 2);
    Put(out, rate, 4);
    Put(out, rate * channels * 2, 4);
    Put(out, channels * 2, 2);
    Put(out, 16, 2);
    PutTag(out, "data");
    Put(out, dataBytes, 4);
    for (double s : sound.samples) {
        // Scaling by 32767 keeps both ends within int16_t: 1.0 gives 32767 and -1.0 gives -32767.
        long value = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
        Put(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(value)), 2);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    // A failed open already marks the stream as failed, so the write does nothing and false comes
    // back here.
    return static_cast<bool>(file);
}

}  // namespace sounds
