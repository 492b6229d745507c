/*
 * Decodes UTF-8 one code point at a time and sorts code points into CJK or not. DecodeUtf8 takes
 * the length from the lead byte, gathers the payload bits, then checks the value; it moves pos
 * forward on every path, so a caller's loop ends even on malformed text.
 */
#include "engine/base/utf8.h"

namespace engine {

// Looks only at the high bits, so 0xC0 or 0xF5 still gets a length; DecodeUtf8 rejects their
// values afterwards.
int Utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

char32_t DecodeUtf8(std::string_view text, size_t& pos) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    const int length = Utf8SequenceLength(lead);
    if (length == 0) {
        ++pos;
        return kReplacementCharacter;
    }
    if (length == 1) {
        ++pos;
        return lead;
    }
    // For 2, 3 and 4 bytes: the lead's payload bits, and the least value that needs them.
    constexpr unsigned char kLeadBits[] = {0x1F, 0x0F, 0x07};
    constexpr char32_t kLeast[] = {0x80, 0x800, 0x10000};
    char32_t cp = lead & kLeadBits[length - 2];
    size_t i = pos + 1;
    for (int k = 1; k < length; ++k, ++i) {
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) {
            pos = i;  // resume at the byte that broke the sequence
            return kReplacementCharacter;
        }
        // Six bits a byte: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    pos = i;
    // pos is already past the sequence, so a bad value such as C0 80 yields one replacement
    // character, not two.
    if (cp < kLeast[length - 2] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return kReplacementCharacter;
    }
    return cp;
}

bool IsCjkCharacter(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF01 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

}  // namespace engine
