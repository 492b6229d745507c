// Small 16-bit PCM WAV files for test fixtures, and a plain reader for checking sound files.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// Builds WAV bytes in memory, writes them to disk and reads 16-bit PCM files back as floats.
// WriteWav turns a duration into frames, has WavBytes lay out the chunks and passes the result to
// WriteFile; ReadPcmWav walks the chunks of a file the other way. Both directions handle numbers
// byte by byte, lowest first as RIFF stores them, so the host's byte order does not matter.
inline void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
inline void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// A WAV of the given frames of a quiet tone; extra chunks can come before "fmt " and "data".
inline std::vector<std::uint8_t> WavBytes(std::uint32_t frames, int rate = 22050, int channels = 1,
                                          const std::vector<std::uint8_t>& leadingChunks = {}) {
    std::vector<std::uint8_t> data;
    for (std::uint32_t i = 0; i < frames * static_cast<std::uint32_t>(channels); ++i) {
        // A ramp from -1000 to 960 in steps of 40. The unsigned subtraction wraps for small i, and
        // the cast to 16 bits brings back the negative value: i = 0 gives -1000.
        PutLe(data, static_cast<std::uint16_t>(static_cast<std::int16_t>((i % 50) * 40 - 1000)), 2);
    }
    std::vector<std::uint8_t> out;
    PutTag(out, "RIFF");
    // Counts what follows this field: "WAVE", the leading chunks, 24 bytes of "fmt " chunk, the
    // data header and the samples. One mono frame gives 4 + 0 + 24 + 8 + 2 = 38.
    PutLe(out, static_cast<std::uint32_t>(4 + leadingChunks.size() + 24 + 8 + data.size()), 4);
    PutTag(out, "WAVE");
    out.insert(out.end(), leadingChunks.begin(), leadingChunks.end());
    PutTag(out, "fmt ");
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);
    PutLe(out, static_cast<std::uint32_t>(channels), 2);
    PutLe(out, static_cast<std::uint32_t>(rate), 4);
    PutLe(out, static_cast<std::uint32_t>(rate * channels * 2), 4);
    PutLe(out, static_cast<std::uint32_t>(channels * 2), 2);
    PutLe(out, 16, 2);
    PutTag(out, "data");
    PutLe(out, static_cast<std::uint32_t>(data.size()), 4);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

inline void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline void WriteWav(const std::string& path, double seconds, int rate = 22050) {
    // The cast drops a partial frame: 0.0001 s at 22050 is 2.205, so 2 frames.
    WriteFile(path, WavBytes(static_cast<std::uint32_t>(seconds * rate), rate));
}

struct PcmSound {
    int rate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    int formatTag = 0;
    std::vector<float> samples;  // interleaved, -1..1

    std::size_t frames() const {
        return channels ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    double seconds() const { return rate ? static_cast<double>(frames()) / rate : 0; }
};

// Reads a canonical 16-bit PCM WAV; empty for anything else.
inline std::optional<PcmSound> ReadPcmWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> b{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
    auto le = [&](std::size_t at, int bytes) {
        std::uint32_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v |= static_cast<std::uint32_t>(b[at + static_cast<std::size_t>(i)]) << (8 * i);
        return v;
    };
    // A file that could not be opened leaves b empty and ends here too.
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
        std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        return std::nullopt;
    }
    PcmSound sound;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        std::uint32_t size = le(at + 4, 4);
        if (at + 8 + size > b.size()) return std::nullopt;
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0) {
            sound.formatTag = static_cast<int>(le(at + 8, 2));
            sound.channels = static_cast<int>(le(at + 10, 2));
            sound.rate = static_cast<int>(le(at + 12, 4));
            sound.bitsPerSample = static_cast<int>(le(at + 22, 2));
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            // The format fields are still 0 if "data" comes before "fmt ", so that order is
            // refused as well.
            if (sound.formatTag != 1 || sound.bitsPerSample != 16) return std::nullopt;
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                auto raw = static_cast<std::int16_t>(le(at + 8 + i, 2));
                // -32768 becomes exactly -1, while 32767 stays just below 1.
                sound.samples.push_back(static_cast<float>(raw) / 32768.0f);
            }
            return sound;
        }
        // Chunks are padded to even length and the size leaves the pad out: a 3-byte body advances
        // 8 + 3 + 1 = 12.
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

}  // namespace testing_support
