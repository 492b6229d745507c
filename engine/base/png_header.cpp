/*
 * Checks a PNG held in memory without decoding its pixels. ReadPngSize looks at the fixed first
 * bytes and bounds the size; CheckPngFile calls it first, then walks the chunks from the signature
 * to IEND, testing each length against the bytes left before it reads the data or checksum. Both
 * stop at the first fault with a reason in why, and set size only on success.
 */
#include "engine/base/png_header.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace engine {
namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Does no bounds check: callers make sure that four bytes from at lie inside the span.
uint32_t BigEndian(std::span<const uint8_t> bytes, size_t at) {
    return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 |
           uint32_t{bytes[at + 2]} << 8 | uint32_t{bytes[at + 3]};
}

std::string_view TypeAt(std::span<const uint8_t> bytes, size_t at) {
    return {reinterpret_cast<const char*>(bytes.data() + at), 4};
}

// The chunks' checksum: CRC-32 as zlib computes it, eight bytes a step through eight tables
// (table k: a byte followed by k zero bytes). The sprite sheets are checked whole at every
// start, on the program's thread before its window.
using CrcTables = std::array<std::array<uint32_t, 256>, 8>;

const CrcTables& Tables() {
    static const CrcTables tables = [] {
        CrcTables t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[0][n] = c;
        }
        for (size_t k = 1; k < t.size(); ++k) {
            // Each entry is the one from the table before, pushed through one more zero byte.
            for (uint32_t n = 0; n < 256; ++n)
                t[k][n] = t[0][t[k - 1][n] & 0xFF] ^ (t[k - 1][n] >> 8);
        }
        return t;
    }();
    return tables;
}

uint32_t Crc32(std::span<const uint8_t> bytes) {
    const CrcTables& t = Tables();
    uint32_t crc = 0xFFFFFFFFu;
    const uint8_t* p = bytes.data();
    size_t left = bytes.size();
    for (; left >= 8; p += 8, left -= 8) {
        // Folds the running checksum into the first four bytes, joined low byte first whatever the
        // machine's own order. p[0] has seven bytes after it in this step, hence table 7, down to
        // table 0 for p[7].
        const uint32_t low = crc ^ (uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 |
                                    uint32_t{p[3]} << 24);
        crc = t[7][low & 0xFF] ^ t[6][(low >> 8) & 0xFF] ^ t[5][(low >> 16) & 0xFF] ^
              t[4][low >> 24] ^ t[3][p[4]] ^ t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
    }
    // Up to seven bytes remain, taken singly; an empty chunk's four type bytes are handled wholly
    // here.
    for (; left > 0; ++p, --left) crc = t[0][(crc ^ *p) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

}  // namespace

bool ReadPngSize(std::span<const uint8_t> head, PixelSize& size, std::string& why) {
    if (head.size() < kPngSizeBytes ||
        !std::equal(std::begin(kSignature), std::end(kSignature), head.begin())) {
        why = "not a PNG file";
        return false;
    }
    if (BigEndian(head, 8) != 13 || TypeAt(head, 12) != "IHDR") {
        why = "the PNG file does not start with its header";
        return false;
    }
    const uint32_t width = BigEndian(head, 16);
    const uint32_t height = BigEndian(head, 20);
    if (width == 0 || height == 0) {
        why = "the PNG header gives no size";
        return false;
    }
    if (width > kMaxPictureSide || height > kMaxPictureSide) {
        why = "the picture is " + std::to_string(width) + " x " + std::to_string(height) +
              " pixels; the game reads pictures of at most " + std::to_string(kMaxPictureSide) +
              " x " + std::to_string(kMaxPictureSide);
        return false;
    }
    // The limit test above must come first: a 32-bit width from the file may not fit an int.
    size = {static_cast<int>(width), static_cast<int>(height)};
    return true;
}

bool CheckPngFile(std::span<const uint8_t> file, PixelSize& size, std::string& why) {
    PixelSize read;
    if (!ReadPngSize(file, read, why)) return false;
    bool imageData = false;
    // at never passes the end of the file, so the subtractions below can't wrap. A 13-byte header
    // chunk at 8 puts the next chunk at 8 + 12 + 13 = 33.
    for (size_t at = sizeof kSignature;;) {
        // Length, type, data, checksum.
        if (file.size() - at < 12) {
            why = "the PNG file is cut short";
            return false;
        }
        const uint32_t length = BigEndian(file, at);
        // Compared with what is left rather than added to at, so a huge length can't overflow the
        // sum.
        if (length > file.size() - at - 12) {
            why = "the PNG file is cut short";
            return false;
        }
        // The checksum covers type and data but not the length field: 4 + 13 = 17 bytes for the
        // header chunk.
        if (Crc32(file.subspan(at + 4, 4 + size_t{length})) != BigEndian(file, at + 8 + length)) {
            why = "a chunk of the PNG file is damaged (its checksum is wrong)";
            return false;
        }
        const std::string_view type = TypeAt(file, at + 4);
        if (type == "IDAT") imageData = true;
        // Leaves only after the end chunk's own checksum has passed; bytes after it are not looked
        // at.
        if (type == "IEND") break;
        at += 12 + size_t{length};
    }
    if (!imageData) {
        why = "the PNG file has no image data";
        return false;
    }
    size = read;
    return true;
}

}  // namespace engine
