#include "engine/audio/detail/clip_format.h"

#include <cstring>

namespace engine {
namespace {

// The cast keeps a high top byte from being shifted into the sign bit of an int. Callers make sure
// that four bytes are there.
std::uint32_t Le32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint64_t Le64(const std::uint8_t* p) {
    return Le32(p) | (static_cast<std::uint64_t>(Le32(p + 4)) << 32);
}
bool Tag(const std::uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

// b is the file's first bytes, of fileSize in all; the chunks before the data lie within b.
std::optional<ClipFormat> ReadWav(std::span<const std::uint8_t> b, std::uint64_t fileSize) {
    if (b.size() < 12 || !Tag(b.data(), "RIFF") || !Tag(b.data() + 8, "WAVE")) return std::nullopt;
    std::optional<ClipFormat> format;
    int blockAlign = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint8_t* chunk = b.data() + at;
        std::uint64_t size = Le32(chunk + 4);
        std::uint64_t available = fileSize - at - 8;
        if (Tag(chunk, "fmt ")) {
            if (size < 16 || size > b.size() - at - 8) return std::nullopt;
            ClipFormat f;
            f.channels = Le16(chunk + 10);
            f.sampleRate = static_cast<int>(Le32(chunk + 12) & 0x7fffffff);
            blockAlign = Le16(chunk + 20);
            if (f.channels == 0 || f.sampleRate == 0 || blockAlign == 0) return std::nullopt;
            format = f;
        } else if (Tag(chunk, "data")) {
            if (!format) return std::nullopt;
            // A file cut short plays what it holds.
            format->frames =
                (size < available ? size : available) / static_cast<unsigned>(blockAlign);
            return format;
        }
        at += 8 + size + (size & 1);  // chunks are padded to even sizes
    }
    return std::nullopt;
}

// Ogg pages: "OggS", version, flags, granule position (8 bytes) at 6, ... The first packet
// is the Vorbis identification header; the last page's granule position counts every frame.
std::optional<ClipFormat> ReadOggVorbis(std::span<const std::uint8_t> b) {
    constexpr size_t kPageHeader = 27;
    if (b.size() < kPageHeader || !Tag(b.data(), "OggS")) return std::nullopt;
    size_t segments = b[26];
    size_t packet = kPageHeader + segments;
    // The 16 bytes cover the fields read below: channels at 11 and the rate at 12 to 15.
    if (packet + 16 > b.size() || b[packet] != 1 ||
        std::memcmp(b.data() + packet + 1, "vorbis", 6) != 0) {
        return std::nullopt;
    }
    ClipFormat f;
    f.channels = b[packet + 11];
    f.sampleRate = static_cast<int>(Le32(b.data() + packet + 12) & 0x7fffffff);
    if (f.channels == 0 || f.sampleRate == 0) return std::nullopt;
    // Searches backwards for the last page, starting where a full header still fits. For 100 bytes
    // the first at is 73, and 73 + 27 = 100.
    for (size_t at = b.size() - kPageHeader + 1; at-- > 0;) {
        if (Tag(b.data() + at, "OggS")) {
            std::uint64_t granule = Le64(b.data() + at + 6);
            // All ones marks a page on which no packet ends.
            if (granule != ~std::uint64_t{0}) {
                f.frames = granule;
                return f;
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<ClipFormat> ReadClipFormat(std::span<const std::uint8_t> bytes) {
    if (auto wav = ReadWav(bytes, bytes.size())) return wav;
    return ReadOggVorbis(bytes);
}

std::optional<ClipFormat> ReadWavHead(std::span<const std::uint8_t> head, std::uint64_t fileSize) {
    if (fileSize < head.size()) return std::nullopt;
    return ReadWav(head, fileSize);
}

}  // namespace engine
