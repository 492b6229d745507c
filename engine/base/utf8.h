// Reading UTF-8: the one decoder for texts, save files and tools.
#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// How many bytes the sequence a lead byte opens has: 1 to 4, or 0 for a byte that cannot
// open one (a continuation byte, or 0xF8 and above).
int Utf8SequenceLength(unsigned char lead);

// Decodes the code point at text[pos] (pos < text.size()) and moves pos past it. Malformed
// input reads as U+FFFD and decoding goes on: a byte that cannot lead is skipped alone, a
// sequence cut short or broken by a non-continuation byte ends before that byte, and overlong
// forms, surrogates and values past U+10FFFF are dropped whole.
char32_t DecodeUtf8(std::string_view text, size_t& pos);

// Whether a character belongs to the CJK scripts, written without spaces between words: the
// radicals, CJK symbols and punctuation, kana and bopomofo, the ideographs (with extension A,
// the compatibility ones and the supplementary planes), the compatibility forms and the
// full-width forms.
bool IsCjkCharacter(char32_t c);

}  // namespace engine
